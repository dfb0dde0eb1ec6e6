/*
 * Flattens the scenes' object trees into one list of graphics in drawing order. A collector walks
 * from each root object down to the first enabled canvas on a path, then passes alpha, raycast
 * blocking and clip by value through that canvas's subtree, so an object's changes reach its
 * descendants but not its siblings. Graphics land in batches, which are sorted and joined at the
 * end. Within a batch the order is that of the walk, parents before children.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiRoles.h"

namespace engine {
namespace {

// Graphics that are sorted as one unit. The sequence is the batch's index at creation and settles
// ties between equal keys.
struct Batch {
    bool overlay;
    float cameraDepth;
    int order;
    int sequence;
    std::vector<DrawItem> items;
};

// What an object inherits from those above it. The clip has a meaning only while clipped is true.
struct Context {
    Canvas* root;
    float alpha;
    bool blocks;
    bool clipped;
    Rect clip;
};

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Collector {
public:
    std::vector<Batch> batches;

    // Stops at the first enabled canvas on a path and leaves the ones nested below it to Visit. A
    // disabled canvas is passed over and its children are searched instead.
    void VisitRoot(GameObject* g) {
        if (!g->activeInHierarchy() || g->IsDestroying()) return;
        if (auto* canvas = g->GetComponent<Canvas>(); canvas && canvas->enabled()) {
            Camera* camera = canvas->eventCamera();
            size_t index = NewBatch(camera == nullptr, camera ? camera->depth : 0, canvas->sortingOrder);
            Transform* parent = g->transform()->parent();
            Visit(g, {canvas, 1, true, false, {}}, index, parent ? parent->localToWorldMatrix() : Matrix{});
            return;
        }
        for (auto& child : g->children()) VisitRoot(child.get());
    }

private:
    // Returns an index, not a reference, because a later push_back may move the batches in memory.
    size_t NewBatch(bool overlay, float depth, int order) {
        batches.push_back({overlay, depth, order, static_cast<int>(batches.size()), {}});
        return batches.size() - 1;
    }

    void Visit(GameObject* g, Context ctx, size_t batch, const Matrix& parentToWorld) {
        if (!g->activeInHierarchy() || g->IsDestroying()) return;
        Transform* t = g->transform();
        Matrix toWorld = parentToWorld * Matrix::TRS(t->localPosition, t->localEulerAngles, t->localScale);
        // One pass over the components: groups, a mask, a canvas of its own, graphics. The
        // groups and the mask apply to the object's own graphics whatever the component order.
        std::vector<Graphic*> graphics;
        for (auto& c : g->components()) {
            Component* component = c.get();
            if (component == t || !component->enabled()) continue;
            uint8_t role = UiRoleOf(component);
            if (role & kUiCanvasGroup) {
                auto* group = static_cast<CanvasGroup*>(component);
                // The reset comes before the group's own values: under a parent alpha of 0.5, a
                // group alpha of 0.8 gives 0.4, or 0.8 when it ignores its parents.
                if (group->ignoreParentGroups) {
                    ctx.alpha = 1;
                    ctx.blocks = true;
                }
                ctx.alpha *= group->alpha;
                ctx.blocks = ctx.blocks && group->blocksRaycasts;
            } else if (role & kUiRectMask) {
                // The clip is an upright box on the screen, so a rotated mask clips to its
                // bounding box.
                Rect bounds = DrawList::ScreenBounds(ctx.root, toWorld, t->rect());
                ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
                ctx.clipped = true;
            } else if (role & kUiCanvas) {
                auto* canvas = static_cast<Canvas*>(component);
                // The root canvas already has its batch. A nested one keeps the overlay flag and
                // camera depth of the batch around it, so its sorting order competes only within
                // the same layer. The batch index is a local copy, so siblings stay in the old
                // batch.
                if (canvas->overrideSorting && canvas != ctx.root) {
                    bool overlay = batches[batch].overlay;
                    float depth = batches[batch].cameraDepth;
                    batch = NewBatch(overlay, depth, canvas->sortingOrder);
                }
            } else if (role & kUiGraphic) {
                graphics.push_back(static_cast<Graphic*>(component));
            }
        }
        if (!graphics.empty()) {
            Matrix toLocal = toWorld.Inverse();
            for (Graphic* graphic : graphics)
                batches[batch].items.push_back(
                    {graphic, ctx.root, ctx.alpha, ctx.blocks, ctx.clipped, ctx.clip, toWorld, toLocal});
        }
        for (auto& child : g->children()) Visit(child.get(), ctx, batch, toWorld);
    }
};

}  // namespace

Rect DrawList::ScreenBounds(const Canvas* canvas, const Matrix& m, Rect local) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are needed, since under rotation any of them can be the outermost.
    for (Vector2 corner : {Vector2{local.x, local.y}, Vector2{local.x + local.width, local.y},
                           Vector2{local.x, local.y + local.height},
                           Vector2{local.x + local.width, local.y + local.height}}) {
        Vector2 s = canvas->WorldToScreen(m.MultiplyPoint({corner.x, corner.y, 0}));
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect DrawList::ScreenBounds(const Canvas* canvas, const Transform* transform, Rect local) {
    return ScreenBounds(canvas, transform->localToWorldMatrix(), local);
}

// The items hold raw pointers, so the list is good only while its graphics and canvases live.
std::vector<DrawItem> DrawList::Collect() {
    std::vector<DrawItem> out;
    Engine* engine = Engine::Current();
    if (!engine) return out;
    Collector collector;
    for (Scene* scene : engine->AllScenes())
        for (GameObject* root : scene->GetRootGameObjects()) collector.VisitRoot(root);
    auto& batches = collector.batches;
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        // Later items draw on top, so overlay batches go last: an overlay canvas of order 0 still
        // covers a camera canvas of order 100.
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    for (auto& batch : batches) out.insert(out.end(), batch.items.begin(), batch.items.end());
    return out;
}

}  // namespace engine
