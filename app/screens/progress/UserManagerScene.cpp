/*
 * Builds the learner manager's objects in code and registers the builder under the scene's name.
 * The panel later finds most parts by path, so the object names used here must match the ones it
 * looks up, while templates and digit texts are handed over through its fields. Pages and code pad
 * are added after the list so that they lie above it.
 */
#include "app/screens/progress/UserManagerScene.h"

#include <string>

#include "app/scenes/PlaceholderCast.h"
#include "app/scenes/UiBuild.h"
#include "app/screens/Fading.h"
#include "app/screens/progress/UserManagerPanel.h"
#include "app/utils/Define.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using engine::Transform;

namespace UserManagerScene {

namespace {

using UiBuild::kInk;
using UiBuild::kPaper;
using UiBuild::kWhite;
constexpr engine::Color kCover{0.9f, 0.95f, 0.88f, 1};
constexpr engine::Color kBanner{0.36f, 0.6f, 0.42f, 1};
constexpr engine::Color kBlue{0.33f, 0.6f, 0.86f, 1};
constexpr engine::Color kOrange{0.93f, 0.56f, 0.24f, 1};
constexpr engine::Color kRed{0.86f, 0.33f, 0.3f, 1};
constexpr engine::Color kSoft{0.55f, 0.45f, 0.35f, 1};
// The list is 1700 wide, so a centred row of 1640 leaves 30 free on either side.
constexpr engine::Vector2 kRow{1640, 180};

engine::GameObject* BuildUserRow(Transform* root) {
    engine::Image* row = UiBuild::Panel("Panel_User", root, kRow, {}, kPaper);
    row->raycastTarget = false;
    Transform* t = row->transform();
    // The avatar is laid out at 320 by 440 and scaled by 0.38 to about 122 by 167, which fits the
    // row's height of 180.
    UiBuild::Node("Panel_Avatar", t, {320, 440}, {-730, -6})->transform()->localScale = {0.38f, 0.38f, 1};
    UiBuild::Label("Text_Name", t, {480, 150}, {-380, 0}, "", 40, kInk, engine::TextAnchor::MiddleLeft);
    UiBuild::Label("Label_Time", t, {220, 40}, {-40, 40}, "遊玩時間", 30, kSoft);
    UiBuild::Label("Text_Time", t, {220, 60}, {-40, -20}, "", 42, kInk);
    UiBuild::Label("Label_Percent", t, {200, 40}, {165, 40}, "近期正確率", 30, kSoft);
    UiBuild::Label("Text_Percent", t, {200, 60}, {165, -20}, "", 42, kInk);
    struct Action {
        const char* name;
        const char* caption;
        engine::Color color;
    };
    const Action actions[] = {{"Button_Info", "資訊", kBlue},
                              {"Button_Password", "密碼", kOrange},
                              {"Button_Learn", "學習紀錄", UiBuild::kGreen},
                              {"Button_Remove", "刪除", kRed}};
    // The left edge of the next button, measured from the row's centre. The buttons begin at 280,
    // 402, 524 and 706, and the last ends at 816, just inside the row's half width of 820.
    float x = 280;
    for (const Action& a : actions) {
        // The longest caption gets a wider button. Wrapping the name in a string compares the
        // characters, not the pointers.
        float width = std::string(a.name) == "Button_Learn" ? 170 : 110;
        UiBuild::CaptionButton(a.name, t, {width, 100}, {x + width / 2, 0}, a.color, a.caption, 34, kWhite);
        x += width + 12;
    }
    // Stays hidden as a template, and AddRow activates the copies.
    row->gameObject()->SetActive(false);
    return row->gameObject();
}

void BuildPasswordPad(Transform* root, UserManagerPanel& panel) {
    engine::Image* pad = UiBuild::Panel(UserManagerPanel::kPasswordPanel, root, {6000, 6000}, {}, {0, 0, 0, 0.5f});
    // The card lies behind the pad's digits and keys, which are the pad's own children.
    Transform* card = pad->transform();
    UiBuild::Panel("Image_Card", card, {820, 900}, {}, kPaper)->raycastTarget = false;
    UiBuild::Label("Text_Title", card, {760, 80}, {0, 380}, "請輸入新的密碼", 48, kInk);
    // The boxes are centred at -210, -70, 70 and 210. Their texts are stored from left to right,
    // the order in which typing fills them and the code is read.
    for (int i = 0; i < 4; ++i) {
        engine::Image* box = UiBuild::Panel("Image_" + std::to_string(i + 1), card, {120, 120},
                                            {-210.0f + i * 140, 260}, kWhite);
        box->raycastTarget = false;
        panel.passwordTexts[i] = UiBuild::Label("Text", box->transform(), {120, 120}, {}, "", 72, kInk);
    }
    const char* keys[4][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"Delete", "0", "Backspace"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            std::string key = keys[r][c];
            // A key name of one character is a digit, and the longer names are the two editing
            // keys. The name also forms the button's path, such as "Button_7", which
            // WirePasswordPad looks up.
            bool digit = key.size() == 1;
            const char* caption = digit ? keys[r][c] : key == "Delete" ? "清除" : "←";
            // Columns lie at -200, 0 and 200, rows at 120, -5, -130 and -255, which leaves room
            // for OK and Cancel at -375.
            UiBuild::CaptionButton("Button_" + key, card, {180, 110}, {-200.0f + c * 200, 120.0f - r * 125},
                                   digit ? kBlue : kSoft, caption, digit ? 56 : 44, kWhite);
        }
    UiBuild::CaptionButton("Button_OK", card, {260, 110}, {-150, -375}, UiBuild::kGreen, "確定", 48, kWhite);
    UiBuild::CaptionButton("Button_Cancel", card, {260, 110}, {150, -375}, kOrange, "取消", 48, kWhite);
    pad->gameObject()->SetActive(false);
}

}  // namespace

void Build(engine::Scene&) {
    engine::GameObject* root = UiBuild::Canvas("UserManagerPanel", kSortingOrder);
    Transform* t = root->transform();
    UiBuild::Panel("Image_Cover", t, {6000, 6000}, {}, kCover);
    auto* fading = root->AddComponent<Fading>();
    fading->fadeTime = 0.5f;
    auto* panel = root->AddComponent<UserManagerPanel>();
    panel->fading = fading;
    panel->symbolAtlas = PlaceholderCast::SymbolAtlas();

    engine::Image* banner = UiBuild::Panel("Image_Title", t, {640, 120}, {0, 455}, kBanner);
    banner->raycastTarget = false;
    UiBuild::Label("Text_Title", banner->transform(), {640, 120}, {}, "學習者管理", 60, kWhite);
    UiBuild::PictureButton(UserManagerPanel::kBack, t, {120, 120}, {-860, 455}, "button_back");

    UiBuild::ScrollView list = UiBuild::VerticalScrollView(UserManagerPanel::kUserList, t, {1700, 850}, {0, -75});
    auto* rows = list.content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    rows->spacing = 16;
    rows->padding = {0, 0, 10, 10};
    rows->childAlignment = engine::TextAnchor::UpperCenter;
    // The template hangs under the root, not in the list's content, because UpdateUsers removes
    // all children of that content and would take the template with them.
    panel->userTemplate = BuildUserRow(t);

    BuildPages(t, *panel);
    BuildPasswordPad(t, *panel);
    // Another scene can be loaded alongside this one, so an event system is added only where none
    // exists.
    UiBuild::EventSystemIfNone(t);
}

void Register() {
    // The check makes a repeated call harmless to an existing registration.
    if (!engine::SceneManager::Exists(Define::SCENE_USER_MANAGER))
        engine::SceneManager::Register(Define::SCENE_USER_MANAGER, Build);
}

}  // namespace UserManagerScene
