#include "engine/sdl/Blur.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

// One box blur along a line of n pixels stepping by stride, through a scratch line.
void BlurLine(std::uint32_t* line, int n, int stride, int radius, std::vector<std::uint32_t>& scratch) {
    scratch.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) scratch[static_cast<size_t>(i)] = line[i * stride];
    auto at = [&](int i) { return scratch[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
    int sums[4] = {0, 0, 0, 0};
    for (int i = -radius; i <= radius; ++i)
        for (int c = 0; c < 4; ++c) sums[c] += static_cast<int>((at(i) >> (c * 8)) & 0xFF);
    int window = 2 * radius + 1;
    for (int i = 0; i < n; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) out |= static_cast<std::uint32_t>(sums[c] / window) << (c * 8);
        line[i * stride] = out;
        std::uint32_t leaving = at(i - radius), entering = at(i + radius + 1);
        for (int c = 0; c < 4; ++c)
            sums[c] += static_cast<int>((entering >> (c * 8)) & 0xFF) - static_cast<int>((leaving >> (c * 8)) & 0xFF);
    }
}

}  // namespace

void BoxBlur(std::uint32_t* pixels, int width, int height, int pitchPixels, int radius) {
    if (radius <= 0 || width <= 0 || height <= 0) return;
    // Three passes of a third of the radius each spread about as far as one Gaussian of it.
    int r = std::max(1, radius / 3);
    std::vector<std::uint32_t> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) BlurLine(pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels, width, 1, r, scratch);
        for (int x = 0; x < width; ++x) BlurLine(pixels + x, height, pitchPixels, r, scratch);
    }
}

}  // namespace engine
