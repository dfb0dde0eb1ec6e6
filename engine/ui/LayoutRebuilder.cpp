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

uint64_t SignatureOf(Component* c) {
    if (auto* group = dynamic_cast<LayoutGroup*>(c)) return group->Signature();
    auto* fitter = static_cast<ContentSizeFitter*>(c);
    Transform* t = fitter->transform();
    uint64_t s = MixSignature(static_cast<uint64_t>(fitter->horizontalFit) * 3 + static_cast<uint64_t>(fitter->verticalFit),
                              t->sizeDelta.x);
    for (double v : {t->sizeDelta.y, t->pivot.x, t->pivot.y}) s = MixSignature(s, v);
    if (auto* text = fitter->GetComponent<Text>()) {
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

void FitSizes(Transform* t) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (int i = 0; i < t->childCount(); ++i) FitSizes(t->GetChild(i));
    if (auto* fitter = t->gameObject()->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Fit();
}

void Place(Transform* t) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (auto* group = t->gameObject()->GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
    for (int i = 0; i < t->childCount(); ++i) Place(t->GetChild(i));
}

}  // namespace

void LayoutRebuilder::Register(Component* layout) { Registry().emplace(layout, 0); }
void LayoutRebuilder::Unregister(Component* layout) { Registry().erase(layout); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform* root) {
    if (!root) return;
    for (int round = 0; round < 2; ++round) {
        FitSizes(root);
        Place(root);
    }
    for (auto& [c, signature] : Registry())
        if (c->transform()->IsChildOf(root)) signature = SignatureOf(c);
}

void LayoutRebuilder::RebuildChanged() {
    std::vector<Ref<Transform>> roots;
    for (auto& [c, signature] : Registry()) {
        if (!c->isActiveAndEnabled() || SignatureOf(c) == signature) continue;
        Transform* root = c->transform();
        while (root->parent() && HasLayout(root->parent()->gameObject())) root = root->parent();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.emplace_back(root);
    }
    for (auto& root : roots)
        if (Transform* t = root.Get()) ForceRebuildLayoutImmediate(t);
}

}  // namespace engine
