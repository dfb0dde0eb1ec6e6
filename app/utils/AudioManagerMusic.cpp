/*
 * Switches, stops, fades and ducks the looping music tracks. SetTrackVolume ends a source's
 * running fade before it sets a level, and ProgressiveAudioSourceVol goes through it before
 * starting a new one, so fadeRoutines_ holds at most one fade per source. musicVol is the level a
 * track returns to after a fade-in or a duck. currentMusicIndex picks the track that the settings
 * and the ducking act on, and is kept even while music is off.
 */
#include <algorithm>

#include "app/utils/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace {

// Volume change per second of a fade.
constexpr float kFadeRate = 0.8f;

}  // namespace

engine::AudioSource* AudioManager::MusicSource(int index) const {
    return IsTrack(index) ? musicSourceList[index].Get() : nullptr;
}

void AudioManager::PlayMusic(int index, bool fadeIn) {
    if (index == currentMusicIndex) return;
    if (musicEnable) {
        if (engine::AudioSource* current = MusicSource(currentMusicIndex)) StopTrack(current);
        if (engine::AudioSource* next = MusicSource(index)) {
            // This also ends a fade-out left from StopAllMusic, whose callback would otherwise
            // stop the track just started.
            SetTrackVolume(next, musicVol);
            next->Play();
            if (fadeIn) {
                next->SetVolume(0);
                ProgressiveAudioSourceVol(next, musicVol);
            }
        }
    }
    // An index outside the list, such as -1, is recorded too: the old track has stopped and no new
    // one starts.
    currentMusicIndex = index;
}

void AudioManager::StopAllMusic(bool fadeOut) {
    for (const auto& ref : musicSourceList) {
        engine::AudioSource* source = ref.Get();
        if (!source) continue;
        // A faded track is left at volume 0, so PlayMusic and SetMusicEnable set musicVol again
        // before they start it.
        if (fadeOut)
            ProgressiveAudioSourceVol(source, 0, [ref] {
                if (ref) ref->Stop();
            });
        else
            StopTrack(source);
    }
    currentMusicIndex = -1;
}

void AudioManager::SetMusicEnable(bool enable) {
    musicEnable = enable;
    engine::AudioSource* current = MusicSource(currentMusicIndex);
    if (!current) return;
    if (enable && !current->isPlaying()) {
        // A track faded out while music was off would otherwise come back silent.
        SetTrackVolume(current, musicVol);
        current->Play();
    } else if (!enable && current->isPlaying()) {
        // The index stays, so switching music on again starts the same track.
        StopTrack(current);
    }
}

void AudioManager::SetMusicVol(float volume) {
    // Stored even with no current track, for the next PlayMusic to use.
    musicVol = volume;
    engine::AudioSource* current = MusicSource(currentMusicIndex);
    if (!current) return;
    if (volume > 0) {
        SetTrackVolume(current, volume);
        if (!current->isPlaying() && musicEnable) current->Play();
    } else if (current->isPlaying()) {
        StopTrack(current);
    }
}

void AudioManager::DuckMusic(float volume, double seconds) {
    SetTrackVolume(MusicSource(currentMusicIndex), volume);
    // Overlapping ducks bring the music back once, when the last effect has ended.
    duckUntil_ = std::max(duckUntil_, engine::Time::timeAsDouble() + seconds);
    // The earlier wait is replaced by one to the later end. A 3 s effect at time 10 sets 13; a 1 s
    // effect at 11 leaves it at 13, so the new wait lasts 2 s.
    StopRoutine(duckRestore_);
    duckRestore_ = StartRoutine(RestoreMusicAfter(duckUntil_ - engine::Time::timeAsDouble()));
}

engine::Routine AudioManager::RestoreMusicAfter(double seconds) {
    co_await engine::Seconds{seconds};
    // Track and level are read after the wait, so a track switched to or a volume set meanwhile is
    // the one restored.
    if (engine::AudioSource* current = MusicSource(currentMusicIndex)) ProgressiveAudioSourceVol(current, musicVol);
}

void AudioManager::SetTrackVolume(engine::AudioSource* source, float volume) {
    if (!source) return;
    if (auto it = fadeRoutines_.find(source->GetInstanceID()); it != fadeRoutines_.end()) {
        StopRoutine(it->second);
        // A stopped fade never reaches its own erase, so its entry is removed here.
        fadeRoutines_.erase(it);
    }
    source->SetVolume(volume);
}

void AudioManager::StopTrack(engine::AudioSource* source) {
    // Setting the volume to its present value changes nothing audible; the call is made to end the
    // fade.
    SetTrackVolume(source, source->volume());
    source->Stop();
}

void AudioManager::ProgressiveAudioSourceVol(engine::AudioSource* source, float target, Callback callback) {
    SetTrackVolume(source, source->volume());
    int id = source->GetInstanceID();
    // A source's volume stays within 0..1, so a target outside would never be reached.
    engine::RoutineHandle routine = StartRoutine(VolumeFade(source, std::clamp(target, 0.0f, 1.0f), std::move(callback)));
    if (routine) fadeRoutines_[id] = routine;
}

// Moves the volume by 0.8 per second: a frame of 0.02 s adds 0.016, and a rise from 0 to 1 takes
// about 1.25 s. The direction is fixed at the start, so a step past the target ends the loop, and
// the last SetVolume lands exactly on it.
engine::Routine AudioManager::VolumeFade(engine::Ref<engine::AudioSource> source, float target, Callback callback) {
    int id = source->GetInstanceID();
    bool rising = target > source->volume();
    while (source && (rising ? source->volume() < target : source->volume() > target)) {
        float step = kFadeRate * engine::Time::deltaTime() * (rising ? 1.0f : -1.0f);
        source->SetVolume(source->volume() + step);
        co_await engine::NextFrame{};
    }
    // Erased before the callback, which may start another fade on this source whose entry must
    // stay. The id was read at the start because the source may be destroyed by now.
    fadeRoutines_.erase(id);
    if (!source) co_return;
    source->SetVolume(target);
    if (callback) callback();
}
