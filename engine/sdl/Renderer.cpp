/*
 * Paints one frame by walking the render list in order and issuing SDL calls for each item. Draw
 * takes one letterbox for the whole frame; DrawItem uses it to turn an item's corners into window
 * pixels (y down) and to narrow the clip, then hands both to the method for the item's kind. Order
 * matters beyond overlap, because a blur reads back what the earlier items left in the output. The
 * renderer's clip rectangle and the textures' colour modulation outlast a call, so they are set
 * anew for each item that depends on them.
 */
#include "engine/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/sdl/BlendFill.h"
#include "engine/sdl/Blur.h"

namespace engine {
namespace {

// Clamped before scaling, so a colour outside 0..1 saturates instead of wrapping in eight bits;
// 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Compares the four edges within a hundredth of a pixel. A mirrored rectangle passes, but one
// turned by a quarter does not, as its bottom edge then runs vertically.
bool AxisAligned(const std::array<Vector2, 4>& w) {
    constexpr float e = 0.01f;
    return std::fabs(w[0].y - w[1].y) < e && std::fabs(w[0].x - w[3].x) < e && std::fabs(w[2].y - w[3].y) < e &&
           std::fabs(w[1].x - w[2].x) < e;
}

// Takes the extremes of all four corners, so the size is never negative, however the rectangle is
// mirrored or turned.
Rect Bounds(const std::array<Vector2, 4>& w) {
    float x0 = w[0].x, y0 = w[0].y, x1 = w[0].x, y1 = w[0].y;
    for (const auto& p : w) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rounds outward so that partly covered pixels count: x 10.2 with width 5.5 spans 10 to 16, six
// pixels. A negative size ends as an empty rectangle.
SDL_Rect ToPixels(Rect r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A point of the item's rectangle at (u, v), 0..1 from its bottom left, in window pixels.
Vector2 At(const std::array<Vector2, 4>& w, float u, float v) {
    // Only three corners are used; the fourth is taken to complete a parallelogram, so (1, 1)
    // lands on w[1] + w[3] - w[0].
    return w[0] + (w[1] - w[0]) * u + (w[3] - w[0]) * v;
}

}  // namespace

// The header declares fonts_ before textures_ and texts_, and members are initialised in that
// order; both are given *fonts_, so the declarations must keep it.
Renderer::Renderer(Window& window)
    : window_(window),
      renderer_(window.renderer()),
      fonts_(std::make_unique<Fonts>()),
      textures_(std::make_unique<TextureLibrary>(renderer_, *fonts_)),
      texts_(std::make_unique<TextRenderer>(renderer_, *fonts_)) {}

Renderer::~Renderer() {
    // The texture belongs to the window's SDL renderer, which this class does not own, so the
    // window has to outlive this object.
    if (blurTexture_) SDL_DestroyTexture(blurTexture_);
}

Letterbox Renderer::letterbox() const {
    int w = 0, h = 0;
    // Asked for on each call rather than kept, so a resized output is picked up by the next frame.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox(kReferenceWidth, kReferenceHeight, w, h);
}

void Renderer::Draw(const RenderList& list) {
    Letterbox box = letterbox();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Color back = ToSdl(list.background());
    SDL_Rect area = ToPixels(box.viewport());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The bars black and the drawn area the background, in one pass over the pixels when there are no bars.
    if (area.x > 0 || area.y > 0 || area.w < w || area.h < h) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
        SDL_RenderFillRect(renderer_, &area);
    } else {
        SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
        SDL_RenderClear(renderer_);
    }
    for (const auto& item : list.items()) DrawItem(item, box);
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_->EndFrame();
    texts_->EndFrame();
}

void Renderer::DrawItem(const RenderItem& item, const Letterbox& box) {
    // Holds for every kind, so an invisible blur also saves its slow read of the pixels.
    if (item.color.a <= 0) return;
    SDL_Rect clip = ToPixels(box.viewport());
    if (item.clipped) {
        // The clip rectangle is in screen space, y up: its top edge is at y + height.
        Vector2 a = box.ToWindow({item.clip.x, item.clip.y + item.clip.height});
        // The opposite corner, bottom right. With y 100 and height 50, a comes from y 150 and b
        // from y 100, so b.y - a.y is positive once y runs down.
        Vector2 b = box.ToWindow({item.clip.x + item.clip.width, item.clip.y});
        SDL_Rect mask = ToPixels({a.x, a.y, b.x - a.x, b.y - a.y});
        // An item whose mask misses the drawn area has nothing to show and ends here.
        if (!SDL_IntersectRect(&clip, &mask, &clip)) return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    std::array<Vector2, 4> window;
    for (int i = 0; i < 4; ++i) window[i] = box.ToWindow(item.corners[i]);
    switch (item.kind) {
        case RenderItem::Kind::Solid: DrawSolid(item, window, clip); break;
        // A picture item must carry a sprite, since it is dereferenced here.
        case RenderItem::Kind::Picture: DrawPicture(item, window, textures_->Find(*item.sprite)); break;
        case RenderItem::Kind::Dot: DrawPicture(item, window, textures_->Dot()); break;
        case RenderItem::Kind::Text:
            // Text gets the upright bounds of its corners, so a turn of the object does not reach
            // it. The two scales multiply: at unitScale 1 and a box scale of 0.5, 32 units become
            // 16 window pixels.
            texts_->Draw(item.text, Bounds(window), item.unitScale * box.scale(), item.color);
            break;
        case RenderItem::Kind::Blur: DrawBlur(item, window, clip, box.scale()); break;
    }
}

void Renderer::DrawBlur(const RenderItem& item, const std::array<Vector2, 4>& window, const SDL_Rect& clip,
                        float scale) {
    // A turned item blurs its whole upright bounds. Cutting them to the clip keeps the read below
    // inside the drawn area.
    SDL_Rect area = ToPixels(Bounds(window));
    if (!SDL_IntersectRect(&area, &clip, &area)) return;
    int radius = static_cast<int>(std::lround(item.blur * scale));
    SDL_Color c = ToSdl(item.color);
    // Without a radius or a tint the picture stays as it is.
    if (radius < 1 && c.r == 255 && c.g == 255 && c.b == 255) return;
    // One texture serves all blur items, so items of differing sizes in a frame recreate it each
    // time. After a failed creation the pointer is null, and the next blur tries again.
    if (!blurTexture_ || blurWidth_ != area.w || blurHeight_ != area.h) {
        if (blurTexture_) SDL_DestroyTexture(blurTexture_);
        blurTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
        blurWidth_ = area.w;
        blurHeight_ = area.h;
        if (!blurTexture_) return;
        SDL_SetTextureBlendMode(blurTexture_, SDL_BLENDMODE_BLEND);
    }
    std::vector<Uint32> pixels(static_cast<size_t>(area.w) * area.h);
    // The read includes everything drawn so far. It uses the texture's own format, four bytes a
    // pixel with no row padding, so the upload needs no conversion.
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4) != 0) return;
    BoxBlur(pixels.data(), area.w, area.h, area.w, radius);
    SDL_UpdateTexture(blurTexture_, nullptr, pixels.data(), area.w * 4);
    SDL_SetTextureColorMod(blurTexture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(blurTexture_, c.a);
    SDL_RenderCopy(renderer_, blurTexture_, nullptr, &area);
}

void Renderer::DrawSolid(const RenderItem& item, const std::array<Vector2, 4>& window, const SDL_Rect& clip) {
    SDL_Color c = ToSdl(item.color);
    if (AxisAligned(window)) {
        Rect r = Bounds(window);
        SDL_FRect rect{r.x, r.y, r.width, r.height};
        // Only translucent fills try the direct path; when it declines, the same rectangle goes
        // through SDL below.
        if (c.a != 255 && BlendFillPixels(rect, clip, c)) return;
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{window[i].x, window[i].y}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

bool Renderer::BlendFillPixels(const SDL_FRect& rect, const SDL_Rect& clip, const SDL_Color& color) {
    SDL_Surface* pixels = window_.Pixels();
    if (!pixels) return false;
    // The pixels SDL's software renderer would fill for the rectangle: its corner and size cut to whole pixels.
    SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(1, static_cast<int>(rect.w)),
                  std::max(1, static_cast<int>(rect.h))};
    // The renderer's clip does not bind writes to the surface, so the item's clip is lent to it
    // and the surface's own put back afterwards.
    SDL_Rect whole = pixels->clip_rect;
    SDL_SetClipRect(pixels, &clip);
    bool drawn = BlendFill(pixels, area, color);
    SDL_SetClipRect(pixels, &whole);
    return drawn;
}

void Renderer::DrawPicture(const RenderItem& item, const std::array<Vector2, 4>& window, const TextureRegion& region) {
    if (!region.texture) return;
    SDL_Color c = ToSdl(item.color);
    // Modulation stays on a texture after drawing, and items can share one, so both values are set
    // every time, even for white.
    SDL_SetTextureColorMod(region.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(region.texture, c.a);
    if (item.radialFill >= 0) {
        DrawRadial(item, window, region);
        return;
    }
    const Rect& uv = item.uv;
    float rw = static_cast<float>(region.rect.w), rh = static_cast<float>(region.rect.h);
    // Rows count from the top while uv counts from the bottom: for a 64-row region, uv.y 0 and
    // height 0.25 start at row 48 and take 16. The minimum of 1 keeps a thin slice from becoming
    // empty.
    SDL_Rect source{region.rect.x + static_cast<int>(std::lround(uv.x * rw)),
                    region.rect.y + static_cast<int>(std::lround((1 - uv.y - uv.height) * rh)),
                    std::max(1, static_cast<int>(std::lround(uv.width * rw))),
                    std::max(1, static_cast<int>(std::lround(uv.height * rh)))};
    // The quad as a turned, possibly mirrored rectangle: its axes give size, angle and mirroring.
    Vector2 xAxis = window[1] - window[0], yAxis = window[3] - window[0];
    float width = xAxis.Magnitude(), height = yAxis.Magnitude();
    if (width < 0.01f || height < 0.01f) return;
    // SDL turns dest about its centre when given no pivot, so the unturned rectangle is centred on
    // the quad's.
    Vector2 centre = (window[0] + window[2]) * 0.5f;
    SDL_FRect dest{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    // In window pixels y runs down, so an unmirrored quad has its axes turning clockwise.
    // A mirrored quad is drawn flipped, turned by the angle of its mirrored x axis.
    bool mirrored = xAxis.x * yAxis.y - xAxis.y * yAxis.x > 0;
    // An upside-down quad, with axes (100, 0) and (0, 100), has a positive cross product: it is
    // flipped sideways and turned by half a circle, which together mirror it vertically.
    Vector2 drawnX = mirrored ? xAxis * -1 : xAxis;
    double angle = std::atan2(drawnX.y, drawnX.x) * 180.0 / 3.14159265358979;
    if (!mirrored && std::fabs(angle) < 0.01) {
        SDL_RenderCopyF(renderer_, region.texture, &source, &dest);
        return;
    }
    SDL_RenderCopyExF(renderer_, region.texture, &source, &dest, angle, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Renderer::DrawRadial(const RenderItem& item, const std::array<Vector2, 4>& window, const TextureRegion& region) {
    int tw = 0, th = 0;
    // Geometry takes texture coordinates as fractions of the whole texture, so the region's pixels
    // are divided by its full size.
    SDL_QueryTexture(region.texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    SDL_Color c = ToSdl(item.color);
    auto vertex = [&](float u, float v) {
        Vector2 p = At(window, u, v);
        float tu = (static_cast<float>(region.rect.x) + u * static_cast<float>(region.rect.w)) / static_cast<float>(tw);
        float tv = (static_cast<float>(region.rect.y) + (1 - v) * static_cast<float>(region.rect.h)) / static_cast<float>(th);
        return SDL_Vertex{{p.x, p.y}, {255, 255, 255, 255}, {tu, tv}};
    };
    // A fan from the centre, clockwise from the bottom edge's middle, with a point at every corner passed.
    constexpr float kPi = 3.14159265358979f;
    // Angles are measured with y up, so clockwise means decreasing. An amount of 0.5 sweeps pi,
    // from the bottom's middle past both left corners to the top's middle.
    float start = -kPi / 2, sweep = item.radialFill * 2 * kPi;
    std::vector<float> angles{start};
    for (float corner : {-3 * kPi / 4, -5 * kPi / 4, -7 * kPi / 4, -9 * kPi / 4})
        if (start - corner < sweep) angles.push_back(corner);
    angles.push_back(start - sweep);
    std::vector<SDL_Vertex> vertices{vertex(0.5f, 0.5f)};
    for (float a : angles) {
        float dx = std::cos(a), dy = std::sin(a);
        // Stretches the direction until its larger part is 0.5, which puts the point on the edge:
        // at -3 pi / 4 it lands on (0, 0), the bottom left corner.
        float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        vertices.push_back(vertex(0.5f + dx * reach, 0.5f + dy * reach));
    }
    std::vector<int> indices;
    // Each triangle joins the centre to two neighbouring edge points; a half fill has four edge
    // points and so three triangles.
    for (size_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    for (auto& v : vertices) v.color = c;
    // The tint now travels in the vertices, so the modulation DrawPicture set is returned to
    // neutral.
    SDL_SetTextureColorMod(region.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(region.texture, 255);
    SDL_RenderGeometry(renderer_, region.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace engine
