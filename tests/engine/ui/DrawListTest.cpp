/*
 * Checks what is drawn and in what order. The first test lets DrawList::Collect gather the visible
 * graphics of two canvases; the others cover images whose atlas has no such sprite, and the float
 * parameters of a material.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

namespace {
// Keeps the draw order, so one comparison checks both which graphics are present and how they are
// sorted.
std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (auto& item : items) out.push_back(item.graphic->name());
    return out;
}
}  // namespace

TEST(DrawList, OrdersCanvasesAndMultipliesGroupAlpha) {
    Harness h;
    // Made first but sorted at 3, so its graphics come after those of Base; creation order would
    // put Dialog before Card.
    Canvas* top = MakeCanvas("Top", 3);
    Canvas* base = MakeCanvas("Base", 0);
    GameObject* panel = MakeRect("Panel", base->transform(), {100, 100});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* card = MakeImage("Card", panel->transform(), {10, 10})->gameObject();
    card->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage("Hidden", base->transform(), {10, 10})->gameObject()->SetActive(false);
    MakeImage("Off", base->transform(), {10, 10})->SetEnabled(false);
    MakeImage("Dialog", top->transform(), {10, 10});
    MakeRect("Label", top->transform(), {10, 10})->AddComponent<Text>();

    auto items = DrawList::Collect();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Card", "Dialog", "Label"}));
    // Group alphas multiply down the tree: 0.5 on Panel times 0.5 on Card. Panel itself has no
    // graphic and yields no item.
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
    EXPECT_FLOAT_EQ(items[1].alpha, 1);
    // The card's own origin lands in the middle of a 1920 by 1080 screen.
    EXPECT_EQ(items[0].localToWorld.MultiplyPoint({}), (Vector3{960, 540, 0}));
}

TEST(Sprites, MissingSpritesAreNoneAndDrawNothing) {
    Harness h;
    auto atlas = std::make_shared<SpriteAtlas>("symbols");
    atlas->Add(std::make_shared<Sprite>(Sprite{"symbol_1", "Art/symbols", {0, 0, 64, 64}, {64, 64}}));
    Sprites::RegisterAtlas(atlas);
    ASSERT_EQ(Sprites::FindAtlas("symbols"), atlas);
    EXPECT_EQ(Sprites::FindAtlas("nope"), nullptr);
    EXPECT_EQ(Sprites::Find("nope"), nullptr);

    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Symbol", canvas->transform(), {10, 10});
    image->sprite = atlas->GetSprite("symbol_1");
    image->SetNativeSize();
    EXPECT_EQ(image->transform()->sizeDelta, (Vector2{64, 64}));
    EXPECT_TRUE(image->drawsContent());
    image->sprite = atlas->GetSprite("symbol_99");
    image->SetNativeSize();  // no sprite: the size stays
    EXPECT_EQ(image->transform()->sizeDelta, (Vector2{64, 64}));
    EXPECT_FALSE(image->drawsContent());
    image->fillWithoutSprite = true;  // a plain panel
    EXPECT_TRUE(image->drawsContent());
    // The atlas was registered through a static call, so it is cleared here to keep it from later
    // tests.
    Sprites::Clear();
}

TEST(Material, FloatParametersByName) {
    Material blur("blur");
    // A parameter that was never set reads as 0.
    EXPECT_FLOAT_EQ(blur.GetFloat("_Size"), 0);
    blur.SetFloat("_Size", 3.5f);
    EXPECT_TRUE(blur.HasProperty("_Size"));
    EXPECT_FLOAT_EQ(blur.GetFloat("_Size"), 3.5f);
}
