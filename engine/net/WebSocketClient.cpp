/*
 * Forwards handler setters to an events object held by shared pointer, which a subclass can keep
 * alive beyond the client. Create takes its client from a process-wide factory guarded by a mutex,
 * and makes the TLS client when none is set.
 */
#include "engine/net/WebSocketClient.h"

#include <mutex>

#include "engine/net/WebSocketClientBeast.h"

namespace engine {
namespace {

struct FactoryState {
    std::mutex mutex;
    WebSocketClient::Factory factory;
};

FactoryState& Factories() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static FactoryState state;
    return state;
}

}  // namespace

WebSocketClient::WebSocketClient() : events_(std::make_shared<WebSocketClientEvents>()) {}

WebSocketClient::~WebSocketClient() = default;

void WebSocketClient::SetOnOpen(OpenHandler handler) { events_->SetOnOpen(std::move(handler)); }
void WebSocketClient::SetOnMessage(MessageHandler handler) { events_->SetOnMessage(std::move(handler)); }
void WebSocketClient::SetOnClose(CloseHandler handler) { events_->SetOnClose(std::move(handler)); }
void WebSocketClient::SetOnError(ErrorHandler handler) { events_->SetOnError(std::move(handler)); }

std::unique_ptr<WebSocketClient> WebSocketClient::Create() {
    Factory factory;
    {
        std::lock_guard<std::mutex> lock(Factories().mutex);
        // Copied so that it runs outside the lock: a factory may then call Create or SetFactory
        // itself without deadlock.
        factory = Factories().factory;
    }
    if (factory) return factory();
    return std::make_unique<WebSocketClientBeast>();
}

void WebSocketClient::SetFactory(Factory factory) {
    std::lock_guard<std::mutex> lock(Factories().mutex);
    Factories().factory = std::move(factory);
}

const char* ToString(WebSocketClient::State state) {
    switch (state) {
        case WebSocketClient::State::Connecting: return "Connecting";
        case WebSocketClient::State::Open: return "Open";
        case WebSocketClient::State::Closing: return "Closing";
        case WebSocketClient::State::Closed: return "Closed";
    }
    return "Closed";
}

}  // namespace engine
