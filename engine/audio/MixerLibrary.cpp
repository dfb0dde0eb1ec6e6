#include "engine/audio/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get() {
    static const MixerLibrary* loaded = []() -> const MixerLibrary* {
        static SharedLibrary library("libSDL2_mixer-2.0.so.0");
        static MixerLibrary api;
        bool complete = true;
        complete &= library.Load(api.Init, "Mix_Init");
        complete &= library.Load(api.Quit, "Mix_Quit");
        complete &= library.Load(api.OpenAudio, "Mix_OpenAudio");
        complete &= library.Load(api.CloseAudio, "Mix_CloseAudio");
        complete &= library.Load(api.QuerySpec, "Mix_QuerySpec");
        complete &= library.Load(api.AllocateChannels, "Mix_AllocateChannels");
        complete &= library.Load(api.LoadWAV_RW, "Mix_LoadWAV_RW");
        complete &= library.Load(api.FreeChunk, "Mix_FreeChunk");
        complete &= library.Load(api.PlayChannelTimed, "Mix_PlayChannelTimed");
        complete &= library.Load(api.HaltChannel, "Mix_HaltChannel");
        complete &= library.Load(api.Playing, "Mix_Playing");
        complete &= library.Load(api.Volume, "Mix_Volume");
        return complete ? &api : nullptr;
    }();
    return loaded;
}

}  // namespace engine
