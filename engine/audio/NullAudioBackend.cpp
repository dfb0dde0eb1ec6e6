#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

NullAudioBackend* NullAudioBackend::Active() { return dynamic_cast<NullAudioBackend*>(&Current()); }

// Ends on the first frame at or after start + length, the rule a routine waiting that long follows.
bool NullAudioBackend::Sounding(const Voice& voice) const {
    return voice.loop || Time::timeAsDouble() < voice.start + voice.length;
}

VoiceId NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    std::erase_if(voices_, [this](const auto& entry) { return !Sounding(entry.second); });
    double now = Time::timeAsDouble();
    VoiceId voice = NewVoice();
    starts_.push_back({voice, clip->name(), volume, loop, now});
    // A looping clip without audio would "sound" forever; it sounds as long as it is, that is not at all.
    voices_[voice] = {now, clip->length(), volume, loop && clip->samples() > 0};
    return voice;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Sounding(it->second);
}

void NullAudioBackend::StopAll() { voices_.clear(); }

int NullAudioBackend::playingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [this](const auto& entry) { return Sounding(entry.second); }));
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Sounding(it->second) ? it->second.volume : -1.0f;
}

void NullAudioBackend::Reset() {
    voices_.clear();
    starts_.clear();
}

}  // namespace engine
