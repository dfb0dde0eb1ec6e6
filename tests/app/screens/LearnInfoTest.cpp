/*
 * Opens the learning record of one learner with made-up answer counts and checks how the counts
 * become colours, warnings, confusion tints and sounds. The helpers write the JSON for the symbol
 * pairs and the confusion grid, OpenWithRecord puts it into map m1 and opens the scene, and the
 * tests tap symbols, arrows and the extra page. Selection is seen from components added to a
 * button, sounds from the list of clips started on the null audio backend. Buttons count from 1
 * and record entries from 0, so most checks deal with both numberings.
 */
#include "app/screens/progress/LearnInfoPanel.h"

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "app/screens/main/HelpPanel.h"
#include "app/scenes/UiBuild.h"
#include "app/utils/SystemManager.h"
#include "engine/anim/Animation.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"

namespace {

using engine::SceneManager;

const std::string kRoot = "LearnInfoPanel/";

// The key is one more than the index in the record: Symbol(1) is entry 0, and lastSymbolIndex is
// then 0.
std::string Symbol(int key) { return kRoot + "Button_" + std::to_string(key); }
// Takes the index from 0, as lastPinyinIndex does: Pinyin(7) is Button_8.
std::string Pinyin(int j) { return kRoot + "Panel_Extra/Button_" + std::to_string(j + 1); }

// 42 pairs with the given ones set.
std::string Symbols(const std::vector<std::tuple<int, int, int>>& set) {
    // Entries not given stay [0,0], that is never asked: {{0, 1, 2}} gives [[1,2],[0,0],...].
    std::vector<std::pair<int, int>> pairs(42, {0, 0});
    for (auto [i, right, wrong] : set) pairs[i] = {right, wrong};
    std::string text = "[";
    for (int i = 0; i < 42; ++i)
        text += (i ? ",[" : "[") + std::to_string(pairs[i].first) + "," + std::to_string(pairs[i].second) + "]";
    return text + "]";
}

// Gives a full 42 by 42 grid as nested arrays, zero except for the given (row, column, count)
// cells. Counts on the diagonal are right answers; the others are one symbol taken for another.
std::string Confuses(const std::vector<std::tuple<int, int, int>>& cells) {
    std::vector<std::vector<int>> grid(42, std::vector<int>(42, 0));
    for (auto [row, column, count] : cells) grid[row][column] = count;
    std::string text = "[";
    for (int r = 0; r < 42; ++r) {
        text += r ? ",[" : "[";
        for (int c = 0; c < 42; ++c) text += (c ? "," : "") + std::to_string(grid[r][c]);
        text += "]";
    }
    return text + "]";
}

class LearnInfoTest : public apptest::ScreenTest {
protected:
    void SetUp() override {
        apptest::ScreenTest::SetUp();
        // The medial-final buttons look for a word to sound, so the word content has to be there
        // before the panel opens.
        SystemManager::Instance()->SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
        // Three maps, so that going left from the first and right from the last can be told apart
        // from a simple swap.
        SystemManager::Instance()->maps = JsonValue::Parse(
            R"([{"id":"m1","name":"注音地圖","questions":[]},{"id":"m2","name":"詞語地圖","questions":[]},)"
            R"({"id":"m3","name":"複習地圖","questions":[]}])");
    }
    void TearDown() override {
        // A static flag that decides whether the arrows are there; left on, it would change the
        // next test's screen.
        LearnInfoPanel::isMultipleMap = false;
        apptest::ScreenTest::TearDown();
    }
    // Finds the panel anew at each call, and only works while the scene is open.
    LearnInfoPanel& Panel() { return *At("LearnInfoPanel")->GetComponent<LearnInfoPanel>(); }
    // The picture inside the button, coloured by whether the symbol was played. Own() reads the
    // button's own image behind it, which carries the confusion tint, so the two can change
    // independently.
    static engine::Color Face(int key) {
        return At(Symbol(key) + "/Image")->GetComponent<engine::Image>()->color;
    }
    static engine::Color Own(const std::string& path) { return At(path)->GetComponent<engine::Image>()->color; }
    static bool Warned(int key) { return At(Symbol(key) + "/Image_Warning") != nullptr; }
    // A selected button has all three components: a canvas to lie above its neighbours, an outline
    // and an animation. Removing the selection has to take them off again.
    static bool Selected(const std::string& path) {
        engine::GameObject* button = At(path);
        return button->GetComponent<engine::Canvas>() && button->GetComponent<engine::Outline>() &&
               button->GetComponent<engine::Animation>();
    }
    // The clip started last, or an empty string when nothing has sounded yet.
    static std::string LastSound() {
        const auto& starts = engine::NullAudioBackend::Active()->starts();
        return starts.empty() ? "" : starts.back().clip;
    }
    static size_t Sounds() { return engine::NullAudioBackend::Active()->starts().size(); }

    // Map m1 of learner 0 has: ㄅ 1 right 2 wrong (a warning), ㄆ 1 and 1, ㄇ never asked; ㄅ and ㄆ answered
    // for each other once in ten (share 0.1), ㄅ and ㄈ 49 in 100 both ways (share 0.49); ㄧㄢ played.
    void OpenWithRecord(bool multiple) {
        // The flag has to be set before the scene opens, as the panel builds its arrows from it.
        LearnInfoPanel::isMultipleMap = multiple;
        // A share is a count divided by its row's total. Row 0 adds up to 41 + 10 + 49 = 100, so
        // its shares are 0.1 and 0.49; row 1 has 9 + 1 = 10, so 1 is again 0.1; row 3 has 51 + 49
        // = 100.
        std::string confuses = Confuses({{0, 0, 41}, {0, 1, 10}, {0, 3, 49}, {1, 1, 9}, {1, 0, 1},
                                         {3, 3, 51}, {3, 0, 49}});
        UseLearners(R"([{"name":"小明","maps":{"m1":{"symbols":)" + Symbols({{0, 1, 2}, {1, 1, 1}, {3, 5, 0}}) +
                    R"(,"pinyins":{"22-33":[2,0]},"confuses":)" + confuses + "}}}]");
        Learners().currentMapIndex = 0;
        Open(Define::SCENE_LEARNINFO);
    }
};

TEST_F(LearnInfoTest, PlayedSymbolsAreColouredAndWeakOnesWarned) {
    OpenWithRecord(false);
    EXPECT_EQ(TextAt(kRoot + "Image_Title/Text_Title"), "小明: 學習資訊");
    EXPECT_EQ(TextAt(kRoot + "Text_Map"), "注音地圖");
    EXPECT_FALSE(At(kRoot + "Button_Left"));
    EXPECT_FALSE(At(kRoot + "Button_Right"));
    // One right of three is under half and warned. A symbol never asked has no warning either,
    // although it has no right answers.
    EXPECT_TRUE(Warned(1));
    EXPECT_FALSE(Warned(2));  // exactly half right
    EXPECT_FALSE(Warned(3));
    EXPECT_EQ(Face(1), LearnInfoPanel::activeColor);
    EXPECT_EQ(Face(2), LearnInfoPanel::activeColor);
    EXPECT_EQ(Face(3), LearnInfoPanel::inactiveColor);
}

TEST_F(LearnInfoTest, APlayedSymbolIsSelectedAndTintsItsConfusionPartners) {
    OpenWithRecord(false);
    // Taken before the tap, since opening the screen may have made sounds of its own.
    size_t sounds = Sounds();
    ASSERT_TRUE(h.Tap(Symbol(1)));
    EXPECT_EQ(LastSound(), "1");
    EXPECT_EQ(Sounds(), sounds + 1);  // the sound instead of the click
    EXPECT_EQ(Panel().lastSymbolIndex, 0);
    EXPECT_TRUE(Selected(Symbol(1)));
    EXPECT_EQ(Own(Symbol(1)), engine::Color::White());
    auto* layer = At(Symbol(1))->GetComponent<engine::Canvas>();
    EXPECT_TRUE(layer->overrideSorting);
    // The button gets its own sorting order above the panel's, so that its outline and its pop are
    // not covered by neighbouring buttons.
    EXPECT_EQ(layer->sortingOrder, 100 + LearnInfoPanel::kSymbolLayer);
    EXPECT_TRUE(At(Symbol(1))->GetComponent<engine::Animation>()->IsPlaying("pop"));
    // The tint grows with the share: 0.49 gives 0.8, and 0.1 gives 0.1 / 0.49 * 0.8 = 0.163. ㄇ was
    // never confused with ㄅ and stays clear.
    EXPECT_NEAR(Own(Symbol(2)).a, 0.163f, 1e-3);
    EXPECT_NEAR(Own(Symbol(4)).a, 0.8f, 1e-3);
    EXPECT_EQ(Own(Symbol(3)).a, 0);

    // Again: only the sound. Another played symbol moves the selection and the tints.
    h.Advance(1);
    // A second tap on the selected symbol must neither drop the selection nor add the click: one
    // more sound in all.
    ASSERT_TRUE(h.Tap(Symbol(1)));
    EXPECT_EQ(Sounds(), sounds + 2);
    EXPECT_TRUE(Selected(Symbol(1)));
    ASSERT_TRUE(h.Tap(Symbol(2)));
    EXPECT_FALSE(Selected(Symbol(1)));
    // The pop changes the button's scale, so removing the selection has to put it back to one.
    EXPECT_EQ(At(Symbol(1))->transform()->localScale, engine::Vector3::One());
    // ㄅ is now a partner of ㄆ; ㄈ, a partner of ㄅ only, is clear again.
    EXPECT_NEAR(Own(Symbol(1)).a, 0.163f, 1e-3);
    EXPECT_EQ(Own(Symbol(4)), (engine::Color{0, 0, 0, 0}));

    // An unplayed symbol, the empty first tone among them, only sounds.
    ASSERT_TRUE(h.Tap(Symbol(38)));
    // The selection stays on ㄆ, index 1, because a symbol without answers cannot be selected.
    EXPECT_EQ(Panel().lastSymbolIndex, 1);
    ASSERT_TRUE(h.Tap(Symbol(3)));
    EXPECT_EQ(LastSound(), "3");
    EXPECT_EQ(Panel().lastSymbolIndex, 1);
}

TEST_F(LearnInfoTest, WithoutAMapRecordEveryButtonIsUnplayedAndOnlySounds) {
    UseLearners(R"([{"name":"小華"}])");
    // Points at m2, for which this learner has no record at all.
    Learners().currentMapIndex = 1;
    Open(Define::SCENE_LEARNINFO);
    for (int key = 1; key <= 42; ++key) {
        EXPECT_EQ(Face(key), LearnInfoPanel::inactiveColor) << key;
        EXPECT_FALSE(Warned(key)) << key;
    }
    ASSERT_TRUE(h.Tap(Symbol(5)));
    // No selection is -1, as 0 is already the first symbol.
    EXPECT_EQ(Panel().lastSymbolIndex, -1);
    // The empty record that the lookup makes is the only thing written.
    EXPECT_EQ(Saved()[0]["maps"].ToJson(), R"({"m2":{}})");
}

TEST_F(LearnInfoTest, FromTheLearnerManagerEveryMapIsARing) {
    OpenWithRecord(true);
    EXPECT_EQ(TextAt(kRoot + "Text_Map"), "注音地圖");
    ASSERT_TRUE(h.Tap(Symbol(1)));
    // Left from map 0 wraps round to the last one, 2, and right from there comes back to 0.
    ASSERT_TRUE(h.Tap(kRoot + "Button_Left"));
    EXPECT_EQ(TextAt(kRoot + "Text_Map"), "複習地圖");
    EXPECT_EQ(Learners().currentMapIndex, 2);
    // Nothing of the previous map stays selected, tinted or warned.
    EXPECT_FALSE(Selected(Symbol(1)));
    EXPECT_EQ(Own(Symbol(4)).a, 0);
    EXPECT_FALSE(Warned(1));
    EXPECT_EQ(Face(1), LearnInfoPanel::inactiveColor);
    ASSERT_TRUE(h.Tap(kRoot + "Button_Right"));
    EXPECT_EQ(TextAt(kRoot + "Text_Map"), "注音地圖");
    // The warning returns with the map, so it is worked out from the record at every change and
    // not only at the opening.
    EXPECT_TRUE(Warned(1));

    h.PressKey(engine::KeyCode::Escape);
    h.Step(), h.Step();
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_LEARNINFO));
    // Leaving the screen resets the flag, so the next opening from elsewhere has a single map and
    // no arrows.
    EXPECT_FALSE(LearnInfoPanel::isMultipleMap);
}

TEST_F(LearnInfoTest, NoMapsAtAllShowAnEmptyRecord) {
    // With no maps there is no index to wrap to: the arrow and the symbols must still take a tap,
    // and the title stays empty.
    SystemManager::Instance()->maps = JsonValue::Array();
    LearnInfoPanel::isMultipleMap = true;
    UseLearners(R"([{"name":"小明"}])");
    Open(Define::SCENE_LEARNINFO);
    EXPECT_EQ(TextAt(kRoot + "Text_Map"), "");
    ASSERT_TRUE(h.Tap(kRoot + "Button_Right"));
    ASSERT_TRUE(h.Tap(Symbol(1)));
    EXPECT_EQ(Face(1), LearnInfoPanel::inactiveColor);
}

TEST_F(LearnInfoTest, MedialFinalButtonsSoundTheirFirstToneSyllable) {
    OpenWithRecord(false);
    ASSERT_TRUE(h.Tap(kRoot + "Button_Extra"));
    EXPECT_TRUE(At(kRoot + "Panel_Extra"));
    // ㄧㄢ (7) was played; ㄩㄢ (0) has no first-tone word in the content, so it plays nothing.
    EXPECT_EQ(At(Pinyin(7) + "/Image_1")->GetComponent<engine::Image>()->color, LearnInfoPanel::activeColor);
    // Both halves of the pair are coloured together; they come from the record's "22-33" entry,
    // not from the counts of the single symbols.
    EXPECT_EQ(At(Pinyin(7) + "/Image_2")->GetComponent<engine::Image>()->color, LearnInfoPanel::activeColor);
    EXPECT_EQ(At(Pinyin(0) + "/Image_2")->GetComponent<engine::Image>()->color, LearnInfoPanel::inactiveColor);
    ASSERT_TRUE(h.Tap(Pinyin(7)));
    EXPECT_EQ(LastSound(), "yan1");
    EXPECT_TRUE(Selected(Pinyin(7)));
    // Above the page, which lies above a selected symbol.
    int page = At(kRoot + "Panel_Extra")->GetComponent<engine::Canvas>()->sortingOrder;
    EXPECT_GT(page, 100 + LearnInfoPanel::kSymbolLayer);
    // The selected button is sorted relative to the page, since a fixed order like that of the
    // symbols would put it behind the page.
    EXPECT_EQ(At(Pinyin(7))->GetComponent<engine::Canvas>()->sortingOrder, page + LearnInfoPanel::kPinyinLayer);
    size_t sounds = Sounds();
    ASSERT_TRUE(h.Tap(Pinyin(0)));
    // No sound at all, so the ordinary click is left out here as well.
    EXPECT_EQ(Sounds(), sounds);

    // The back key closes the page first (a later opening has no selection), then the record.
    h.PressKey(engine::KeyCode::Escape);
    // The page goes without any further step, unlike the scene, which needs two to unload. The
    // record underneath stays open.
    EXPECT_FALSE(At(kRoot + "Panel_Extra"));
    ASSERT_TRUE(h.Tap(kRoot + "Button_Extra"));
    EXPECT_FALSE(Selected(Pinyin(7)));
    // Closing the page drops its selection, so the index is back to -1 when it opens again.
    EXPECT_EQ(Panel().lastPinyinIndex, -1);
    ASSERT_TRUE(h.Tap(kRoot + "Panel_Extra/Button_Back"));
    EXPECT_FALSE(At(kRoot + "Panel_Extra"));
}

TEST_F(LearnInfoTest, HelpOpensOverTheRecordAndTheBackKeyClosesTheRecordAfterIt) {
    // A stand-in help that pushes its own back action.
    engine::SceneManager::Register(Define::SCENE_HELP, [](engine::Scene&) {
        UiBuild::Canvas("Help", 200);
        Utils* utils = Utils::Instance();
        utils->PushBackAction(
            utils->CreateBackAction([] { engine::SceneManager::UnloadSceneAsync(Define::SCENE_HELP); }));
    });
    OpenWithRecord(false);
    // The record leaves its own back action in place, and the help's is pushed on top of it.
    ASSERT_TRUE(h.Tap(kRoot + "Button_Help"));
    h.Step(), h.Step();
    EXPECT_EQ(HelpPanel::type, "learn");
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_HELP));
    // The first press reaches only the newest back action and closes the help; the record needs a
    // second press.
    h.PressKey(engine::KeyCode::Escape);
    h.Step(), h.Step();
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_HELP));
    EXPECT_TRUE(SceneManager::IsLoaded(Define::SCENE_LEARNINFO));
    h.PressKey(engine::KeyCode::Escape);
    h.Step(), h.Step();
    EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_LEARNINFO));
    // The registration belongs to the whole scene manager, so it is taken back for the tests that
    // follow.
    engine::SceneManager::Unregister(Define::SCENE_HELP);
}

}  // namespace
