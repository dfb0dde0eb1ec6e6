#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// Small helpers for scene builders: objects with one UI element each, placed
// by their centre relative to the parent's centre, in reference pixels.
namespace UiBuild {

// A root object with a screen-space canvas scaled from the 1920 x 1080 reference layout.
engine::GameObject* Canvas(const std::string& name, int sortingOrder);
engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 position = {});
// A plain rectangle of a colour (a panel, a cover); it takes taps.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 position, engine::Color color);
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                    engine::Vector2 position, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A coloured button with a centred caption in its child "Text".
engine::Button* CaptionButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 position, engine::Color color, const std::string& caption,
                              int fontSize, engine::Color captionColor);

}  // namespace UiBuild
