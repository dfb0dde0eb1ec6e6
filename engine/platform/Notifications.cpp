/*
 * Keeps channels and scheduled notifications in memory and rewrites a text record of them after
 * each change. A change follows one path: find the file path, lock, alter the state, save, unlock,
 * then log. Current and the functions ending in Locked expect the caller to hold stateMutex. A
 * failed save is logged but does not undo the change in memory.
 */
#include "engine/platform/Notifications.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

namespace engine {

namespace {

// The end of an engine run puts a fresh State in place, so ids then start from 1 again.
struct State {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    int cancelAllCount = 0;
    int nextId = 1;
};

std::mutex stateMutex;

// Call with stateMutex held. The hook runs later, outside such a call, and so takes the lock
// itself; it clears the memory and leaves the record file as it was.
State& Current() {
    static State& state = [] () -> State& {
        static State s;
        Engine::AddShutdownHook([] {
            std::lock_guard<std::mutex> lock(stateMutex);
            s = State{};
        });
        return s;
    }();
    return state;
}

// Keeps each record on one line. A line break becomes a backslash and an n, while a backslash
// already in the text is doubled, so the two can be told apart.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out + "\"";
}

// UTC to the second: the epoch gives 1970-01-01T00:00:00Z, 20 characters and a terminator, which
// fits the buffer. gmtime_r fills a local, so threads do not share a result.
std::string UtcText(std::chrono::system_clock::time_point time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string Line(const ScheduledNotification& s) {
    const Notification& n = s.notification;
    std::string line = "notification " + std::to_string(s.id) + " channel=" + Quoted(s.channelId) +
                       " fire=" + UtcText(n.fireTime);
    if (n.repeatInterval.count() > 0) line += " repeat=" + std::to_string(n.repeatInterval.count()) + "s";
    line += " title=" + Quoted(n.title) + " text=" + Quoted(n.text) + " icon=" + Quoted(n.smallIcon);
    if (n.removeWhenTapped) line += " remove-when-tapped";
    return line;
}

std::string Line(const NotificationChannel& c) {
    return "channel " + Quoted(c.id) + " name=" + Quoted(c.name) + " description=" + Quoted(c.description) +
           " importance=" + ToString(c.importance);
}

std::string DescribeLocked(const State& state) {
    std::string text;
    for (const auto& c : state.channels) text += Line(c) + "\n";
    for (const auto& s : state.scheduled) text += Line(s) + "\n";
    return text;
}

// The record is replaced whole (write, then rename), so a reader never sees half of it.
// Returns what went wrong, "" when nothing did.
std::string SaveLocked(const State& state, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    // The temporary file sits beside the record, so the rename stays within one directory and can
    // replace the old file in a single step.
    fs::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << DescribeLocked(state);
        // Output is buffered, so a full disk may show only at the flush. A failed open is caught
        // here as well, and the old record then stays.
        if (!out.flush()) return "cannot write " + temporary.string();
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    return ec ? "cannot replace " + file.string() + ": " + ec.message() : "";
}

std::filesystem::path RecordFile() { return DataFolder::Path() / "notifications.txt"; }

// Log subscribers may call back in here, so messages go out after the lock is released.
void Report(const std::string& change, const std::string& saveError) {
    Log::Info("Notifications: " + change);
    if (!saveError.empty()) Log::Error("Notifications: " + saveError);
}

}  // namespace

const char* ToString(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::None: return "none";
        case NotificationImportance::Low: return "low";
        case NotificationImportance::Default: return "default";
        case NotificationImportance::High: return "high";
    }
    return "?";
}

void Notifications::RegisterChannel(const NotificationChannel& channel) {
    // Resolved before locking, so DataFolder's code does not run under stateMutex.
    const auto file = RecordFile();
    std::string saveError;
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        State& state = Current();
        // Registering an id again replaces the channel and moves it to the end. Notifications
        // already scheduled on it stay, as they refer to it by id.
        std::erase_if(state.channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
        state.channels.push_back(channel);
        saveError = SaveLocked(state, file);
    }
    Report("registered " + Line(channel), saveError);
}

int Notifications::Send(const Notification& notification, const std::string& channelId) {
    const auto file = RecordFile();
    std::string saveError, line;
    int id = -1;
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        State& state = Current();
        if (std::any_of(state.channels.begin(), state.channels.end(),
                        [&](const NotificationChannel& c) { return c.id == channelId; })) {
            // An id is used up only when the channel exists, so a refused call leaves no gap.
            id = state.nextId++;
            state.scheduled.push_back({id, channelId, notification});
            // Built under the lock, since another thread may change the vector once it is
            // released.
            line = Line(state.scheduled.back());
            saveError = SaveLocked(state, file);
        }
    }
    if (id < 0) {
        Log::Error("Notifications: no channel " + Quoted(channelId) + "; " + Quoted(notification.title) +
                   " not scheduled");
        return -1;
    }
    Report("scheduled " + line, saveError);
    return id;
}

void Notifications::CancelAll() {
    const auto file = RecordFile();
    std::string saveError;
    size_t cancelled = 0;
    {
        std::lock_guard<std::mutex> lock(stateMutex);
        State& state = Current();
        // Counts calls, even those that find nothing to cancel. nextId is left alone, so cancelled
        // ids are not handed out again in this run.
        ++state.cancelAllCount;
        cancelled = state.scheduled.size();
        state.scheduled.clear();
        saveError = SaveLocked(state, file);
    }
    Report("cancelled all (" + std::to_string(cancelled) + " scheduled)", saveError);
}

// Returns a copy made under the lock, so the caller can go through it while other threads make
// changes.
std::vector<NotificationChannel> Notifications::channels() {
    std::lock_guard<std::mutex> lock(stateMutex);
    return Current().channels;
}

std::vector<ScheduledNotification> Notifications::scheduled() {
    std::lock_guard<std::mutex> lock(stateMutex);
    return Current().scheduled;
}

int Notifications::cancelAllCount() {
    std::lock_guard<std::mutex> lock(stateMutex);
    return Current().cancelAllCount;
}

// Gives the same text that a successful save writes to the record file.
std::string Notifications::Describe() {
    std::lock_guard<std::mutex> lock(stateMutex);
    return DescribeLocked(Current());
}

}  // namespace engine
