/*
 * Flattens the scene's draw list and the GUI commands into one back-to-front list of items with
 * screen-space corners. ItemsFor turns each draw entry into zero or more items through the helper
 * for its graphic type, placing outline copies ahead of the item they surround. Collect passes
 * those items and then the GUI ones to Add, which folds each into a running signature before
 * storing it. The signature therefore depends on the order of items as well as their content, and
 * the background colour is mixed in last.
 */
#include "engine/sdl/RenderList.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gui.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Where a graphic lies: its canvas and its transform as the draw list took them.
struct Placement {
    // Both members are references into the draw entry, so a Placement must not outlive it.
    const Canvas& canvas;
    const Matrix& localToWorld;

    Vector2 Screen(Vector3 local) const { return canvas.WorldToScreen(localToWorld.MultiplyPoint(local)); }

    // The corners of a local rectangle, in screen space.
    std::array<Vector2, 4> Corners(Rect r) const {
        // Starts at the rectangle's origin, goes along its width, then up its height.
        // ParticleItems and the GUI pass build their corners in the same order.
        return {Screen({r.x, r.y, 0}), Screen({r.x + r.width, r.y, 0}), Screen({r.x + r.width, r.y + r.height, 0}),
                Screen({r.x, r.y + r.height, 0})};
    }
    // Screen pixels per unit of the object: the length of its local x unit on the screen.
    float UnitScale() const { return (Screen({1, 0, 0}) - Screen({0, 0, 0})).Magnitude(); }
    // Screen pixels per world unit where the object is.
    float WorldScale() const {
        // Leaves out the object's own scale, unlike UnitScale. For an object scaled by 2 on a
        // canvas showing a world unit as 10 pixels, this gives 10 and UnitScale 20.
        Vector3 at = localToWorld.MultiplyPoint({0, 0, 0});
        return (canvas.WorldToScreen(at + Vector3{1, 0, 0}) - canvas.WorldToScreen(at)).Magnitude();
    }
};

// The rectangle a sprite keeps its aspect in: as large as fits, placed by the pivot like the rectangle itself.
Rect FitAspect(Rect r, Vector2 pivot, Vector2 spriteSize) {
    // An empty sprite or rectangle has no usable aspect and would lead to a division by zero, so
    // the rectangle stays as it is.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = spriteSize.x / spriteSize.y;
    // A 50x50 sprite in a 200x100 rectangle has aspect 1 against 2, so the width shrinks to 100
    // and a pivot of 0.5 moves x by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

// A material whose shader blurs ("Custom/Blur") blurs what lies behind the
// image by its "_Size", a radius in world units (so a camera-drawn canvas
// that sets 10 x its world scale blurs by 10 reference pixels).
bool Blurs(const Image& image) {
    // Any shader name containing "Blur" counts. A true result also promises a non-null material,
    // which ImageItem relies on.
    return image.material && image.material->shader().find("Blur") != std::string::npos;
}

// Returns false when nothing is to be drawn; the caller then drops the item, outline included.
bool ImageItem(const Image& image, const Placement& at, RenderItem& out) {
    const Transform& t = *image.transform();
    Rect r = t.rect();
    // Tested before drawsContent, so a blurring image yields its item whatever that reports.
    // Sprite, aspect and fill play no part in it.
    if (Blurs(image)) {
        out.kind = RenderItem::Kind::Blur;
        out.corners = at.Corners(r);
        out.blur = std::max(0.0f, image.material->GetFloat("_Size")) * at.WorldScale();
        return true;
    }
    if (!image.drawsContent()) return false;
    if (!image.sprite) {
        out.kind = RenderItem::Kind::Solid;
        out.corners = at.Corners(r);
        return true;
    }
    out.kind = RenderItem::Kind::Picture;
    out.sprite = image.sprite;
    // The aspect is fitted before the fill is applied, so the fill takes its share of the visible
    // picture and not of the whole rectangle.
    if (image.preserveAspect) r = FitAspect(r, t.pivot, image.sprite->size);
    if (image.type == Image::Type::Filled) {
        float fill = Clamp01(image.fillAmount);
        if (fill <= 0) return false;
        switch (image.fillMethod) {
            case Image::FillMethod::Horizontal:
                // Rectangle and uv shrink together, which crops the picture instead of squeezing
                // it. A fill of 0.25 on a width of 200 leaves 50, kept at the x edge.
                r.width *= fill;
                out.uv.width = fill;
                break;
            case Image::FillMethod::Vertical:
                r.height *= fill;
                out.uv.height = fill;
                break;
            case Image::FillMethod::Radial360:
                // The corners stay whole here and only the share is passed on; a full circle
                // leaves the field at its default.
                if (fill < 1) out.radialFill = fill;
                break;
        }
    }
    out.corners = at.Corners(r);
    return true;
}

bool TextItem(const Text& text, const Placement& at, RenderItem& out) {
    if (!text.drawsContent()) return false;
    out.kind = RenderItem::Kind::Text;
    out.corners = at.Corners(text.transform()->rect());
    // Font size and line height are stored in the object's own units; this is their factor to
    // screen pixels.
    out.unitScale = at.UnitScale();
    TextLayout& layout = out.text;
    layout.lines = text.GetLines();
    layout.fontSize = static_cast<float>(text.fontSize);
    layout.lineHeight = text.lineHeight();
    layout.alignX = AnchorX(text.alignment);
    layout.alignY = AnchorY(text.alignment);
    layout.truncate = text.verticalOverflow == Text::VerticalWrapMode::Truncate;
    layout.bold = text.fontStyle == Text::FontStyle::Bold || text.fontStyle == Text::FontStyle::BoldAndItalic;
    return true;
}

// The base item supplies clipping and the already faded colour; kind, sprite, colour and corners
// are set per particle.
void ParticleItems(const ParticleSystem& system, const Placement& at, const RenderItem& base,
                   std::vector<RenderItem>& out) {
    float scale = at.UnitScale();
    for (const auto& p : system.particles()) {
        RenderItem item = base;
        item.kind = system.sprite ? RenderItem::Kind::Picture : RenderItem::Kind::Dot;
        item.sprite = system.sprite;
        Color c = p.color;
        item.color = {base.color.r * c.r, base.color.g * c.g, base.color.b * c.b, base.color.a * c.a};
        Vector2 centre = at.Screen(p.position);
        // Size 4 at 2.5 pixels per unit gives a half side of 5. Particles stay upright squares:
        // the object's rotation moves their centres but does not turn them.
        float half = p.size * scale * 0.5f;
        item.corners = {Vector2{centre.x - half, centre.y - half}, Vector2{centre.x + half, centre.y - half},
                        Vector2{centre.x + half, centre.y + half}, Vector2{centre.x - half, centre.y + half}};
        out.push_back(std::move(item));
    }
}

// The four shifted copies of an outlined graphic's item, in the effect colour, before the item itself.
void OutlineItems(const Outline& outline, const Placement& at, const RenderItem& item, std::vector<RenderItem>& out) {
    Color color = outline.effectColor;
    // Fades the outline along with its graphic, since the item's alpha already includes the
    // entry's.
    color.a *= item.color.a;
    Vector2 origin = at.Screen({0, 0, 0});
    const Vector2 d = outline.effectDistance;
    for (Vector2 shift : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
        // Subtracting the mapped origin leaves only the displacement, so the distance follows the
        // object's rotation and scale but not its position.
        Vector2 offset = at.Screen({shift.x, shift.y, 0}) - origin;
        RenderItem copy = item;
        copy.color = color;
        for (Vector2& corner : copy.corners) corner = corner + offset;
        out.push_back(std::move(copy));
    }
}

}  // namespace

void RenderList::ItemsFor(const DrawItem& entry, std::vector<RenderItem>& out) {
    const Graphic* graphic = entry.graphic;
    // The code below dereferences all three, so an entry lacking one adds nothing.
    if (!graphic || !entry.canvas || !graphic->transform()) return;
    RenderItem item;
    item.color = Multiply(graphic->color, graphic->tint());
    item.color.a *= entry.alpha;
    item.clipped = entry.clipped;
    item.clip = entry.clip;
    Placement at{*entry.canvas, entry.localToWorld};
    if (auto* image = dynamic_cast<const Image*>(graphic)) {
        if (!ImageItem(*image, at, item)) return;
    } else if (auto* text = dynamic_cast<const Text*>(graphic)) {
        if (!TextItem(*text, at, item)) return;
    } else {
        // Particle systems append their own items and return here, so they never get an outline. A
        // graphic of any other type adds nothing.
        if (auto* particles = dynamic_cast<const ParticleSystem*>(graphic)) ParticleItems(*particles, at, item, out);
        return;
    }
    const Outline* outline = graphic->gameObject()->GetComponent<Outline>();
    // Copies go in first so that the item covers their middle. A blur has no drawn content of its
    // own to surround.
    if (outline && outline->enabled() && item.kind != RenderItem::Kind::Blur) OutlineItems(*outline, at, item, out);
    out.push_back(std::move(item));
}

RenderList RenderList::Collect() {
    RenderList list;
    std::vector<RenderItem> items;
    for (const DrawItem& entry : DrawList::Collect()) ItemsFor(entry, items);
    for (auto& item : items) list.Add(std::move(item));

    // The GUI pass, in screen pixels from the top left; lower depth in front, so it draws last.
    std::vector<GuiCommand> commands = Gui::Commands();
    // Stability matters: commands of equal depth keep the order in which they were issued.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const GuiCommand& a, const GuiCommand& b) { return a.depth > b.depth; });
    for (const auto& command : commands) {
        RenderItem item;
        const Rect& r = command.rect;
        // Flips GUI rows to the y-up space of the other items. On a 600-pixel-high screen, y = 10
        // with height 40 gives a bottom of 550 and a top of 590.
        float bottom = static_cast<float>(Screen::height) - (r.y + r.height);
        item.corners = {Vector2{r.x, bottom}, Vector2{r.x + r.width, bottom}, Vector2{r.x + r.width, bottom + r.height},
                        Vector2{r.x, bottom + r.height}};
        item.color = command.color;
        if (command.kind == GuiCommand::Kind::Texture) {
            item.kind = RenderItem::Kind::Solid;
        } else {
            // A label: its lines as written, from the top left.
            item.kind = RenderItem::Kind::Text;
            size_t start = 0;
            while (true) {
                size_t nl = command.text.find('\n', start);
                // Empty pieces are kept: "a\n" gives "a" and "", and an empty text gives one empty
                // line.
                item.text.lines.push_back(command.text.substr(start, nl == std::string::npos ? nl : nl - start));
                if (nl == std::string::npos) break;
                start = nl + 1;
            }
            item.text.lineHeight = item.text.fontSize * 1.2f;
        }
        list.Add(std::move(item));
    }

    // Without an active main camera the list keeps its default background. Alpha is then forced to
    // 1 in either case.
    if (Camera* camera = Camera::main(); camera && camera->isActiveAndEnabled()) list.background_ = camera->backgroundColor;
    list.background_.a = 1;
    list.Hash(&list.background_, sizeof(list.background_));
    return list;
}

void RenderList::Hash(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        signature_ ^= bytes[i];
        signature_ *= 1099511628211ull;
    }
}

void RenderList::Hash(const std::string& text) {
    size_t size = text.size();
    // The length goes in first so that neighbouring strings cannot run together: "ab", "c" and
    // "a", "bc" hash differently.
    Hash(&size, sizeof(size));
    Hash(text.data(), size);
}

void RenderList::Add(RenderItem item) {
    // Fields are hashed one by one because the whole struct would bring in padding and the
    // addresses inside its strings and vectors. A new field that affects drawing must be added
    // here, or a change to it leaves the signature as it was.
    Hash(&item.kind, sizeof(item.kind));
    Hash(item.corners.data(), sizeof(item.corners));
    Hash(&item.color, sizeof(item.color));
    // The address is hashed even when null, so signatures compare only within one run, and a new
    // Sprite object at another address changes the result even with the same texture key.
    const Sprite* sprite = item.sprite.get();
    Hash(&sprite, sizeof(sprite));
    if (sprite) Hash(sprite->texture);
    Hash(&item.uv, sizeof(item.uv));
    Hash(&item.radialFill, sizeof(item.radialFill));
    Hash(&item.blur, sizeof(item.blur));
    const TextLayout& t = item.text;
    size_t lines = t.lines.size();
    Hash(&lines, sizeof(lines));
    for (const auto& line : t.lines) Hash(line);
    Hash(&t.fontSize, sizeof(t.fontSize));
    Hash(&t.lineHeight, sizeof(t.lineHeight));
    Hash(&t.alignX, sizeof(t.alignX));
    Hash(&t.alignY, sizeof(t.alignY));
    Hash(&t.truncate, sizeof(t.truncate));
    Hash(&t.bold, sizeof(t.bold));
    Hash(&item.unitScale, sizeof(item.unitScale));
    Hash(&item.clipped, sizeof(item.clipped));
    Hash(&item.clip, sizeof(item.clip));
    // Must stay last, since the move empties the item that the hashing above reads.
    items_.push_back(std::move(item));
}

}  // namespace engine
