#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

namespace {

enum class When { Enter, Down, Up, Click };

// Destroys the victim at once when it hears the chosen pointer event.
struct Destroyer : Component, IPointerEnterHandler, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    When when = When::Down;
    Ref<GameObject> victim;
    void Hear(When event) {
        if (event == when) GameObject::DestroyImmediate(victim.Get());
    }
    void OnPointerEnter(PointerEventData&) override { Hear(When::Enter); }
    void OnPointerDown(PointerEventData&) override { Hear(When::Down); }
    void OnPointerUp(PointerEventData&) override { Hear(When::Up); }
    void OnPointerClick(PointerEventData&) override { Hear(When::Click); }
};

struct DestroyCase {
    const char* name;
    When when;
    // Whether the handler destroys the panel holding it rather than its own object.
    bool destroysParent;
};

class HandlerDestroysTest : public ::testing::TestWithParam<DestroyCase> {};

}  // namespace

// A handler may destroy its own object, or an ancestor of it, at once: the
// event system goes on with what remains and the next tap works as usual.
TEST_P(HandlerDestroysTest, TheTapCompletesAndTheNextOneWorks) {
    Harness h;
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas->transform(), {400, 400});
    Image* leaf = MakeImage("Leaf", panel->transform(), {200, 200});
    auto* destroyer = leaf->gameObject()->AddComponent<Destroyer>();
    destroyer->when = GetParam().when;
    destroyer->victim = GetParam().destroysParent ? panel : leaf->gameObject();
    int clicks = 0;
    auto* other = MakeImage("Other", canvas->transform(), {200, 200}, {500, 0})->gameObject()->AddComponent<Button>();
    other->onClick.AddListener([&] { ++clicks; });

    h.Tap("Canvas/Panel/Leaf");
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Leaf"), nullptr);
    EXPECT_TRUE(h.Tap("Canvas/Other"));
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandlerDestroysTest,
                         ::testing::Values(DestroyCase{"EnterDestroysParent", When::Enter, true},
                                           DestroyCase{"DownDestroysSelf", When::Down, false},
                                           DestroyCase{"DownDestroysParent", When::Down, true},
                                           DestroyCase{"UpDestroysSelf", When::Up, false},
                                           DestroyCase{"ClickDestroysSelf", When::Click, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value-changed listener that destroys the dropdown at once, list and all,
// leaves nothing behind and no list to hide.
TEST(DropdownReview, ListenerThatDestroysTheDropdownAtOnce) {
    Harness h;
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Dropdown", canvas->transform(), {300, 60});
    auto* dropdown = image->gameObject()->AddComponent<Dropdown>();
    dropdown->AddOptions({"一", "二"});
    GameObject* owner = image->gameObject();
    dropdown->onValueChanged.AddListener([owner](int) { GameObject::DestroyImmediate(owner); });

    h.Tap("Canvas/Dropdown");
    ASSERT_TRUE(dropdown->IsExpanded());
    h.Tap("Canvas/Dropdown/Dropdown List/Item 1");
    h.Step();
    EXPECT_EQ(GameObject::Find("Canvas/Dropdown"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Blocker"), nullptr);
}
