#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Small helpers for the scene-set lists of the mini-games: an entry that may
// lie outside the list or be gone, and an object that may be none.
namespace SceneRefs {

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace SceneRefs
