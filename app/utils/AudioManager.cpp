/*
 * Plays fixed effects and named sounds through audio sources added to the manager's own object,
 * and runs the routines that report when a sound has ended or loaded. Awake fills the effect and
 * music lists; the effects then share one source, while each named sound has its own in
 * soundSourceDict. A name enters that table on its first play, from the resource store, or through
 * Preload, which needs a file name given to AddSoundURL beforehand. Register and DropSource keep
 * the table and the source components in step, and preloadSoundQ remembers which names
 * ClearPreloadSound has to drop.
 */
#include "app/utils/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/SettingsStore.h"

void AudioManager::Awake() {
    auto settings = engine::SettingsStore::Current();
    // "pp_sound" also holds the downloaded sound list as text; an integer read of it gives 1: effects on.
    soundEnable = settings->GetInt(Define::PP_Sound, 1) > 0;
    musicEnable = settings->GetInt(Define::PP_Music, 1) > 0;
    for (const std::string& file : Define::soundFiles) {
        // A clip that fails to load still takes its place as an empty pointer, so the index keeps
        // matching Define::Sound: with file 1 missing, Wrong is still found at 2.
        soundClipList.push_back(engine::AudioClip::Load(file));
        if (!soundClipList.back()) engine::Log::Warning("AudioManager: effect sound missing: " + file);
    }
    for (const std::string& file : Define::musicFiles) {
        auto clip = engine::AudioClip::Load(file);
        if (!clip) engine::Log::Warning("AudioManager: music missing: " + file);
        // The source is added even without a clip, which keeps a track's index equal to its
        // position in Define::musicFiles.
        engine::AudioSource* source = AddSource(std::move(clip));
        source->SetLoop(true);
        musicSourceList.emplace_back(source);
    }
    // The effects' source has no clip of its own; PlaySound hands it one for each shot.
    soundSource = AddSource(nullptr);
}

engine::AudioSource* AudioManager::AddSource(std::shared_ptr<engine::AudioClip> clip) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetClip(std::move(clip));
    return source;
}

void AudioManager::PlaySound(Define::Sound sound, float musicVolume) { PlaySound(static_cast<int>(sound), musicVolume); }

void AudioManager::PlaySound(int index, float musicVolume) {
    std::lock_guard guard(audioLock);
    if (index < 0 || index >= static_cast<int>(soundClipList.size()) || !soundEnable) return;
    const auto& clip = soundClipList[index];
    if (!clip || !soundSource) return;
    soundSource->PlayOneShot(clip, soundVol);
    // A musicVolume of 0 also ducks, silencing the music for the clip's length, while the default
    // of -1 leaves it alone.
    if (musicVolume >= 0 && IsTrack(currentMusicIndex)) DuckMusic(musicVolume, clip->length());
}

bool AudioManager::PlaySound(const std::string& name, Callback endCallback, bool loop) {
    std::lock_guard guard(audioLock);
    engine::AudioSource* source = NamedSource(name);
    if (!source) {
        auto clip = engine::AudioClip::Load(name);
        if (!clip) {
            engine::Log::Warning("AudioManager: no sound named " + name);
            if (endCallback) endCallback();
            return false;
        }
        source = AddSource(std::move(clip));
        Register(name, source);
    }
    source->SetLoop(loop);
    // With effects off the sound still plays, at volume 0. The volume is set again on every play,
    // so one given by SetSoundVol for this name lasts only until the next play.
    source->SetVolume(soundEnable ? soundVol : 0);
    source->Play();
    if (endCallback) {
        std::uint64_t id = nextCallbackId_++;
        // The end is timed by the clip's length and not by watching the source, so neither
        // stopping nor looping it moves the callback. A source without a clip counts as 0 seconds.
        double seconds = source->clip() ? source->clip()->length() : 0;
        soundCallbackDict[id] = {name, {}};
        engine::RoutineHandle routine = StartRoutine(EndCallback(id, seconds, std::move(endCallback)));
        // The entry is looked up again because EndCallback erases it; writing through operator[]
        // after that would bring back an entry that nothing removes until StopAllSound.
        if (auto it = soundCallbackDict.find(id); it != soundCallbackDict.end()) it->second.routine = routine;
    }
    return true;
}

engine::Routine AudioManager::EndCallback(std::uint64_t id, double seconds, Callback callback) {
    co_await engine::Seconds{seconds};
    // Erased before the callback runs, so a callback that calls StopAllSound does not find and
    // stop the very routine it is running in.
    soundCallbackDict.erase(id);
    callback();
}

engine::AudioSource* AudioManager::NamedSource(const std::string& name) const {
    auto it = soundSourceDict.find(name);
    return it == soundSourceDict.end() ? nullptr : it->second.Get();
}

void AudioManager::Register(const std::string& name, engine::AudioSource* source) {
    // The former source has to go first: once its entry is overwritten, no name would reach it to
    // stop or destroy it.
    DropSource(name);
    soundSourceDict[name] = source;
}

void AudioManager::DropSource(const std::string& name) {
    auto it = soundSourceDict.find(name);
    if (it == soundSourceDict.end()) return;
    if (engine::AudioSource* old = it->second.Get()) {
        old->Stop();
        engine::GameObject::Destroy(old);
    }
    soundSourceDict.erase(it);
}

void AudioManager::PreloadSound(const std::string& name, PreloadCallback callback) {
    auto url = soundURLDict.find(name);
    if (url == soundURLDict.end()) {
        if (callback) callback(false);
        return;
    }
    // The old sound goes before the new one has loaded, so a failed load leaves the name
    // unregistered.
    DropSource(name);
    // Finished handles are removed here, on the next preload, which keeps the list from growing
    // through a long run.
    std::erase_if(loadingPreloads_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    if (engine::RoutineHandle loading = StartRoutine(Preload(name, url->second, std::move(callback))))
        loadingPreloads_.push_back(std::move(loading));
}

void AudioManager::CancelPreloads() {
    // The handles are moved out first, so the loop walks a list that no other method can change
    // while routines are being stopped.
    auto loading = std::move(loadingPreloads_);
    loadingPreloads_.clear();
    for (const engine::RoutineHandle& preload : loading) StopRoutine(preload);
}

// The strings are taken by value because the routine goes on after PreloadSound has returned and
// its references may have ended.
engine::Routine AudioManager::Preload(std::string name, std::string fileName, PreloadCallback callback) {
    auto result = std::make_shared<LoadResult>();
    co_await IELoadSound(fileName, result);
    bool loaded = result->clip != nullptr;
    if (loaded) {
        // Register replaces a source that a play put under the same name while this load was
        // waiting.
        Register(name, AddSource(std::move(result->clip)));
        preloadSoundQ.push_back(name);
    }
    if (callback) callback(loaded);
}

bool AudioManager::PreloadResourceSound(const std::string& path, const std::string& key) {
    const std::string& name = key.empty() ? path : key;
    // A name already registered is not queued, so a sound kept by an earlier play outlives
    // ClearPreloadSound.
    if (NamedSource(name)) return true;
    auto clip = engine::AudioClip::Load(path);
    if (!clip) return false;
    Register(name, AddSource(std::move(clip)));
    preloadSoundQ.push_back(name);
    return true;
}

void AudioManager::ClearPreloadSound() {
    // Loads are cancelled before the queue is emptied; one that finished later would register a
    // sound the caller had already asked to forget.
    CancelPreloads();
    // A name can be queued twice after repeated preloads; DropSource ignores it the second time.
    for (const std::string& name : preloadSoundQ) DropSource(name);
    preloadSoundQ.clear();
}

void AudioManager::PlayClick() {
    if (AudioManager* audio = Instance()) audio->PlaySound(Define::Sound::Click, -1);
}

void AudioManager::AddSoundURL(const std::string& name, const std::string& fileName) {
    // emplace leaves an existing entry untouched, and repeating the same file name passes without
    // a warning.
    auto [it, added] = soundURLDict.emplace(name, fileName);
    if (!added && it->second != fileName)
        engine::Log::Warning("AudioManager: sound " + name + " is already registered as " + it->second +
                             "; " + fileName + " is ignored");
}

void AudioManager::StopSound(const std::string& name) {
    std::lock_guard guard(audioLock);
    if (engine::AudioSource* source = NamedSource(name)) source->Stop();
}

void AudioManager::StopAllSound() {
    std::lock_guard guard(audioLock);
    // Only named sounds are in this table, so effects on soundSource and the music tracks play on.
    for (auto& [name, source] : soundSourceDict)
        if (source) source->Stop();
    auto pending = std::move(soundCallbackDict);
    soundCallbackDict.clear();
    for (auto& [id, end] : pending) StopRoutine(end.routine);
    CancelPreloads();
}

void AudioManager::SetSoundVol(float volume, const std::string& name) {
    std::lock_guard guard(audioLock);
    if (name.empty()) {
        // Named sounds already playing keep their volume; they take the new one at their next
        // play.
        soundVol = volume;
        return;
    }
    if (engine::AudioSource* source = NamedSource(name)) source->SetVolume(volume);
}

engine::RoutineHandle AudioManager::WaitForAudioSource(engine::AudioSource* source, Callback callback, float delay) {
    // The lambda captures nothing and takes all it needs as parameters, which are kept in the
    // routine's frame; captures would be gone once this method returns. Holding the source as a
    // Ref lets the wait end when the source is destroyed, and the callback still runs then.
    auto wait = [](engine::Ref<engine::AudioSource> source, Callback callback, float delay) -> engine::Routine {
        co_await engine::NextFrame{};
        while (source && source->isPlaying()) co_await engine::NextFrame{};
        if (delay > 0) co_await engine::Seconds{delay};
        if (callback) callback();
    };
    return StartRoutine(wait(source, std::move(callback), delay));
}
