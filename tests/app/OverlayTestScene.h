/*
 * Registers two scene builders under fixed names while an object of the class lives, and reads
 * label text back by object path. Loading either scene runs the same building code, whose button
 * adds to a counter inside the registering object, so that object must still exist whenever the
 * button is tapped.
 */
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace apptest {

// A screen under the overlays: "Screen" has an event system and a button
// "Canvas/Button_Go" that counts its taps; "Bare" has the button but no event system.
class OverlayTestScene {
public:
    OverlayTestScene() {
        engine::SceneManager::Register("Screen", [this](engine::Scene&) { Build(true); });
        engine::SceneManager::Register("Bare", [this](engine::Scene&) { Build(false); });
    }
    ~OverlayTestScene() {
        engine::SceneManager::Unregister("Screen");
        engine::SceneManager::Unregister("Bare");
    }
    // The registered builders hold this object's address, and a copy's destructor would unregister
    // the names while the first object still relied on them.
    OverlayTestScene(const OverlayTestScene&) = delete;
    OverlayTestScene& operator=(const OverlayTestScene&) = delete;

    int taps = 0;

private:
    void Build(bool withEventSystem) {
        if (withEventSystem) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("Button_Go", canvas->transform());
        go->transform()->sizeDelta = {300, 120};
        go->transform()->localPosition = {0, -400, 0};
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>()->onClick.AddListener([this] { ++taps; });
    }
};

inline std::string TextAt(const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
}

}  // namespace apptest
