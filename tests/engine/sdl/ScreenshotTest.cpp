/*
 * Draws one fixed UI scene to a small offscreen picture and compares it with a stored PNG, then
 * proves that the comparison notices when part of the scene is gone. Both tests build the scene
 * under a live Harness and step it once before drawing. The second test guards the first: a
 * comparison that accepted everything would let it pass.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ReferencePicture.h"
#include "SdlTestScene.h"
#include "engine/core/Gui.h"
#include "engine/sdl/PlaceholderArt.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::sdltest;
using engine::testing::Harness;

namespace {

const std::filesystem::path kReference = std::filesystem::path(ZG_FIXTURE_DIR) / "sdl" / "scene.png";

// Traditional Chinese, the letters, the tone marks, emoji and shape
// placeholders, a turned and a see-through picture, and a half-faded GUI cover.
void BuildScene() {
    // Comes first so that the names given to PlaceholderArt::Make below already have their glyphs
    // and emoji.
    RegisterTestCast();
    Canvas* canvas = MakeCanvas("Canvas");
    Transform* root = canvas->transform();
    MakePanel("Background", root, {1920, 1080}, {}, {0.98f, 0.95f, 0.86f, 1});
    auto* title = MakeRect("Title", root, {1800, 160}, {0, 420})->AddComponent<Text>();
    title->text = "注音符號：聲母、韻母與聲調";
    title->fontSize = 96;
    title->alignment = TextAnchor::MiddleCenter;
    title->color = {0.2f, 0.2f, 0.25f, 1};
    const char* symbols[] = {"symbol_01", "symbol_15", "symbol_22", "symbol_25", "symbol_37",
                             "symbol_2nd", "symbol_3rd", "symbol_4th", "symbol_tone_5th"};
    // Centres run from -800 to -800 + 8 * 200 = 800, so cards 180 wide leave gaps of 20. The bound
    // must match the length of symbols.
    for (int i = 0; i < 9; ++i) {
        MakePanel("Card", root, {180, 180}, {-800.0f + i * 200, 150}, {0.9f, 0.45f, 0.38f, 1});
        Image* letter = MakeRect("Letter", root, {150, 150}, {-800.0f + i * 200, 150})->AddComponent<Image>();
        letter->sprite = PlaceholderArt::Make(symbols[i]);
    }
    const char* pictures[] = {"squirrel", "dolphin_blow", "train", "answer_frame_1", "btn_star_2"};
    for (int i = 0; i < 5; ++i) {
        Image* picture = MakeRect("Picture", root, {220, 220}, {-700.0f + i * 350, -200})->AddComponent<Image>();
        picture->sprite = PlaceholderArt::Make(pictures[i]);
    }
    GameObject* faded = MakeRect("Faded", root, {300, 120}, {-500, -430});
    // The panel's own colour has alpha 1, so any fading seen here comes from the group on its
    // parent.
    faded->AddComponent<CanvasGroup>()->alpha = 0.4f;
    MakePanel("Panel", faded->transform(), {300, 120}, {}, {0.2f, 0.4f, 0.9f, 1});
    Image* turned = MakeRect("Turned", root, {160, 160}, {500, -430})->AddComponent<Image>();
    turned->sprite = PlaceholderArt::Make("camel");
    turned->transform()->localEulerAngles = {0, 180, 30};
}

}  // namespace

TEST(Screenshot, ASceneDrawsAsItsReferencePicture) {
    Harness h;
    BuildScene();
    h.Step();
    Gui::BeginFrame();
    // The cover spans the whole reference screen, so losing it shifts the entire picture and not
    // just one spot.
    Gui::color = {1, 1, 1, 0.25f};
    Gui::DrawTexture({0, 0, 1920, 1080}, Color::Black());
    // A quarter of 1920x1080 each way keeps the 16:9 shape, so the scene fills the picture without
    // bars.
    OffscreenPicture picture(480, 270);
    picture.Draw();
    Gui::BeginFrame();

    ExpectMatchesReference(picture, kReference);
}

TEST(Screenshot, TheComparisonSeesAMissingPicture) {
    Harness h;
    BuildScene();
    h.Step();
    OffscreenPicture with(480, 270);
    with.Draw();
    // No step follows, so the second drawing has to pick up the change by itself.
    GameObject::Find("Canvas")->FindChild("Title")->SetActive(false);
    OffscreenPicture without(480, 270);
    without.Draw();
    Difference d = Compare(with.shot(), without.shot());
    EXPECT_GT(d.shareOff, 0.005);
}
