/*
 * Keeps a locked table from message name to handler; an arriving message looks up its handler
 * under the lock and queues the call after releasing it.
 */
#include "app/network/Channel.h"

#include "engine/core/MainThreadQueue.h"

void Channel::Register(const std::string& channel, ChannelHandler handler) {
    std::lock_guard lock(_lock);
    _channel[channel] = std::move(handler);
}

void Channel::UnRegister(const std::string& channel) {
    std::lock_guard lock(_lock);
    _channel.erase(channel);
}

bool Channel::IsRegister(const std::string& channel) const {
    std::lock_guard lock(_lock);
    return _channel.count(channel) > 0;
}

void Channel::OnMessage(const std::string& channel, const JsonValue& json) {
    ChannelHandler handler;
    {
        std::lock_guard lock(_lock);
        auto it = _channel.find(channel);
        // An empty std::function counts as no handler, since calling one throws.
        if (it == _channel.end() || !it->second) return;
        // Copied, so a later UnRegister does not cancel a queued call.
        handler = it->second;
    }
    engine::MainThreadQueue::Enqueue([handler = std::move(handler), json] { handler(json); });
}
