/*
 * Runs the live channel's connection: Init makes a client, Connect opens it, and its events come
 * back on the client's thread. Messages pass through the channel table to the main thread, while a
 * close either opens the same client again or queues the final message. Each client has a number,
 * and a changed _clientId tells a handler still running that its client was given up. A client is
 * moved out of _webSocket under _monitor but destroyed after the lock is released.
 */
#include "app/network/Services.h"

#include <chrono>
#include <utility>

#include "app/client/UserInfo.h"
#include "app/screens/Fading.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/ScreenHooks.h"
#include "app/utils/Utils.h"
#include "app/utils/UtilsHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace {

std::string Text(const std::string& key) { return Language::LanguageService::Instance()->GetStringByKey(key); }

// The faded scene change, with the fader of the scene object "Canvas".
void FadeTo(const std::string& scene) {
    // Without Utils nothing happens; without a "Canvas" object the change is still asked for, with
    // a null fader.
    Utils* utils = Utils::Instance();
    if (!utils) return;
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    utils->FadeScene(scene, canvas ? canvas->GetComponent<Fading>() : nullptr);
}

void GoHome() { FadeTo(Define::SCENE_MAIN); }

}  // namespace

Services::Services() : _self(this) {
    RegisterHandlers();
    // The quit hook of Utils asks the live manager, and nothing once it is gone.
    engine::Ref<Services> self = _self;
    UtilsHooks::isLiveChannelConnected = [self] { return self && self->IsConnect(); };
    UtilsHooks::releaseLiveChannel = [self] {
        if (self) self->Release();
    };
}

// Also here, not only in OnDestroy: a waiting event thread must be woken
// before the client's destruction waits for it.
Services::~Services() { Disconnect(); }

// The destructor disconnects again; by then _webSocket is empty and that call returns early.
void Services::OnDestroy() { Disconnect(); }

void Services::RegisterHandlers() {
    _channel.Register(Define::Channel_S2C_Message,
                      [](const JsonValue& json) { MessagePanel::ShowMessage(json.Get("msg").ToString(), nullptr, ""); });
    // Captured instead of `this`, because a queued message or an open dialog can outlast the
    // manager; the reference then tests false.
    engine::Ref<Services> self = _self;
    _channel.Register(Define::Channel_S2C_Error, [self](const JsonValue& json) {
        LoadingPanel::Close();
        MessagePanel::ShowMessage(
            json.Get("msg").ToString(),
            [self] {
                std::function<void()> callback;
                // Read when OK is pressed, not when the message arrives. It is taken out before
                // the call, so it runs once and may itself set a new callback.
                if (self) callback = std::exchange(self->_errorCallback, nullptr);
                if (callback)
                    callback();
                else
                    GoHome();
            },
            "");
    });
    _channel.Register(Define::Channel_S2C_Kick, [](const JsonValue& json) {
        LoadingPanel::Close();
        MessagePanel::ShowMessage(
            json.Get("msg").ToString(),
            [] {
                if (UserInfo* user = UserInfo::Instance()) user->Clear();
                GoHome();
            },
            "");
    });
}

void Services::Init(const std::string& url) {
    // Has to come before the lock below: Disconnect takes _monitor itself, and a std::mutex must
    // not be locked twice by one thread.
    Disconnect();
    std::unique_ptr<engine::WebSocketClient> client = engine::WebSocketClient::Create();
    std::lock_guard lock(_monitor);
    // Counts up from 1 and is not reused, so an old client's id cannot match a newer client, and 0
    // stays free for "no client".
    const std::uint64_t id = ++_lastClientId;
    // The handlers reach this manager only while the client lives, and the
    // client never outlives it (Disconnect destroys it).
    client->SetOnOpen([this, id] { OnOpen(id); });
    client->SetOnMessage([this](const std::string& text) { OnMessage(text); });
    client->SetOnClose([this, id](int, const std::string&) { OnClose(id); });
    client->SetOnError([](const std::string&) {});  // the client has logged it; the close that follows counts
    _webSocket = std::move(client);
    _clientId = id;
    _url = url;
    _reconnectCount = 0;
}

void Services::Connect() {
    std::lock_guard lock(_monitor);
    if (_webSocket) _webSocket->Open(_url);
}

void Services::Send(const std::string& data) {
    std::lock_guard lock(_monitor);
    // Check and send share one lock, so Disconnect cannot take the client away in between.
    if (_webSocket && _webSocket->IsOpen()) _webSocket->Send(data);
}

void Services::Send(const JsonValue& json) { Send(json.ToJson()); }

bool Services::IsConnect() const {
    std::lock_guard lock(_monitor);
    return _webSocket && _webSocket->IsOpen();
}

void Services::SetErrorCallback(std::function<void()> callback) { _errorCallback = std::move(callback); }

void Services::Release() { Disconnect(); }

engine::WebSocketClient* Services::WebSocket() const {
    std::lock_guard lock(_monitor);
    return _webSocket.get();
}

int Services::ReconnectLimit() const {
    std::lock_guard lock(_monitor);
    return _reconnectLimit;
}

// Read at each close; below 1, a close goes straight to the "disconnect" message.
void Services::ReconnectLimit(int limit) {
    std::lock_guard lock(_monitor);
    _reconnectLimit = limit;
}

int Services::ReconnectWaitMS() const {
    std::lock_guard lock(_monitor);
    return _reconnectWaitMS;
}

// A wait already running keeps its old length; 0 or less means no wait.
void Services::ReconnectWaitMS(int milliseconds) {
    std::lock_guard lock(_monitor);
    _reconnectWaitMS = milliseconds;
}

bool Services::IsReconnectWaiting() const {
    std::lock_guard lock(_monitor);
    return _waiting;
}

void Services::Disconnect() {
    std::unique_ptr<engine::WebSocketClient> client;
    bool overlayShown;
    {
        std::lock_guard lock(_monitor);
        // Zeroing the id together with the move ends the wait in OnClose and makes OnOpen and
        // CloseAfterLastAttempt ignore this client.
        client = std::move(_webSocket);
        _clientId = 0;
        overlayShown = std::exchange(_overlayShown, false);
    }
    // Ends a reconnect wait before the client's destruction waits for that handler.
    _wakeReconnect.notify_all();
    if (!client) return;
    // A destroyed client raises no close, so the overlay of a reconnect in progress is closed here.
    if (overlayShown) QueueOverlayClose();
    const auto state = client->GetState();
    if (state == engine::WebSocketClient::State::Open || state == engine::WebSocketClient::State::Connecting)
        client->Close(engine::WebSocketClient::CloseGoingAway);
    // Destroyed with the lock free: this waits for a running handler, which may itself be waiting
    // for _monitor.
    client.reset();
}

void Services::QueueOverlayClose() {
    engine::MainThreadQueue::Enqueue([] { LoadingPanel::Close(); });
}

void Services::OnOpen(std::uint64_t id) {
    std::lock_guard lock(_monitor);
    // A late open of a released client must not reset its successor's count or overlay.
    if (id != _clientId) return;
    _reconnectCount = 0;
    // Reconnected: the overlay that announced the attempt goes, and input comes back.
    if (std::exchange(_overlayShown, false)) QueueOverlayClose();
    // A mini-game in play starts again from its host.
    engine::MainThreadQueue::Enqueue([] {
        // Asked when the task runs on the main thread, not at the moment of the open.
        if (ScreenHooks::hasLiveGame && ScreenHooks::hasLiveGame()) FadeTo(Define::SCENE_GAME);
    });
}

void Services::OnMessage(const std::string& text) {
    JsonValue json = JsonValue::Parse(text);
    const JsonValue& channel = json.Get("channel");
    if (!channel.IsString()) {
        engine::Log::Warning("Live channel: a message without a channel name was dropped");
        return;
    }
    // Only for the log: OnMessage looks the name up again and does the dropping.
    if (!_channel.IsRegister(channel.ToString()))
        engine::Log::Warning("Live channel: no handler for the message \"" + channel.ToString() + "\"; dropped");
    _channel.OnMessage(channel.ToString(), json);
}

void Services::OnClose(std::uint64_t id) {
    {
        std::unique_lock lock(_monitor);
        if (id == _clientId && _reconnectLimit >= 1) {
            // With a limit of 3, the first three closes in a row raise the count to 1, 2 and 3 and
            // reopen; the fourth finds 3 < 3 false and goes on to the final message.
            if (_reconnectCount < _reconnectLimit) {
                if (_reconnectWaitMS > 0) {
                    _waiting = true;
                    // Blocks the client's thread but releases _monitor meanwhile, so the main
                    // thread can still release the client. The predicate also covers spurious
                    // wake-ups.
                    _wakeReconnect.wait_for(lock, std::chrono::milliseconds(_reconnectWaitMS),
                                            [&] { return id != _clientId; });
                    _waiting = false;
                    if (id != _clientId) return;  // released during the wait: Disconnect closed the overlay
                }
                ++_reconnectCount;
                _overlayShown = true;
                engine::MainThreadQueue::Enqueue([] { LoadingPanel::Show(Text("reconnecting")); });
                // The id still matches under the lock, so _webSocket is not null here and cannot
                // be moved away before Open returns.
                _webSocket->Open(_url);
                return;
            }
            _reconnectCount = 0;
        }
    }
    // Reached after the last attempt, with a limit below 1, or for a client no longer current; the
    // id lets CloseAfterLastAttempt recognize the last case.
    engine::Ref<Services> self = _self;
    engine::MainThreadQueue::Enqueue([self, id] {
        if (self)
            self->CloseAfterLastAttempt(id);
        else
            LoadingPanel::Close();
    });
}

void Services::CloseAfterLastAttempt(std::uint64_t id) {
    LoadingPanel::Close();
    std::unique_ptr<engine::WebSocketClient> client;
    {
        std::lock_guard lock(_monitor);
        _overlayShown = false;
        if (id != _clientId) return;  // released meanwhile: no message
        // A matching id is at least 1 and goes with a client in place, so `client` is not null
        // below.
        client = std::move(_webSocket);
        _clientId = 0;
    }
    MessagePanel::ShowMessage(Text("disconnect"), [] { GoHome(); }, "");
    client->Close(engine::WebSocketClient::CloseGoingAway);
    client.reset();
}
