/*
 * Works out world placement from local values by walking up the parents, and moves objects within
 * the hierarchy. No world value is stored, so a change to a parent's local fields shows in the
 * next query. The links themselves belong to GameObject: a move takes the owning pointer with
 * DetachFromOwner and hands it to AdoptInto.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at the transform itself, so it counts as its own child; SetParent relies on this to
    // refuse a transform as its own parent.
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* g = gameObject();
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent would make \"" + g->name() + "\" its own ancestor");
        return;
    }
    if (newParent == parent()) return;
    // Both are read before the move, while the old parent chain still applies.
    Vector3 worldPosition = position();
    Vector3 worldScale = lossyScale();
    Scene* scene = newParent ? newParent->gameObject()->scene() : g->scene();
    if (!scene && Engine::Current()) scene = Engine::Current()->TargetScene();
    auto self = g->DetachFromOwner();
    if (!self) return;
    g->AdoptInto(std::move(self), newParent ? newParent->gameObject() : nullptr, scene);
    if (worldPositionStays) {
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes a local 3; under a parent scale of
        // 0 the 6 is kept, as no local value could give it.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
        // Must follow AdoptInto, because SetPosition converts through the parent the object has
        // now.
        SetPosition(worldPosition);
    }
    // A root has no parent to switch it off, so it counts as under an active one.
    g->RefreshActive(newParent ? newParent->gameObject()->activeInHierarchy() : true);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* g = gameObject();
    if (g->parent()) {
        auto& c = g->parent()->children();
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i].get() == g) return static_cast<int>(i);
    } else {
        auto roots = g->scene()->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == g) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* g = gameObject();
    GameObject* p = g->parent();
    Scene* scene = g->scene();
    // Detached first, so the index refers to the siblings without this object: moving A within A,
    // B, C, it counts over B, C.
    auto self = g->DetachFromOwner();
    if (!self) return;
    g->AdoptInto(std::move(self), p, scene, index);
}

// An index beyond any real sibling count, which relies on AdoptInto taking it as the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(const std::string& path) const {
    GameObject* g = gameObject()->FindChild(path);
    return g ? g->transform() : nullptr;
}

Matrix Transform::localToWorldMatrix() const {
    Matrix local = Matrix::TRS(localPosition, localEulerAngles, localScale);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    // The local position is in the parent's space, so the object's own rotation and scale play no
    // part.
    return p ? p->localToWorldMatrix().MultiplyPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    localPosition = p ? p->worldToLocalMatrix().MultiplyPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale);
    return s;
}

Rect Transform::rect() const {
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

}  // namespace engine
