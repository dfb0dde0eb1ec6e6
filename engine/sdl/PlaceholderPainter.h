#pragma once
#include "engine/sdl/PlaceholderArt.h"

struct SDL_Surface;

namespace engine {

class Fonts;

// Paints a placeholder look into a new ARGB surface of the given size: a
// letter or tone mark in white with a dark outline, centred on its ink; an
// emoji as large as fits, with the rest of the name as a small label; a
// shape in its colour with a darker rim and the label across it; or a glow,
// a soft halo in its colour without rim or label.
class PlaceholderPainter {
public:
    // The caller frees the surface; nullptr when SDL cannot make one.
    static SDL_Surface* Paint(const PlaceholderLook& look, int width, int height, Fonts& fonts);
};

}  // namespace engine
