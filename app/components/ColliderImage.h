#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Image.h"

// An image that takes taps only inside its object's 2D collider.
class ColliderImage : public engine::Image {
public:
    ZG_CLONEABLE(ColliderImage)

    engine::Ref<engine::Collider2D> _collider;

    void Awake() override;
    // The screen point is taken on the image's plane: as it is on a
    // screen-space canvas, through the event camera on a camera-drawn one.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;
    void RemapReferences(const engine::CloneMap& map) override;
};
