#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Utf8.h"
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
    h.Tap("Canvas/Dropdown/Dropdown List/Content/Item 1");
    h.Step();
    EXPECT_EQ(GameObject::Find("Canvas/Dropdown"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Blocker"), nullptr);
}

// An end-edit listener that destroys the field at once, whether focus ends
// with a tap elsewhere or with Return, leaves the field's deselection whole.
TEST(InputFieldReview, EndEditListenerThatDestroysTheFieldAtOnce) {
    for (bool byReturn : {false, true}) {
        Harness h;
        MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* owner = MakeImage("Field", canvas->transform(), {400, 80})->gameObject();
        auto* field = owner->AddComponent<InputField>();
        std::vector<std::string> ends;
        field->onEndEdit.AddListener([owner, &ends](const std::string& text) {
            ends.push_back(text);
            GameObject::DestroyImmediate(owner);
        });
        MakeImage("Elsewhere", canvas->transform(), {100, 100}, {600, 0});

        h.TypeText("Canvas/Field", "注音");
        ASSERT_TRUE(field->isFocused());
        if (byReturn)
            h.PressKey(KeyCode::Return);
        else
            h.Tap("Canvas/Elsewhere");
        EXPECT_EQ(ends, std::vector<std::string>{"注音"}) << (byReturn ? "Return" : "tap elsewhere");
        EXPECT_EQ(GameObject::Find("Canvas/Field"), nullptr);
        EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    }
}

// Overlong forms, surrogates and values past U+10FFFF are malformed: each of
// their bytes is one replacement character, as the header says of every malformed byte.
TEST(Utf8Review, InvalidSequencesDecodeByteByByte) {
    struct Case {
        const char* text;
        size_t replacements;
    };
    for (Case c : {Case{"\xC0\x80", 2}, Case{"\xC1\xBF", 2}, Case{"\xE0\x80\xAF", 3}, Case{"\xF0\x8F\xBF\xBF", 4},
                   Case{"\xED\xA0\x80", 3}, Case{"\xED\xBF\xBF", 3}, Case{"\xF4\x90\x80\x80", 4},
                   Case{"\xF7\xBF\xBF\xBF", 4}}) {
        std::vector<char32_t> decoded = utf8::Decode(c.text);
        EXPECT_EQ(decoded, std::vector<char32_t>(c.replacements, 0xFFFD)) << c.text;
        EXPECT_EQ(utf8::Length(c.text), c.replacements);
    }
    // The largest code point of each length still decodes.
    EXPECT_EQ(utf8::Decode("\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF\xED\x9F\xBF"),
              (std::vector<char32_t>{0x7F, 0x7FF, 0xFFFF, 0x10FFFF, 0xD7FF}));
}
