#pragma once

struct SDL_Color;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {

// Fills a rectangle of a surface with a colour blended over it, to exactly
// the values SDL's software renderer gives a blended fill (SDL_BlendFillRect),
// several times faster: SDL's loop unpacks and divides each pixel, and a fade
// or a dimming cover over the whole screen cost it milliseconds a frame. The
// rectangle is cut to the surface's clip rectangle. false, drawing nothing,
// for a surface that is not 32 bits a pixel with 8-bit channels.
bool BlendFill(SDL_Surface* surface, const SDL_Rect& area, const SDL_Color& color);

}  // namespace engine
