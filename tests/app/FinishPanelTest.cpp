/*
 * Checks the certificate in two ways: its text through the static Certificate call, and the page
 * itself by loading its scene additively over the fixture's screen. Opening the page puts a second
 * back action on top of the counting one from SetUp, so the handler count and rootBacks show
 * whether a close removed the page's action or reached the screen's. The static finalCB selects
 * how a close ends: when empty the page unloads its own scene, when set the callback runs and the
 * scene stays loaded.
 */
#include "app/screens/rewards/FinishPanel.h"

#include <string>
#include <vector>

#include "LearnerMapFixture.h"
#include "app/screens/rewards/FinishScene.h"
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "engine/core/SceneManager.h"

namespace {

using engine::SceneManager;

const char* kText = "FinishPanel/Panel/Text";
const char* kBack = "FinishPanel/Panel/Button_Back";

class FinishPanelTest : public apptest::LearnerMapTest {
protected:
    void SetUp() override {
        LearnerMapTest::SetUp();
        FinishScene::Register();
        Utils::Instance()->SetBeginBackAction([this] { ++rootBacks; });
    }
    // finalCB is static and outlives the test. The callback set below captures a local by
    // reference, so leaving it in place would give a later page a dangling reference.
    void TearDown() override { FinishPanel::finalCB = nullptr; }

    void Open() {
        h.LoadScene(Define::SCENE_FINISH, engine::LoadSceneMode::Additive);
        h.Step();
    }
    bool Loaded() const { return SceneManager::IsLoaded(Define::SCENE_FINISH); }

    int rootBacks = 0;
};

struct CertificateRow {
    const char* name;
    const char* record;
    const char* text;
};

TEST_F(FinishPanelTest, TheCertificateCountsTheMapsStarsAndMedals) {
    const std::string head = "小華\n於 2026年03月10日\n已經完成 晴天小花園 所有關卡\n已獲得 ";
    // A medal slot holds a tier, and a higher tier also counts in those below it. Tiers 3, 2 and 1
    // therefore give 1 gold, 2 silver and 3 bronze; the 1 in the last slot is the final medal and
    // adds one gold, which makes 2, 2, 3. Negative star entries are skipped: 3 + 2 + 3 = 8.
    const std::vector<CertificateRow> rows = {
        {"card values and zeros add no stars", R"({"stars":[3,2,-20,0,3]})",
         "8 星星數與獎章:金牌 0 ，銀牌 0 ，銅牌 0"},
        {"a gold slot counts in each tier, the final medal only as gold",
         R"({"stars":[3],"medals":[0,0,3,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]})",
         "3 星星數與獎章:金牌 2 ，銀牌 2 ，銅牌 3"},
        {"no stars and no medals count as empty", R"({"stars":null,"medals":null})",
         "0 星星數與獎章:金牌 0 ，銀牌 0 ，銅牌 0"},
    };
    for (const CertificateRow& row : rows) {
        SCOPED_TRACE(row.name);
        JsonValue record = JsonValue::Parse(row.record);
        record["finish_date"] = "2026年03月10日";
        EXPECT_EQ(FinishPanel::Certificate(Learner(), record, SystemManager::Instance()->maps.Get(0)), head + row.text);
    }
}

TEST_F(FinishPanelTest, WithoutAFinishDateTheSceneTextStays) {
    Open();
    EXPECT_EQ(apptest::TextAt(kText), "完成這張地圖的所有關卡，\n就能得到這張證書！");
}

TEST_F(FinishPanelTest, FromTheFinishPageTheCertificateUnloadsItselfAndPopsItsBackAction) {
    SetMapRecord(R"({"stars":[3,3],"finish_date":"2026年03月10日"})");
    Open();
    EXPECT_EQ(apptest::TextAt(kText),
              "小華\n於 2026年03月10日\n已經完成 晴天小花園 所有關卡\n已獲得 6 星星數與獎章:金牌 0 ，銀牌 0 ，銅牌 0");
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 2u);
    EXPECT_TRUE(h.Tap(kBack));
    h.Step();
    EXPECT_FALSE(Loaded());
    EXPECT_TRUE(SceneManager::IsLoaded("Screen"));
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 1u) << "the screen's own back action stays";
    EXPECT_EQ(Plays("click"), 1);
    EXPECT_EQ(rootBacks, 0);
}

TEST_F(FinishPanelTest, TheOpenersCallbackRunsOnceInsteadOfTheUnload) {
    SetMapRecord(R"({"finish_date":"2026年03月10日"})");
    int calls = 0;
    FinishPanel::finalCB = [&calls] { ++calls; };
    Open();
    h.PressKey(engine::KeyCode::Escape);
    h.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(FinishPanel::finalCB) << "cleared";
    EXPECT_TRUE(Loaded()) << "the callback changes the scene";
    // A tap after the close neither calls again nor pops the screen's back action.
    EXPECT_TRUE(h.Tap(kBack));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 1u);
}

}  // namespace
