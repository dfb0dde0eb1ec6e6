#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Transform;

// Scrolls its content inside a viewport by dragging, with inertia after the
// release, and by the mouse wheel, scrollSensitivity a notch (a view that
// scrolls one way only takes the wheel's larger turn for that way, down or
// right towards the end); the content never leaves the viewport uncovered. The content's
// extent is its own rectangle together with its active children's. Normalized
// positions run from 0 (left, bottom) to 1 (right, top); content not larger
// than the viewport sits at the left and the top. onValueChanged hears the
// normalized position once in each frame in which the content or its extent moved.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ZG_CLONEABLE(ScrollRect)

    Ref<Transform> content;
    // The visible window; the scroll view's own object when none is set.
    Ref<Transform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // Keeps the content over the viewport (paging views centre their pages instead).
    bool clamped = true;
    // The share of the speed left after one second.
    float decelerationRate = 0.135f;
    // Reference pixels the content moves for one notch of the wheel.
    float scrollSensitivity = 100;
    Event<Vector2> onValueChanged;
    // Reference pixels per second in viewport space.
    Vector2 velocity;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    // In viewport space: the viewport's rectangle and the content's extent.
    Rect viewBounds() const;
    Rect contentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& data) override { velocity = {}; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;
    // At rest: the content moves only under a drag or its inertia (other moves come with the code that makes them).
    bool Idle() const override { return !dragging_ && velocity.x == 0 && velocity.y == 0; }
    void RemapReferences(const CloneMap& map) override;

protected:
    Transform* viewTransform() const;
    // Moves the content by a viewport-space offset, kept inside the bounds when clamp is set.
    void MoveContent(Vector2 offset, bool clamp);
    // The offset that brings the content back over the viewport.
    Vector2 ClampOffset() const;
    // Called after each frame's movement; paging views snap here.
    virtual void AfterMovement() {}
    void NotifyIfMoved();

private:
    void SetNormalized(int axis, float value);

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 lastDragPoint_;
    bool hasPrevious_ = false;
    Vector3 previousPosition_;
    Rect previousContent_, previousView_;
};

}  // namespace engine
