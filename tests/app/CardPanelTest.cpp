/*
 * Plays the reward card from opening to leaving and reads the results from the saved learner
 * record. A test sets the static star ordinal, loads the card scene over the map, then overwrites
 * the drawn card before tapping it, because the tap saves the reward at once. The back button
 * appears after the turn and runs the static finalCB, whose return value decides whether the card
 * scene unloads. Star entries hold the learner's stars or, for a drawn card, a negative value: -10
 * coins, -20 item, -30 half price, -40 nothing.
 */
#include "app/screens/rewards/CardPanel.h"

#include <limits>
#include <string>
#include <vector>

#include "LearnerMapFixture.h"
#include "app/client/Avatar2D.h"
#include "app/screens/rewards/CardScene.h"
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

const char* kCard = "CardPanel/Button_Card";
const char* kBack = "CardPanel/Button_Back";

class CardPanelTest : public apptest::LearnerMapTest {
protected:
    void SetUp() override {
        LearnerMapTest::SetUp();
        CardScene::Register();
        // Counts the back presses that get through to the root action, so a test can tell a
        // blocked back key from a working one.
        Utils::Instance()->SetBeginBackAction([this] { ++rootBacks; });
    }
    // The callback is static and outlives the test, while it may hold references to the test's
    // locals.
    void TearDown() override { CardPanel::finalCB = nullptr; }

    // Opens the card for the ordinal with the given card drawn.
    CardPanel& Open(int ordinal, int card) {
        // The ordinal is a static field, set before the scene loads so that the panel finds it
        // when it starts.
        CardPanel::starIndex = ordinal;
        h.LoadScene(Define::SCENE_CARD, engine::LoadSceneMode::Additive);
        h.Step();
        CardPanel& panel = *GameObject::Find("CardPanel")->GetComponent<CardPanel>();
        // Replaces the panel's own draw. This has to come before the tap, which pays out whatever
        // number stands here.
        panel.cardNumber = card;
        return panel;
    }
    // Turns the card and waits for the back button.
    void TurnAndWait() {
        EXPECT_TRUE(h.Tap(kCard));
        ASSERT_TRUE(h.RunUntil([] { return GameObject::Find(kBack) != nullptr; }, 5));
    }
    // A pop-up made from the (inactive) template.
    static bool MedalShown() {
        // Name alone would also match the template, so only an active child counts as a pop-up.
        for (const auto& child : GameObject::Find("CardPanel")->children())
            if (child->name() == "Image_Medal" && child->activeSelf()) return true;
        return false;
    }
    static bool Loaded() { return SceneManager::IsLoaded(Define::SCENE_CARD); }

    int rootBacks = 0;
};

TEST_F(CardPanelTest, TheTurnSavesTheCardValueAndItsRewardAtOnce) {
    SetMapRecord(R"({"stars":[3]})");
    Open(3, CardPanel::kCoinCard);
    EXPECT_TRUE(h.Tap(kCard));
    // Before the face shows: a learner who leaves now keeps both.
    const JsonValue saved = SavedLearner();
    // The record held one entry and the card belongs to ordinal 3, so the places between are
    // filled with 0: [3] becomes [3,0,0,-10].
    EXPECT_EQ(saved.Get("maps").Get("m1").Get("stars").ToJson(), "[3,0,0,-10]");
    // The fixture's learner starts with 480 coins, so what lies above that is the card's reward.
    const int coins = saved.Get("money").ToInt() - 480;
    EXPECT_GE(coins, 20);
    EXPECT_LE(coins, 50);
    ASSERT_TRUE(h.RunUntil([] { return GameObject::Find(kBack) != nullptr; }, 5));
    EXPECT_EQ(apptest::TextAt("CardPanel/Button_Card/Text_Money"), std::to_string(coins));
    // The card turns once.
    h.Tap(kCard);
    // A second tap must not pay again: the total is still 480 plus the first reward.
    EXPECT_EQ(SavedLearner().Get("money").ToInt(), 480 + coins);
}

TEST_F(CardPanelTest, CoinsAtTheEndOfTheIntRangeStayThere) {
    // Adding even the smallest reward would overflow an int, so the sum has to stop at the
    // maximum.
    Learner()["money"] = std::numeric_limits<int>::max();
    Open(0, CardPanel::kCoinCard);
    TurnAndWait();
    EXPECT_EQ(SavedLearner().Get("money"), JsonValue(std::numeric_limits<int>::max()));
    // Entry 41 of the medals is the coin medal, and 3 is its gold tier.
    EXPECT_EQ(SavedLearner().Get("medals").Get(41).ToInt(), 3);
}

// One coin card played from a given purse and medal tier (0 none, 1 bronze, 2 silver, 3 gold). A
// medalAfter of -1 means that the expected tier is worked out from the coins saved.
struct CoinRow {
    const char* name;
    int money;
    int coinMedal;
    int medalAfter;
    bool popUp;
};

TEST_F(CardPanelTest, ACoinCardRaisesTheCoinMedalWhenItsCoinsReachANewTier) {
    const std::vector<CoinRow> rows = {
        {"480 coins reach bronze", 480, 0, 1, true},
        {"600 with bronze stays bronze", 600, 1, 1, false},
        {"990 with gold is not tested", 990, 3, 3, false},
        {"600 with silver, coins spent since, keeps silver", 600, 2, 2, false},
        {"1980 with bronze reaches silver or gold", 1980, 1, -1, true},
    };
    for (const CoinRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row sets both values again, since the card of the row before has changed the saved
        // record.
        Learner()["money"] = row.money;
        Learner()["medals"][41] = row.coinMedal;
        Open(0, CardPanel::kCoinCard);
        TurnAndWait();
        const int after = SavedLearner().Get("medals").Get(41).ToInt();
        if (row.medalAfter >= 0) EXPECT_EQ(after, row.medalAfter);
        else EXPECT_EQ(after, SavedLearner().Get("money").ToInt() >= 2000 ? 3 : 2);
        EXPECT_EQ(MedalShown(), row.popUp);
        EXPECT_EQ(Plays("medal"), row.popUp ? 1 : 0);
        EXPECT_EQ(Plays("win"), 1) << "the End effect";
        h.Tap(kBack);
        h.Step();
        // Clears the recorded plays, so the counts of the next row start from 0.
        engine::NullAudioBackend::Active()->Reset();
    }
}

TEST_F(CardPanelTest, AnItemCardDressesTheLearnerInAPricedItemKeptOnce) {
    Avatar2D& avatars = *Avatar2D::Instance();
    // The learner owns every item the card can give already.
    for (int part = 5; part <= 9; ++part)
        for (const auto& [name, item] : avatars.itemDicts[part])
            if (item.money > 0) Learner()["items"].Add(name);
    // Counted after the learner has been given every priced item, so any growth would mean that a
    // name was stored twice.
    const int owned = Learner().Get("items").Count();
    CardPanel& panel = Open(2, CardPanel::kItemCard);
    TurnAndWait();
    ASSERT_NE(panel.item, nullptr);
    EXPECT_GT(panel.item->money, 0);
    // Item types run one above the index of their part: parts 5 to 9 filled above are types 6 to
    // 10. That is why the worn item is looked up at type - 1.
    EXPECT_GE(panel.item->type, 6);
    EXPECT_LE(panel.item->type, 10);
    const JsonValue saved = SavedLearner();
    EXPECT_EQ(saved.Get("avatar").Get(panel.item->type - 1).ToString(), panel.item->name) << "worn";
    EXPECT_EQ(saved.Get("items").Count(), owned);
    EXPECT_EQ(saved.Get("maps").Get("m1").Get("stars").ToJson(), "[0,0,-20]");
    EXPECT_TRUE(GameObject::Find("CardPanel/Button_Card/Image_Item"));
}

TEST_F(CardPanelTest, HalfPriceAndNothingCards) {
    Open(0, CardPanel::kHalfPriceCard);
    TurnAndWait();
    EXPECT_EQ(SavedLearner().Get("shop_item_off").ToFloat(), 0.5);
    EXPECT_EQ(SavedLearner().Get("maps").Get("m1").Get("stars").ToJson(), "[-30]");
    h.Tap(kBack);
    h.Step();

    // Joins the purse and the outfit into one text, so a single comparison shows that the empty
    // card touched neither.
    const std::string before = SavedLearner().Get("money").ToJson() + SavedLearner().Get("avatar").ToJson();
    Open(0, CardPanel::kNothingCard);
    TurnAndWait();
    // The same ordinal is used again, so -40 takes the place of the -30 left by the first card.
    EXPECT_EQ(SavedLearner().Get("maps").Get("m1").Get("stars").ToJson(), "[-40]");
    EXPECT_EQ(SavedLearner().Get("money").ToJson() + SavedLearner().Get("avatar").ToJson(), before);
    EXPECT_FALSE(GameObject::Find("CardPanel/Button_Card/Text_Money"));
}

TEST_F(CardPanelTest, OverTheStageMapTheCardRestoresTheCameraAndUnloadsItself) {
    // The camera has to exist before the card opens, because the panel switches its projection and
    // hangs the canvas on it.
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    auto* canvas = GameObject::Find("Canvas")->GetComponent<engine::Canvas>();
    int calls = 0;
    CardPanel::finalCB = [&calls] {
        ++calls;
        // False tells the panel that the callback went nowhere, so the card has to unload itself.
        return false;
    };
    Open(0, CardPanel::kNothingCard);
    EXPECT_FALSE(camera->orthographic);
    EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    // The back key is off while the card shows.
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(rootBacks, 0);
    TurnAndWait();
    EXPECT_TRUE(h.Tap(kBack));
    h.Step();
    EXPECT_EQ(calls, 1);
    // The callback is dropped after its one call, so it can't run again for a later card.
    EXPECT_FALSE(CardPanel::finalCB);
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(Utils::Instance()->backEnable);
    // The same key that did nothing while the card showed now reaches the root action once.
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(rootBacks, 1);
}

TEST_F(CardPanelTest, OverTheHostTheCallbackMovesOnAndTheCardStays) {
    // True means that the callback takes care of leaving. This one changes no scene, so the card
    // is still loaded afterwards, but the back key must be on again all the same.
    CardPanel::finalCB = [] { return true; };
    Open(0, CardPanel::kHalfPriceCard);
    TurnAndWait();
    EXPECT_TRUE(h.Tap(kBack));
    h.Step();
    EXPECT_TRUE(Loaded()) << "the callback changes the scene";
    EXPECT_TRUE(Utils::Instance()->backEnable);
    // One click for turning the card and one for the back button.
    EXPECT_EQ(Plays("click"), 2);
}

}  // namespace
