#include "engine/sdl/ImageLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Get() {
    // Each decoder readies its codec on first use, so no IMG_Init is needed.
    return SharedLibrary::Functions<ImageLibrary>("libSDL2_image-2.0.so.0", [](auto load, ImageLibrary& api) {
        load(api.Load, "IMG_Load");
        load(api.Load_RW, "IMG_Load_RW");
        load(api.SavePNG, "IMG_SavePNG");
    });
}

}  // namespace engine
