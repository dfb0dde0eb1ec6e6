/*
 * Replays a recorded frame of quads with plain SDL and times it. Read turns the text file into
 * Quad values, DrawQuads loads the pictures they number, and DrawFrame paints the list in file
 * order, handing each quad to DrawSolid or DrawPicture. The texture list ties these together: a
 * quad's number is its index, and the generated picture for quads without one has to stay last.
 */
#include "FloorQuads.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The quads' corners are used unscaled, so this has to be the size of the window they were
// recorded in.
constexpr int kWidth = 1280, kHeight = 720;
// The texture of the quads without one of the game's (texts, blurs): they copy a part of it their size.
constexpr int kOwn = 2048;

// Only kind 's' is told apart when drawing; other letters go through DrawPicture. With a negative
// texture, just the size of source counts, not its position.
struct Quad {
    char kind = 's';
    SDL_FPoint corners[4];  // bottom left, bottom right, top right, top left
    int texture = -1;       // the game's texture, -1 for the floor's own
    SDL_Rect source{};
    SDL_Color color{};
    SDL_Rect clip{};
};

// A file that can't be opened gives an empty list, which DrawQuads reports as having no quads.
std::vector<Quad> Read(const char* file) {
    std::vector<Quad> quads;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Quad q;
        // Read as ints first, because a stream takes a Uint8 for a character: "255" would give the
        // digit '2'.
        int r = 0, g = 0, b = 0, a = 0;
        float cx = 0, cy = 0, cw = 0, ch = 0;
        fields >> q.kind;
        for (auto& p : q.corners) fields >> p.x >> p.y;
        fields >> q.texture >> q.source.x >> q.source.y >> q.source.w >> q.source.h >> r >> g >> b >> a >> cx >> cy >> cw >> ch;
        // One failed field makes the later reads fail too, so this single check drops a blank,
        // short or malformed line whole.
        if (!fields) continue;
        q.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
        int x0 = static_cast<int>(std::floor(cx)), y0 = static_cast<int>(std::floor(cy));
        // Rounded outwards to whole pixels: x 10.4 and width 20.3 end at 30.7, giving 10 to 31, a
        // width of 21.
        q.clip = {x0, y0, static_cast<int>(std::ceil(cx + cw)) - x0, static_cast<int>(std::ceil(cy + ch)) - y0};
        quads.push_back(q);
    }
    return quads;
}

// Flipped rectangles pass as well, but a quarter turn does not, as its bottom edge stands upright.
bool AxisAligned(const SDL_FPoint* c) {
    return std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[0].x - c[3].x) < 0.01f;
}

// A picture quad: SDL's copy of a rectangle, turned and flipped as its corners say.
void DrawPicture(SDL_Renderer* renderer, SDL_Texture* texture, const Quad& q) {
    // Colour and alpha stay set on a texture, so they are set anew for each quad that shares it.
    SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(texture, q.color.a);
    SDL_Rect source = q.source;
    if (q.texture < 0) source = {0, 0, std::clamp(source.w, 1, kOwn), std::clamp(source.h, 1, kOwn)};
    float xx = q.corners[1].x - q.corners[0].x, xy = q.corners[1].y - q.corners[0].y;
    float yx = q.corners[3].x - q.corners[0].x, yy = q.corners[3].y - q.corners[0].y;
    float width = std::hypot(xx, xy), height = std::hypot(yx, yy);
    if (width < 0.01f || height < 0.01f) return;
    float centreX = (q.corners[0].x + q.corners[2].x) / 2, centreY = (q.corners[0].y + q.corners[2].y) / 2;
    SDL_FRect dest{centreX - width / 2, centreY - height / 2, width, height};
    // Window y grows downwards, so an unflipped quad has a negative cross product: edges (50, 0)
    // and (0, -30) give -1500. Flipped left to right, (-50, 0) and (0, -30) give 1500; negating
    // the bottom edge then yields angle 0, and the flip does the rest. An upside-down quad becomes
    // a flip plus a half turn.
    bool mirrored = xx * yy - xy * yx > 0;
    double angle = std::atan2(mirrored ? -xy : xy, mirrored ? -xx : xx) * 180 / M_PI;
    if (!mirrored && std::fabs(angle) < 0.01) SDL_RenderCopyF(renderer, texture, &source, &dest);
    else SDL_RenderCopyExF(renderer, texture, &source, &dest, angle, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void DrawSolid(SDL_Renderer* renderer, const Quad& q) {
    const SDL_Color& c = q.color;
    if (AxisAligned(q.corners)) {
        // The smaller coordinates are picked because a flipped quad may start at any corner, and
        // the fill needs a top left and a positive size.
        float x0 = std::min(q.corners[0].x, q.corners[2].x), y0 = std::min(q.corners[0].y, q.corners[2].y);
        SDL_FRect rect{x0, y0, std::fabs(q.corners[2].x - q.corners[0].x), std::fabs(q.corners[2].y - q.corners[0].y)};
        SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {q.corners[i], c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
}

// The game's textures by number, then the floor's own.
void DrawFrame(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures, const std::vector<Quad>& quads) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 252, 245, 227, 255);
    SDL_RenderClear(renderer);
    for (const Quad& q : quads) {
        SDL_RenderSetClipRect(renderer, &q.clip);
        if (q.kind == 's') DrawSolid(renderer, q);
        else DrawPicture(renderer, q.texture >= 0 ? textures[static_cast<size_t>(q.texture)] : textures.back(), q);
    }
}

// Seconds of this thread's CPU time, as the game's drawing benchmark counts its own.
double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A texture as the game sets its own: blended, scaled smoothly.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    // Takes over the surface and frees it even if no texture comes of it. A null surface gives
    // null, so callers check loading and uploading together.
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The floor's own texture: shapes with soft edges, opaque inside and see-through around.
SDL_Surface* OwnPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kOwn, kOwn, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < kOwn; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < kOwn; ++x) {
            // Cells of 64 texels: every third diagonal is clear, the others have a half-clear band
            // of 4 along their top and left. At (130, 10) the cell sum is 2 and 130 % 64 is 2, so
            // alpha is 128.
            Uint32 alpha = ((x / 64 + y / 64) % 3 == 0) ? 0 : ((x % 64 < 4 || y % 64 < 4) ? 128 : 255);
            row[x] = alpha << 24 | static_cast<Uint32>((x * 7) & 0xFF) << 16 | static_cast<Uint32>((y * 5) & 0xFF) << 8 | 0x80;
        }
    }
    return s;
}

}  // namespace

int DrawQuads(const char* file, int draws) {
    std::vector<Quad> quads = Read(file);
    if (quads.empty()) {
        std::fprintf(stderr, "floor: no quads in %s\n", file);
        return 1;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    int count = 0;
    // The highest number decides: textures 0 and 3 alone still need files 0 to 3, and a missing
    // one ends the run. With none numbered, count stays 0.
    for (const Quad& q : quads) count = std::max(count, q.texture + 1);
    std::vector<SDL_Texture*> textures;
    for (int i = 0; i < count; ++i) {
        std::string name = std::string(file) + "." + std::to_string(i) + ".bmp";
        textures.push_back(Upload(renderer, SDL_LoadBMP(name.c_str())));
        if (!textures.back()) {
            std::fprintf(stderr, "floor: %s: %s\n", name.c_str(), SDL_GetError());
            return 1;
        }
    }
    textures.push_back(Upload(renderer, OwnPicture()));
    if (!textures.back()) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }

    // Untimed, to keep first-use costs such as page faults out of the figure.
    for (int i = 0; i < 5; ++i) DrawFrame(renderer, textures, quads);
    double start = CpuNow();
    for (int i = 0; i < draws; ++i) DrawFrame(renderer, textures, quads);
    double perFrame = (CpuNow() - start) / std::max(1, draws);
    std::printf("floor: drew %zu quads %d times: %.4f ms of CPU a frame\n", quads.size(), draws, perFrame * 1000);
    // Textures go before their renderer, which would destroy them itself, and the surface last,
    // since the renderer draws into it.
    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return 0;
}
