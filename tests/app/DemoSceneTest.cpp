// The demonstration screen the game opens while its own screens are missing.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/DemoScene.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Failures come back as text in brackets, which no sprite name here matches, so a missing card or
// an empty sprite shows by name in the EXPECT_EQ message.
std::string SpriteOf(const std::string& card) {
    GameObject* picture = GameObject::Find("Canvas/" + card + "/Image");
    if (!picture) return "(no card " + card + ")";
    const SpriteRef& sprite = picture->GetComponent<Image>()->sprite;
    return sprite ? sprite->name : "(no sprite)";
}

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        DemoScene::Register();
        h.LoadScene(DemoScene::kName);
        h.Step();
        // The reset comes after the first step, so sounds started while the scene opened are not
        // counted as the sound of a tap.
        NullAudioBackend::Active()->Reset();
    }
    void TearDown() override { SceneManager::Unregister(DemoScene::kName); }
    Harness h;
};

}  // namespace

TEST_F(DemoSceneTest, ShowsEveryLetterAndToneMarkAsItsSymbolSprite) {
    for (int key = 1; key <= 37; ++key) {
        // Single digits are padded to two places: key 9 gives "symbol_09", key 10 gives
        // "symbol_10". The card names are not padded.
        std::string expected = (key < 10 ? "symbol_0" : "symbol_") + std::to_string(key);
        EXPECT_EQ(SpriteOf("Letter_" + std::to_string(key)), expected);
    }
    for (const char* tone : {"symbol_2nd", "symbol_3rd", "symbol_4th", "symbol_tone_5th"})
        EXPECT_EQ(SpriteOf(std::string("Tone_") + tone), tone);
    EXPECT_EQ(SpriteOf("Picture_squirrel"), "squirrel");
}

TEST_F(DemoSceneTest, ATapSaysTheLetterOrToneAndAPictureClicks) {
    struct Case {
        const char* card;
        const char* sound;
    };
    for (Case c : {Case{"Letter_1", "1"}, Case{"Letter_37", "37"}, Case{"Tone_symbol_3rd", "symbol_3rd"},
                   Case{"Picture_camel", "click"}}) {
        SCOPED_TRACE(c.card);
        // Starts pile up across taps, so they are cleared for each card. The size check below then
        // proves that this tap made exactly one sound.
        NullAudioBackend::Active()->Reset();
        EXPECT_TRUE(h.Tap(std::string("Canvas/") + c.card));
        const auto& starts = NullAudioBackend::Active()->starts();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].clip, c.sound);
    }
    // Checked after the loop, so it covers all four taps.
    EXPECT_EQ(h.CountLogged(LogType::Warning), 0);
    EXPECT_EQ(h.CountLogged(LogType::Error), 0);
}
