/*
 * Makes a box the event system's selected object when the pointer enters it, and gives that
 * selection up on exit or disable through one shared ownership check.
 */
#include "app/components/Box.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

void Box::OnPointerEnter(engine::PointerEventData&) {
    if (engine::EventSystem* system = engine::EventSystem::current()) system->SetSelectedGameObject(gameObject());
}

void Box::OnPointerExit(engine::PointerEventData&) { LetGo(); }

void Box::OnDisable() { LetGo(); }

void Box::LetGo() {
    engine::EventSystem* system = engine::EventSystem::current();
    if (system && system->currentSelectedGameObject() == gameObject()) system->SetSelectedGameObject(nullptr);
}
