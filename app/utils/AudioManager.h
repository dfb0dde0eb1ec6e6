#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/utils/Define.h"
#include "app/utils/Singleton.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The app-wide sound manager: the five fixed effects of Define::Sound, the
// looping background music with fades and ducking, and named sounds (word
// sounds, intros, scene effects) that are preloaded for a mini-game,
// downloaded by the content update, or read from the resource store on first
// use. Every sound source is a component of the manager's own persistent
// object, so sounds and their timed routines survive scene changes.
//
// audioLock guards the playing and stopping of effects and named sounds. It
// is re-entrant: a missing sound's end callback runs under it and may play or
// stop another sound at once.
class AudioManager : public Singleton<AudioManager> {
public:
    using Callback = std::function<void()>;
    using PreloadCallback = std::function<void(bool loaded)>;

    // One effect, overlapping any still sounding. A music volume of 0 or more
    // ducks the current track to it until the effect has ended.
    void PlaySound(Define::Sound sound, float musicVolume = -1);
    // The click of a menu, dialog or navigation button, the music left as it is.
    static void PlayClick();
    void PlaySound(int index, float musicVolume = -1);
    // A named sound: registered (preloaded or played before), else the
    // resource at that path, then kept under the name for the run. False when
    // neither exists; the end callback has then already run. The end callback
    // runs once, one clip length after the start (after the first pass when looping).
    bool PlaySound(const std::string& name, Callback endCallback = {}, bool loop = false);

    // Loads the downloaded sound registered under the name (the saved file,
    // else the file server) and keeps it until ClearPreloadSound; reports
    // false at once for a name without a registered file.
    void PreloadSound(const std::string& name, PreloadCallback callback);
    // Keeps the resource clip under the key ("" = the path) until ClearPreloadSound.
    bool PreloadResourceSound(const std::string& path, const std::string& key = "");
    // Forgets the sounds of the two preloads and cancels the ones still
    // loading (they never call back); sounds played from the resource store stay.
    void ClearPreloadSound();
    // Registers the file name of a downloaded sound; a name keeps its first file name.
    void AddSoundURL(const std::string& name, const std::string& fileName);

    // Stops one named sound; its pending end callback still runs at its time.
    void StopSound(const std::string& name);
    // Stops every named sound, cancels every pending end callback and every
    // preload still loading.
    void StopAllSound();
    // With a name, that sound's volume; with "", the volume of effects and later named sounds.
    void SetSoundVol(float volume, const std::string& name = "");

    // Switches the music to a track (nothing when it is the current one); with
    // music off only the track is recorded, so switching music on plays it.
    void PlayMusic(int index, bool fadeIn);
    // Stops every track (fading each to 0 first when asked); no track is current afterwards.
    void StopAllMusic(bool fadeOut);
    void SetMusicEnable(bool enable);
    // Applies to the current track: above 0 sets its volume (and starts it
    // while music is on); 0 or less stops it.
    void SetMusicVol(float volume);
    // Not stored.
    void SetSoundEnable(bool enable) { soundEnable = enable; }
    bool IsMusicEnable() const { return musicEnable; }
    bool IsSoundEnable() const { return soundEnable; }
    float GetMusicVol() const { return musicVol; }
    float GetSoundVol() const { return soundVol; }

    // Waits a frame, then while the source plays, then the delay when above 0, then calls back.
    engine::RoutineHandle WaitForAudioSource(engine::AudioSource* source, Callback callback, float delay);

    // What the tables hold, for screens and tests that check them.
    int CurrentMusicIndex() const { return currentMusicIndex; }
    engine::AudioSource* MusicSource(int index) const;
    engine::AudioSource* NamedSource(const std::string& name) const;
    size_t PendingEndCallbackCount() const { return soundCallbackDict.size(); }

    void Awake() override;

private:
    struct PendingEnd {
        std::string name;
        engine::RoutineHandle routine;
    };
    // Where the sound loader puts what it loaded.
    struct LoadResult {
        std::shared_ptr<engine::AudioClip> clip;
    };

    engine::AudioSource* AddSource(std::shared_ptr<engine::AudioClip> clip);
    void Register(const std::string& name, engine::AudioSource* source);
    void DropSource(const std::string& name);
    engine::Routine EndCallback(std::uint64_t id, double seconds, Callback callback);
    engine::Routine Preload(std::string name, std::string fileName, PreloadCallback callback);
    void CancelPreloads();

    // The sound loader (AudioManagerLoad.cpp).
    engine::Routine IELoadSound(std::string fileName, std::shared_ptr<LoadResult> result);
    engine::Routine RequestClip(std::string address, std::string fileName, std::shared_ptr<LoadResult> result);

    // Music (AudioManagerMusic.cpp).
    bool IsTrack(int index) const { return index >= 0 && index < static_cast<int>(musicSourceList.size()); }
    void DuckMusic(float volume, double seconds);
    engine::Routine RestoreMusicAfter(double seconds);
    // Setting a track's volume directly ends the fade running on it, so a
    // finished fade-out never stops a track that was started again meanwhile.
    void SetTrackVolume(engine::AudioSource* source, float volume);
    void StopTrack(engine::AudioSource* source);
    void ProgressiveAudioSourceVol(engine::AudioSource* source, float target, Callback callback = {});
    engine::Routine VolumeFade(engine::Ref<engine::AudioSource> source, float target, Callback callback);

    std::vector<std::shared_ptr<engine::AudioClip>> soundClipList;
    std::unordered_map<std::string, engine::Ref<engine::AudioSource>> soundSourceDict;
    std::deque<std::string> preloadSoundQ;
    // The preloads still loading, so that a stopped run's preload cannot register its sound afterwards.
    std::vector<engine::RoutineHandle> loadingPreloads_;
    std::unordered_map<std::string, std::string> soundURLDict;
    engine::Ref<engine::AudioSource> soundSource;
    std::vector<engine::Ref<engine::AudioSource>> musicSourceList;
    // Every pending end callback, by a number of its own: a later play of the
    // same name adds one beside the earlier (both run), and StopAllSound
    // reaches all of them.
    std::map<std::uint64_t, PendingEnd> soundCallbackDict;
    std::uint64_t nextCallbackId_ = 1;
    int currentMusicIndex = -1;
    bool soundEnable = true;
    bool musicEnable = true;
    float soundVol = 1;
    float musicVol = 1;
    std::recursive_mutex audioLock;

    // The running volume fade of each music source, by its instance id.
    std::unordered_map<int, engine::RoutineHandle> fadeRoutines_;
    // The pending return of the music from a duck, and the game time it is due.
    engine::RoutineHandle duckRestore_;
    double duckUntil_ = 0;
};
