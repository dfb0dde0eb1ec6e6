/*
 * Drives the avatar editor as a learner would: it opens the screen for one learner record, picks a
 * part from the menu, taps an entry of that part's list and checks the layers, the buttons and the
 * stored record. Edits live in the panel's own copy of the user until OK writes them, so the tests
 * compare three places: the picture's layers, the panel's copy and the saved data. A part's list
 * must be opened before one of its entries can be tapped, which the Wear helper takes care of.
 */
#include "app/screens/rewards/AvatarPanel.h"

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/core/Transform.h"

namespace {

using engine::SceneManager;

const char* kContent = "AvatarPanel/Scroll View/Viewport/Content";
// An avatar is ten names in the order of the menu's parts, from the face at 0 to the hat at 8 and
// the accessory at 9; an empty string is a part with nothing worn. This is also the suit expected
// for a learner with sex 1 and no avatar.
const std::string kBoySuit =
    R"(["face_a_color_2","eyebrow_1","eyes_1","nose_4","mouth_1","hair_1_2","cloth_1","pants_1","",""])";

// Parts count from 0 as in the stored array, buttons from 1: part 8, the hat, is Button_9.
std::string Part(int part) { return "AvatarPanel/Panel_Menu/Button_" + std::to_string(part + 1); }
std::string Entry(const std::string& name) { return std::string(kContent) + "/" + name; }
std::string Layer(int n) { return "AvatarPanel/Panel_Avatar/Image_" + std::to_string(n); }

class AvatarEditorTest : public apptest::ScreenTest {
protected:
    void TearDown() override {
        // The callback is static and may hold references to a test's local variables, so it must
        // not outlive the test.
        AvatarPanel::finalCB = nullptr;
        apptest::ScreenTest::TearDown();
    }
    void OpenFor(const std::string& learner) {
        UseLearners("[" + learner + "]");
        Open(Define::SCENE_AVATAR);
    }
    // Opens a part's list and lets the layout place its entries.
    void List(int part) {
        ASSERT_TRUE(h.Tap(Part(part)));
        h.Step();
    }
    // Opening the list first makes the entry exist. A failed assertion in a helper ends only that
    // helper, so the name is added to the message to tell which item was missing.
    void Wear(int part, const std::string& name) {
        List(part);
        ASSERT_TRUE(h.Tap(Entry(name))) << name;
    }
    static std::vector<std::string> Entries() {
        std::vector<std::string> names;
        engine::Transform* content = At(kContent)->transform();
        for (int i = 0; i < content->childCount(); ++i) names.push_back(content->GetChild(i)->gameObject()->name());
        return names;
    }
    static bool Shown(int layer) { return At(Layer(layer)) != nullptr; }
    // Reads the panel's working copy, which can differ from the store while edits are not
    // confirmed.
    static std::string Worn() { return At("AvatarPanel")->GetComponent<AvatarPanel>()->user().Get("avatar").ToJson(); }
    void Close(const std::string& button) {
        ASSERT_TRUE(h.Tap("AvatarPanel/" + button));
        // Unloading the scene is not immediate; the steps let it finish before the checks that the
        // scene and its back action are gone.
        h.Step(), h.Step();
        EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_AVATAR));
        EXPECT_EQ(Utils::Instance()->backHandlerS().Count(), 0u);
    }
};

TEST_F(AvatarEditorTest, ARecordWithoutAvatarShowsItsDefaultSuitAndOkStoresItWithTheEdits) {
    // The record owns a hat but has no avatar key, so whatever the layers show comes from the
    // default suit.
    OpenFor(R"({"name":"小明","sex":1,"items":["hat_3"]})");
    EXPECT_FALSE(Interactable("AvatarPanel/Button_OK"));
    EXPECT_FALSE(Interactable("AvatarPanel/Button_Cancel"));
    // The list stays empty until a part is chosen.
    EXPECT_EQ(Entries(), std::vector<std::string>{});
    for (int layer : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) EXPECT_TRUE(Shown(layer)) << layer;
    // These layers belong to the hat (9), the accessory (10) and the extra layer that some
    // accessories bring (13); the default suit has none of them.
    for (int layer : {9, 10, 13}) EXPECT_FALSE(Shown(layer)) << layer;

    Wear(8, "hat_3");
    EXPECT_TRUE(Shown(9));
    EXPECT_TRUE(Interactable("AvatarPanel/Button_OK"));
    // Wearing an item changes only the panel; the store still has no avatar at this point.
    EXPECT_EQ(Saved()[0].Has("avatar"), false);
    int runs = 0;
    AvatarPanel::finalCB = [&] { ++runs; };
    Close("Button_OK");
    // The whole suit is stored, not just the edit: the defaults fill slots 0 to 7, and the hat
    // goes into slot 8.
    EXPECT_EQ(Saved()[0]["avatar"].ToJson(),
              R"(["face_a_color_2","eyebrow_1","eyes_1","nose_4","mouth_1","hair_1_2","cloth_1","pants_1","hat_3",""])");
    EXPECT_EQ(runs, 1);
    // The callback is cleared once it has run, so the next opening does not inherit it.
    EXPECT_FALSE(AvatarPanel::finalCB);
}

TEST_F(AvatarEditorTest, ListsHoldTheSkinColoursFacesEveryFacePartAndOnlyOwnedItems) {
    OpenFor(R"({"name":"小華","sex":0,"items":["hair_3_2","cloth_6","hat_5"]})");
    List(0);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"face_a_color_1", "face_b_color_1", "face_c_color_1",
                                                   "face_d_color_1", "face_e_color_1"}));
    EXPECT_TRUE(At("AvatarPanel/Panel_Menu_Color") != nullptr);
    EXPECT_FALSE(Interactable(Part(0)));

    // Counted before the tap, because choosing a colour also presses the face button in code and
    // both make a click.
    int clicks = Clicks();
    ASSERT_TRUE(h.Tap("AvatarPanel/Panel_Menu_Color/Button_3"));
    // The face list of colour 3 at once, after the colour's click and the face button's own.
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"face_a_color_3", "face_b_color_3", "face_c_color_3",
                                                   "face_d_color_3", "face_e_color_3"}));
    // The marker image moves onto the chosen colour's button.
    EXPECT_EQ(At("AvatarPanel/Panel_Menu_Color/Image")->transform()->position(),
              At("AvatarPanel/Panel_Menu_Color/Button_3")->transform()->position());

    struct Case {
        int part;
        std::vector<std::string> entries;
    };
    // Eyebrows and mouths are offered without being owned, while hair, clothes and the later parts
    // list owned items only. Hats and accessories start with Item_None, so that they can be taken
    // off, even when nothing is owned; part 7 has no such entry and is empty here.
    for (const Case& c : {Case{1, {"eyebrow_1", "eyebrow_2", "eyebrow_3", "eyebrow_4", "eyebrow_5"}},
                          Case{4, {"mouth_1", "mouth_2", "mouth_3", "mouth_4", "mouth_5"}}, Case{5, {"hair_3_2"}},
                          Case{6, {"cloth_6"}}, Case{7, {}}, Case{8, {"Item_None", "hat_5"}}, Case{9, {"Item_None"}}}) {
        List(c.part);
        EXPECT_EQ(Entries(), c.entries) << c.part;
        // The button of the open part is disabled until another part is chosen, and the colour
        // menu is there for the face alone.
        EXPECT_FALSE(Interactable(Part(c.part)));
        EXPECT_FALSE(At("AvatarPanel/Panel_Menu_Color"));
    }
    EXPECT_TRUE(Interactable(Part(0)));
}

TEST_F(AvatarEditorTest, ExcludedAndLinkedLayersFollowTheItemWorn) {
    OpenFor(R"({"name":"小明","sex":1,"items":["cloth_6","acc_8_2","glasses_1"]})");
    Wear(6, "cloth_6");
    // cloth_6 leaves no room for the trousers: their layer is hidden and slot 7 becomes empty, as
    // the final comparison shows.
    EXPECT_FALSE(Shown(8));
    Wear(9, "acc_8_2");
    EXPECT_TRUE(Shown(10));
    // acc_8_2 fills two layers, its own (10) and the linked one (13). glasses_1 has no linked
    // layer, so changing to it must clear 13.
    EXPECT_TRUE(Shown(13));
    // The accessory list is still open, so the entries can be tapped without choosing the part
    // again.
    ASSERT_TRUE(h.Tap(Entry("glasses_1")));
    EXPECT_FALSE(Shown(13));
    ASSERT_TRUE(h.Tap(Entry("acc_8_2")));
    ASSERT_TRUE(h.Tap(Entry("Item_None")));
    EXPECT_FALSE(Shown(10));
    EXPECT_FALSE(Shown(13));
    EXPECT_EQ(Worn(),
              R"(["face_a_color_2","eyebrow_1","eyes_1","nose_4","mouth_1","hair_1_2","cloth_6","","",""])");
}

TEST_F(AvatarEditorTest, CancelReturnsToTheOpeningAvatarAndOnlyLaterEditsAreSaved) {
    OpenFor(R"({"name":"小明","sex":1,"items":["acc_8_2","hat_3"],"avatar":)" + kBoySuit + "}");
    Wear(9, "acc_8_2");
    // Cancel goes back to the avatar the screen opened with and stays on the screen; with nothing
    // left to save, both buttons are disabled again.
    ASSERT_TRUE(h.Tap("AvatarPanel/Button_Cancel"));
    EXPECT_FALSE(Shown(13));
    EXPECT_FALSE(Shown(10));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Interactable("AvatarPanel/Button_OK"));
    EXPECT_FALSE(Interactable("AvatarPanel/Button_Cancel"));
    EXPECT_EQ(Worn(), kBoySuit);

    Wear(8, "hat_3");
    Close("Button_OK");
    // The accessory undone by Cancel must not come back: slot 9 is empty and only the hat is
    // added.
    EXPECT_EQ(Saved()[0]["avatar"].ToJson(),
              R"(["face_a_color_2","eyebrow_1","eyes_1","nose_4","mouth_1","hair_1_2","cloth_1","pants_1","hat_3",""])");
}

TEST_F(AvatarEditorTest, CancelKeepsALinkedLayerTheOpeningAvatarWears) {
    const std::string wearing =
        R"(["face_a_color_2","eyebrow_1","eyes_1","nose_4","mouth_1","hair_1_2","cloth_1","pants_1","","acc_8_2"])";
    OpenFor(R"({"name":"小明","sex":1,"items":["acc_8_2","glasses_1"],"avatar":)" + wearing + "}");
    EXPECT_TRUE(Shown(13));
    Wear(9, "glasses_1");
    // The glasses remove the linked layer of the accessory worn at the opening, so Cancel has to
    // bring back a layer that no list entry names by itself.
    EXPECT_FALSE(Shown(13));
    ASSERT_TRUE(h.Tap("AvatarPanel/Button_Cancel"));
    EXPECT_TRUE(Shown(13));
    EXPECT_EQ(Worn(), wearing);
}

TEST_F(AvatarEditorTest, BackAndTheBackKeyLeaveWithoutSaving) {
    for (bool key : {false, true}) {
        OpenFor(R"({"name":"小明","sex":1,"items":["hat_3"],"avatar":)" + kBoySuit + "}");
        // The raw text of the store is compared, so a rewrite with any difference would be
        // noticed, not only a changed avatar.
        const std::string before = Store()->GetString("users");
        int runs = 0;
        AvatarPanel::finalCB = [&] { ++runs; };
        Wear(8, "hat_3");
        if (key) {
            // The key has no button for Close to tap, so this way repeats its steps by hand.
            h.PressKey(engine::KeyCode::Escape);
            h.Step(), h.Step();
            EXPECT_FALSE(SceneManager::IsLoaded(Define::SCENE_AVATAR));
        } else {
            Close("Button_Back");
        }
        EXPECT_EQ(Store()->GetString("users"), before);
        // The record in memory must be unchanged as well, or a later save of the learners would
        // write the abandoned hat.
        EXPECT_EQ(Learners().users[0]["avatar"].ToJson(), kBoySuit);
        EXPECT_EQ(runs, 0);
    }
}

}  // namespace
