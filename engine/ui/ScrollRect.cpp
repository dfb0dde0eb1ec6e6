/*
 * Turns drags, wheel notches, inertia and normalized positions into offsets for MoveContent, which
 * shifts the content's localPosition. Bounds, offsets and velocity are all expressed in the
 * viewport's local space, and bounds are measured afresh at each use. LateUpdate applies inertia
 * or pulls stray content back, then runs the AfterMovement hook, then NotifyIfMoved, so a frame's
 * moves lead to at most one onValueChanged from it.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectUtility.h"

namespace engine {
namespace {

Rect Union(Rect a, Rect b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

float Min(Rect r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(Rect r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

Transform* ScrollRect::viewTransform() const { return viewport ? viewport.Get() : transform(); }

Rect ScrollRect::viewBounds() const { return viewTransform()->rect(); }

// Active direct children widen the bounds where they stick out of the content's own rectangle;
// deeper descendants are not looked at. Without content the view's bounds are returned, which
// leaves nothing to scroll.
Rect ScrollRect::contentBounds() const {
    Transform* c = content.Get();
    if (!c) return viewBounds();
    Transform* view = viewTransform();
    Rect bounds = RectUtility::RectIn(c, c->rect(), view);
    for (int i = 0; i < c->childCount(); ++i) {
        Transform* child = c->GetChild(i);
        if (child->gameObject()->activeSelf()) bounds = Union(bounds, RectUtility::RectIn(child, child->rect(), view));
    }
    // Content smaller than the view counts as the view's size, grown from the content's pivot.
    Rect v = viewBounds();
    // For a view 300 wide and content 100 wide the excess is 200: pivot 0 adds it on the right,
    // pivot 1 on the left, and 0.5 adds 100 on both sides. The content thus rests at the side its
    // pivot names.
    if (bounds.width < v.width) {
        float excess = v.width - bounds.width;
        bounds.x -= excess * c->pivot.x;
        bounds.width = v.width;
    }
    if (bounds.height < v.height) {
        float excess = v.height - bounds.height;
        bounds.y -= excess * c->pivot.y;
        bounds.height = v.height;
    }
    return bounds;
}

// The move that closes a gap between the content's edge and the view's, or zero. For a view from 0
// to 300, content from 20 to 820 gives -20, and content from -700 to 100 gives 200. As
// contentBounds is at least as large as the view, an axis cannot have a gap on both sides. The
// 0.001 margin ignores rounding noise.
Vector2 ScrollRect::ClampOffset() const {
    Rect v = viewBounds(), c = contentBounds();
    Vector2 offset;
    if (horizontal) {
        float minOffset = v.x - c.x, maxOffset = (v.x + v.width) - (c.x + c.width);
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = v.y - c.y, maxOffset = (v.y + v.height) - (c.y + c.height);
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 offset, bool clamp) {
    Transform* c = content.Get();
    if (!c) return;
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    auto shift = [&](Vector2 viewOffset) {
        // The offset goes from view space through the world into the parent's space, where
        // localPosition lives. MultiplyVector leaves translation out, as this is a direction and
        // not a point.
        Vector3 world = viewTransform()->localToWorldMatrix().MultiplyVector({viewOffset.x, viewOffset.y, 0});
        Transform* parent = c->parent();
        Vector3 local = parent ? parent->worldToLocalMatrix().MultiplyVector(world) : world;
        c->localPosition += local;
    };
    shift(offset);
    // An overshoot is made first and taken back within the same call. Stopping the velocity on
    // that axis keeps inertia from pushing on against the edge.
    if (clamp && clamped) {
        Vector2 back = ClampOffset();
        if (back.x != 0) velocity.x = 0;
        if (back.y != 0) velocity.y = 0;
        shift(back);
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect v = viewBounds(), c = contentBounds();
    // With nothing hidden the division below would be by zero, so the answer is 0 or 1 by the side
    // the content lies on. Otherwise, content 800 wide starting 250 left of a view 300 wide gives
    // 250 / 500 = 0.5.
    if (c.width <= v.width + 0.001f) return v.x > c.x + 0.001f ? 1.0f : 0.0f;
    return (v.x - c.x) / (c.width - v.width);
}

// 0 shows the bottom of the content and 1 the top, as y grows upwards.
float ScrollRect::verticalNormalizedPosition() const {
    Rect v = viewBounds(), c = contentBounds();
    if (c.height <= v.height + 0.001f) return v.y > c.y + 0.001f ? 1.0f : 0.0f;
    return (v.y - c.y) / (c.height - v.height);
}

void ScrollRect::SetNormalized(int axis, float value) {
    if (!content) return;
    Rect v = viewBounds(), c = contentBounds();
    float hidden = Size(c, axis) - Size(v, axis);
    // The reverse of the getters: with 500 hidden, a view starting at 0 and value 0.5, the content
    // must start at -250; if it now starts at -100, delta is -150.
    float wantedMin = Min(v, axis) - Clamp01(value) * hidden;
    float delta = wantedMin - Min(c, axis);
    if (std::fabs(delta) < 0.001f) return;
    bool h = horizontal, vv = vertical;
    // Both axes are opened for this one move, so code can set a position on an axis the user
    // cannot scroll.
    horizontal = vertical = true;
    MoveContent(axis == 0 ? Vector2{delta, 0} : Vector2{0, delta}, false);
    horizontal = h;
    vertical = vv;
    StopMovement();
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    dragging_ = true;
    velocity = {};
    // From the press, so that the content keeps to the finger across the drag threshold.
    pointerStart_ = RectUtility::ScreenPointToLocalPoint(viewTransform(), data.pressPosition);
    // Speed is measured from here and not from the press, so the travel before the drag began does
    // not count as a sudden burst.
    lastDragPoint_ = RectUtility::ScreenPointToLocalPoint(viewTransform(), data.position);
    Rect c = contentBounds();
    contentStart_ = {c.x, c.y};
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    Vector2 point = RectUtility::ScreenPointToLocalPoint(viewTransform(), data.position);
    Rect c = contentBounds();
    // Where the content's corner should be, relative to where it is.
    Vector2 wanted = contentStart_ + (point - pointerStart_);
    // Working from the start positions, not from the last step, keeps clamped overshoot from
    // adding up: after passing an edge, the finger must return to where it met the edge before the
    // content follows.
    Vector2 offset = wanted - Vector2{c.x, c.y};
    MoveContent(offset, true);
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        Vector2 now = (point - lastDragPoint_) / dt;
        // Smooths the speed: a frame of 0.02 s takes over 20% of the new value, and one of 0.1 s
        // or longer takes it whole.
        float blend = std::min(1.0f, dt * 10);
        velocity = velocity + (now - velocity) * blend;
    }
    lastDragPoint_ = point;
}

// The velocity is kept, so LateUpdate can carry the content on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content || dragging_) return;
    Vector2 notches = data.scrollDelta;
    // A view that scrolls along one axis also obeys the wheel's other axis when that turn is
    // larger. Turning down (y = -1) becomes x = 1, to the right; below, a turn to the right
    // becomes one down.
    if (horizontal && !vertical && std::fabs(notches.y) > std::fabs(notches.x)) notches.x = -notches.y;
    if (vertical && !horizontal && std::fabs(notches.x) > std::fabs(notches.y)) notches.y = -notches.x;
    velocity = {};
    // The content moves against the turn: turning up brings what lies above into view.
    MoveContent(notches * -scrollSensitivity, true);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    if (!dragging_ && dt > 0) {
        if (inertia && (velocity.x != 0 || velocity.y != 0)) {
            // decelerationRate is the share of speed left after one second, whatever the frame
            // rate: at 0.25, half a second leaves 0.5.
            velocity = velocity * std::pow(decelerationRate, dt);
            if (velocity.Magnitude() < 1) velocity = {};
            MoveContent(velocity * dt, true);
        } else if (clamped) {
            velocity = {};
            // Catches content left outside without a drag, such as after a resize. The offset is
            // already the exact correction, so no further clamp is needed.
            Vector2 back = ClampOffset();
            if (back.x != 0 || back.y != 0) MoveContent(back, false);
        }
    }
    AfterMovement();
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    Transform* c = content.Get();
    Rect cb = contentBounds(), vb = viewBounds();
    // Sizes are compared too, because a resize changes the normalized position even when the
    // content has not moved.
    if (hasPrevious_ && c->localPosition == previousPosition_ && cb == previousContent_ && vb == previousView_) return;
    hasPrevious_ = true;
    // Stored before the listeners run, so a move made by one of them is noticed on the next check.
    previousPosition_ = c->localPosition;
    previousContent_ = cb;
    previousView_ = vb;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Map(content.Get());
    viewport = map.Map(viewport.Get());
    // Makes the first check after remapping report the position again.
    hasPrevious_ = false;
}

}  // namespace engine
