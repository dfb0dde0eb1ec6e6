/*
 * Accepts a hit only where the point, once converted by HitPoint::OnPlane, lies in the object's
 * polygon collider.
 */
#include "app/components/NonRectangularButtonImage.h"

#include "app/components/HitPoint.h"
#include "engine/core/GameObject.h"

bool NonRectangularButtonImage::IsRaycastLocationValid(engine::Vector2 screenPoint,
                                                       const engine::Camera* eventCamera) const {
    // A failed lookup is not remembered: each test searches again, so a polygon added later takes
    // effect.
    if (!areaPolygon) areaPolygon = GetComponent<engine::PolygonCollider2D>();
    return areaPolygon && areaPolygon->OverlapPoint(HitPoint::OnPlane(screenPoint, eventCamera, transform()));
}

void NonRectangularButtonImage::RemapReferences(const engine::CloneMap& map) {
    Image::RemapReferences(map);
    if (areaPolygon) areaPolygon = map.Map(areaPolygon.Get());
}
