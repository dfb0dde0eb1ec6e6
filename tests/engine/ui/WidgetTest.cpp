/*
 * Drives buttons, toggles and dropdowns the way a user would: a harness taps or drags at named
 * objects, and the tests check what the listeners heard, the tints and the captions. The fixture
 * first makes an event system and a canvas called "Canvas", and widgets built under it are reached
 * by paths such as "Canvas/Button". Listeners mostly write into local counters or lists captured
 * by reference, so the order of calls can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

namespace {

// The harness is a member, so it exists before SetUp builds the scene and is destroyed after the
// test body has run.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    // Image and button share one game object, so the path "Canvas/" + name leads to both the
    // tappable area and the component.
    Button* MakeButton(const std::string& name, Vector2 position = {}) {
        Image* image = MakeImage(name, canvas->transform(), {200, 100}, position);
        return image->gameObject()->AddComponent<Button>();
    }
    Harness h;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(WidgetTest, ButtonListenersCanBeAddedAndRemoved) {
    Button* button = MakeButton("Button");
    std::vector<int> heard;
    // The returned id is what RemoveListener takes; the second listener's id is not needed because
    // it goes with RemoveAllListeners.
    int first = button->onClick.AddListener([&] { heard.push_back(1); });
    button->onClick.AddListener([&] { heard.push_back(2); });
    h.Tap("Canvas/Button");
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    // Now only the second listener answers, so the next tap turns {1, 2} into {1, 2, 2}.
    button->onClick.RemoveListener(first);
    h.Tap("Canvas/Button");
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
    button->onClick.RemoveAllListeners();
    h.Tap("Canvas/Button");
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(WidgetTest, ClonedButtonsKeepPersistentListenersOnly) {
    Button* button = MakeButton("Button");
    int persistent = 0, runtime = 0;
    // The lambda captures the counter by reference, so a click on the copy raises the same
    // variable as a click on the original would.
    button->onClick.AddPersistentListener([&] { ++persistent; });
    button->onClick.AddListener([&] { ++runtime; });
    GameObject* copy = GameObject::Instantiate(button->gameObject(), canvas->transform());
    copy->SetName("Copy");
    // With the original hidden, only the copy can take the tap and raise the counts.
    button->gameObject()->SetActive(false);
    h.Tap("Canvas/Copy");
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(runtime, 0);
    copy->GetComponent<Button>()->onClick.RemoveAllListeners();  // persistent ones stay
    h.Tap("Canvas/Copy");
    EXPECT_EQ(persistent, 2);
}

TEST_F(WidgetTest, NotInteractableButtonsAndGroupsIgnoreTaps) {
    Button* button = MakeButton("Button");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The button's own flag and the group's flag are tested one at a time, each set back before
    // the next, so each is shown to be enough on its own to stop a click.
    button->interactable = false;
    h.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    h.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    // This tap must count, which proves the earlier silence came from the flags and not from taps
    // that missed.
    h.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ColourTransitionFadesInUnscaledTime) {
    Button* button = MakeButton("Button");
    // The fade runs from white (1) to 0.5 over half a second, so red falls by 1 per second.
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.fadeDuration = 0.5f;
    h.Step();
    Graphic* image = button->GetComponent<Graphic>();
    EXPECT_EQ(image->tint(), Color::White());
    Time::SetTimeScale(0);  // game time stands still; the fade goes on
    Input::PostPointerDown(ScreenAt({0, 0}));
    h.Step();
    for (int i = 0; i < 15; ++i) h.Step();  // a quarter of a second of real time
    // Halfway through the fade: 1 - 0.5 * (0.25 / 0.5) = 0.75. One frame at 60 per second moves
    // red by about 0.017, so the tolerance of 0.02 allows for being one frame out.
    EXPECT_NEAR(image->tint().r, 0.75f, 0.02f);
    // Longer than the quarter second left, so the tint rests exactly on the pressed colour.
    h.Step(0.5);
    EXPECT_NEAR(image->tint().r, 0.5f, 1e-4);
    Time::SetTimeScale(1);
    // The press ends before the button is disabled, so the last fade does not start from a held
    // button. One second then covers twice the fade time.
    Input::PostPointerUp(ScreenAt({0, 0}));
    h.Step();
    button->interactable = false;
    h.Advance(1);
    EXPECT_NEAR(image->tint().a, button->colors.disabledColor.a, 1e-4);
}

TEST_F(WidgetTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // Centres 200 apart with a width of 100 leave a gap of 100, so a tap can hit one toggle
        // only.
        Image* image = MakeImage("Toggle" + std::to_string(i), canvas->transform(), {100, 100}, {i * 200.0f, 0});
        auto* toggle = image->gameObject()->AddComponent<Toggle>();
        // The index is captured by value because the loop variable is gone by the time a listener
        // runs.
        toggle->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    h.Tap("Canvas/Toggle0");
    EXPECT_TRUE(toggles[0]->isOn());
    h.Tap("Canvas/Toggle0");
    EXPECT_FALSE(toggles[0]->isOn());  // without a group it flips back

    // All three are off when they join, so the group starts with none on.
    for (Toggle* t : toggles) t->SetGroup(group);
    h.Tap("Canvas/Toggle1");
    h.Tap("Canvas/Toggle2");
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    h.Tap("Canvas/Toggle2");  // the one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    // Tapping Toggle2 reports "1-" before "2+": the old toggle is switched off before the new one
    // is announced. The tap refused on the toggle already on adds nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "1+", "1-", "2+"}));
    group->allowSwitchOff = true;
    h.Tap("Canvas/Toggle2");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, ToggleGraphicShowsOnlyWhileOn) {
    Image* image = MakeImage("Toggle", canvas->transform(), {100, 100});
    auto* toggle = image->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage("Checkmark", image->transform(), {50, 50});
    toggle->graphic = check;
    // Called after the graphic is assigned, so the checkmark takes the off state. No step runs
    // before the alpha is read, so the change has to be immediate.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(check->tint().a, 0);
    toggle->SetIsOn(true);
    EXPECT_EQ(check->tint().a, 1);
}

TEST_F(WidgetTest, DropdownOpensAListAndTakesTheTappedOption) {
    Image* image = MakeImage("Dropdown", canvas->transform(), {300, 60});
    auto* dropdown = image->gameObject()->AddComponent<Dropdown>();
    auto* caption = MakeRect("Label", image->transform(), {280, 60})->AddComponent<Text>();
    dropdown->captionText = caption;
    dropdown->AddOptions({"一年級", "二年級", "三年級"});
    // Adding options fills the caption at once with option 0, without any choice being made.
    EXPECT_EQ(caption->text, "一年級");
    std::vector<int> heard;
    dropdown->onValueChanged.AddListener([&](int v) { heard.push_back(v); });

    h.Tap("Canvas/Dropdown");
    // An assertion that ends the test, because the next line dereferences the list item that Find
    // returns.
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(GameObject::Find("Canvas/Dropdown/Dropdown List/Content/Item 2/Item Label")->GetComponent<Text>()->text, "三年級");
    EXPECT_TRUE(h.Tap("Canvas/Dropdown/Dropdown List/Content/Item 2"));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "三年級");
    EXPECT_EQ(heard, (std::vector<int>{2}));

    // A tap beside the list closes it and changes nothing.
    h.Tap("Canvas/Dropdown");
    // Screen point (1660, 940), far from the 300 by 60 dropdown in the middle of the screen.
    EXPECT_TRUE(h.TapAt(ScreenAt({700, 400})));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    h.Step();
    EXPECT_EQ(GameObject::Find("Canvas/Blocker"), nullptr);

    // Three options make 2 the highest index, so 7 becomes 2. That equals the current value, and
    // no listener is called.
    dropdown->SetValue(7);  // clamped
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(heard, (std::vector<int>{2}));
}

// A list longer than the screen (101 birth years) stays on the screen and
// scrolls: every option can be reached by dragging the list and tapping it.
TEST_F(WidgetTest, DropdownListLongerThanTheScreenScrollsToEveryOption) {
    Image* image = MakeImage("Dropdown", canvas->transform(), {300, 60}, {0, -200});
    auto* dropdown = image->gameObject()->AddComponent<Dropdown>();
    std::vector<std::string> years;
    // Counts down with both ends included, giving indices 0 (2026) to 100 (1926).
    for (int year = 2026; year >= 1926; --year) years.push_back(std::to_string(year));
    dropdown->AddOptions(years);
    const std::string list = "Canvas/Dropdown/Dropdown List";
    auto item = [&](int k) { return list + "/Content/Item " + std::to_string(k); };
    // Whether the whole option shows inside the list.
    auto inView = [&](int k) {
        const auto at = h.ScreenPointOf(item(k));
        const auto centre = h.ScreenPointOf(list);
        // The furthest an option's centre may lie from the list's centre with the whole option
        // still showing. A list 710 tall with options 60 tall would give 355 - 30 = 325.
        const float half = GameObject::Find(list)->transform()->rect().height / 2 - dropdown->itemHeight / 2;
        return at && centre && std::abs(at->y - centre->y) <= half + 0.5f;
    };

    // Starts at each end in turn, so the list has to scroll both ways.
    for (int start : {0, 100}) {
        SCOPED_TRACE("chosen: option " + std::to_string(start));
        dropdown->SetValueWithoutNotify(start);
        ASSERT_TRUE(h.Tap("Canvas/Dropdown"));
        // Opened above the dropdown, where the room is, and no taller than that room.
        const Rect shown = GameObject::Find(list)->transform()->rect();
        // The dropdown's centre is at y = 340 and its top edge at 370, which leaves 1080 - 370 =
        // 710 above it.
        EXPECT_LE(shown.height, 540 + 200 - 30 + 0.5f);
        EXPECT_GT(shown.height, 600);
        EXPECT_GT(h.ScreenPointOf(list)->y, 540 - 200);
        // The chosen option shows at once; the far end does not.
        const int far = 100 - start;
        EXPECT_TRUE(inView(start));
        EXPECT_FALSE(inView(far));
        const Vector2 centre = *h.ScreenPointOf(list);
        // Dragging up brings later options into view and dragging down earlier ones. The limit of
        // 20 drags makes a list that does not scroll fail at the assertion below instead of
        // looping for ever.
        for (int drag = 0; drag < 20 && !inView(far); ++drag)
            h.Drag(list, centre + Vector2{0, far > start ? 400.0f : -400.0f});
        ASSERT_TRUE(inView(far)) << "the far option cannot be scrolled into view";
        EXPECT_TRUE(dropdown->IsExpanded()) << "a drag chose an option";
        EXPECT_TRUE(h.Tap(item(far)));
        EXPECT_FALSE(dropdown->IsExpanded());
        EXPECT_EQ(dropdown->value(), far);
        h.Step();
    }
}
