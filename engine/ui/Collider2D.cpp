/*
 * Tests whether a world point lies in a collider by moving it into the object's local space, where
 * each shape does its own check.
 */
#include "engine/ui/Collider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    // Takes the object's own z, so depth plays no part.
    Vector3 world{worldPoint.x, worldPoint.y, transform()->position().z};
    Vector3 local = transform()->InverseTransformPoint(world);
    return ContainsLocal(Vector2{local.x, local.y} - offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const { return p.x * p.x + p.y * p.y <= radius * radius; }

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    // Counts the edges crossed to the right of the point; an odd number means inside.
    bool inside = false;
    size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = points[i], b = points[j];
        // The first test skips horizontal edges, which would divide by zero, and counts a shared
        // corner once. In a square from 0 to 2, the point (1, 1) crosses only the edge at x = 2.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace engine
