#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays a clip on the installed backend. Play restarts the source's own
// clip; one-shots overlap on the same source (and each other) without
// touching it. Stop, disabling and destroying end both kinds.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // A clone copies the settings, not what is sounding.
    AudioSource(const AudioSource& other);
    ZG_CLONEABLE(AudioSource)

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops the play of the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Read when a play starts: a change takes effect at the next Play.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // 0 to 1; applies at once to everything the source is sounding.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    // The clip, or any one-shot, still sounding.
    bool isPlaying() const;
    // Plays a clip once at volume × volumeScale, alongside whatever the source sounds.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    bool MayPlay() const;
    void ForgetEnded() const;

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    VoiceId voice_ = 0;
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
