#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "app/utils/JsonValue.h"

// The handler of one live-channel message name; it runs on the main thread
// with the whole message.
using ChannelHandler = std::function<void(const JsonValue& json)>;

// Dispatches live-channel messages by name. Messages arrive on the socket's
// thread; each one that has a handler is passed to it through the main-thread
// queue, so handlers never run on the socket's thread nor inside OnMessage.
// The handler table is locked: registration may happen on any thread.
class Channel {
public:
    // Sets the handler of a name, replacing an earlier one.
    void Register(const std::string& channel, ChannelHandler handler);
    void UnRegister(const std::string& channel);
    bool IsRegister(const std::string& channel) const;
    // Queues the handler of `channel` with the message; a name without a
    // handler is dropped. The handler is the one registered at this call.
    void OnMessage(const std::string& channel, const JsonValue& json);

private:
    mutable std::mutex _lock;
    std::map<std::string, ChannelHandler> _channel;
};
