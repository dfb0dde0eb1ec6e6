/*
 * Copies the sprite's size into sizeDelta; no transform, no change.
 */
#include "engine/ui/Image.h"

#include "engine/core/Transform.h"

namespace engine {

void Image::SetNativeSize() {
    if (sprite && transform()) transform()->sizeDelta = sprite->size;
}

}  // namespace engine
