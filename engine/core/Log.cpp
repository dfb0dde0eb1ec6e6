/*
 * Info, Warning, Error and Exception all go through Write, which echoes the message and then calls
 * the subscribers on the logging thread. A mutex guards the subscriber list, while the main thread
 * id and echo flag are atomics read without it. Handlers run from a copy of the list with the lock
 * released, so they may subscribe or unsubscribe, with effect from the next message.
 */
#include "engine/core/Log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Subscriber {
    int id;
    bool anyThread;
    Log::Handler handler;
};

struct LogState {
    std::recursive_mutex mutex;
    std::vector<Subscriber> subscribers;
    int nextId = 1;
    // Set by each new engine on its thread while worker threads may be logging.
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
    std::atomic<bool> echo{true};
};

LogState& State() {
    static LogState state;
    return state;
}

// Counted per thread, so a handler running on one thread does not silence messages logged on
// another.
thread_local int reentry = 0;

}  // namespace

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view text) { Write(LogType::Log, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Exception(std::string_view text, std::string_view stackTrace) { Write(LogType::Exception, text, stackTrace); }

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace) {
    LogState& s = State();
    // Owned strings, because handlers take std::string and a string_view need not end in the null
    // that %s requires.
    std::string message(text);
    std::string trace(stackTrace);
    if (trace.empty() && (type == LogType::Error || type == LogType::Exception)) trace = StackTrace();
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", ToString(type), message.c_str());

    // A subscriber that logs must not recurse into the subscribers again.
    if (reentry > 0) return;
    std::vector<Subscriber> targets;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        targets = s.subscribers;
    }
    bool onMain = std::this_thread::get_id() == s.mainThread.load();
    ++reentry;
    for (auto& sub : targets) {
        // Skipped, not deferred: a main-thread subscriber does not get a worker's message later.
        if (!sub.anyThread && !onMain) continue;
        // Catching here lets the remaining subscribers hear the message and ensures the decrement
        // below is reached; otherwise this thread would stop reaching subscribers.
        try {
            sub.handler(message, trace, type);
        } catch (...) {
            std::fprintf(stderr, "[Error] a log subscriber threw\n");
        }
    }
    --reentry;
}

int Log::Subscribe(Handler handler, bool anyThread) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    int id = s.nextId++;
    s.subscribers.push_back({id, anyThread, std::move(handler)});
    return id;
}

// An unknown id removes nothing. A Write on another thread that has already copied the list may
// still call the handler after this returns.
void Log::Unsubscribe(int id) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    std::erase_if(s.subscribers, [id](const Subscriber& sub) { return sub.id == id; });
}

void Log::UnsubscribeAll() {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.subscribers.clear();
}

void Log::SetMainThread() { State().mainThread = std::this_thread::get_id(); }
bool Log::IsMainThread() { return std::this_thread::get_id() == State().mainThread.load(); }
void Log::SetEcho(bool echo) { State().echo = echo; }

std::string Log::StackTrace() {
    // Deeper stacks are cut at 32 frames, which leaves at most 30 lines after the skip.
    void* frames[32];
    int count = backtrace(frames, 32);
    char** names = backtrace_symbols(frames, count);
    std::string out;
    // Skip this function and Log::Write.
    for (int i = 2; i < count; ++i) {
        out += names ? names[i] : "?";
        out += '\n';
    }
    // The names share one allocated block, so only the array is freed. It is null when that
    // allocation failed, and freeing null does nothing.
    std::free(names);
    return out;
}

}  // namespace engine
