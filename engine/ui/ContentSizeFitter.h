#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Sizes its object to what its content needs: the preferred size of the
// layout group on the same object, else of its text, else the extent of its
// active children. The size changes about the pivot.
class ContentSizeFitter : public Component {
public:
    ZG_CLONEABLE(ContentSizeFitter)

    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    Vector2 PreferredSize() const;
    void Fit();

    ~ContentSizeFitter() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
