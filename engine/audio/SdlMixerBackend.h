#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer on the default device: each clip is decoded once
// into the device's format when it is loaded, and every voice takes a mixer
// channel of its own. One can be open at a time.
class SdlMixerBackend final : public AudioBackend {
public:
    static constexpr int kDefaultChannels = 32;
    // Frames of sound mixed per device callback: about 12 ms at 44.1 kHz, so a
    // tap's sound starts within one such buffer of the frame that plays it.
    static constexpr int kBufferFrames = 512;

    // Opens the sound device; nullptr with a logged warning when there is none
    // (the app then keeps the null backend, which still times every clip).
    static std::unique_ptr<SdlMixerBackend> Open(int channels = kDefaultChannels);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool Prepare(const std::shared_ptr<AudioClip>& clip) override;
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    int channelCount() const { return static_cast<int>(channels_.size()); }
    // Seconds of sound the clip decodes to on this device; -1 when it does not decode.
    double DecodedLength(const std::shared_ptr<AudioClip>& clip);

private:
    struct Decoded {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk;
    };
    // What a mixer channel plays; the voice keeps its clip alive while it may sound.
    struct Channel {
        VoiceId voice = 0;
        std::shared_ptr<AudioClip> clip;
    };

    SdlMixerBackend(int channels, int bytesPerSecond);
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;

    std::unordered_map<std::uint64_t, Decoded> decoded_;
    std::vector<Channel> channels_;
    int bytesPerSecond_;
};

}  // namespace engine
