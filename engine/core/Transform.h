#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale relative to the parent, and the rectangle of a
// UI element: size and pivot (0..1 within the rectangle; the local position
// places the pivot relative to the parent's pivot).
class Transform final : public Component {
public:
    ZG_CLONEABLE(Transform)

    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale = Vector3::One();
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    Transform* parent() const;
    // worldPositionStays keeps the world position and scale (not the rotation).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;

    Matrix localToWorldMatrix() const;
    Matrix worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 position() const;
    void SetPosition(Vector3 world);
    // The world scale, the product of the local scales up the chain.
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
    // The local rectangle: (-pivot * size, size).
    Rect rect() const;
};

}  // namespace engine
