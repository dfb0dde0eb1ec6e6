#pragma once
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

namespace engine {

// Sound through a device that is opened after start-up (opening one takes a
// tenth of a second or more, longer still when there is none). Until the
// device is handed in, voices are timed in game time as the null backend
// times them and kept; then the kept voices still sounding start on the
// device from their beginning (those already over are missed, as a late
// sound would be) and every later call goes to the device, the ids handed
// out before staying good. Without a device the timing simply goes on.
class DeferredDeviceBackend final : public AudioBackend {
public:
    // The opened device, or none when it did not open. Once only.
    void Adopt(std::unique_ptr<AudioBackend> device);
    bool adopted() const { return adopted_; }
    // The device handed in; none before, or when it did not open.
    AudioBackend* device() const { return device_.get(); }

    bool Prepare(const std::shared_ptr<AudioClip>& clip) override;
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

private:
    struct Kept {
        std::shared_ptr<AudioClip> clip;
        float volume;
        bool loop;
    };
    // The device's voice for one of ours (a kept voice restarted there has a new id).
    VoiceId OnDevice(VoiceId voice) const;

    NullAudioBackend timing_;
    // By id, which is the order they were asked for.
    std::map<VoiceId, Kept> kept_;
    std::unordered_map<VoiceId, VoiceId> restarted_;
    std::unique_ptr<AudioBackend> device_;
    bool adopted_ = false;
};

}  // namespace engine
