#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "UiTestScene.h"

using namespace engine;
using namespace engine::uitest;
using engine::testing::Harness;

// A card squashed flat in the screen plane — scale 0 (the first frame of a
// "pop"), or turned edge-on about y (half way through a card turn) — is not
// there to tap; a card turned a half turn (mirrored) is.
TEST(FlatTarget, ACardWithNoAreaOnScreenTakesNoTap) {
    struct Case {
        const char* name;
        Vector3 scale;
        Vector3 euler;
        bool tapped;
    };
    const Case cases[] = {
        {"plain", {1, 1, 1}, {0, 0, 0}, true},
        {"scale 0", {0, 0, 1}, {0, 0, 0}, false},
        {"edge-on about y", {1, 1, 1}, {0, 90, 0}, false},
        {"mirrored about y", {1, 1, 1}, {0, 180, 0}, true},
    };
    for (const Case& c : cases) {
        Harness h;
        MakeEventSystem();
        Canvas* canvas = MakeCanvas("Canvas");
        Image* card = MakeImage("Card", canvas->transform(), {200, 200});
        card->transform()->localScale = c.scale;
        card->transform()->localEulerAngles = c.euler;
        int clicks = 0;
        card->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        h.Step();
        // Well inside the unturned card, and far outside it along x.
        h.TapAt(ScreenAt({40, 0}));
        h.TapAt(ScreenAt({700, 0}));
        EXPECT_EQ(clicks, c.tapped ? 1 : 0) << c.name;
    }
}
