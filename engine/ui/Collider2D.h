#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A 2D shape in its object's local space, for hit tests: whether a world
// point (x, y; z ignored) lies inside it.
class Collider2D : public Component {
public:
    Vector2 offset;
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    virtual bool ContainsLocal(Vector2 local) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    ZG_CLONEABLE(BoxCollider2D)
    Vector2 size{1, 1};

protected:
    bool ContainsLocal(Vector2 p) const override;
};

class CircleCollider2D : public Collider2D {
public:
    ZG_CLONEABLE(CircleCollider2D)
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 p) const override;
};

// A polygon (even-odd rule, so it may be concave).
class PolygonCollider2D : public Collider2D {
public:
    ZG_CLONEABLE(PolygonCollider2D)
    std::vector<Vector2> points;

protected:
    bool ContainsLocal(Vector2 p) const override;
};

}  // namespace engine
