#pragma once
#include <SDL_image.h>

namespace engine {

// The SDL2_image functions the engine uses, loaded when a picture is first
// decoded or written rather than at start-up: the image library and its codecs'
// libraries cost a start about three milliseconds, and the first screens are
// drawn from placeholders. Its errors are SDL's (SDL_GetError). Any thread.
struct ImageLibrary {
    decltype(&IMG_Load) Load;
    decltype(&IMG_Load_RW) Load_RW;
    decltype(&IMG_SavePNG) SavePNG;

    // The functions; nullptr (logged) when SDL2_image is not installed or lacks one of them.
    static const ImageLibrary* Get();
};

}  // namespace engine
