/*
 * Turns object paths into screen points and posts pointer, wheel, key and text input to the
 * engine. A frame is stepped after each post, so that one event is handled before the next
 * arrives. Whether the target is on top is asked before posting, since handling the input may
 * change the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectUtility.h"

namespace engine::testing {
namespace {

// Whether the topmost hit at the point is target or lies inside it.
bool OnTop(Vector2 screen, const GameObject* target) {
    GameObject* hit = GraphicRaycaster::Raycast(screen).gameObject.Get();
    // Climbing from the hit lets a label inside a button count as the button; with no hit the loop
    // does not run.
    for (GameObject* g = hit; g; g = g->parent())
        if (g == target) return true;
    return false;
}

}  // namespace

std::optional<Vector2> Harness::ScreenPointOf(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    if (!g) {
        ADD_FAILURE() << "no active object \"" << path << "\"";
        return std::nullopt;
    }
    return RectUtility::ScreenCenter(g->transform());
}

bool Harness::TapAt(Vector2 screen) {
    // True when the press point hits anything at all; Tap asks the narrower question itself.
    bool hit = GraphicRaycaster::Raycast(screen).isValid();
    Input::PostPointerDown(screen);
    Step();
    Input::PostPointerUp(screen);
    Step();
    return hit;
}

bool Harness::Tap(const std::string& path) {
    auto point = ScreenPointOf(path);
    if (!point) return false;
    bool onTop = OnTop(*point, GameObject::Find(path));
    // Sent even when the target is covered; the tap then goes to whatever lies on top.
    TapAt(*point);
    return onTop;
}

bool Harness::Drag(const std::string& path, Vector2 to, int moves) {
    auto from = ScreenPointOf(path);
    if (!from) return false;
    bool onTop = OnTop(*from, GameObject::Find(path));
    Input::PostPointerDown(*from);
    Step();
    // At least one move, so that the pointer reaches the end point before the release. Four moves
    // from x 100 to 200 pass 125, 150, 175 and 200, and the whole drag takes six frames.
    moves = std::max(1, moves);
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / moves;
        Input::PostPointerMove(*from + (to - *from) * t);
        Step();
    }
    Input::PostPointerUp(to);
    Step();
    return onTop;
}

bool Harness::Drag(const std::string& path, const std::string& toPath, int moves) {
    // The end point is fixed before the press: a target that shifts during the drag is not
    // followed, and a missing one means no input is sent.
    auto to = ScreenPointOf(toPath);
    if (!to) return false;
    return Drag(path, *to, moves);
}

bool Harness::Scroll(const std::string& path, Vector2 notches) {
    auto point = ScreenPointOf(path);
    if (!point) return false;
    bool onTop = OnTop(*point, GameObject::Find(path));
    Input::PostScroll(*point, notches);
    Step();
    return onTop;
}

bool Harness::TypeText(const std::string& path, const std::string& text) {
    bool onTop = Tap(path);
    // Posted whatever Tap returned, so a test should check the result before relying on the text
    // being in the field.
    Input::PostTextInput(text);
    Step();
    return onTop;
}

void Harness::PressKey(KeyCode key) {
    Input::PostKeyDown(key);
    Step();
    Input::PostKeyUp(key);
    Step();
}

}  // namespace engine::testing
