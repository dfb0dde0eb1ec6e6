/*
 * Builds a single screen of tappable cards that play sounds: rows of phonetic symbols, the tone
 * marks and a strip of pictures. Build puts one sound player on the canvas object before making
 * any card, because each card's tap listener refers to it. Symbol cards take their sprite from the
 * symbol table, and a tap passes the card's sound path to the shared player.
 */
#include "app/scenes/DemoScene.h"

#include <map>
#include <memory>
#include <vector>

#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "app/screens/Fading.h"
#include "app/utils/Symbol.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Plays the demonstration's sounds, each loaded on its first tap.
class DemoSounds : public Component {
public:
    // The reference points into the map, so a loaded clip is stored under its path and reused on
    // later taps. A failed load leaves the entry empty, so the next tap tries again. The audio
    // source is added only once a clip has loaded, and then serves every card.
    void Play(const std::string& path) {
        auto& clip = clips_[path];
        if (!clip) clip = AudioClip::Load(path);
        if (!clip) return;
        if (!source_) source_ = gameObject()->AddComponent<AudioSource>();
        source_->PlayOneShot(clip);
    }

private:
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    AudioSource* source_ = nullptr;
};

// Cards are 112 wide and 126 apart, leaving a gap of 14. The longest row, 13 finals, puts its last
// centre at -700 + 12 * 126 = 812, inside the 960 half-width of the background.
constexpr float kCard = 112;
constexpr float kStep = 126;
constexpr float kFirstX = -700;

const Color kInitials{0.91f, 0.45f, 0.38f};
const Color kMedials{0.36f, 0.66f, 0.47f};
const Color kFinals{0.33f, 0.53f, 0.82f};
const Color kTones{0.62f, 0.45f, 0.78f};
const Color kInk{0.22f, 0.2f, 0.25f};

// A tappable card: a coloured panel with a sprite on it.
void Card(const std::string& name, Transform* parent, Vector2 at, Vector2 size, Color color, const std::string& sprite,
          Vector2 spriteSize, DemoSounds* sounds, const std::string& sound) {
    GameObject* card = UiBuild::Panel(name, parent, size, at, color)->gameObject();
    // The picture takes no raycasts, so a tap hits the panel that carries the button.
    UiBuild::Picture("Image", card->transform(), spriteSize, {}, sprite)->raycastTarget = false;
    auto* button = card->AddComponent<Button>();
    // The listener holds a Ref and looks the player up at tap time, doing nothing if it is gone.
    // The sound path is captured by value, so it outlasts the caller's string.
    Ref<DemoSounds> player(sounds);
    button->onClick.AddPersistentListener([player, sound] {
        if (DemoSounds* s = player.Get()) s->Play(sound);
    });
}

// The sprite of a symbol key, from the content's symbol table.
std::string SymbolSprite(int key) { return Symbol::Table()[key - 1].second.image; }

// A caption in the demonstration's ink.
Text* Label(const std::string& name, Transform* parent, const std::string& text, int size, Vector2 box, Vector2 at,
            Color color = kInk) {
    return UiBuild::Label(name, parent, box, at, text, size, color);
}

// Both keys are inclusive and one-based, since SymbolSprite reads entry key - 1 without a range
// check. Key 14 in the row starting at 12 lands at -700 + 2 * 126 = -448.
void Row(Transform* parent, const std::string& caption, float y, int firstKey, int lastKey, Color color,
         DemoSounds* sounds) {
    Label("Label_" + caption, parent, caption, 34, {150, kCard}, {kFirstX - 160, y});
    for (int key = firstKey; key <= lastKey; ++key)
        Card("Letter_" + std::to_string(key), parent, {kFirstX + (key - firstKey) * kStep, y}, {kCard, kCard}, color,
             SymbolSprite(key), {96, 96}, sounds, "Sounds/Game/Word/" + std::to_string(key));
}

}  // namespace

void DemoScene::Build(Scene&) {
    PlaceholderCast::Register();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    Transform* canvas = root->transform();
    auto* sounds = root->AddComponent<DemoSounds>();

    UiBuild::Panel("Image_Background", canvas, {1920, 1080}, {}, {0.99f, 0.96f, 0.89f, 1})->raycastTarget = false;

    Label("Text_Title", canvas, "注音符號遊戲園地", 72, {1600, 100}, {0, 455});
    Label("Text_Hint", canvas, "點一下符號或圖片，就會聽到聲音。", 36, {1600, 60}, {0, 375});

    Row(canvas, "聲母", 265, 1, 11, kInitials, sounds);
    Row(canvas, "", 135, 12, 21, kInitials, sounds);
    Row(canvas, "介音", 5, 22, 24, kMedials, sounds);
    Row(canvas, "韻母", -125, 25, 37, kFinals, sounds);

    // The tone marks (keys 39 to 42) share the medials' row, after a gap.
    float toneX = kFirstX + 5 * kStep;
    // toneX is -700 + 630 = -70, while the last medial sits at -448, which leaves room for this
    // caption at -200.
    Label("Label_聲調", canvas, "聲調", 34, {150, kCard}, {toneX - 130, 5});
    for (int key = 39; key <= 42; ++key) {
        // Tone sounds are filed under the sprite name, unlike the numbered sounds that Row uses.
        const std::string sprite = SymbolSprite(key);
        Card("Tone_" + sprite, canvas, {toneX + (key - 39) * kStep, 5}, {kCard, kCard}, kTones, sprite, {64, 64},
             sounds, "Sounds/Game/Word/" + sprite);
    }

    static const char* const kPictures[] = {"squirrel", "dolphin_blow", "planet_1", "camel", "train",
                                            "daimond_3", "answer_frame_1", "btn_next_level"};
    Label("Label_圖片", canvas, "圖片", 34, {150, kCard}, {kFirstX - 160, -300});
    // The bound must match the number of names in kPictures. Centres run from -680 to -680 + 7 *
    // 190 = 650.
    for (int i = 0; i < 8; ++i) {
        float x = kFirstX + 20 + i * 190;
        Card(std::string("Picture_") + kPictures[i], canvas, {x, -300}, {160, 160}, {1, 1, 1, 0.75f}, kPictures[i],
             {140, 140}, sounds, "Sounds/click");
        Label(std::string("Text_") + kPictures[i], canvas, kPictures[i], 22, {180, 30}, {x, -400});
    }
    Label("Text_Footer", canvas, "繁體中文 · ㄅㄆㄇㄈ · ˊˇˋ˙", 28, {1600, 40}, {0, -490}, {0.45f, 0.42f, 0.5f, 1});

    GameObject::Create("Fading")->AddComponent<Fading>()->fadeTime = 0.5f;
}

// Only hands Build over under the scene's name; no objects are created here.
void DemoScene::Register() { SceneManager::Register(kName, Build); }
