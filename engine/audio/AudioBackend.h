#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// One sounding play of a clip; 0 is none.
using VoiceId = std::uint64_t;

// Where sources send their sound: the null backend (headless, the default)
// or a sound device. Used on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Readies a freshly loaded clip; false (with a logged error) when this backend cannot play it.
    virtual bool Prepare(const std::shared_ptr<AudioClip>& clip) { return true; }
    // Starts the clip from its beginning; a looping voice sounds until stopped.
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void StopAll() = 0;

    // The installed backend.
    static AudioBackend& Current();
    // Replaces the backend, stopping the old one's voices; nullptr goes back to the null backend.
    static void Install(std::unique_ptr<AudioBackend> backend);

protected:
    // Voice ids are unique across backends, so a source holding a voice of a
    // replaced backend never reaches another sound.
    static VoiceId NewVoice();
};

}  // namespace engine
