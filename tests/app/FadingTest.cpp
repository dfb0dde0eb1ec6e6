#include <gtest/gtest.h>

#include <optional>

#include "UtilsTestSupport.h"
#include "app/screens/Fading.h"
#include "app/utils/Utils.h"
#include "engine/core/Gui.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Each screen scene holds an input event system and a "Canvas" with its fader.
void BuildScreen(Scene&) {
    GameObject::Create("EventSystem");
    GameObject::Create("Canvas")->AddComponent<Fading>();
}

// Quarter-second frames: a 1 s fade moves the cover by 0.25 a frame.
class FadingTest : public AppManagerTest {
protected:
    void SetUp() override {
        SceneManager::Register("From", BuildScreen);
        SceneManager::Register("To", BuildScreen);
        SceneManager::LoadSceneAsync("From");
        Step();  // builds the scene
        Step();  // the fader starts and draws its first frame
    }
    void TearDown() override {
        SceneManager::Unregister("From");
        SceneManager::Unregister("To");
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) h.Step(0.25);
    }
    static Fading* Fader() { return GameObject::Find("Canvas")->GetComponent<Fading>(); }
    static std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }

    // The alpha of the cover drawn in the last GUI pass, if one was drawn.
    static std::optional<float> DrawnAlpha() {
        for (const GuiCommand& command : Gui::Commands())
            if (command.kind == GuiCommand::Kind::Texture && command.depth == -1000) return command.color.a;
        return std::nullopt;
    }
};

}  // namespace

TEST_F(FadingTest, EveryScreenStartsBlackAndFadesInOverItsFadeTime) {
    Fading* fader = Fader();
    EXPECT_TRUE(fader->isBeginFade());
    EXPECT_EQ(fader->fadeDir(), -1);
    EXPECT_EQ(DrawnAlpha(), 0.75f);
    Step(2);
    EXPECT_EQ(fader->alpha(), 0.25f);
    Step(2);
    EXPECT_EQ(fader->alpha(), 0.0f);
    EXPECT_EQ(DrawnAlpha(), 0.0f);  // still drawn, fully clear
}

TEST_F(FadingTest, BeginFadeSetsTheStartingCoverAndReturnsTheFadeTime) {
    struct Case {
        int direction;
        float startAlpha;
        float alphaAfterHalfASecond;
    };
    Fading* fader = Fader();
    fader->fadeTime = 2;  // returned by BeginFade; the speed was fixed when the object started
    for (Case c : {Case{1, 0, 0.5f}, Case{-1, 1, 0.5f}, Case{0, 1, 1}}) {
        EXPECT_EQ(fader->BeginFade(c.direction), 2.0f);
        EXPECT_EQ(fader->alpha(), c.startAlpha);
        Step(2);
        EXPECT_EQ(fader->alpha(), c.alphaAfterHalfASecond) << c.direction;
    }
}

TEST_F(FadingTest, TheCoverDrawsInFrontAndLeavesTheGuiColourToOthers) {
    Gui::color = Color(1, 0, 0, 0.5f);
    Fader()->OnGUI();
    EXPECT_EQ(Gui::Commands().back().depth, -1000);
    EXPECT_EQ(Gui::Commands().back().color.r, 0);
    EXPECT_EQ(Gui::color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(Gui::depth, 0);
}

TEST_F(FadingTest, FadeSceneStopsInputAtOnceFadesOutForTheFadeTimeThenLoads) {
    Fading* fader = Fader();
    // The old fader is freed with its scene and its memory may be reused, so it is told apart by its id.
    int faderId = fader->GetInstanceID();
    GameObject* eventSystem = GameObject::Find("EventSystem");
    Utils::Instance()->FadeScene("To", fader);
    EXPECT_FALSE(eventSystem->activeSelf());
    EXPECT_EQ(fader->fadeDir(), 1);
    EXPECT_EQ(fader->alpha(), 0.0f);

    Step(3);
    EXPECT_EQ(fader->alpha(), 0.75f);
    EXPECT_EQ(ActiveScene(), "From");
    Step();  // one second after the call, black
    EXPECT_EQ(DrawnAlpha(), 1.0f);
    EXPECT_EQ(ActiveScene(), "To");

    Step();  // the new scene's fader starts black and fades in
    Fading* next = Fader();
    EXPECT_NE(next->GetInstanceID(), faderId);
    EXPECT_EQ(next->fadeDir(), -1);
    EXPECT_EQ(next->alpha(), 0.75f);
    EXPECT_TRUE(GameObject::Find("EventSystem")->activeSelf());
}

// A double tap on a button that changes the scene, and the back key pressed while the screen goes black.
TEST_F(FadingTest, DuringAFadeASecondFadeSceneAndTheBackKeyDoNothing) {
    int builds = 0, backs = 0;
    SceneManager::Register("To", [&](Scene& scene) {
        ++builds;
        BuildScreen(scene);
    });
    Utils* utils = Utils::Instance();
    utils->SetBeginBackAction(BackAction([&] { ++backs; }));
    utils->FadeScene("To", Fader());
    Step();
    utils->FadeScene("To", Fader());
    h.PressKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(backs, 0);
    Step(6);
    EXPECT_EQ(ActiveScene(), "To");
    EXPECT_EQ(builds, 1);
    h.PressKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(backs, 1) << "the new scene has its back key again";
}

TEST_F(FadingTest, FadeSceneWithoutAFaderOrEventSystemLoadsAtOnce) {
    GameObject::DestroyImmediate(GameObject::Find("EventSystem"));
    Ref<Fading> fader = Fader();
    GameObject::DestroyImmediate(fader->gameObject());
    Utils::Instance()->FadeScene("To", fader);
    Step();
    EXPECT_EQ(ActiveScene(), "To");
}
