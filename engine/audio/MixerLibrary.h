#pragma once
#include <SDL_mixer.h>

namespace engine {

// The SDL2_mixer functions the sound device uses, loaded when the device is
// first opened (on the runner's worker) rather than at start-up: the mixer
// and its codecs' libraries cost a start several milliseconds. Any thread.
struct MixerLibrary {
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Volume) Volume;

    // The functions; nullptr (logged) when SDL2_mixer is not installed or lacks one of them.
    static const MixerLibrary* Get();
};

}  // namespace engine
