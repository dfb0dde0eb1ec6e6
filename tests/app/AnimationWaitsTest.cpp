/*
 * Runs one set of tests on Utils and on ActionManager to pin down how they play a clip and wait
 * for its end. A wait watches the Animation frame by frame, notices one frame after the clip has
 * ended that it stopped, counts off any extra delay and then calls back. The tests record
 * callbacks by name in `called`, so they can tell which of several waits fired. Each frame is a
 * quarter second, which makes the one-second clip four frames long.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UtilsTestSupport.h"
#include "app/utils/ActionManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"

using namespace engine;

namespace {

// The animation waits behave alike on both managers.
template <class Manager>
class AnimationWaitsTest : public QuarterSecondTest {
protected:
    void SetUp() override {
        QuarterSecondTest::SetUp();
        auto slide = std::make_shared<AnimationClip>("slide");  // one second, Body x 0 to 100
        slide->AnimatePosition("Body", {{0, {0, 0, 0}}, {1, {100, 0, 0}}});
        // Looping, so it never ends by itself and a wait on it stays open until something stops
        // the clip.
        auto spin = std::make_shared<AnimationClip>("spin", WrapMode::Loop);
        spin->AnimateRotation("Body", {{0, {0, 0, 0}}, {1, {0, 0, 360}}});
        // Keeps the default clip from starting by itself, so that what plays was started by the
        // test.
        animation->playAutomatically = false;
        animation->AddClip(slide);
        animation->AddClip(spin);
        animation->clip = slide;
    }

    float BodyX() const { return body->transform()->localPosition.x; }
    Utils::Callback Record(const std::string& name) {
        return [this, name] { called.push_back(name); };
    }
    // Hides the base class's Step to take a frame count; the qualified call inside is what keeps
    // it from calling itself.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) QuarterSecondTest::Step();
    }

    Manager* manager = Manager::Instance();
    // Declaration order matters here: `body` and `animation` are both built from `card`.
    GameObject* card = GameObject::Create("Card");
    GameObject* body = GameObject::Create("Body", card->transform());
    Animation* animation = card->AddComponent<Animation>();
    std::vector<std::string> called;
};

using Managers = ::testing::Types<Utils, ActionManager>;
TYPED_TEST_SUITE(AnimationWaitsTest, Managers);

}  // namespace

TYPED_TEST(AnimationWaitsTest, CallsBackTheFrameAfterTheClipEndsAndAfterTheExtraDelay) {
    // The clip ends in frame 4, the wait notices in frame 5, and half a second is two frames more,
    // so the callback is due in frame 7 and not in frame 6.
    this->manager->PlayAnimation(this->animation, "slide", this->Record("done"), 0.5f);
    EXPECT_TRUE(this->animation->IsPlaying("slide"));
    EXPECT_TRUE(this->manager->HasAnimationWait(*this->animation));
    this->Step(4);  // the clip reaches its end
    EXPECT_EQ(this->BodyX(), 100);
    this->Step(2);  // the wait sees it stopped, then waits half a second
    EXPECT_TRUE(this->called.empty());
    this->Step();
    EXPECT_EQ(this->called, std::vector<std::string>{"done"});
    EXPECT_FALSE(this->manager->HasAnimationWait(*this->animation));
}

// An empty name plays the Animation's default clip, here "slide". The second call restarts it and
// drops the first wait, so only "second" is recorded, and not before the call has returned.
TYPED_TEST(AnimationWaitsTest, PlayingAgainCancelsTheFirstWaitAndNeverCallsBackInsideTheCall) {
    this->manager->PlayAnimation(this->animation, "slide", this->Record("first"));
    this->Step();
    this->manager->PlayAnimation(this->animation, "", this->Record("second"));  // the default clip
    EXPECT_TRUE(this->called.empty());
    this->Step(8);
    EXPECT_EQ(this->called, std::vector<std::string>{"second"});
}

TYPED_TEST(AnimationWaitsTest, ADelayedStartOfZeroPlaysInsideTheCall) {
    this->manager->DelayPlayAnimation(0, this->animation, "slide", this->Record("done"));
    EXPECT_TRUE(this->animation->IsPlaying("slide"));
}

TYPED_TEST(AnimationWaitsTest, StoppingBeforeTheDelayEndsPreventsTheStart) {
    this->manager->DelayPlayAnimation(0.5f, this->animation, "slide", this->Record("done"));
    EXPECT_FALSE(this->animation->isPlaying());
    EXPECT_TRUE(this->manager->HasAnimationWait(*this->animation));
    // One frame into a delay of two. The ten frames after the stop would be enough for the delay,
    // the whole clip and the callback.
    this->Step();
    this->manager->StopAnimation(this->animation);
    this->Step(10);
    EXPECT_FALSE(this->animation->isPlaying());
    EXPECT_EQ(this->BodyX(), 0);
    EXPECT_TRUE(this->called.empty());
}

TYPED_TEST(AnimationWaitsTest, ADelayedStartPlaysAfterItsDelayAndWaitsForTheClip) {
    this->manager->DelayPlayAnimation(0.5f, this->animation, "slide", this->Record("done"));
    this->Step(2);
    EXPECT_TRUE(this->animation->IsPlaying("slide"));
    // Four frames for the clip and one for the wait to notice its end.
    this->Step(5);
    EXPECT_EQ(this->called, std::vector<std::string>{"done"});
}

TYPED_TEST(AnimationWaitsTest, StopCancelsTheWaitAndStopsTheClip) {
    this->manager->PlayAnimation(this->animation, "slide", this->Record("done"));
    this->Step();
    this->manager->StopAnimation(this->animation, false, "");
    EXPECT_FALSE(this->animation->isPlaying());
    this->Step(8);
    EXPECT_TRUE(this->called.empty());
}

// The scene started this clip, so the manager has no wait for it. A reset still poses the object
// at the start of the named clip, yet does not stop what plays.
TYPED_TEST(AnimationWaitsTest, AResetWithoutAnEntryPosesTheObjectAndLeavesTheClipPlaying) {
    this->animation->Play("spin");  // played by the scene itself
    this->Step(2);
    // 42 serves as a marker: "spin" only turns the body, so a change back to 0 can only come from
    // the reset to the start of "slide".
    this->body->transform()->localPosition = {42, 0, 0};
    this->manager->StopAnimation(this->animation, true, "slide");
    EXPECT_TRUE(this->animation->IsPlaying("spin"));
    EXPECT_EQ(this->BodyX(), 0);

    this->body->transform()->localPosition = {42, 0, 0};
    this->manager->StopAnimation(this->animation, true, "no such clip");
    EXPECT_EQ(this->BodyX(), 42);
}

// StopAllAnimation drops the waits but does not touch the clips. Since the loop would never end,
// the test stops it by hand to give a forgotten wait its chance to fire.
TYPED_TEST(AnimationWaitsTest, StopAllLeavesALoopingClipPlayingAndItsWaitSilent) {
    this->manager->PlayAnimation(this->animation, "spin", this->Record("never"));
    this->manager->StopAllAnimation();
    this->Step(4);
    this->animation->Stop();  // the clip ends; a wait would now call back
    this->Step(4);
    EXPECT_TRUE(this->called.empty());
    EXPECT_FALSE(this->manager->HasAnimationWait(*this->animation));
}

TYPED_TEST(AnimationWaitsTest, AMissingOrDestroyedAnimationNeverCallsBack) {
    this->manager->PlayAnimation(nullptr, "slide", this->Record("none"));
    this->manager->DelayPlayAnimation(1, nullptr, "slide", this->Record("none"));
    this->manager->StopAnimation(nullptr, true, "slide");

    // The Ref is what gets passed on after the card is destroyed, since the plain member pointer
    // dangles from then on. One wait is running when the object goes, and one is asked for
    // afterwards.
    Ref<Animation> doomed = this->animation;
    this->manager->PlayAnimation(doomed, "slide", this->Record("destroyed"));
    GameObject::DestroyImmediate(this->card);
    this->manager->PlayAnimation(doomed, "slide", this->Record("after"));
    this->Step(8);
    EXPECT_TRUE(this->called.empty());
}
