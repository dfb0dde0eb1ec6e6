#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays in game time without a device: a voice sounds from the game time of
// its start until its clip's length of game time has passed (a looping one
// until stopped), so headless tests step the clock to a clip's end. It keeps
// a record of every start for tests to read.
class NullAudioBackend final : public AudioBackend {
public:
    struct Start {
        VoiceId voice;
        std::string clip;
        float volume;
        bool loop;
        double time;  // game time of the start
    };

    // The installed backend when it is the null one, else nullptr.
    static NullAudioBackend* Active();

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    // Every start since the last Reset, in order.
    const std::vector<Start>& starts() const { return starts_; }
    // Voices sounding now.
    int playingCount() const;
    // A sounding voice's volume; -1 when it is not sounding.
    float VolumeOf(VoiceId voice) const;
    // Stops everything and forgets the record.
    void Reset();

private:
    struct Voice {
        double start;
        double length;
        float volume;
        bool loop;
    };
    bool Sounding(const Voice& voice) const;

    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<Start> starts_;
};

}  // namespace engine
