/*
 * Routes each call by whether device_ is set: to timing_ until Adopt hands a device over, and to
 * the device from then on. Meanwhile kept_ holds what is needed to start each voice again. Adopt
 * replays those still sounding and notes their device ids in restarted_, through which Stop,
 * SetVolume and IsPlaying translate the older ids.
 */
#include "engine/audio/DeferredDeviceBackend.h"

namespace engine {

void DeferredDeviceBackend::Adopt(std::unique_ptr<AudioBackend> device) {
    if (adopted_) return;
    adopted_ = true;
    if (!device) {
        // Nothing will be restarted now, so the clips are let go while timing_ carries on with its
        // voices.
        kept_.clear();
        return;
    }
    device_ = std::move(device);
    for (auto& [voice, kept] : kept_) {
        if (!timing_.IsPlaying(voice)) continue;
        if (VoiceId started = device_->Play(kept.clip, kept.volume, kept.loop)) restarted_[voice] = started;
    }
    kept_.clear();
    timing_.Reset();
}

VoiceId DeferredDeviceBackend::OnDevice(VoiceId voice) const {
    auto it = restarted_.find(voice);
    return it != restarted_.end() ? it->second : voice;
}

bool DeferredDeviceBackend::Prepare(const std::shared_ptr<AudioClip>& clip) {
    // Before the device opens a clip is decoded on its first play.
    return device_ ? device_->Prepare(clip) : true;
}

VoiceId DeferredDeviceBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (device_) return device_->Play(clip, volume, loop);
    VoiceId voice = timing_.Play(clip, volume, loop);
    if (voice && !adopted_) {
        // Voices already over are dropped at each new play, so their clips are not held until the
        // device arrives.
        std::erase_if(kept_, [this](const auto& entry) { return !timing_.IsPlaying(entry.first); });
        kept_[voice] = {clip, volume, loop};
    }
    return voice;
}

void DeferredDeviceBackend::Stop(VoiceId voice) {
    if (device_) {
        device_->Stop(OnDevice(voice));
        restarted_.erase(voice);
        return;
    }
    timing_.Stop(voice);
    kept_.erase(voice);
}

void DeferredDeviceBackend::SetVolume(VoiceId voice, float volume) {
    if (device_) return device_->SetVolume(OnDevice(voice), volume);
    timing_.SetVolume(voice, volume);
    // The kept copy follows the change, so a restart on the device begins at the latest volume.
    if (auto it = kept_.find(voice); it != kept_.end()) it->second.volume = volume;
}

bool DeferredDeviceBackend::IsPlaying(VoiceId voice) const {
    return device_ ? device_->IsPlaying(OnDevice(voice)) : timing_.IsPlaying(voice);
}

void DeferredDeviceBackend::StopAll() {
    if (device_) {
        device_->StopAll();
        restarted_.clear();
        return;
    }
    timing_.StopAll();
    kept_.clear();
}

}  // namespace engine
