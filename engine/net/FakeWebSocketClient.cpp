/*
 * Answers every client call by recording it under mutex_ and moves state_ only as far as a request
 * goes: Open to Connecting, Close to Closing. The raise methods do the rest, setting the state
 * where the event implies one and then passing the event to the base class's events object. Fakes
 * made through a ScopedFactory are listed in a registry that the factory, its installed lambda and
 * the fakes share, so they may be destroyed in either order.
 */
#include "engine/net/FakeWebSocketClient.h"

#include <algorithm>

namespace engine {

// The pointers own nothing. last is not cleared when its fake goes, so it is compared with alive
// before it is handed out.
struct FakeWebSocketClient::ScopedFactory::Registry {
    std::mutex mutex;
    std::vector<FakeWebSocketClient*> alive;
    FakeWebSocketClient* last = nullptr;
    int created = 0;
};

FakeWebSocketClient::ScopedFactory::ScopedFactory() : registry_(std::make_shared<Registry>()) {
    // Captures the registry and not this, because a copy of the lambda may still run after the
    // ScopedFactory is gone.
    WebSocketClient::SetFactory([registry = registry_]() -> std::unique_ptr<WebSocketClient> {
        auto fake = std::make_unique<FakeWebSocketClient>();
        fake->registry_ = registry;
        std::lock_guard<std::mutex> lock(registry->mutex);
        registry->alive.push_back(fake.get());
        registry->last = fake.get();
        ++registry->created;
        return fake;
    });
}

FakeWebSocketClient::ScopedFactory::~ScopedFactory() { WebSocketClient::SetFactory(nullptr); }

FakeWebSocketClient* FakeWebSocketClient::ScopedFactory::Last() const {
    std::lock_guard<std::mutex> lock(registry_->mutex);
    auto& alive = registry_->alive;
    // With A and then B made and B destroyed, this gives nullptr, not A.
    return std::find(alive.begin(), alive.end(), registry_->last) != alive.end() ? registry_->last : nullptr;
}

int FakeWebSocketClient::ScopedFactory::CreatedCount() const {
    std::lock_guard<std::mutex> lock(registry_->mutex);
    return registry_->created;
}

FakeWebSocketClient::~FakeWebSocketClient() {
    Events()->Silence();
    // A fake constructed directly has no registry to leave.
    if (!registry_) return;
    std::lock_guard<std::mutex> lock(registry_->mutex);
    auto& alive = registry_->alive;
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

void FakeWebSocketClient::Open(const std::string& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    openedUrls_.push_back(url);
    // A second Open in a row is recorded too, but changes no state.
    if (state_ == State::Closed) state_ = State::Connecting;
}

void FakeWebSocketClient::Close(int code, const std::string& reason) {
    std::lock_guard<std::mutex> lock(mutex_);
    closeRequests_.push_back({code, reason});
    if (state_ == State::Connecting || state_ == State::Open) state_ = State::Closing;
}

bool FakeWebSocketClient::Send(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Refused texts are not recorded, so SentTexts holds accepted ones only.
    if (state_ != State::Open) return false;
    sentTexts_.push_back(text);
    return true;
}

WebSocketClient::State FakeWebSocketClient::GetState() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

void FakeWebSocketClient::SetState(State state) {
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = state;
}

// The events object is held across each raise: a handler may destroy this fake.
void FakeWebSocketClient::RaiseOpen() {
    // SetState releases mutex_ before the raise, so a handler can call Send or GetState here
    // without deadlock.
    SetState(State::Open);
    auto events = Events();
    events->RaiseOpen();
}

void FakeWebSocketClient::RaiseMessage(const std::string& text) {
    auto events = Events();
    events->RaiseMessage(text);
}

void FakeWebSocketClient::RaiseClose(int code, const std::string& reason) {
    // Set before the raise, so a handler that calls Open again ends up in Connecting and is not
    // overwritten.
    SetState(State::Closed);
    auto events = Events();
    events->RaiseClose(code, reason);
}

void FakeWebSocketClient::RaiseError(const std::string& text) {
    auto events = Events();
    events->RaiseError(text);
}

std::vector<std::string> FakeWebSocketClient::OpenedUrls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return openedUrls_;
}

std::vector<std::string> FakeWebSocketClient::SentTexts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return sentTexts_;
}

std::vector<FakeWebSocketClient::CloseRequest> FakeWebSocketClient::CloseRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closeRequests_;
}

}  // namespace engine
