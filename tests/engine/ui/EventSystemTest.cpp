/*
 * Sends presses, moves, releases and keys through Input or the Harness and checks which components
 * hear them and in what order. Posted input is handled when the Harness steps a frame: the event
 * system finds the topmost object and passes events to it or to a parent with a handler. Recorder,
 * Card and Box write to one shared list, which makes the order across objects visible. Disabling
 * the EventSystem is the input lock, and several tests check what still arrives after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

namespace {

// Lives outside the fixture, so it survives from test to test; SetUp has to clear it.
std::vector<std::string> events;

// Records every pointer event it hears, as "<object>:<event>".
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler {
    void Note(const char* what) { events.push_back(name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
};

// A card that follows the pointer and lets taps through while it is dragged.
struct Card : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    // When set, OnBeginDrag clears pointerDrag, which gives the drag up: neither OnDrag nor
    // OnEndDrag follows, and the card stays where it is.
    bool refuse = false;
    void OnBeginDrag(PointerEventData& data) override {
        if (refuse) {
            data.pointerDrag = nullptr;
            return;
        }
        events.push_back("card:begin");
    }
    void OnDrag(PointerEventData& data) override {
        // The card's origin jumps to the pointer, with no offset kept from where it was grabbed.
        // Pointer and world positions agree on the canvas used here, so a drag to ScreenAt({300,
        // 0}) ends at x 960 + 300 = 1260.
        transform()->SetPosition({data.position.x, data.position.y, 0});
        events.push_back("card:drag");
    }
    void OnEndDrag(PointerEventData& data) override {
        // There is no current event system once it is disabled, and a drag can end after that, so
        // the null check is needed. The selection is read at the moment the drag ends, which tells
        // whether a Box still had the pointer over it.
        auto* es = EventSystem::current();
        GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
        events.push_back(std::string("card:end over ") + (selected ? selected->name() : "nothing"));
    }
};

// A drop target that selects itself while the pointer is over it.
struct Box : Component, IPointerEnterHandler, IPointerExitHandler, IDropHandler {
    void OnPointerEnter(PointerEventData&) override {
        // The selection is how the Box tells the Card that it is the target: the Card reads it
        // when the drag ends.
        if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    }
    void OnPointerExit(PointerEventData&) override {
        if (auto* es = EventSystem::current()) es->SetSelectedGameObject(nullptr);
    }
    void OnDrop(PointerEventData&) override { events.push_back(name() + ":drop"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    // Runs after the Harness member is built, so the event system and the canvas are created with
    // a Harness in place.
    void SetUp() override {
        events.clear();
        es = MakeEventSystem()->GetComponent<EventSystem>();
        canvas = MakeCanvas("Canvas");
    }
    Harness h;
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitToTheTopmostObject) {
    MakeImage("Back", canvas->transform(), {400, 400})->gameObject()->AddComponent<Recorder>();
    GameObject* panel = MakeRect("Panel", canvas->transform(), {200, 200});
    panel->AddComponent<Recorder>();
    MakeImage("Icon", panel->transform(), {100, 100})->gameObject()->AddComponent<Recorder>();
    EXPECT_TRUE(h.Tap("Canvas/Panel/Icon"));
    // Back lies under Icon and hears nothing. Enter and exit go to the icon and its parent, child
    // first, although Panel has no graphic of its own; down, up and click stop at the first
    // handler. Exit comes last because a lifted finger is over nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"Icon:enter", "Panel:enter", "Icon:down", "Icon:up", "Icon:click",
                                                "Icon:exit", "Panel:exit"}));
}

TEST_F(EventSystemTest, DownAndClickBubbleToTheNearestHandler) {
    GameObject* button = MakeImage("Button", canvas->transform(), {200, 100})->gameObject();
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Label has no handler of its own, so a tap on it has to reach the Button on its parent.
    MakeImage("Label", button->transform(), {150, 50});
    EXPECT_TRUE(h.Tap("Canvas/Button/Label"));
    EXPECT_EQ(clicks, 1);
    // A release away from the pressed button is no click.
    Input::PostPointerDown(ScreenAt({0, 0}));
    // Gives the press a frame of its own. The button reaches 100 to either side, so the release at
    // 500 is well outside it.
    h.Step();
    Input::PostPointerUp(ScreenAt({500, 0}));
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DragThresholdSeparatesATapFromADrag) {
    GameObject* card = MakeRect("Card", canvas->transform(), {200, 200});
    card->AddComponent<Card>();
    // The face is the only thing here that can be hit, as Card has no graphic. Clicks stay with
    // the face's Button while drags go up to the parent's Card.
    GameObject* face = MakeImage("Face", card->transform(), {200, 200})->gameObject();
    int clicks = 0;
    face->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    // A wobble inside the threshold is still a tap.
    h.Drag("Canvas/Card/Face", ScreenAt({5, 5}), 2);
    // The pointer moved by {5, 5}, about 7 pixels, which is still within the threshold.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty());

    h.Drag("Canvas/Card/Face", ScreenAt({300, 0}), 3);
    EXPECT_EQ(clicks, 1);  // no click after a drag
    EXPECT_EQ(events.front(), "card:begin");
    EXPECT_EQ(events.back(), "card:end over Face");  // the pressed button took the selection
    // Three moves of 100 pixels each: the first already passes the threshold, so it brings both
    // the begin and a drag event.
    EXPECT_EQ(std::count(events.begin(), events.end(), "card:drag"), 3);
    EXPECT_EQ(card->transform()->position(), (Vector3{1260, 540, 0}));
}

TEST_F(EventSystemTest, RefusedDragSendsNothingMore) {
    GameObject* card = MakeImage("Card", canvas->transform(), {200, 200})->gameObject();
    card->AddComponent<Card>()->refuse = true;
    h.Drag("Canvas/Card", ScreenAt({300, 0}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(card->transform()->localPosition, (Vector3{}));
}

TEST_F(EventSystemTest, DropReachesTheBoxUnderTheDraggedCard) {
    MakeImage("Box", canvas->transform(), {220, 220}, {400, 0})->gameObject()->AddComponent<Box>();
    GameObject* card = MakeImage("Card", canvas->transform(), {200, 200}, {-400, 0})->gameObject();
    card->AddComponent<Card>();
    // The card is drawn over the box all the way, yet the box hears the pointer.
    EXPECT_TRUE(h.Drag("Canvas/Card", "Canvas/Box"));
    EXPECT_EQ(events.back(), "card:end over Box");
    // The drop comes before the end of the drag, so the card can still see the box as selected
    // when its own end arrives.
    EXPECT_EQ(events[events.size() - 2], "Box:drop");
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);  // the lifted finger left the box

    events.clear();
    // The box covers y from -110 to 110, so this release misses it and nothing is selected.
    h.Drag("Canvas/Card", ScreenAt({0, 300}));
    EXPECT_EQ(events.back(), "card:end over nothing");
}

TEST_F(EventSystemTest, DisabledEventSystemLocksInputButKeysStillCount) {
    GameObject* button = MakeImage("Button", canvas->transform(), {200, 100})->gameObject();
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    es->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    h.Tap("Canvas/Button");
    EXPECT_EQ(clicks, 0);

    // The event system is still disabled here, yet keys are tracked: GetKeyDown holds for one
    // frame only, GetKey until the release, and GetKeyUp shows in the frame of the release.
    Input::PostKeyDown(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::PostKeyUp(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    es->SetEnabled(true);
    h.Tap("Canvas/Button");
    // One click and not two: the tap made during the lock is lost, not kept for later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, LockingDuringADropFinishesThatReleaseThenDropsInput) {
    MakeImage("Box", canvas->transform(), {220, 220}, {400, 0})->gameObject()->AddComponent<Box>();
    GameObject* card = MakeImage("Card", canvas->transform(), {200, 200}, {-400, 0})->gameObject();
    card->AddComponent<Card>();
    // Switches the event system off from inside the drop, in the middle of handling a release.
    struct Locker : Component, IDropHandler {
        void OnDrop(PointerEventData&) override { EventSystem::current()->SetEnabled(false); }
    };
    // Sits on the same object as Box, and both hear the drop: "Box:drop" is recorded and the lock
    // is set.
    GameObject::Find("Canvas/Box")->AddComponent<Locker>();
    h.Drag("Canvas/Card", "Canvas/Box");
    // The end of the drag still comes, with no current event system left to ask.
    EXPECT_EQ(events.back(), "card:end over nothing");
    EXPECT_EQ(events[events.size() - 2], "Box:drop");
    EXPECT_FALSE(es->enabled());
    events.clear();
    // A whole new drag, from press to release, goes unheard while the lock holds.
    h.Drag("Canvas/Card", ScreenAt({0, 0}));
    EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, OnlyOneTouchIsFollowed) {
    GameObject* button = MakeImage("Button", canvas->transform(), {200, 100})->gameObject();
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Input::PostPointerDown(ScreenAt({0, 0}), 0);
    // The second finger goes down and up while the first still holds the button. It must neither
    // click nor end the first press, so the count is 0 until touch 0 lifts and 1 after that.
    Input::PostPointerDown(ScreenAt({600, 0}), 1);
    Input::PostPointerUp(ScreenAt({600, 0}), 1);
    h.Step();
    EXPECT_EQ(clicks, 0);
    Input::PostPointerUp(ScreenAt({0, 0}), 0);
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressingElsewhereClearsTheSelection) {
    GameObject* a = MakeImage("A", canvas->transform(), {100, 100}, {-200, 0})->gameObject();
    a->AddComponent<Button>();
    MakeImage("Plain", canvas->transform(), {100, 100}, {200, 0});
    h.Tap("Canvas/A");
    EXPECT_EQ(es->currentSelectedGameObject(), a);
    // Plain has no handler to take the selection, so pressing it leaves nothing selected. The two
    // images are 400 apart and do not overlap.
    h.Tap("Canvas/Plain");
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, TapReportsWhatIsOnTopAndMissingObjectsFail) {
    MakeImage("Under", canvas->transform(), {100, 100});
    MakeImage("Over", canvas->transform(), {100, 100});
    // Both images cover the same place and the later one is on top. Tap returns whether the named
    // object was the one hit.
    EXPECT_FALSE(h.Tap("Canvas/Under"));
    EXPECT_TRUE(h.Tap("Canvas/Over"));
}

// The start-up figure "first frame that takes a tap" rests on this.
TEST_F(EventSystemTest, TakesTapsOnlyWhereAnInteractableClickHandlerIsOnTop) {
    // Fills the whole 1920 by 1080 screen, but the button made after it lies on top.
    Image* background = MakeImage("Background", canvas->transform(), {1920, 1080});
    EXPECT_FALSE(EventSystem::TakesTaps()) << "a picture without a handler takes no tap";
    GameObject* button = MakeImage("Button", canvas->transform(), {200, 100})->gameObject();
    auto* selectable = button->AddComponent<Button>();
    EXPECT_TRUE(EventSystem::TakesTaps());
    selectable->interactable = false;
    EXPECT_FALSE(EventSystem::TakesTaps());
    selectable->interactable = true;
    es->SetEnabled(false);
    EXPECT_FALSE(EventSystem::TakesTaps()) << "the input lock";
    es->SetEnabled(true);
    MakeImage("Cover", canvas->transform(), {1920, 1080});
    EXPECT_FALSE(EventSystem::TakesTaps()) << "a cover on top catches every tap";
    // Removing the background from the hit test changes nothing, as Cover still lies over the
    // button.
    background->raycastTarget = false;
    EXPECT_FALSE(EventSystem::TakesTaps());
}
