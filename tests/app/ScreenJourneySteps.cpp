/*
 * Drives the stage map and the screens reached from it through the test harness, tapping buttons
 * as a child would and comparing what is drawn with what the settings store holds. A step that
 * visits a screen from the stage map first calls SettleStage, which clears hints, messages and
 * open panels, then opens the screen, checks it and closes it again. StoredLearner and
 * StoredMapRecord parse the store afresh at each call, so a value taken before an action can be
 * compared with one taken after it. Fatal assertions leave only the function they stand in, so
 * callers ask Stopped() before they go on, and steps that return a value keep their assertions in
 * a void helper or lambda.
 */
#include "tests/app/ScreenJourneySteps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/client/Avatar2D.h"
#include "app/client/LearnerKeys.h"
#include "app/client/UserInfo.h"
#include "app/game/Game.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/HelpPanel.h"
#include "app/screens/progress/LearnInfoPanel.h"
#include "app/screens/rewards/AvatarPanel.h"
#include "app/screens/rewards/CardPanel.h"
#include "app/screens/rewards/FinishPanel.h"
#include "app/screens/rewards/ShopPanel.h"
#include "app/screens/stage/StagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "tests/app/OverlayTestScene.h"

namespace journey {

namespace {

using apptest::TextAt;
using engine::GameObject;
using engine::SceneManager;

// Full object paths, ready to pass to At, TextAt or Tap.
const std::string kDialogText = "MessagePanel/Panel_Message/Text_Content";
const std::string kDialogOk = "MessagePanel/Panel_Message/Button_Ok";
const std::string kDialogEnter = "MessagePanel/Panel_Message/Button_Enter";
const std::string kLevelPanel = "Canvas/Panel_Level";
// This prefix and the ones below end in a slash, so a child's name is appended directly: kShop +
// "Text_Money" gives "ShopPanel/Text_Money".
const std::string kHelp = "Canvas_Help/HelpPanel/";
const std::string kShop = "ShopPanel/";
const std::string kAvatar = "AvatarPanel/";
const std::string kMedals = "MedalPanel/";
const std::string kRecord = "LearnInfoPanel/";
const std::string kCard = "CardPanel/";
const std::string kFinish = "FinishPanel/Panel/";
// Medal slots the learner record keeps; the map record keeps the others.
constexpr std::array<int, 3> kLearnerSlots = {0, 1, 41};
// Slots 0 to 41 have three pictures each, numbered slot * 3 + tier + 1, so slot 41 ends at 41 * 3
// + 2 + 1 = 126. The final slot has a single picture, which takes the next number, 127. The two
// constants must change together.
constexpr int kFinalSlot = 42;
constexpr int kFinalPicture = 127;
// Avatar parts count from zero here and in the stored avatar array, while the drawn images and
// menu buttons count from one: part 2 is drawn by Image_3.
constexpr int kEyes = 2;
constexpr int kNose = 3;

// The steps read a null result as "not shown", which is why many checks are simply
// EXPECT_FALSE(At(...)).
GameObject* At(const std::string& path) { return GameObject::Find(path); }

// A step that an earlier failure has stopped goes no further.
bool Stopped() { return ::testing::Test::HasFatalFailure(); }

// False also when the object is not found or has no Button, so a false result alone does not prove
// that a disabled button is on screen.
bool Interactable(const std::string& path) {
    GameObject* object = At(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->interactable;
}

// Null when the object or its Image is not found. Comparing two results therefore needs at least
// one side known to be a real sprite.
engine::SpriteRef SpriteAt(const std::string& path) {
    GameObject* object = At(path);
    auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite : nullptr;
}

// Whether a tap at the object's centre reaches it: it, or a child of it, is the topmost hit.
bool OnTop(const std::string& path) {
    // Being found is not enough for a tap to land: the object may be scrolled out of view or
    // covered. The raycast gives the topmost hit at the centre, and the loop climbs its parents
    // because a label or icon inside a button is often what the ray meets first.
    GameObject* target = At(path);
    if (!target) return false;
    const engine::Vector2 centre = engine::RectUtility::ScreenCenter(target->transform());
    for (GameObject* hit = engine::GraphicRaycaster::Raycast(centre).gameObject.Get(); hit; hit = hit->parent())
        if (hit == target) return true;
    return false;
}

std::string Say(const std::string& key) { return Language::LanguageService::Text(key); }

// The learner's items are a list of item names, searched by exact match.
bool Owns(const JsonValue& learner, const std::string& name) {
    for (const JsonValue& item : learner.Get("items").Items())
        if (item.ToString() == name) return true;
    return false;
}

// The text of the dialog that shows within two seconds, other than `before`; "" when none came.
std::string AwaitDialog(Harness& h, const std::string& before = "") {
    // With the default `before`, a dialog whose text is still empty does not count yet. Passing
    // the text of a dialog already on screen makes the wait skip it and return only the one that
    // follows.
    const bool shown = h.RunUntil(
        [&] { return MessagePanel::isShow() && At(kDialogText) && TextAt(kDialogText) != before; }, 2);
    if (!shown) return "";
    // One more frame runs before the text is read for the caller, who may tap the dialog next.
    h.Step();
    return TextAt(kDialogText);
}

// Taps a button of the dialog shown and waits until that dialog is gone.
void Answer(Harness& h, const std::string& button) {
    // The text is remembered because an answer can bring up the next dialog at once, as the shop
    // does after a confirmed purchase. MessagePanel::isShow() would then stay true, and only the
    // changed text tells that the first dialog is gone.
    const std::string shown = TextAt(kDialogText);
    ASSERT_TRUE(h.Tap(button)) << button;
    h.RunUntil([&] { return !MessagePanel::isShow() || TextAt(kDialogText) != shown; }, 2);
    h.Step();
}

// Returns a reference, so the fallback for a singleton that does not exist yet is a static empty
// value that outlives the call.
const JsonValue& CurrentMap() {
    static const JsonValue none;
    SystemManager* content = SystemManager::Instance();
    UserInfo* learners = UserInfo::Instance();
    return content && learners ? content->maps.Get(learners->currentMapIndex) : none;
}

// Null while the stage scene is not loaded or its canvas carries no StagePanel. Waits poll this
// while scenes change, so it has to tolerate both.
StagePanel* Stage() {
    GameObject* canvas = SceneManager::IsLoaded(Define::SCENE_STAGE) ? At("Canvas") : nullptr;
    return canvas ? canvas->GetComponent<StagePanel>() : nullptr;
}

// An object of the stage map by its path under the stage's canvas, shown or hidden.
GameObject* StageChild(const std::string& path) {
    // FindChild starts below the canvas, so the path must not begin with "Canvas/". Callers
    // holding a full path cut that prefix off first.
    StagePanel* stage = Stage();
    return stage ? stage->gameObject()->FindChild(path) : nullptr;
}

// The stage map's learner bar shows the stored learner: name, coins and the avatar worn.
void ExpectLearnerBar() {
    // Read from the store rather than from UserInfo, so the bar is checked against what was really
    // saved.
    const JsonValue learner = StoredLearner();
    EXPECT_EQ(TextAt("Canvas/Text_Account"), learner.Get("name").ToString());
    EXPECT_EQ(TextAt("Canvas/Text_Money"), learner.Get("money").ToString("0"));
    Avatar2D& avatars = *Avatar2D::Instance();
    // The image number is the part plus one. A part whose stored name is not in the catalogue,
    // such as an empty one, is skipped because there is no sprite to expect.
    const std::string drawn = "Canvas/Panel_Avatar/" + Avatar2D::kTemplateName + "/Image_";
    for (int part = 0; part < learner.Get("avatar").Count(); ++part)
        if (const std::string worn = learner.Get("avatar").Get(part).ToString(); avatars.GetItem(part, worn)) {
            EXPECT_EQ(SpriteAt(drawn + std::to_string(part + 1)), avatars.GetSprite(worn)) << worn;
        }
}

// Pages the stage view with its arrows until `page` shows.
void ShowStagePage(Harness& h, int page) {
    // Pages count from zero. The ten tries bound the loop, so a view that stops turning fails at
    // the last assertion instead of hanging the test, and a page more than ten taps away is out of
    // reach.
    auto* view = At("Canvas/Scroll View")->GetComponent<engine::PagingScrollView>();
    ASSERT_TRUE(view);
    for (int tries = 0; tries < 10 && view->currentPage() != page; ++tries) {
        const bool forward = view->currentPage() < page;
        ASSERT_TRUE(h.Tap(forward ? "Canvas/Scroll View/Button_Right" : "Canvas/Scroll View/Button_Left"));
        // Gives the page turn a second to finish before currentPage() is read again.
        h.Advance(1);
    }
    ASSERT_EQ(view->currentPage(), page);
}

// Opens the level panel at the unit that holds level `ordinal`; out: the level button's path.
void OpenUnitOf(Harness& h, int ordinal, std::string& levelButton) {
    // The unit is not known from the ordinal, so units 1 to 99 are searched for the one that
    // contains this level's button. StageChild is used because the level panel is still hidden at
    // this point and At would not show it.
    const std::string level = "/Scroll View/Viewport/Content/Button_Level_" + std::to_string(ordinal);
    int unit = 0;
    for (int u = 1; u < 100 && !unit; ++u)
        if (StageChild("Panel_Level/Scroll View/Viewport/Content/Panel_Unit_" + std::to_string(u) + level)) unit = u;
    ASSERT_GT(unit, 0) << "no level " << ordinal << " on the stage map";
    // Five units share a page. Unit 7 gives (7 - 1) / 5 = 1, the second page, whose object is
    // named Panel_Page_2.
    const int page = (unit - 1) / 5;
    ShowStagePage(h, page);
    const std::string pagePath = "Canvas/Scroll View/Viewport/Content/Panel_Page_" + std::to_string(page + 1) + "/";
    // A unit's button on the page is named either Button_Unit_ or Button_Test_ with the same
    // number. Whichever is not found as the first is taken to be the second, and the tap below
    // fails if neither exists.
    const std::string button = pagePath + (At(pagePath + "Button_Unit_" + std::to_string(unit)) ? "Button_Unit_"
                                                                                                 : "Button_Test_") +
                               std::to_string(unit);
    ASSERT_TRUE(h.Tap(button)) << button;
    h.Step(5);
    // The path is returned with its "Canvas/" prefix, as Tap and OnTop need it. It is set before
    // the last check, which proves that the panel opened scrolled to this unit.
    levelButton = "Canvas/Panel_Level/Scroll View/Viewport/Content/Panel_Unit_" + std::to_string(unit) + level;
    ASSERT_TRUE(OnTop(levelButton)) << levelButton;
}

// Fills `draw` through a reference because ASSERT macros need a function returning void. After a
// failure the draw holds whatever had been read up to then.
void PlayLuckyCardInto(Harness& h, CardDraw& draw) {
    ASSERT_TRUE(h.RunUntil([] { return At(kCard + "Button_Card"); }, 10)) << "no lucky card";
    h.Step();
    auto* panel = At("CardPanel")->GetComponent<CardPanel>();
    ASSERT_TRUE(panel);
    // Read together with the stored learner before the card is tapped, so the star written by the
    // draw can be looked up and the learner's earlier coins, items and medals compared.
    const int ordinal = CardPanel::starIndex;
    const JsonValue before = StoredLearner();
    EXPECT_FALSE(Utils::Instance()->backEnable) << "the back key is off while the card shows";
    EXPECT_FALSE(At(kCard + "Button_Back"));

    // The draw is stored at the turn, before the face shows.
    ASSERT_TRUE(h.Tap(kCard + "Button_Card"));
    // Taken right after the tap, while the card is still turning. The next check depends on this
    // timing: it proves the result is stored before the animation ends, so leaving midway cannot
    // lose the draw.
    draw.card = panel->cardNumber;
    EXPECT_EQ(StoredMapRecord().Get("stars").Get(ordinal).ToInt(), CardPanel::CardValue(draw.card));
    ASSERT_TRUE(h.RunUntil([] { return At(kCard + "Button_Back"); }, 10)) << "the card shows no way back";
    EXPECT_EQ(SpriteAt(kCard + "Button_Card/Image_Face"), panel->cardSprite[draw.card]);

    const JsonValue after = StoredLearner();
    const JsonValue& map = after.Get("maps").Get(CurrentMap().Get("id").ToString());
    EXPECT_EQ(map.Get("stars").Get(ordinal).ToInt(), CardPanel::CardValue(draw.card));
    switch (draw.card) {
        case CardPanel::kCoinCard: {
            // The amount won is not read from the panel but worked out as the difference between
            // the two stored balances, then compared with the text on the card.
            draw.coins = after.Get("money").ToInt() - before.Get("money").ToInt();
            EXPECT_GE(draw.coins, 20);
            EXPECT_LE(draw.coins, 50);
            EXPECT_EQ(TextAt(kCard + "Button_Card/Text_Money"), std::to_string(draw.coins));
            // The coin medal rises with the coins: 500, 1000 and 2000.
            const int money = after.Get("money").ToInt();
            // Slot 41 belongs to the learner, not to the map, so it is read from the learner's own
            // medals.
            const int held = before.Get("medals").Get(41).ToInt();
            const int reached = money >= 2000 ? 3 : money >= 1000 ? 2 : money >= 500 ? 1 : 0;
            // The medal does not fall back when coins were spent: holding tier 2 with 600 coins
            // now reaches only tier 1, and max(2, 1) keeps 2. With 1200 coins and tier 1 held,
            // max(1, 2) raises it to 2.
            EXPECT_EQ(after.Get("medals").Get(41).ToInt(), std::max(held, reached));
            break;
        }
        case CardPanel::kItemCard: {
            ASSERT_TRUE(panel->item) << "an item card without an item";
            draw.item = panel->item->name;
            EXPECT_TRUE(Owns(after, draw.item)) << draw.item;
            // Item types count from one and the avatar array from zero, hence the minus one.
            EXPECT_EQ(after.Get("avatar").Get(panel->item->type - 1).ToString(), draw.item) << "worn at once";
            EXPECT_EQ(SpriteAt(kCard + "Button_Card/Image_Item"),
                      Avatar2D::Instance()->GetShopSprite(panel->item->shopName));
            EXPECT_EQ(after.Get("money").ToInt(), before.Get("money").ToInt());
            break;
        }
        case CardPanel::kHalfPriceCard:
            // The half price is only stored here; the shop multiplies its prices by this factor
            // until a purchase resets it.
            EXPECT_EQ(after.Get("shop_item_off").ToFloat(), 0.5);
            EXPECT_EQ(after.Get("money").ToInt(), before.Get("money").ToInt());
            break;
        // Any other card gives stars alone. Comparing the JSON text covers lists and absent fields
        // as well as plain numbers.
        default:
            for (const char* field : {"money", "items", "avatar", "shop_item_off"})
                EXPECT_EQ(after.Get(field).ToJson(), before.Get(field).ToJson()) << field;
            break;
    }

    ASSERT_TRUE(h.Tap(kCard + "Button_Back"));
    ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_CARD); }, 10)) << "the card stays";
    EXPECT_TRUE(Utils::Instance()->backEnable) << "the back key works again";
}

// The certificate's text for the stored learner: name, date, map, stars and the map's medals.
std::string Certificate(const JsonValue& learner, const JsonValue& record) {
    int stars = 0;
    // Values of zero or below add nothing to the sum.
    for (const JsonValue& value : record.Get("stars").Items()) stars += value.ToInt() > 0 ? value.ToInt() : 0;
    std::array<int, 3> counts{};  // gold, silver, bronze
    for (int slot = 0; slot < kFinalSlot; ++slot) {
        const int tier = record.Get("medals").Get(slot).ToInt();
        // A tier also counts for the ones beneath it, since reaching gold means silver and bronze
        // were earned. Slots at tiers 3, 1 and 0 give gold 1, silver 1, bronze 2.
        counts[0] += tier > 2;
        counts[1] += tier > 1;
        counts[2] += tier > 0;
    }
    // The final medal has no lower tiers and counts once, as gold.
    counts[0] += record.Get("medals").Get(kFinalSlot).ToInt() > 0;
    return learner.Get("name").ToString() + "\n於 " + record.Get("finish_date").ToString() + "\n已經完成 " +
           CurrentMap().Get("name").ToString() + " 所有關卡\n已獲得 " + std::to_string(stars) +
           " 星星數與獎章:金牌 " + std::to_string(counts[0]) + " ，銀牌 " + std::to_string(counts[1]) + " ，銅牌 " +
           std::to_string(counts[2]);
}

// The stored tier of a medal slot: the learner's for its own slots, else the map record's.
int Tier(const JsonValue& learner, const JsonValue& record, int slot) {
    for (int own : kLearnerSlots)
        if (slot == own) return learner.Get("medals").Get(slot).ToInt();
    return record.Get("medals").Get(slot).ToInt();
}

// The symbols tinted as confused with the selected one: those whose share of
// the two confusion rates (each count by the sum of its asked row) reaches 0.1.
void ExpectPartners(const JsonValue& confuses, int selected) {
    // The share of `asked` questions that were answered with `answered`. A row without any counts
    // gives 0 instead of dividing by zero.
    auto rate = [&confuses](int asked, int answered) {
        double sum = 0;
        for (const JsonValue& count : confuses.Get(asked).Items()) sum += count.ToFloat();
        return sum > 0 ? confuses.Get(asked).Get(answered).ToFloat() / sum : 0.0;
    };
    for (int k = 0; k < UserInfo::kSymbolCount; ++k) {
        if (k == selected) continue;
        // The mean of both directions. If 2 of 10 answers to the selected symbol named k, and k
        // was never taken for the selected one, the share is (0.2 + 0) * 0.5 = 0.1, which is just
        // enough for a tint.
        const double share = (rate(selected, k) + rate(k, selected)) * 0.5;
        GameObject* button = At(kRecord + "Button_" + std::to_string(k + 1));
        const float alpha = button->GetComponent<engine::Image>()->color.a;
        // The small tolerance keeps a share of exactly one tenth from falling below the limit
        // through rounding. An untinted symbol is recognised by an alpha of zero.
        EXPECT_EQ(alpha > 0, share + 1e-9 >= 0.1) << "symbol " << k + 1 << " beside " << selected + 1;
    }
}

std::string MedalPicture(int n) { return kMedals + "Scroll View/Viewport/Content/Image_" + std::to_string(n); }

// Opens a medal's pop-up and closes it with the back key; its title and condition.
std::pair<std::string, std::string> MedalPopUp(Harness& h, int n, bool earned) {
    // Uses EXPECT because the function returns a value, and so runs on after a failure. The
    // picture must already be in view, because nothing here scrolls to it.
    EXPECT_TRUE(h.Tap(MedalPicture(n))) << n;
    h.Step();
    std::pair<std::string, std::string> shown{TextAt(kMedals + "Panel_Info/Panel/Text_Title"),
                                              TextAt(kMedals + "Panel_Info/Panel/Text_Info")};
    GameObject* icon = At(kMedals + "Panel_Info/Panel/Image_Icon");
    auto* group = icon ? icon->GetComponent<engine::CanvasGroup>() : nullptr;
    EXPECT_TRUE(group) << "no pop-up for medal " << n;
    if (group) {
        // A medal not yet earned shows its icon faded to 0.3, but its pop-up opens all the same.
        EXPECT_FLOAT_EQ(group->alpha, earned ? 1.0f : 0.3f) << n;
    }
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(At(kMedals + "Panel_Info")) << "the back key closes the pop-up";
    return shown;
}

void BuyInShopInto(Harness& h, Purchase& bought) {
    SettleStage(h);
    if (Stopped()) return;
    // PlayLocked also checks the timer and the buttons, so it is more than a plain query. While
    // the lock runs, the shop button cannot be tapped.
    ASSERT_FALSE(PlayLocked()) << "the day's play lock keeps the shop closed";
    ASSERT_TRUE(h.Tap("Canvas/Button_Shop"));
    ASSERT_TRUE(h.RunUntil([] { return At(kShop + "Button_Back"); }, 5));
    h.Step();

    const JsonValue before = StoredLearner();
    const int money = before.Get("money").ToInt();
    // One when no discount is stored and 0.5 after the half-price card.
    const double factor = before.Get("shop_item_off").ToFloat(1);
    EXPECT_EQ(TextAt(kShop + "Text_Money"), std::to_string(money));
    // The day's ten items as stored for every learner of the device, each at its price.
    std::vector<std::string> names;
    const std::string stored = engine::SettingsStore::Current()->GetString(ShopPanel::kShopItemNamesKey);
    // Splits the stored list at its commas. The last name has no comma after it, so substr takes
    // the rest of the string. An empty list gives one empty name, and the size check below then
    // stops the step.
    for (size_t start = 0;;) {
        const size_t comma = stored.find(',', start);
        names.push_back(stored.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    ASSERT_EQ(names.size(), static_cast<size_t>(ShopPanel::kSlotCount)) << stored;
    int cheapest = -1;
    int cheapestPrice = 0;
    for (int slot = 0; slot < ShopPanel::kSlotCount; ++slot) {
        // Two neighbouring slots sell the same avatar part: slots 0 and 1 use shopIndexs[0], slots
        // 8 and 9 use shopIndexs[4].
        const Avatar2DItem* item = Avatar2D::Instance()->GetItem(ShopPanel::shopIndexs[slot / 2], names[slot]);
        ASSERT_TRUE(item) << names[slot];
        const std::string n = std::to_string(slot + 1);
        // The cast drops the fraction, so an item of 75 coins at half price costs 37. The price
        // shown and the price charged must both follow this.
        const int price = static_cast<int>(factor * item->money);
        EXPECT_EQ(TextAt(kShop + "Panel_Items/Text_" + n), std::to_string(price)) << names[slot];
        const bool owned = Owns(before, item->name);
        EXPECT_EQ(Interactable(kShop + "Panel_Items/Button_" + n), !owned) << names[slot];
        // Owned items are passed over because their buttons are off. The strict comparison keeps
        // the first slot when two prices are equal.
        if (!owned && (cheapest < 0 || price < cheapestPrice)) cheapest = slot, cheapestPrice = price;
    }
    ASSERT_GE(cheapest, 0) << "every item on sale is owned";
    const std::string button = kShop + "Panel_Items/Button_" + std::to_string(cheapest + 1);
    const Avatar2DItem& item = *Avatar2D::Instance()->GetItem(ShopPanel::shopIndexs[cheapest / 2], names[cheapest]);

    ASSERT_TRUE(h.Tap(button));
    EXPECT_EQ(AwaitDialog(h), "確認花費金幣 " + std::to_string(cheapestPrice) + " 購買?");
    Answer(h, kDialogOk);
    // Both outcomes are valid, since the balance depends on the earlier journey. The branch is
    // chosen from the balance and price read before the tap, not from the dialog that appears.
    if (money < cheapestPrice) {
        EXPECT_EQ(AwaitDialog(h), "金幣不足。");
        Answer(h, kDialogEnter);
        // Compares the whole learner, so a change to any field counts, not only to coins or items.
        EXPECT_EQ(StoredLearner().ToJson(), before.ToJson()) << "a refused purchase changes nothing";
    } else {
        EXPECT_EQ(AwaitDialog(h), "購買成功。");
        Answer(h, kDialogEnter);
        // Set only after a successful purchase. After a refusal the name stays empty, and
        // WearInAvatarEditor reads an empty name as nothing to put on.
        bought = {item.name, cheapestPrice};
        const JsonValue after = StoredLearner();
        EXPECT_EQ(after.Get("money").ToInt(), money - cheapestPrice);
        EXPECT_TRUE(Owns(after, item.name));
        EXPECT_EQ(after.Get("avatar").Get(item.type - 1).ToString(), item.name) << "worn at once";
        // Some items rule out another part. When the linked entry has an empty name, wearing the
        // item clears that part: its stored value must now be empty.
        if (const auto& excluded = item.linkExcludeItem; excluded && excluded->name.empty()) {
            EXPECT_EQ(after.Get("avatar").Get(excluded->type - 1).ToString(), "");
        }
        EXPECT_EQ(after.Get("shop_item_off").ToFloat(1), 1.0) << "a purchase ends the half price";
        EXPECT_EQ(TextAt(kShop + "Text_Money"), std::to_string(money - cheapestPrice));
        EXPECT_FALSE(Interactable(button)) << "the bought item is owned";
        for (int slot = 0; slot < ShopPanel::kSlotCount; ++slot) {
            const Avatar2DItem* sold = Avatar2D::Instance()->GetItem(ShopPanel::shopIndexs[slot / 2], names[slot]);
            // The discount was used up, so every slot goes back to item->money without the factor,
            // the slot just bought included.
            EXPECT_EQ(TextAt(kShop + "Panel_Items/Text_" + std::to_string(slot + 1)), std::to_string(sold->money))
                << "after a purchase the full price";
        }
        // The stage map stays loaded beneath the shop, so its coins and avatar can be checked
        // before the shop closes.
        EXPECT_EQ(TextAt("Canvas/Text_Money"), std::to_string(money - cheapestPrice)) << "the stage map's coins";
        EXPECT_EQ(SpriteAt("Canvas/Panel_Avatar/" + Avatar2D::kTemplateName + "/Image_" + std::to_string(item.type)),
                  Avatar2D::Instance()->GetSprite(item.name))
            << "the stage map's avatar wears it";
    }
    h.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_SHOP); }, 5)) << "the back key closes";
    // A callback left set would still be there the next time the shop opens.
    EXPECT_EQ(ShopPanel::finalCB, nullptr);
}

}  // namespace

// Returns a parsed copy, not a live view: it does not change when the app stores again. The result
// is empty before UserInfo exists.
JsonValue StoredLearner() {
    const JsonValue users = JsonValue::Parse(engine::SettingsStore::Current()->GetString("users"));
    UserInfo* learners = UserInfo::Instance();
    return learners ? users.Get(learners->CurrentUserIndex()) : JsonValue();
}

// The record is filed under the map's id, not its index. It is returned by value because it comes
// out of a temporary.
JsonValue StoredMapRecord() { return StoredLearner().Get("maps").Get(CurrentMap().Get("id").ToString()); }

void SettleStage(Harness& h) {
    // All three conditions are needed: the stage panel is there, no game is still running, and the
    // event system exists to take the taps that follow.
    ASSERT_TRUE(h.RunUntil([] { return Stage() && !Game::self && At("EventSystem"); }, 15)) << "no stage map";
    h.Step(10);
    // The earphone hint hides after two seconds; the closing message and the first help come with it.
    ASSERT_TRUE(h.RunUntil([] { return !At("Canvas/Image_Earphone"); }, 10));
    h.Step(5);
    // Closing one overlay can uncover or bring another, so up to four are handled in turn. A round
    // with nothing to close does nothing. The message is answered first because it covers the help
    // and would take its tap.
    for (int round = 0; round < 4; ++round) {
        // The message shows over the help.
        if (MessagePanel::isShow() && At(kDialogEnter)) {
            Answer(h, kDialogEnter);
        } else if (At(kHelp + "Button_Start")) {
            ASSERT_TRUE(h.Tap(kHelp + "Button_Start"));
            h.Step(5);
        }
    }
    // A level panel or menu left open by an earlier step would cover the buttons the next step
    // taps.
    for (const std::string& panel : {kLevelPanel, std::string("Canvas/Panel_Menu")})
        if (At(panel)) {
            ASSERT_TRUE(h.Tap(panel + "/Button_Back")) << panel;
            h.Step(5);
        }
    ExpectLearnerBar();
}

std::string ShowLevelButton(Harness& h, int ordinal) {
    std::string level;
    OpenUnitOf(h, ordinal, level);
    return level;
}

CardDraw PlayLuckyCard(Harness& h) {
    CardDraw draw;
    PlayLuckyCardInto(h, draw);
    return draw;
}

CardDraw PlayCardLevelFromStage(Harness& h, int ordinal) {
    CardDraw draw;
    // The lambda returns void, so the ASSERT macros may be used inside while the outer function
    // still returns the draw. The other steps with such a lambda work the same way.
    [&] {
        SettleStage(h);
        if (Stopped()) return;
        std::string level;
        OpenUnitOf(h, ordinal, level);
        ASSERT_TRUE(Interactable(level)) << "the card level is not open";
        // The instance id tells the old stage map from the new one. Waiting only for Stage() to be
        // non-null could succeed on the map that was there before the card.
        const int opened = Stage()->GetInstanceID();
        ASSERT_TRUE(h.Tap(level));
        PlayLuckyCardInto(h, draw);
        if (Stopped()) return;
        // The card's callback opens the stage map afresh, at the card's unit.
        ASSERT_TRUE(h.RunUntil([opened] { return Stage() && Stage()->GetInstanceID() != opened; }, 10));
        h.Step(5);
        // Checked before SettleStage, which would close the level panel that has to be open here.
        EXPECT_TRUE(OnTop(level)) << "the stage map reopens the card's unit";
        SettleStage(h);
        if (Stopped()) return;
        StagePanel* stage = Stage();
        // The level panel is closed by now, so the button is looked up through StageChild, with
        // the leading "Canvas/" removed.
        GameObject* button = StageChild(level.substr(std::string("Canvas/").size()));
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable) << "a drawn card is not drawn again";
        EXPECT_EQ(button->FindChild("Image")->GetComponent<engine::Image>()->sprite, stage->levelBtnSprites[4]);
    }();
    return draw;
}

void CloseFinishCertificate(Harness& h) {
    ASSERT_TRUE(h.RunUntil([] { return At(kFinish + "Button_Back"); }, 10)) << "no finish certificate";
    h.Step();
    // Read before the tap, because closing clears the callback. Without one, nothing leads to a
    // new stage map and the step ends after the certificate has closed.
    const bool byHost = FinishPanel::finalCB != nullptr;
    const JsonValue record = StoredMapRecord();
    ASSERT_TRUE(record.Has("finish_date")) << "a certificate for a map not finished";
    EXPECT_EQ(TextAt(kFinish + "Text"), Certificate(StoredLearner(), record));
    ASSERT_TRUE(h.Tap(kFinish + "Button_Back"));
    ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_FINISH); }, 10));
    EXPECT_EQ(FinishPanel::finalCB, nullptr);
    if (!byHost) return;
    ASSERT_TRUE(h.RunUntil([] { return Stage() && !Game::self; }, 10)) << "the certificate leads back to the stage map";
    h.Step(5);
    EXPECT_FALSE(At("Canvas/Image_Earphone")) << "no earphone hint after the certificate";
    EXPECT_FALSE(UserInfo::Instance()->isFinish) << "the stage map clears the flag it read";
    GameObject* pages = StageChild("Scroll View/Viewport/Content");
    ASSERT_TRUE(pages);
    // Page names count from one, so with six pages the finish page must be Panel_Finish_6.
    EXPECT_TRUE(pages->FindChild("Panel_Finish_" + std::to_string(pages->transform()->childCount())))
        << "the finish page comes last";
}

void OpenFinishFromStage(Harness& h) {
    SettleStage(h);
    if (Stopped()) return;
    GameObject* pages = StageChild("Scroll View/Viewport/Content");
    ASSERT_TRUE(pages);
    // The finish page is the last child. With six pages its index is 5 for ShowStagePage, while
    // its name carries the number 6.
    const int last = pages->transform()->childCount() - 1;
    const std::string button =
        "Canvas/Scroll View/Viewport/Content/Panel_Finish_" + std::to_string(last + 1) + "/Button";
    ASSERT_TRUE(StageChild(button.substr(std::string("Canvas/").size()))) << "no finish page";
    ShowStagePage(h, last);
    const int stage = Stage()->GetInstanceID();
    ASSERT_TRUE(h.Tap(button));
    CloseFinishCertificate(h);
    h.Step(5);
    // Opened from the map, the certificate lies over it and must not reload it, so the instance id
    // stays the same. A stage that is gone counts as 0 and fails the comparison.
    EXPECT_EQ(Stage() ? Stage()->GetInstanceID() : 0, stage) << "the stage map stays as it was";
}

bool PlayLocked() {
    // The visible timer decides the result. The three buttons and the stored seconds must agree
    // with it, and a mismatch is reported without stopping the test.
    const bool timer = At("Canvas/Text_Lock") != nullptr;
    for (const char* button : {"Canvas/Button_Shop", "Canvas/Button_Avatar", "Canvas/Panel_Avatar"})
        EXPECT_EQ(Interactable(button), !timer) << button;
    // The timer shows the day's remaining seconds as stored, in minutes and seconds.
    UserInfo& learners = *UserInfo::Instance();
    const int seconds = engine::SettingsStore::Current()->GetInt(
        LearnerKeys::LockSeconds(learners.users, learners.CurrentUserIndex()), 0);
    EXPECT_EQ(timer, seconds > 0) << seconds << " seconds left";
    if (timer) {
        char shown[8];
        // For 125 seconds this gives 125 / 60 % 60 = 2 and 125 % 60 = 5, shown as "02:05".
        std::snprintf(shown, sizeof shown, "%02d:%02d", seconds / 60 % 60, seconds % 60);
        EXPECT_EQ(TextAt("Canvas/Text_Lock"), shown);
    }
    return timer;
}

Purchase BuyInShop(Harness& h) {
    Purchase bought;
    BuyInShopInto(h, bought);
    return bought;
}

// An empty `item` means that only the eyes are changed, which is the case after a refused
// purchase. The stage must not be play-locked.
void WearInAvatarEditor(Harness& h, const std::string& item) {
    SettleStage(h);
    if (Stopped()) return;
    ASSERT_FALSE(PlayLocked()) << "the day's play lock keeps the avatar editor closed";
    ASSERT_TRUE(h.Tap("Canvas/Button_Avatar"));
    ASSERT_TRUE(h.RunUntil([] { return At(kAvatar + "Button_OK"); }, 5));
    h.Step();
    auto* panel = At("AvatarPanel")->GetComponent<AvatarPanel>();
    Avatar2D& avatars = *Avatar2D::Instance();
    EXPECT_FALSE(Interactable(kAvatar + "Button_OK")) << "nothing to store before an edit";

    // Opens the part's tab first, since the list holds the entries of the chosen part, then checks
    // the preview. Nothing is stored until OK is tapped.
    auto wear = [&](int part, const std::string& name) {
        ASSERT_TRUE(h.Tap(kAvatar + "Panel_Menu/Button_" + std::to_string(part + 1)));
        h.Step();
        const std::string entry = kAvatar + "Scroll View/Viewport/Content/" + name;
        ASSERT_TRUE(OnTop(entry)) << name << " is not in the list";
        ASSERT_TRUE(h.Tap(entry));
        EXPECT_EQ(SpriteAt(kAvatar + "Panel_Avatar/Image_" + std::to_string(part + 1)), avatars.GetSprite(name));
    };
    // The part's next item in the catalogue after the one worn.
    auto another = [&](int part) {
        const std::string worn = panel->user().Get("avatar").Get(part).ToString();
        const auto& catalogue = avatars.itemDicts[part];
        // Wraps round to the first entry when the last one is worn. An avatar part that is not in
        // the catalogue also gives the first entry.
        for (auto it = catalogue.begin(); it != catalogue.end(); ++it)
            if (it->first == worn) return std::next(it) != catalogue.end() ? std::next(it)->first : catalogue.begin()->first;
        return catalogue.begin()->first;
    };
    // A nose tried on and cancelled: the editor shows the avatar it opened with, nothing to store.
    const std::string nose = panel->user().Get("avatar").Get(kNose).ToString();
    wear(kNose, another(kNose));
    ASSERT_TRUE(h.Tap(kAvatar + "Button_Cancel"));
    EXPECT_EQ(SpriteAt(kAvatar + "Panel_Avatar/Image_" + std::to_string(kNose + 1)), avatars.GetSprite(nose));
    EXPECT_FALSE(Interactable(kAvatar + "Button_OK"));
    EXPECT_FALSE(Interactable(kAvatar + "Button_Cancel"));
    // Every learner may change the eyes: to the next pair after the ones worn.
    const std::string eyes = another(kEyes);
    wear(kEyes, eyes);
    int part = -1;
    // Finds the part by asking each part's catalogue for the name. With an empty item the loop
    // does not run, and part stays -1, which skips the later check.
    for (int p = 0; p < Avatar2D::kPartCount && !item.empty(); ++p)
        if (avatars.GetItem(p, item)) part = p;
    if (!item.empty()) {
        ASSERT_GE(part, 0) << item << " is no avatar item";
        wear(part, item);
    }

    ASSERT_TRUE(Interactable(kAvatar + "Button_OK"));
    ASSERT_TRUE(h.Tap(kAvatar + "Button_OK"));
    ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_AVATAR); }, 5));
    h.Step();
    // Reads the store once the editor is gone: the edits kept must be there, and the cancelled
    // nose must not.
    const JsonValue stored = StoredLearner();
    EXPECT_EQ(stored.Get("avatar").Get(kEyes).ToString(), eyes);
    EXPECT_EQ(stored.Get("avatar").Get(kNose).ToString(), nose) << "the cancelled edit is not stored";
    if (part >= 0) {
        EXPECT_EQ(stored.Get("avatar").Get(part).ToString(), item);
    }
    // The stage map draws the learner again.
    ExpectLearnerBar();
}

void VisitMedalWall(Harness& h) {
    SettleStage(h);
    if (Stopped()) return;
    UserInfo& learners = *UserInfo::Instance();
    auto store = engine::SettingsStore::Current();
    // The flag belongs to one learner and one map, so medals new on another map do not light this
    // dot.
    const std::string flag =
        LearnerKeys::MedalNew(learners.users, learners.CurrentUserIndex(), CurrentMap().Get("name").ToString());
    EXPECT_EQ(At("Canvas/Button_Medal/Image") != nullptr, store->GetInt(flag, 0) == 1) << "the new-medal dot";
    ASSERT_TRUE(h.Tap("Canvas/Button_Medal"));
    ASSERT_TRUE(h.RunUntil([] { return At(kMedals + "Button_Back"); }, 5));
    h.Step();
    EXPECT_FALSE(At("Canvas/Button_Medal/Image"));
    EXPECT_EQ(store->GetInt(flag, 0), 0) << "seen medals are new no more";
    // The list opens at its top, taller than the view.
    EXPECT_FALSE(At(kMedals + "Scroll View/Image_Top"));
    EXPECT_TRUE(At(kMedals + "Scroll View/Image_Bottom"));

    const JsonValue learner = StoredLearner();
    const JsonValue record = StoredMapRecord();
    // The star share's medal, stored as the wall opens.
    int stars = 0;
    for (const JsonValue& value : record.Get("stars").Items()) stars += value.ToInt() > 0 ? value.ToInt() : 0;
    // Each level is worth up to three stars. With 20 levels, 40 stars give 40 / 60 = 0.667, which
    // is tier 2. The zero check avoids a division when no levels are known.
    const double share = learners.levelCount > 0 ? stars / (learners.levelCount * 3.0) : 0;
    // Below a third nothing is expected of slot 2, so no check is made.
    if (share >= 0.33) {
        EXPECT_EQ(record.Get("medals").Get(2).ToInt(), share >= 1 ? 3 : share >= 0.66 ? 2 : 1);
    }

    // Here index 0 is bronze and index 2 gold, following the tier loop. That is the reverse of the
    // order in Certificate.
    std::array<int, 3> counts{};
    int earnedPicture = 0;
    for (int slot = 0; slot < kFinalSlot; ++slot)
        for (int tier = 0; tier < 3; ++tier) {
            const int n = slot * 3 + tier + 1;
            // Tier 2 stored means the pictures for tiers 0 and 1 are unlocked and the one for tier
            // 2 still shows its lock. For slot 5 these are pictures 16, 17 and 18.
            const bool earned = Tier(learner, record, slot) > tier;
            EXPECT_EQ(!At(MedalPicture(n) + "/Image_Lock"), earned) << "medal slot " << slot << " tier " << tier;
            counts[tier] += earned;
            // Remembers the first earned picture that can be tapped without scrolling. It stays 0
            // when none is in view, and the pop-up check is then left out.
            if (earned && !earnedPicture && OnTop(MedalPicture(n))) earnedPicture = n;
        }
    const bool final = record.Get("medals").Get(kFinalSlot).ToInt() > 0;
    // The final medal counts as gold, as on the certificate.
    counts[2] += final;
    EXPECT_EQ(!At(MedalPicture(kFinalPicture) + "/Image_Lock"), final);
    EXPECT_EQ(TextAt(kMedals + "Text_bronze"), std::to_string(counts[0]));
    EXPECT_EQ(TextAt(kMedals + "Text_silver"), std::to_string(counts[1]));
    EXPECT_EQ(TextAt(kMedals + "Text_gold"), std::to_string(counts[2]));

    if (earnedPicture) {
        const auto [title, condition] = MedalPopUp(h, earnedPicture, true);
        EXPECT_NE(title, "");
        EXPECT_NE(condition, "");
    }
    // The final medal ends the list: the child scrolls down to it.
    for (int drags = 0; drags < 12 && !OnTop(MedalPicture(kFinalPicture)); ++drags) {
        // Dragging from the view up to the title pulls the list upwards. The pause lets the
        // movement settle before the picture is looked for again, and twelve drags bound the loop.
        h.Drag(kMedals + "Scroll View/Viewport", *h.ScreenPointOf(kMedals + "Text_Title"));
        h.Step(10);
    }
    ASSERT_TRUE(OnTop(MedalPicture(kFinalPicture))) << "the final medal cannot be scrolled to";
    EXPECT_TRUE(At(kMedals + "Scroll View/Image_Top")) << "scrolled down, the list points up";
    const auto shown = MedalPopUp(h, kFinalPicture, final);
    EXPECT_EQ(shown, std::make_pair(std::string("注音星遊俠闖關徽章"), std::string("通過全部的遊戲")));

    ASSERT_TRUE(h.Tap(kMedals + "Button_Back"));
    ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_MEDAL); }, 5));
}

void VisitLearningRecord(Harness& h) {
    SettleStage(h);
    if (Stopped()) return;
    ASSERT_TRUE(h.Tap("Canvas/Button_Info"));
    ASSERT_TRUE(h.RunUntil([] { return At(kRecord + "Button_Back"); }, 5));
    h.Step();
    const JsonValue learner = StoredLearner();
    const JsonValue record = StoredMapRecord();
    EXPECT_EQ(TextAt(kRecord + "Image_Title/Text_Title"), learner.Get("name").ToString() + ": 學習資訊");
    EXPECT_EQ(TextAt(kRecord + "Text_Map"), CurrentMap().Get("name").ToString());
    EXPECT_FALSE(At(kRecord + "Button_Left")) << "one map only from the stage map";

    int played = 0;
    bool weak = false;
    for (int key = 1; key <= UserInfo::kSymbolCount; ++key) {
        const std::string button = kRecord + "Button_" + std::to_string(key);
        // Buttons count from one and stored symbols from zero. Each entry holds the right answers
        // first and the wrong ones second.
        const int right = record.Get("symbols").Get(key - 1).Get(0).ToInt();
        const int total = right + record.Get("symbols").Get(key - 1).Get(1).ToInt();
        const engine::Color face = At(button + "/Image")->GetComponent<engine::Image>()->color;
        EXPECT_EQ(face, total > 0 ? LearnInfoPanel::activeColor : LearnInfoPanel::inactiveColor) << "symbol " << key;
        // The warning needs fewer than half the answers right: 2 right of 5 gives 4 < 5 and warns,
        // while 2 of 4 does not. A symbol not yet played shows no warning.
        EXPECT_EQ(At(button + "/Image_Warning") != nullptr, total > 0 && right * 2 < total) << "symbol " << key;
        // The symbol to select: a weak one when there is one, else the first played.
        if (total > 0 && (!played || (right * 2 < total && !weak))) {
            weak = right * 2 < total;
            played = key;
        }
    }
    if (played) {
        // The null audio backend records every sound started, so a longer list after the tap
        // proves that the symbol was heard.
        const size_t sounds = engine::NullAudioBackend::Active()->starts().size();
        ASSERT_TRUE(h.Tap(kRecord + "Button_" + std::to_string(played)));
        EXPECT_GT(engine::NullAudioBackend::Active()->starts().size(), sounds) << "a played symbol sounds";
        // Symbol buttons count from one, while the rows of the confusion table count from zero.
        ExpectPartners(record.Get("confuses"), played - 1);
    }

    ASSERT_TRUE(h.Tap(kRecord + "Button_Extra"));
    h.Step();
    for (size_t j = 0; j < LearnInfoPanel::learnPinyinList.size(); ++j) {
        const std::string face = kRecord + "Panel_Extra/Button_" + std::to_string(j + 1) + "/Image_1";
        // A pinyin counts as learned when the record has a key for it, whatever the value.
        const bool stored = record.Get("pinyins").Has(LearnInfoPanel::learnPinyinList[j]);
        EXPECT_EQ(At(face)->GetComponent<engine::Image>()->color,
                  stored ? LearnInfoPanel::activeColor : LearnInfoPanel::inactiveColor)
            << LearnInfoPanel::learnPinyinList[j];
    }
    // The first press closes only the inner page. The record itself must stay open, because its
    // help button is tapped next.
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(At(kRecord + "Panel_Extra")) << "the back key closes the medial-final page";

    ASSERT_TRUE(h.Tap(kRecord + "Button_Help"));
    PageThroughHelp(h, "learn");
    h.PressKey(engine::KeyCode::Escape);
    ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_LEARNINFO); }, 5))
        << "after the help the back key closes the record";
}

// The caller has already tapped a help button. `set` names the pages to expect and forms the text
// keys, so "learn" on page 2 looks up "help_learn_2". On success the help is closed again.
void PageThroughHelp(Harness& h, const std::string& set) {
    ASSERT_TRUE(h.RunUntil([] { return At(kHelp + "Button_Back"); }, 5)) << "no help";
    h.Step();
    EXPECT_EQ(HelpPanel::type, set);
    // The page count comes from the panel itself, so adding a page needs a matching text but no
    // change here.
    const int pages = At(kHelp + "Scroll View/Viewport/Content")->transform()->childCount();
    EXPECT_GT(pages, 0) << "a help without pages";
    for (int page = 1; page <= pages; ++page) {
        EXPECT_EQ(TextAt(kHelp + "Text_Info"), Say("help_" + set + "_" + std::to_string(page))) << "page " << page;
        EXPECT_EQ(At(kHelp + "Scroll View/Button_Left") != nullptr, page > 1) << "page " << page;
        // Leaves before the tap on the last page, where there is no right arrow.
        if (page == pages) break;
        ASSERT_TRUE(h.Tap(kHelp + "Scroll View/Button_Right")) << "page " << page;
        h.Advance(1);
    }
    EXPECT_FALSE(At(kHelp + "Scroll View/Button_Right")) << "the last page has no next";
    ASSERT_TRUE(h.Tap(kHelp + "Button_Back"));
    ASSERT_TRUE(h.RunUntil([] { return !SceneManager::IsLoaded(Define::SCENE_HELP); }, 5));
    h.Step();
}

void VisitStageHelp(Harness& h) {
    SettleStage(h);
    if (Stopped()) return;
    // On the stage map the back button opens the menu, and the help button is inside it.
    ASSERT_TRUE(h.Tap("Canvas/Button_Back"));
    h.Step(5);
    ASSERT_TRUE(h.Tap("Canvas/Panel_Menu/Button_Help_2"));
    PageThroughHelp(h, "user");
    ASSERT_TRUE(h.Tap("Canvas/Panel_Menu/Button_Back"));
    h.Step(5);
    EXPECT_FALSE(At("Canvas/Panel_Menu"));
    EXPECT_TRUE(Stage()) << "the stage map stays";
}

// The order matters: the shop comes before the avatar editor, because the item bought is then worn
// there. If a step fails fatally, the later ones are skipped and the purchase is returned as far
// as it got.
Purchase VisitScreensAfterTheMap(Harness& h) {
    Purchase bought;
    [&] {
        OpenFinishFromStage(h);
        if (Stopped()) return;
        bought = BuyInShop(h);
        if (Stopped()) return;
        WearInAvatarEditor(h, bought.item);
        if (Stopped()) return;
        VisitMedalWall(h);
        if (Stopped()) return;
        VisitLearningRecord(h);
        if (Stopped()) return;
        VisitStageHelp(h);
    }();
    return bought;
}

}  // namespace journey
