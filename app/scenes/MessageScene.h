#pragma once

namespace engine {
class Scene;
}

// The scene "Message": a dimmed cover and the dialog "Panel_Message" with
// the label "Text_Content" and the buttons "Button_Ok", "Button_Cancel" (a
// question) and "Button_Enter" (a message), hidden until the dialog shows
// the ones it uses, each with a caption "Text"; and an inactive
// "EventSystem" for when no other is there.
namespace MessageScene {

constexpr int kSortingOrder = 900;

void Build(engine::Scene& scene);
// Registers the builder under "Message" unless one is registered already.
void Register();

}  // namespace MessageScene
