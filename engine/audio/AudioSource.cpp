/*
 * Keeps one voice for the source's own clip and a list of voices for its one-shots, and passes
 * plays, stops and volume changes to the backend that is current at the call. Both kinds of play
 * need a clip and an active, enabled component. Ended one-shots stay listed until ForgetEnded next
 * asks the backend about them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again returns early, so a play in progress is not cut off.
    if (clip == clip_) return;
    AudioBackend::Current().Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    auto& backend = AudioBackend::Current();
    backend.SetVolume(voice_, volume_);
    for (const auto& shot : oneShots_) backend.SetVolume(shot.voice, volume_ * shot.scale);
}

bool AudioSource::MayPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("AudioSource: '" + name() + "' is inactive or disabled and cannot play");
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !MayPlay()) return;
    auto& backend = AudioBackend::Current();
    // The old voice is stopped before its id is overwritten; otherwise it would sound on with
    // nothing left here to stop it.
    backend.Stop(voice_);
    voice_ = backend.Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
    auto& backend = AudioBackend::Current();
    backend.Stop(voice_);
    voice_ = 0;
    for (const auto& shot : oneShots_) backend.Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::ForgetEnded() const {
    auto& backend = AudioBackend::Current();
    // The list is mutable so that the const isPlaying can prune it too.
    std::erase_if(oneShots_, [&backend](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
}

bool AudioSource::isPlaying() const {
    ForgetEnded();
    return AudioBackend::Current().IsPlaying(voice_) || !oneShots_.empty();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !MayPlay()) return;
    ForgetEnded();
    float scale = std::max(volumeScale, 0.0f);
    // Voice 0 means nothing started, so it is not listed. The scale is stored apart from the
    // volume for SetVolume to use later: a shot of scale 0.8 goes from 0.8 to 0.4 when the
    // source's volume drops from 1 to 0.5.
    if (VoiceId voice = AudioBackend::Current().Play(clip, std::clamp(volume_ * scale, 0.0f, 1.0f), false))
        oneShots_.push_back({voice, scale});
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
