#pragma once
#include <cstdint>

namespace engine {

// Blurs ARGB pixels in place: three box blurs across and down, close to a
// Gaussian of about the radius. Edges repeat their outermost pixels.
void BoxBlur(std::uint32_t* pixels, int width, int height, int pitchPixels, int radius);

}  // namespace engine
