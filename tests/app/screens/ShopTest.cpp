/*
 * Plays the shop screen with taps and checks what a learner sees, what is saved and whether the
 * purchase callback runs. A test seeds the learners and the shop's stored date or names before it
 * opens the scene, because the panel fills its slots as it opens. Buy then goes through the
 * question and the message that follows, and results are read from the labels on screen, the live
 * learner and the users text in the settings store. The play date is fixed, so the stored shop
 * date decides between keeping the names and drawing new ones.
 */
#include "app/screens/rewards/ShopPanel.h"

#include <set>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "app/client/Avatar2D.h"
#include "app/utils/PlayDate.h"

namespace {

using engine::SceneManager;

// cloth_6 is worn without pants; acc_8_2 has a second layer; the prices are 1800, 1800, 1800, 1800, 1200,
// 1200, 900, 900, 1200, 1200 coins.
const std::string kNames = "cloth_6,cloth_3,pants_3,pants_8,acc_8_2,glasses_1,hair_3_2,hair_5,hat_3,hat_5";
const std::string kTwoLearners =
    R"([{"name":"小明","sex":1,"money":1200},{"name":"小華","sex":0,"money":50,"items":["hat_5"]}])";

// Buttons and prices are named from 1, while the loops and the name list count from 0, hence the
// slot + 1 in the callers.
std::string Button(int n) { return "ShopPanel/Panel_Items/Button_" + std::to_string(n); }
std::string Price(int n) { return "ShopPanel/Panel_Items/Text_" + std::to_string(n); }

class ShopTest : public apptest::ScreenTest {
protected:
    void SetUp() override {
        apptest::ScreenTest::SetUp();
        PlayDate::SetToday(PlayDate(std::chrono::year{2026} / 3 / 14));
    }
    void TearDown() override {
        PlayDate::SetToday(std::nullopt);
        // The callback is static and may hold a reference to a local of the test body, which is
        // gone by now.
        ShopPanel::finalCB = nullptr;
        apptest::ScreenTest::TearDown();
    }
    void TodaysNames(const std::string& names) {
        Store()->SetString(ShopPanel::kLastShopDateKey, "2026-03-14");
        Store()->SetString(ShopPanel::kShopItemNamesKey, names);
    }
    // Taps a slot and answers the question; the message that follows, if any.
    std::string Buy(int n, const char* answer = apptest::kDialogOk) {
        // A non-fatal check, since gtest's ASSERT macros need a function that returns void. The
        // question closes with Ok or Cancel, and the message after it with Enter.
        EXPECT_TRUE(h.Tap(Button(n)));
        EXPECT_NE(Dialog(), "<none>");
        Answer(answer);
        if (answer == apptest::kDialogCancel) return "";
        std::string message = Dialog();
        Answer(apptest::kDialogEnter);
        return message;
    }
    // Splits at commas and keeps empty parts: "a,b" gives two names, and an empty text gives one
    // empty name, not none.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        std::string text = Store()->GetString(ShopPanel::kShopItemNamesKey);
        for (size_t start = 0, comma; start <= text.size(); start = comma + 1) {
            comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            names.push_back(text.substr(start, comma - start));
        }
        return names;
    }
};

TEST_F(ShopTest, ADayDrawsTenPricedItemsOfTheSlotPartsSharedByEveryLearner) {
    UseLearners(kTwoLearners, 0);
    // A day behind the fixed one, so opening the shop has to draw a new set and store today's
    // date.
    Store()->SetString(ShopPanel::kLastShopDateKey, "2026-03-13");
    Open(Define::SCENE_SHOP);
    EXPECT_EQ(Store()->GetString(ShopPanel::kLastShopDateKey), "2026-03-14");
    std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 10u);
    for (int slot = 0; slot < 10; ++slot) {
        // Two neighbouring slots share a part: slots 0 and 1 use the first entry of shopIndexs, 8
        // and 9 the fifth.
        const Avatar2DItem* item = Avatar2D::Instance()->GetItem(ShopPanel::shopIndexs[slot / 2], names[slot]);
        ASSERT_NE(item, nullptr) << names[slot];
        EXPECT_GT(item->money, 0);
        EXPECT_EQ(TextAt(Price(slot + 1)), std::to_string(item->money));
        EXPECT_TRUE(Interactable(Button(slot + 1)));
        EXPECT_EQ(At(Button(slot + 1))->GetComponent<engine::Image>()->sprite,
                  Avatar2D::Instance()->GetShopSprite(item->shopName));
    }
    // The missing fields are made and saved; the coins show.
    EXPECT_EQ(Saved()[0]["items"].ToJson(), "[]");
    EXPECT_EQ(Saved()[0]["shop_item_off"].ToJson(), "1");
    EXPECT_EQ(TextAt("ShopPanel/Text_Money"), "1200");

    // The other learner, the same day: the same items, and what they own cannot be bought.
    h.Tap("ShopPanel/Button_Back");
    h.Step(), h.Step();
    Learners().CurrentUserIndex(1);
    Learners().users[1]["items"].Add(names[3]);
    Open(Define::SCENE_SHOP);
    EXPECT_EQ(Names(), names);
    for (int slot = 0; slot < 10; ++slot) EXPECT_EQ(Interactable(Button(slot + 1)), slot != 3) << slot;
}

TEST_F(ShopTest, PurchasesPayTheShownPriceAndWearTheItem) {
    struct Case {
        const char* what;
        int slot;
        int money;
        double factor;
        const char* shown;
        const char* message;
        int moneyAfter;
    };
    // The price is the full one times the factor: 1200 × 0.5 = 600, which leaves 400 of 1000
    // coins. The first and third rows end at exactly 0 and the last is one coin short, so both
    // sides of the limit are covered.
    for (const Case& c : {
             Case{"the exact price", 5, 1200, 1, "1200", "購買成功。", 0},
             Case{"half price", 5, 1000, 0.5, "600", "購買成功。", 400},
             Case{"half of 900", 7, 450, 0.5, "450", "購買成功。", 0},
             Case{"too few coins", 5, 1199, 1, "1200", "金幣不足。", 1199},
         }) {
        SCOPED_TRACE(c.what);
        // The rows run in one test body, so the shop and dialog of the row before are unloaded,
        // and two frames pass, before the next row is seeded.
        for (const std::string& scene : {Define::SCENE_SHOP, Define::SCENE_MESSAGE})
            if (SceneManager::IsLoaded(scene)) SceneManager::UnloadSceneAsync(scene);
        h.Step(), h.Step();
        TodaysNames(kNames);
        UseLearners(R"([{"name":"小明","sex":1,"items":[],"avatar":["face_a_color_2","eyebrow_1","eyes_1","nose_4",)"
                    R"("mouth_1","hair_1_2","cloth_1","pants_1","",""],"money":)" +
                    std::to_string(c.money) + ",\"shop_item_off\":" + std::to_string(c.factor) + "}]");
        int purchases = 0;
        ShopPanel::finalCB = [&] { ++purchases; };
        Open(Define::SCENE_SHOP);
        EXPECT_EQ(TextAt(Price(c.slot)), c.shown);

        // Taken after the opening, which can itself save filled-in fields, so a refused purchase
        // can be compared against the whole text.
        const std::string before = Store()->GetString("users");
        std::string name = c.slot == 5 ? "acc_8_2" : "hair_3_2";
        EXPECT_EQ(Buy(c.slot), c.message);
        JsonValue saved = Saved()[0];
        EXPECT_EQ(saved["money"].ToInt(), c.moneyAfter);
        EXPECT_EQ(TextAt("ShopPanel/Text_Money"), std::to_string(c.moneyAfter));
        if (std::string(c.message) != "購買成功。") {
            EXPECT_EQ(Store()->GetString("users"), before);
            EXPECT_TRUE(Interactable(Button(c.slot)));
            EXPECT_EQ(purchases, 0);
            continue;
        }
        EXPECT_EQ(saved["items"].ToJson(), "[\"" + name + "\"]");
        // The avatar is a list with fixed places: 5 is the hair and 9 the accessory.
        EXPECT_EQ(saved["avatar"][c.slot == 5 ? 9 : 5].ToString(), name);
        // The reduced factor lasts for one purchase and goes back to 1 with it.
        EXPECT_EQ(saved["shop_item_off"].ToFloat(), 1);
        EXPECT_FALSE(Interactable(Button(c.slot)));
        EXPECT_EQ(purchases, 1);
        // After a half-price purchase every label is back at the full price.
        EXPECT_EQ(TextAt(Price(5)), "1200");
        EXPECT_EQ(TextAt(Price(7)), "900");
        // Button 6 stays usable even with 0 coins left, because a slot is closed by ownership and
        // not by price.
        EXPECT_TRUE(Interactable(Button(6)));
    }
}

TEST_F(ShopTest, AClothWornWithoutPantsTakesThePantsOff) {
    TodaysNames(kNames);
    UseLearners(R"([{"name":"小明","sex":1,"money":5000}])");
    Open(Define::SCENE_SHOP);
    EXPECT_EQ(Buy(1), "購買成功。");
    // cloth_6 goes to place 6 of the avatar and place 7, the pants, becomes empty; 5000 - 1800
    // leaves 3200 coins.
    JsonValue saved = Saved()[0];
    // The default suit was filled in first, so the rest of the avatar stays.
    EXPECT_EQ(saved["avatar"].ToJson(),
              R"(["face_a_color_2","eyebrow_1","eyes_1","nose_4","mouth_1","hair_1_2","cloth_6","","",""])");
    EXPECT_EQ(saved["money"].ToInt(), 3200);
}

TEST_F(ShopTest, AnItemOwnedByTheTimeOfTheAnswerIsNotBoughtAgainAndCancelBuysNothing) {
    TodaysNames(kNames);
    UseLearners(R"([{"name":"小明","sex":1,"money":5000,"items":[]}])");
    Open(Define::SCENE_SHOP);
    EXPECT_EQ(Buy(9, apptest::kDialogCancel), "");
    EXPECT_EQ(Saved()[0]["money"].ToInt(), 5000);

    ASSERT_TRUE(h.Tap(Button(9)));
    Dialog();
    // Added while the question is still open, so the panel must check ownership again when Ok
    // comes and not rely on the state at the tap.
    Learners().users[0]["items"].Add("hat_3");
    Answer(apptest::kDialogOk);
    EXPECT_EQ(Dialog(), "已擁有此商品。");
    EXPECT_EQ(Learners().users[0]["money"].ToInt(), 5000);
    EXPECT_EQ(Learners().users[0]["items"].ToJson(), R"(["hat_3"])");
}

TEST_F(ShopTest, ANameTheCatalogueNoLongerKnowsLeavesItsSlotEmpty) {
    TodaysNames("cloth_6,gone_item,pants_3");
    UseLearners(R"([{"name":"小明","sex":1,"money":5000}])");
    Open(Define::SCENE_SHOP);
    EXPECT_TRUE(Interactable(Button(1)));
    EXPECT_EQ(At(Button(2)), nullptr);
    EXPECT_EQ(At(Price(2)), nullptr);
    EXPECT_TRUE(Interactable(Button(3)));
    for (int n = 4; n <= 10; ++n) EXPECT_EQ(At(Button(n)), nullptr) << n;
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "gone_item"), 1);
}

TEST_F(ShopTest, BackAndTheBackKeyCloseTheShopAndForgetTheCallback) {
    TodaysNames(kNames);
    UseLearners(kTwoLearners);
    for (bool key : {false, true}) {
        ShopPanel::finalCB = [] {};
        Open(Define::SCENE_SHOP);
        int clicks = Clicks();
        if (key) h.PressKey(engine::KeyCode::Escape);
        else ASSERT_TRUE(h.Tap("ShopPanel/Button_Back"));
        h.Step(), h.Step();
        EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_SHOP));
        EXPECT_FALSE(ShopPanel::finalCB);
        EXPECT_EQ(Clicks(), clicks + (key ? 0 : 1));
        // The shop's own back handler must be gone too, or Escape would still reach a closed
        // panel.
        EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 0u);
    }
}

}  // namespace
