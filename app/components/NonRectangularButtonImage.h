#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/Image.h"

// A hit area shaped by its object's polygon collider. It draws nothing.
class NonRectangularButtonImage : public engine::Image {
public:
    ZG_CLONEABLE(NonRectangularButtonImage)

    // Found on first use and kept.
    mutable engine::Ref<engine::PolygonCollider2D> areaPolygon;

    bool drawsContent() const override { return false; }
    // The screen point on the image's plane (through the event camera when
    // the canvas has one) must lie inside the polygon.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;
    void RemapReferences(const engine::CloneMap& map) override;
};
