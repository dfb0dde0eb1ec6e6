#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Transform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places its object's active children (those a LayoutElement does not
// exclude) inside its rectangle less the padding. Children keep their sizes
// unless the group controls them; scale plays no part. The layout runs in
// the frame's layout pass whenever a child comes or goes or a size or
// setting changes, and at once through LayoutRebuilder::ForceRebuildLayoutImmediate;
// children moved by code stay where they were put until then.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The size that holds the children and the padding.
    virtual Vector2 PreferredSize() const = 0;
    // Sets the children's positions (and sizes where controlled).
    virtual void SetLayout() = 0;

    std::vector<Transform*> LayoutChildren() const;
    // Changes whenever the layout would change.
    uint64_t Signature() const;

    ~LayoutGroup() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual uint64_t SettingsSignature() const = 0;
    // The content area: the rectangle less the padding, in local space.
    Rect Area() const;
    // Places a child's rectangle with its lower-left corner at (x, y) of the group's local space.
    static void PlaceChild(Transform* child, float x, float y);
};

// Mixes a value into a running signature.
inline uint64_t MixSignature(uint64_t seed, double value) {
    uint64_t bits = static_cast<uint64_t>(value * 1024.0 + 0.5) + 0x9E3779B97F4A7C15ull;
    return seed ^ (bits + (seed << 6) + (seed >> 2));
}

}  // namespace engine
