#pragma once
#include <array>
#include <string>

#include "app/utils/BackAction.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

class JsonValue;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The medal wall of the scene "Medal", loaded on top of the stage map: every
// medal of the learner for the current map, 42 kinds in three tiers and the
// final medal, as the pictures "Scroll View/Viewport/Content/Image_" + n
// (n = slot × 3 + tier + 1, 127 for the final medal), the earned ones lit and
// counted per tier. A tapped medal opens a pop-up with its title and
// condition. Opening the wall first brings the map's star medal up to date.
class MedalPanel : public engine::Component {
public:
    static constexpr int kPictureCount = 127;
    static constexpr int kTextCount = 19;
    static const std::array<const char*, kTextCount> kTitles;
    static const std::array<const char*, kTextCount> kConditions;
    // The title and condition of a slot's tier (0 bronze to 2 gold; the final medal has one).
    static int TextIndex(int slot, int tier);

    // Scene-set, in the order the scene sets them: the earned bronze, silver and gold counts.
    std::array<engine::Ref<engine::Text>, 3> countTexts;
    // The pop-up: children "Button_Back" and "Image_Lock".
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> infoText;
    // The pop-up's medal, with a group opacity, and its symbol.
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> symbolImage;
    engine::Ref<engine::Button> backButton;

    void Start() override;

private:
    struct Medal {
        std::string title;
        std::string condition;
        engine::SpriteRef icon;
        bool earned = false;
        // The symbol shown on a symbol medal; none for the others.
        engine::SpriteRef symbol;
        engine::Color symbolColor;
    };
    // The star share's medal, raised from the map's stars; never lowered.
    void UpdateStarMedal(JsonValue& record);
    // Dresses picture n and wires its tap; true when it is earned.
    bool ShowMedal(int n, Medal medal);
    void ShowInfo(const Medal& medal);

    BackAction backAction_;
    BackAction infoBackAction_;
};
