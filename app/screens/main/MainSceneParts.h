#pragma once
#include <string>

#include "engine/core/Math.h"

class MainPanel;
namespace engine {
class Transform;
}

// The parts of the home screen's builder, shared by its files.
namespace MainScene {

// A coloured button whose caption is the localized text of the key.
void Button(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
            engine::Color color, const std::string& captionKey, int fontSize = 44);
// A card on a dim cover over the whole screen, hidden; the controls go on the cover, over the card.
engine::Transform* Dialog(const std::string& name, engine::Transform* parent, engine::Vector2 size);

// The learner carousel and its buttons on the home panel, with their templates.
void BuildLearners(engine::Transform* home, MainPanel& panel);
// The learner code pad and the account password pad.
void BuildPads(engine::Transform* parent, MainPanel& panel);
// The map chooser and its button template.
void BuildMapChooser(engine::Transform* parent, MainPanel& panel);

}  // namespace MainScene
