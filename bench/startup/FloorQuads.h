#pragma once

// The floor's drawing of a frame's quads (startup_floor --quads FILE): the
// quads a mini-game's busiest frame draws from the game's own textures, as
// bench_minigames writes them (bench/figures/QuadList.h), drawn with plain SDL
// onto an offscreen 1280x720 picture by the software renderer, the way the
// game draws offscreen. Prints the CPU time a frame takes.
int DrawQuads(const char* file, int draws);
