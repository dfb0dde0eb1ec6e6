/*
 * Builds the record scene as an object tree and hands its parts to LearnInfoPanel through that
 * component's public fields. Register ties the scene name to Build, which creates the canvas, adds
 * the panel component and then lets the helpers fill its button arrays. Both arrays are filled by
 * position: symbol key k goes into slot k - 1, and medial-final button j follows learnPinyinList.
 * The extra page and the warning mark are built inactive, and faces start in the inactive colour.
 */
#include "app/screens/progress/LearnInfoScene.h"

#include <string>

#include "app/scenes/AppClips.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "app/screens/progress/LearnInfoPanel.h"
#include "app/utils/Define.h"
#include "app/utils/Symbol.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Transform;

namespace LearnInfoScene {

namespace {

using UiBuild::kInk;
using UiBuild::kPaper;
using UiBuild::kWhite;
constexpr engine::Color kCover{0.99f, 0.96f, 0.89f, 1};
constexpr engine::Color kBanner{0.33f, 0.6f, 0.86f, 1};
constexpr engine::Color kClear{0, 0, 0, 0};
constexpr engine::Color kWarning{0.9f, 0.25f, 0.2f, 1};
constexpr engine::Color kPartner{1.0f, 0.55f, 0.1f, 1};
constexpr float kCell = 112;
constexpr float kStep = 124;
// Added to kSortingOrder, so the extra page sorts at 100 + 20 = 120. It has to stay larger than
// LearnInfoPanel::kSymbolLayer, which puts a selected symbol at 100 + 9 = 109.
constexpr int kExtraLayer = 20;

// The glyph of a symbol key on a face: its letter or tone mark, or "ˉ" for the unmarked first tone.
void Glyph(Transform* face, const Symbol& symbol, float size) {
    // A symbol with an empty image name has no sprite to look up, so a text mark stands in. Its
    // font size is 70% of the face, cut to a whole number: 104 gives 72.
    if (symbol.image.empty()) {
        UiBuild::Label("Text_Symbol", face, {size, size}, {}, "ˉ", static_cast<int>(size * 0.7f), kInk);
        return;
    }
    engine::Image* glyph = UiBuild::Picture("Image_Symbol", face, {size * 0.8f, size * 0.8f}, {}, "");
    glyph->sprite = PlaceholderCast::SymbolAtlas()->GetSprite(symbol.image);
    // Narrow tone marks and wide letters share the same square box, so the sprite keeps its own
    // proportions instead of being stretched to fill it.
    glyph->preserveAspect = true;
    glyph->raycastTarget = false;
}

// A button whose own image is clear (white when selected, tinted as a partner) around coloured faces.
engine::Button* RecordButton(const std::string& name, Transform* parent, engine::Vector2 size, engine::Vector2 at) {
    engine::Image* own = UiBuild::Panel(name, parent, size, at, kClear);
    auto* button = own->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = own;
    // With no transition the button never recolours its target graphic, so the colour of its own
    // image is left entirely to the panel, which uses it to show selection and confusion.
    button->transition = engine::Selectable::Transition::None;
    return button;
}

// Adds a coloured face in the not-yet-practised colour and returns its transform so that a glyph
// can be placed on it. The face ignores the pointer, leaving the button's own image as the hit
// area.
engine::Transform* Face(const std::string& name, engine::Button* button, engine::Vector2 size, engine::Vector2 at) {
    engine::Image* face = UiBuild::Panel(name, button->transform(), size, at, LearnInfoPanel::inactiveColor);
    face->raycastTarget = false;
    return face->transform();
}

// Lays out the keys firstKey to lastKey, both included, from left to right; x is the centre of the
// first button. Keys count from 1 while the table and symbolButtons count from 0, so key 12 uses
// entry 11 of both. Keys must stay within 1 to 42.
void Row(LearnInfoPanel& panel, Transform* t, int firstKey, int lastKey, float x, float y) {
    const auto& table = Symbol::Table();
    for (int key = firstKey; key <= lastKey; ++key) {
        // The button is 120 wide on a step of 124, which leaves 4 between neighbours. Its face is
        // 104 wide, so a border of 8 on each side shows the button's own colour.
        engine::Button* button = RecordButton("Button_" + std::to_string(key), t, {kCell + 8, kCell + 8},
                                              {x + (key - firstKey) * kStep, y});
        Glyph(Face("Image", button, {kCell - 8, kCell - 8}, {}), table[key - 1].second, kCell - 8);
        panel.symbolButtons[key - 1] = button;
    }
}

// Gives the x of the first button that centres a row on 0: for 11 buttons -(10 * 124) / 2 = -620,
// which puts the last one at 620.
float RowStart(int count) { return -(count - 1) * kStep / 2; }

// The five calls together must cover each key from 1 to 42 once, or a slot of symbolButtons stays
// empty.
void BuildSymbols(LearnInfoPanel& panel, Transform* t) {
    Row(panel, t, 1, 11, RowStart(11), 250);
    Row(panel, t, 12, 21, RowStart(10), 120);
    // The medials, then after a gap the first tone and the tone marks.
    Row(panel, t, 22, 24, RowStart(9), -10);
    // The row is laid out as nine places: three medials, one left free, five tones. It starts at
    // -496, so the medials end at -248 and the first tone lands at -496 + 4 * 124 = 0.
    Row(panel, t, 38, 42, RowStart(9) + 4 * kStep, -10);
    Row(panel, t, 25, 37, RowStart(13), -140);
}

void BuildExtra(LearnInfoPanel& panel, Transform* t) {
    engine::Image* page = UiBuild::Panel("Panel_Extra", t, {6000, 6000}, {}, kCover);
    // A layer of its own above the selected symbol's, which would otherwise show through.
    auto* layer = page->gameObject()->AddComponent<engine::Canvas>();
    // A nested canvas follows its parent's order unless it overrides sorting; without this the
    // sortingOrder below would have no effect.
    layer->overrideSorting = true;
    layer->sortingOrder = kSortingOrder + kExtraLayer;
    Transform* p = page->transform();
    engine::Image* banner = UiBuild::Panel("Image_Title", p, {640, 110}, {0, 455}, kBanner);
    banner->raycastTarget = false;
    UiBuild::Label("Text_Title", banner->transform(), {640, 110}, {}, "結合韻", 56, kWhite);
    panel.extraBackButton = UiBuild::PictureButton("Button_Back", p, {120, 120}, {-860, 455}, "button_back");
    const auto& table = Symbol::Table();
    for (int j = 0; j < LearnInfoPanel::kPinyinCount; ++j) {
        const std::string& code = LearnInfoPanel::learnPinyinList[j];
        // Splits a code at its dash into two symbol keys: "24-33" gives medial 24 and final 33,
        // drawn from table entries 23 and 32. Both halves must be numbers, since std::stoi throws
        // otherwise.
        int medial = std::stoi(code.substr(0, code.find('-'))), final = std::stoi(code.substr(code.find('-') + 1));
        engine::Vector2 at{-700.0f + (j % 6) * 280, 260.0f - (j / 6) * 170};
        engine::Button* button = RecordButton("Button_" + std::to_string(j + 1), p, {240, 130}, at);
        Glyph(Face("Image_1", button, {104, 104}, {-55, 0}), table[medial - 1].second, 104);
        Glyph(Face("Image_2", button, {104, 104}, {55, 0}), table[final - 1].second, 104);
        panel.pinyinButtons[j] = button;
    }
    panel.extraPanel = page->gameObject();
    // Hidden only after its contents are complete; the page is opened from the main record.
    page->gameObject()->SetActive(false);
}

void BuildLegend(Transform* t) {
    Transform* legend = UiBuild::Node("Panel_Legend", t, {1400, 70}, {-150, -440})->transform();
    struct Key {
        engine::Color color;
        const char* text;
    };
    // The swatches reuse the constants that colour the faces, the warning badge and the partner
    // tint, so a changed colour changes here as well.
    const Key keys[] = {{LearnInfoPanel::activeColor, "練習過"}, {LearnInfoPanel::inactiveColor, "還沒練習"},
                        {kWarning, "答對不到一半"}, {kPartner, "容易和選到的符號混淆"}};
    float x = -620;
    for (const Key& key : keys) {
        UiBuild::Panel("Image", legend, {44, 44}, {x, 0}, key.color)->raycastTarget = false;
        // Estimates the label width from the UTF-8 length at three bytes a character: "練習過" has 9
        // bytes, so 3 * 34 + 20 = 122. This holds only for text made wholly of three-byte
        // characters. The next swatch then starts 122 + 100 = 222 further right.
        float width = std::string(key.text).size() / 3 * 34.0f + 20;
        UiBuild::Label("Text", legend, {width, 60}, {x + 36 + width / 2, 0}, key.text, 34, kInk,
                       engine::TextAnchor::MiddleLeft);
        x += width + 100;
    }
}

engine::GameObject* BuildWarning(Transform* t) {
    // Made at a button's centre; the mark itself sits on the button's top right corner.
    engine::GameObject* warning = UiBuild::Node("Image_Warning", t, {0, 0});
    // The offset is measured from the button's centre. A symbol button reaches 60 from its centre
    // and the badge spans 26 to 66, so it overhangs the corner by 6.
    engine::Image* badge = UiBuild::Panel("Image", warning->transform(), {40, 40}, {46, 46}, kWarning);
    badge->raycastTarget = false;
    UiBuild::Label("Text", badge->transform(), {40, 40}, {}, "!", 32, kWhite);
    warning->SetActive(false);
    return warning;
}

}  // namespace

void Build(engine::Scene&) {
    engine::GameObject* root = UiBuild::Canvas("LearnInfoPanel", kSortingOrder);
    Transform* t = root->transform();
    UiBuild::Panel("Image_Cover", t, {6000, 6000}, {}, kCover);
    // Added before the rest is built because the helpers below write straight into its fields.
    auto* panel = root->AddComponent<LearnInfoPanel>();

    engine::Image* banner = UiBuild::Panel("Image_Title", t, {900, 110}, {0, 460}, kBanner);
    banner->raycastTarget = false;
    panel->titleText = UiBuild::Label("Text_Title", banner->transform(), {880, 110}, {}, "", 52, kWhite);
    panel->mapText = UiBuild::Label("Text_Map", t, {900, 70}, {0, 362}, "", 44, kInk);
    panel->backButton = UiBuild::PictureButton("Button_Back", t, {120, 120}, {-860, 455}, "button_back");
    panel->helpButton = UiBuild::PictureButton("Button_Help", t, {110, 110}, {860, 455}, "button_help");
    panel->leftButton = UiBuild::PictureButton("Button_Left", t, {110, 110}, {-880, 60}, "button_back");
    panel->rightButton = UiBuild::PictureButton("Button_Right", t, {110, 110}, {880, 60}, "button_next");
    panel->extraButton = UiBuild::CaptionButton("Button_Extra", t, {300, 100}, {0, -300}, UiBuild::kGreen, "結合韻", 46,
                                                kWhite);

    // Element 1 must stay the partner colour, as the legend shows the same constant to explain the
    // tint.
    panel->colors = {kWhite, kPartner};
    BuildSymbols(*panel, t);
    BuildLegend(t);
    panel->warningTemplate = BuildWarning(t);
    panel->popAnimClip = AppClips::Get("pop");
    BuildExtra(*panel, t);
    UiBuild::EventSystemIfNone(t);
}

// Can be called repeatedly: a scene already registered under this name is kept.
void Register() {
    if (!engine::SceneManager::Exists(Define::SCENE_LEARNINFO))
        engine::SceneManager::Register(Define::SCENE_LEARNINFO, Build);
}

}  // namespace LearnInfoScene
