/*
 * Checks the medal wall against a learner's saved record. A test writes medal tiers or stars into
 * the record, opens the scene and reads back pictures, counters and pop-ups. The record must be
 * filled before the scene opens, because opening it is what raises the star medal and saves the
 * result. The fixture also counts back presses that get past the wall to the screen beneath.
 */
#include "app/screens/rewards/MedalPanel.h"

#include <string>
#include <vector>

#include "LearnerMapFixture.h"
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

const std::string kList = "MedalPanel/Scroll View/Viewport/Content/";

// Pictures are numbered from 1, three per medal slot: slot s with tier t from 0 is picture 3s + t
// + 1. Slot 3 has pictures 10 to 12, and slot 42 starts at 127.
std::string Picture(int n) { return kList + "Image_" + std::to_string(n); }

class MedalPanelTest : public apptest::LearnerMapTest {
protected:
    void SetUp() override {
        LearnerMapTest::SetUp();
        // Sits at the bottom of the back stack, so rootBacks rises only when a press is not taken
        // by the wall or its pop-up.
        Utils::Instance()->SetBeginBackAction([this] { ++rootBacks; });
        // The star medal divides the stars by the number of levels. Ten levels with three stars
        // each make 30.
        Learners().levelCount = 10;
    }
    void OpenWall() { Open(Define::SCENE_MEDAL); }
    // In the order bronze, silver, gold.
    std::vector<std::string> Counts() const {
        return {TextAt("MedalPanel/Text_bronze"), TextAt("MedalPanel/Text_silver"), TextAt("MedalPanel/Text_gold")};
    }
    // A medal counts as earned when its picture shows no lock.
    static bool Earned(int n) { return !At(Picture(n) + "/Image_Lock"); }
    static float Opacity(const std::string& path) {
        return At(path)->GetComponent<engine::CanvasGroup>()->alpha;
    }

    int rootBacks = 0;
};

TEST_F(MedalPanelTest, EarnedTiersAreLitAndCountedPerTier) {
    // A medal stores the highest tier reached. Tier 2 lights pictures 1 and 2, and adds one to
    // bronze and one to silver.
    Learner()["medals"][0] = 2;
    OpenWall();
    EXPECT_TRUE(Earned(1));
    EXPECT_TRUE(Earned(2));
    EXPECT_FALSE(Earned(3));
    EXPECT_EQ(At(Picture(1) + "/Image")->GetComponent<engine::Image>()->color, engine::Color::White());
    EXPECT_EQ(Counts(), (std::vector<std::string>{"1", "1", "0"}));
}

TEST_F(MedalPanelTest, ASymbolMedalAtGoldLightsItsThreePicturesTitledWithTheSymbol) {
    MapRecord()["medals"][3] = 3;
    // The last slot is reached with tier 1 already, but it adds to gold: with the symbol medal's
    // 1, 1, 1 the counters read 1, 1, 2.
    MapRecord()["medals"][42] = 1;
    OpenWall();
    for (int n : {10, 11, 12}) {
        EXPECT_TRUE(Earned(n)) << n;
        EXPECT_EQ(Opacity(Picture(n) + "/Image"), 1) << n;
    }
    EXPECT_FALSE(Earned(13));
    EXPECT_TRUE(Earned(127));
    EXPECT_EQ(Counts(), (std::vector<std::string>{"1", "1", "2"})) << "the final medal counts as gold";

    for (auto [n, title] : {std::pair{10, "ㄅ高手徽章"}, std::pair{11, "ㄅ達人徽章"}, std::pair{12, "ㄅ神人徽章"}}) {
        EXPECT_TRUE(h.Tap(Picture(n)));
        EXPECT_EQ(TextAt("MedalPanel/Panel_Info/Panel/Text_Title"), title);
        EXPECT_TRUE(At("MedalPanel/Panel_Info/Panel/Image_Symbol")) << "a symbol medal shows its symbol";
        // Closes the pop-up, so the next picture can be tapped.
        h.PressKey(engine::KeyCode::Escape);
    }
}

// One opening of the wall: the map's stars as JSON, the number of levels, and the star medal's
// tier before and after.
struct StarRow {
    const char* name;
    const char* stars;
    int levelCount;
    int held;
    int after;
};

TEST_F(MedalPanelTest, OpeningRaisesTheStarMedalFromTheMapsStars) {
    // In the first row the positive entries add up to 20 and -20 counts as nothing: 20 of 30 is
    // about 0.67, which gives silver. Six of six gives gold. Nine of 30 is 0.3 and changes
    // nothing.
    const std::vector<StarRow> rows = {
        {"20 of 30 stars: silver", "[3,3,3,3,3,3,2,-20,0]", 10, 0, 2},
        {"every star: gold", "[3,3]", 2, 1, 3},
        {"a share of 0.3 leaves the medal", "[3,3,3]", 10, 1, 1},
        {"a medal won is never lowered", "[3]", 10, 3, 3},
        {"no game levels: no share to divide", "[3]", 0, 1, 1},
    };
    for (const StarRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Replaces the whole record, so the medals of the row before are gone. The held tier has
        // to be set after it.
        SetMapRecord(std::string(R"({"stars":)") + row.stars + "}");
        MapRecord()["medals"][2] = row.held;
        Learners().levelCount = row.levelCount;
        OpenWall();
        EXPECT_EQ(MapRecord().Get("medals").Get(2).ToInt(), row.after);
        EXPECT_EQ(SavedLearner().Get("maps").Get("m1").Get("medals").Get(2).ToInt(), row.after) << "saved";
        // Picture 9 is the gold tier of slot 2.
        EXPECT_EQ(Earned(9), row.after >= 3);
        // The wall must be closed between rows, because the medal is worked out on opening.
        h.Tap("MedalPanel/Button_Back");
        h.Step();
        EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_MEDAL));
    }
}

TEST_F(MedalPanelTest, AnUnearnedMedalsPopUpAndTheBackKey) {
    OpenWall();
    // The word-game medals lie at the list's end.
    At("MedalPanel/Scroll View")->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    h.Step();
    // At the end of the list only the hint for more content above remains.
    EXPECT_TRUE(At("MedalPanel/Scroll View/Image_Top"));
    EXPECT_FALSE(At("MedalPanel/Scroll View/Image_Bottom"));
    const int clicks = Clicks();
    // Picture 121 is slot 40 at its lowest tier, since 3 * 40 + 1 = 121.
    EXPECT_TRUE(h.Tap(Picture(121)));
    EXPECT_EQ(Clicks(), clicks) << "a medal picture plays no click";
    EXPECT_EQ(TextAt("MedalPanel/Panel_Info/Panel/Text_Title"), "好棒棒徽章");
    EXPECT_EQ(TextAt("MedalPanel/Panel_Info/Panel/Text_Info"), "通過詞彙遊戲5次");
    EXPECT_FLOAT_EQ(Opacity("MedalPanel/Panel_Info/Panel/Image_Icon"), 0.3f);
    EXPECT_FALSE(At("MedalPanel/Panel_Info/Panel/Image_Symbol"));
    EXPECT_FALSE(At("MedalPanel/Panel_Info/Panel/Image_Lock"));
    // The first Escape closes only the pop-up and the second the wall. Each plays a click, and
    // neither reaches the screen beneath.
    h.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(At("MedalPanel/Panel_Info"));
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_MEDAL));
    h.PressKey(engine::KeyCode::Escape);
    h.Step();
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_MEDAL));
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_EQ(rootBacks, 0);
}

TEST_F(MedalPanelTest, TitlesAndConditionsFollowTheSlots) {
    // The slots up to 2 use 3 * slot + tier. From slot 39 on the texts continue at 9, so slot 39
    // with tier 1 gives 9 + 1 = 10, slot 41 with tier 2 gives 15 + 2 = 17, and slot 42 gives 18.
    EXPECT_EQ(MedalPanel::TextIndex(0, 2), 2);
    EXPECT_EQ(MedalPanel::TextIndex(2, 0), 6);
    EXPECT_EQ(MedalPanel::TextIndex(39, 1), 10);
    EXPECT_EQ(MedalPanel::TextIndex(41, 2), 17);
    EXPECT_EQ(MedalPanel::TextIndex(42, 0), 18);
}

}  // namespace
