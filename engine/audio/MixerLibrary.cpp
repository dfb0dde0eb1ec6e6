/*
 * Fills the table of mixer functions by pairing each pointer with its symbol name in the shared
 * library. The pointer types come from the declarations in SDL_mixer.h, so another function needs
 * both a field in the struct and a load line here.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get() {
    return SharedLibrary::Functions<MixerLibrary>("libSDL2_mixer-2.0.so.0", [](auto load, MixerLibrary& api) {
        load(api.Init, "Mix_Init");
        load(api.Quit, "Mix_Quit");
        load(api.OpenAudio, "Mix_OpenAudio");
        load(api.CloseAudio, "Mix_CloseAudio");
        load(api.QuerySpec, "Mix_QuerySpec");
        load(api.AllocateChannels, "Mix_AllocateChannels");
        load(api.LoadWAV_RW, "Mix_LoadWAV_RW");
        load(api.FreeChunk, "Mix_FreeChunk");
        load(api.PlayChannelTimed, "Mix_PlayChannelTimed");
        load(api.HaltChannel, "Mix_HaltChannel");
        load(api.Playing, "Mix_Playing");
        load(api.Volume, "Mix_Volume");
    });
}

}  // namespace engine
