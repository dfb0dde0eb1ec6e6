/*
 * Keeps a registry of enabled layout components, each with a hash of its inputs. RebuildChanged
 * finds the entries whose hash has moved, climbs from each to its outermost adjoining layout
 * object and rebuilds each such root once. ForceRebuildLayoutImmediate does the work and then
 * stores fresh hashes, so a forced rebuild also spares the next pass from repeating it.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Each registered layout component and its signature at the last layout.
std::unordered_map<Component*, uint64_t>& Registry() {
    static std::unordered_map<Component*, uint64_t> registry;
    return registry;
}

bool HasLayout(const GameObject* g) {
    if (auto* group = g->GetComponent<LayoutGroup>(); group && group->enabled()) return true;
    if (auto* fitter = g->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) return true;
    return false;
}

// A component that is not a LayoutGroup is cast to ContentSizeFitter unchecked, so no other type
// may be registered.
uint64_t SignatureOf(Component* c) {
    if (auto* group = dynamic_cast<LayoutGroup*>(c)) return group->Signature();
    auto* fitter = static_cast<ContentSizeFitter*>(c);
    Transform* t = fitter->transform();
    uint64_t s = MixSignature(static_cast<uint64_t>(fitter->horizontalFit) * 3 + static_cast<uint64_t>(fitter->verticalFit),
                              t->sizeDelta.x);
    for (double v : {t->sizeDelta.y, t->pivot.x, t->pivot.y}) s = MixSignature(s, v);
    if (auto* text = fitter->GetComponent<Text>()) {
        // The remainder stays below 1000003, small enough for a double to hold exactly and for
        // MixSignature to scale by 1024.
        s = MixSignature(s, static_cast<double>(std::hash<std::string>{}(text->text) % 1000003));
        s = MixSignature(s, text->fontSize);
    }
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        for (double v : {child->sizeDelta.x, child->sizeDelta.y, child->localPosition.x, child->localPosition.y})
            s = MixSignature(s, v);
    }
    return s;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

// A new entry starts at 0, which a real signature is very unlikely to equal, so the next pass lays
// it out. Registering twice keeps the stored signature.
void LayoutRebuilder::Register(Component* layout) { Registry().emplace(layout, 0); }
void LayoutRebuilder::Unregister(Component* layout) { Registry().erase(layout); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform* root) {
    if (!root) return;
    // The layout components under root, deepest first.
    std::vector<std::pair<int, Component*>> layouts;
    for (auto& [c, signature] : Registry())
        if (c->isActiveAndEnabled() && c->transform()->IsChildOf(root)) layouts.push_back({Depth(c->transform()), c});
    std::stable_sort(layouts.begin(), layouts.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (int round = 0; round < 2; ++round) {
        for (auto& [depth, c] : layouts)
            if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) fitter->Fit();
        // Walking the deepest-first list backwards gives parents before their children.
        for (auto it = layouts.rbegin(); it != layouts.rend(); ++it)
            if (auto* group = dynamic_cast<LayoutGroup*>(it->second)) group->SetLayout();
    }
    // Hashing after the last round takes in the sizes and positions the rebuild itself wrote, so
    // they do not trigger another one.
    for (auto& [depth, c] : layouts) Registry()[c] = SignatureOf(c);
}

void LayoutRebuilder::RebuildChanged() {
    // Rebuilding waits until the walk over the registry is done, as a component enabled or
    // disabled during a rebuild would alter the map. The Refs let a root that has gone by then be
    // skipped.
    std::vector<Ref<Transform>> roots;
    for (auto& [c, signature] : Registry()) {
        if (!c->isActiveAndEnabled() || SignatureOf(c) == signature) continue;
        // The climb ends at the first parent without an enabled group or fitter, so a plain object
        // in between separates two layouts.
        Transform* root = c->transform();
        while (root->parent() && HasLayout(root->parent()->gameObject())) root = root->parent();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.emplace_back(root);
    }
    for (auto& root : roots)
        if (Transform* t = root.Get()) ForceRebuildLayoutImmediate(t);
}

}  // namespace engine
