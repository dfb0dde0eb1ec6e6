// The floor the game's start-up and idle cost are measured against: the least
// an SDL2 + SDL2_ttf program does to show a line of Traditional Chinese in a
// 1280x720 window through the software renderer, presenting through plain
// shared memory. It reports its first frame as the game does, then waits for
// events, drawing again only when the window asks. With SDL_VIDEODRIVER set
// to "offscreen" it runs without a display. With --quads FILE [--draws N]
// it draws a frame's quads instead (FloorQuads.h).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FloorQuads.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kTraditionalChineseFace = 3;

void Draw(SDL_Renderer* renderer, SDL_Texture* text, int w, int h) {
    SDL_SetRenderDrawColor(renderer, 252, 245, 227, 255);
    SDL_RenderClear(renderer);
    SDL_Rect at{(1280 - w) / 2, (720 - h) / 2, w, h};
    SDL_RenderCopy(renderer, text, nullptr, &at);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--quads") == 0)
        return DrawQuads(argv[2], argc >= 5 && std::strcmp(argv[3], "--draws") == 0 ? std::atoi(argv[4]) : 300);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    TTF_Font* font = TTF_OpenFontIndex(kFont, 48, kTraditionalChineseFace);
    if (!renderer || !font) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "注音符號遊戲園地 ㄅㄆㄇㄈ ˊˇˋ˙", {56, 51, 64, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
    int w = line->w, h = line->h;
    SDL_FreeSurface(line);
    Draw(renderer, text, w, h);
    std::fprintf(stderr, "floor: first frame drawn\nfloor: first frame that takes a tap\n");

    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) Draw(renderer, text, w, h);
    }
    SDL_DestroyTexture(text);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
