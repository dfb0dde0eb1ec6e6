#pragma once

namespace engine {

class Component;
class Transform;

// Runs layout groups and content size fitters. A rebuild works on a subtree:
// fitters size their objects children first, then groups place their
// children parents first, twice, so that a size a parent sets reaches the
// sizes that depend on it.
class LayoutRebuilder {
public:
    // Lays out root and everything below it now.
    static void ForceRebuildLayoutImmediate(Transform* root);
    // The frame's layout pass: rebuilds the layouts whose inputs changed
    // since the last pass (from the outermost layout object of each).
    static void RebuildChanged();

    // Layout groups and fitters register while enabled.
    static void Register(Component* layout);
    static void Unregister(Component* layout);
};

}  // namespace engine
