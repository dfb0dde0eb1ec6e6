/*
 * Keeps a client's handlers behind one mutex and calls them on whichever thread raises an event. A
 * raise copies its handler under the lock, releases the lock, then calls the copy, so a handler
 * can use the setters without deadlocking on the non-recursive mutex. Silence empties the four
 * slots and sets a flag that turns later setter calls into no-ops, so no handler can be put back.
 */
#include "engine/net/WebSocketClientEvents.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

// What a handler throws is logged as an exception and never reaches the
// event thread's loop, which would end the thread.
template <class Handler, class... Args>
void Invoke(const Handler& handler, const char* event, const Args&... args) {
    // An event without a handler is dropped; calling an empty std::function would throw.
    if (!handler) return;
    try {
        handler(args...);
    } catch (const std::exception& e) {
        Log::Exception(std::string("WebSocket ") + event + " handler threw: " + e.what());
    } catch (...) {
        Log::Exception(std::string("WebSocket ") + event + " handler threw");
    }
}

}  // namespace

void WebSocketClientEvents::SetOnOpen(OpenHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!silenced_) onOpen_ = std::move(handler);
}

void WebSocketClientEvents::SetOnMessage(MessageHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!silenced_) onMessage_ = std::move(handler);
}

void WebSocketClientEvents::SetOnClose(CloseHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!silenced_) onClose_ = std::move(handler);
}

void WebSocketClientEvents::SetOnError(ErrorHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!silenced_) onError_ = std::move(handler);
}

template <class Handler>
Handler WebSocketClientEvents::Copy(const Handler& handler) {
    // The returned copy is built before the lock is released, so it cannot overlap with a setter's
    // assignment.
    std::lock_guard<std::mutex> lock(mutex_);
    return handler;
}

void WebSocketClientEvents::RaiseOpen() { Invoke(Copy(onOpen_), "open"); }

void WebSocketClientEvents::RaiseMessage(const std::string& text) { Invoke(Copy(onMessage_), "message", text); }

void WebSocketClientEvents::RaiseClose(int code, const std::string& reason) {
    Invoke(Copy(onClose_), "close", code, reason);
}

void WebSocketClientEvents::RaiseError(const std::string& text) { Invoke(Copy(onError_), "error", text); }

void WebSocketClientEvents::Silence() {
    // Declared ahead of the locked block so they outlive it: a captured object's destructor may
    // call back in here, which would deadlock while mutex_ is held.
    OpenHandler open;
    MessageHandler message;
    CloseHandler close;
    ErrorHandler error;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        silenced_ = true;
        open.swap(onOpen_);
        message.swap(onMessage_);
        close.swap(onClose_);
        error.swap(onError_);
    }
    // The handlers (and what they captured) are released outside the lock.
}

}  // namespace engine
