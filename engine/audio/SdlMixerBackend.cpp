/*
 * Opens SDL audio and the mixer, decodes clips into chunks and plays them on mixer channels. Open
 * must succeed before the other members run: it loads the function table and sets the size of
 * channels_, whose index is the mixer's channel number. Play gets the clip's chunk through
 * ChunkFor, starts it on a free channel and records the voice there; later calls find the channel
 * by that voice id.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Set once Open has succeeded and cleared by the destructor, so a new backend can be opened after
// the old one is destroyed.
bool deviceOpen = false;
// The mixer's functions, loaded by the first Open; every other member runs on an opened backend.
const MixerLibrary* mix = nullptr;

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int channels) {
    if (deviceOpen) {
        Log::Error("SdlMixerBackend: the sound device is open already");
        return nullptr;
    }
    mix = MixerLibrary::Get();
    if (!mix) {
        Log::Warning("SdlMixerBackend: no sound: SDL2_mixer cannot be loaded");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("SdlMixerBackend: no sound: ") + SDL_GetError());
        return nullptr;
    }
    constexpr int kCodecs = MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_OPUS;
    // A missing codec is only a warning, since clips in the other formats can still play.
    // Mix_GetError is a macro for SDL_GetError, which is why it is not called through the table.
    if ((mix->Init(kCodecs) & kCodecs) != kCodecs)
        Log::Warning(std::string("SdlMixerBackend: some sound codecs are missing: ") + Mix_GetError());
    if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        Log::Warning(std::string("SdlMixerBackend: no sound device: ") + Mix_GetError());
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, deviceChannels = 0;
    Uint16 format = 0;
    // The device may run in another format than the one asked for, so the byte rate is worked out
    // from what the mixer reports.
    mix->QuerySpec(&frequency, &format, &deviceChannels);
    int allocated = mix->AllocateChannels(std::max(1, channels));
    deviceOpen = true;
    Log::Info("SdlMixerBackend: " + std::string(SDL_GetCurrentAudioDriver()) + " at " + std::to_string(frequency) +
              " Hz, " + std::to_string(allocated) + " channels");
    // At 44100 Hz with two channels of 16 bits this gives 44100 * 2 * 2 = 176400 bytes per second.
    return std::unique_ptr<SdlMixerBackend>(
        new SdlMixerBackend(allocated, frequency * deviceChannels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)));
}

SdlMixerBackend::SdlMixerBackend(int channels, int bytesPerSecond)
    : channels_(static_cast<size_t>(channels)), bytesPerSecond_(bytesPerSecond) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels are halted before their chunks are freed, and the chunks are freed while the mixer
    // is still open.
    mix->HaltChannel(-1);
    channels_.clear();
    for (auto& [id, decoded] : decoded_) mix->FreeChunk(decoded.chunk);
    mix->CloseAudio();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    // Decoded copies of clips that are gone are freed; none of them sounds, since voices hold their clips.
    std::erase_if(decoded_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        mix->FreeChunk(entry.second.chunk);
        return true;
    });
    if (auto it = decoded_.find(clip->id()); it != decoded_.end()) return it->second.chunk;
    // The memory is read in place, not copied, so the clip's data must last through the load. The
    // 1 passed to LoadWAV_RW makes it close the source, even when decoding fails.
    SDL_RWops* source = SDL_RWFromConstMem(clip->data().data(), static_cast<int>(clip->data().size()));
    Mix_Chunk* chunk = source ? mix->LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        Log::Warning("SdlMixerBackend: cannot decode '" + clip->name() + "': " + Mix_GetError());
        return nullptr;
    }
    // The entry holds the clip weakly, so this cache does not keep it alive and a later call can
    // tell that it is gone.
    decoded_[clip->id()] = {clip, chunk};
    return chunk;
}

bool SdlMixerBackend::Prepare(const std::shared_ptr<AudioClip>& clip) { return ChunkFor(clip) != nullptr; }

VoiceId SdlMixerBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    for (int ch = 0; ch < channelCount(); ++ch) {
        if (mix->Playing(ch)) continue;
        // The volume is set first, so a quiet voice never starts with a blip at full volume.
        mix->Volume(ch, MixerVolume(volume));
        // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
        if (mix->PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0) {
            Log::Error("SdlMixerBackend: cannot play '" + clip->name() + "': " + Mix_GetError());
            channels_[static_cast<size_t>(ch)] = {};
            return 0;
        }
        VoiceId voice = NewVoice();
        // This replaces the record of the voice that ended on this channel, which lets go of its
        // clip and makes its id unknown from here on.
        channels_[static_cast<size_t>(ch)] = {voice, clip};
        return voice;
    }
    Log::Warning("SdlMixerBackend: all " + std::to_string(channelCount()) + " channels busy; '" + clip->name() +
                 "' not played");
    return 0;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    // Idle channels carry voice 0, so looking it up would match one of them.
    if (voice == 0) return -1;
    for (size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].voice == voice) return static_cast<int>(ch);
    return -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) {
        mix->HaltChannel(ch);
        channels_[static_cast<size_t>(ch)] = {};
    }
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) mix->Volume(ch, MixerVolume(volume));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    int ch = ChannelOf(voice);
    // A voice that ran out keeps its record until the channel is used again, so the mixer must be
    // asked too.
    return ch >= 0 && mix->Playing(ch);
}

void SdlMixerBackend::StopAll() {
    mix->HaltChannel(-1);
    for (auto& channel : channels_) channel = {};
}

double SdlMixerBackend::DecodedLength(const std::shared_ptr<AudioClip>& clip) {
    Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
    // The chunk's length is in bytes of the device's format: 352800 bytes at 176400 a second are 2
    // seconds.
    return chunk ? static_cast<double>(chunk->alen) / bytesPerSecond_ : -1.0;
}

}  // namespace engine
