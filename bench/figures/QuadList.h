#pragma once
#include <string>

namespace engine {
class RenderList;
class Renderer;
class Window;
}  // namespace engine

// A frame's quads as the floor program draws them (startup_floor --quads
// FILE), one a line: the kind (s solid, p picture, t text, b blur), the four
// corners in window pixels (bottom left, bottom right, top right, top left),
// the texture (a number, -1 for none) and the source rectangle in its texels,
// the colour (0-255) and the clip rectangle in window pixels. Each texture a
// picture draws from is written beside the file as FILE.N.bmp, alpha kept, so
// the floor draws the very texels the game does; texts and blurs have none
// (the floor draws them from a texture of its own, their size).
// The renderer draws to the window (offscreen), and has drawn the list once.
void WriteQuadList(const engine::RenderList& list, engine::Renderer& renderer, engine::Window& window,
                   const std::string& file);
