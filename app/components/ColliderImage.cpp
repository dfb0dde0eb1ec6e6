/*
 * Narrows an image's hit area to a collider looked up once in Awake; without a collider every
 * point is refused.
 */
#include "app/components/ColliderImage.h"

#include "app/components/HitPoint.h"
#include "engine/core/GameObject.h"

void ColliderImage::Awake() { _collider = GetComponent<engine::Collider2D>(); }

bool ColliderImage::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
    return _collider && _collider->OverlapPoint(HitPoint::OnPlane(screenPoint, eventCamera, transform()));
}

void ColliderImage::RemapReferences(const engine::CloneMap& map) {
    Image::RemapReferences(map);
    // A clone must test its own collider, not the template's.
    if (_collider) _collider = map.Map(_collider.Get());
}
