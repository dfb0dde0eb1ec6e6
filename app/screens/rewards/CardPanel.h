#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"

struct Avatar2DItem;
class JsonValue;
namespace engine {
class Animation;
class Button;
class Camera;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The lucky card's final callback: true when it has moved on to another
// scene, so the card screen does nothing more.
using CardAction = std::function<bool()>;

// The lucky-card screen of the scene "Card", loaded on top of the stage map or
// the mini-game host for a card level. One of four cards is drawn when it
// opens: 0 coins, 1 an avatar item, 2 half-price shopping, 3 nothing. A tap
// turns the card; the draw and its reward are recorded and saved together at
// that moment, so a learner who leaves during the turn keeps both. The face
// then shows, a coin medal reached pops up, and the back button hands
// control back through the opener's callback. The device back key is off
// while the card shows; the camera and canvas modes it changes come back
// when it closes itself.
class CardPanel : public engine::Component {
public:
    static constexpr int kCoinCard = 0;
    static constexpr int kItemCard = 1;
    static constexpr int kHalfPriceCard = 2;
    static constexpr int kNothingCard = 3;
    // The scene objects the card draws through, found among the open scenes.
    static inline const std::string kCameraName = "Main Camera";
    static inline const std::string kCanvasName = "Canvas";
    static inline const std::string kGameCanvasName = "Canvas_Game";

    // The level ordinal whose card is drawn.
    static inline int starIndex = 0;
    // Called (and cleared) by the screen's back button.
    static inline CardAction finalCB;

    // The value the map record's "stars" keeps for a drawn card: -(card + 1) × 10.
    static int CardValue(int card) { return -(card + 1) * 10; }

    // Scene-set.
    std::array<engine::SpriteRef, 4> cardSprite;
    engine::SpriteAtlasRef medalAtlas;
    engine::Ref<engine::GameObject> medalTemplate;
    engine::Ref<engine::Button> cardButton;
    // The card's face picture: the back until the turn, then cardSprite[card].
    engine::Ref<engine::Image> cardImage;
    engine::Ref<engine::Animation> cardAnimation;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Button> backButton;

    // The card drawn at the opening, and the generator of its reward draws.
    int cardNumber = kNothingCard;
    engine::SystemRandom rand{0};
    // The reward as recorded at the turn.
    int coins = 0;
    const Avatar2DItem* item = nullptr;
    // The coin medal reached by the coins, for the pop-up; empty for none.
    std::string medalName;

    void Start() override;

private:
    void Turn();
    // Writes the card value and applies the reward in the learner's records; one save.
    void Record();
    void RecordCoins(JsonValue& learner);
    void RecordItem(JsonValue& learner);
    void Reveal();
    void ShowBack();
    void Close();
    void SwitchToCamera();
    void RestoreCamera();

    engine::Ref<engine::Camera> camera_;
    bool wasOrthographic_ = true;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::Canvas> gameCanvas_;
    engine::Canvas::RenderMode canvasMode_ = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    engine::Canvas::RenderMode gameCanvasMode_ = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    bool turned_ = false;
    bool closed_ = false;
};
