/*
 * Drives the Animation and Animator components on small object trees and reads the result back
 * from transforms, images and active flags. A component finds its clips by name; Play or an
 * activation starts one, and each frame stepped by the Harness then writes the pose, while Sample
 * writes a pose directly in the call. Most tests share one rig and a one-second slide of the child
 * "Body" from x 0 to 100, so x reads as a clock: x 50 means half a second of clip time. The
 * Animator test selects its clips through states and an integer parameter.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// A one-second clip that moves the child "Body" from x 0 to 100.
AnimationClipRef Slide(WrapMode mode = WrapMode::Once) {
    auto clip = std::make_shared<AnimationClip>("slide", mode);
    // Each key is {seconds, value} and values between keys are blended linearly, so 0.25 s gives x
    // 25 and 0.5 s gives x 50. The path "Body" is looked up below the object that carries the
    // Animation.
    clip->AnimatePosition("Body", {{0, {0, 0, 0}}, {1, {100, 0, 0}}});
    return clip;
}

// Plain pointers into the scene; the Rig owns nothing and frees nothing.
struct Rig {
    GameObject* root;
    GameObject* body;
    Animation* animation;
};

// Adds no clip, so each test decides which clips exist and under which names. The callers create
// their Harness first.
Rig MakeRig() {
    GameObject* root = GameObject::Create("Card");
    GameObject* body = GameObject::Create("Body", root->transform());
    auto* animation = root->AddComponent<Animation>();
    return {root, body, animation};
}

}  // namespace

TEST(Animation, OnceClipEndsOnItsLastPoseAndStopsPlayingFromTheNextFrame) {
    Harness h;
    Rig r = MakeRig();
    r.animation->AddClip(Slide());
    h.Step();
    ASSERT_TRUE(r.animation->Play("slide"));
    EXPECT_TRUE(r.animation->IsPlaying("slide"));
    h.Advance(0.5);
    // The tolerance of 0.5 is smaller than one frame's move of 100/60, about 1.67, so a clip
    // running a frame early or late fails here.
    EXPECT_NEAR(r.body->transform()->localPosition.x, 50, 0.5);
    EXPECT_TRUE(r.animation->isPlaying());
    h.Advance(0.5);
    // An exact comparison: the end pose has to be the last key itself, even if the last frame
    // would step past one second.
    EXPECT_FLOAT_EQ(r.body->transform()->localPosition.x, 100);
    EXPECT_FALSE(r.animation->isPlaying());
    EXPECT_FALSE(r.animation->IsPlaying("slide"));
}

TEST(Animation, LoopClipWrapsAndPlaysUntilStopped) {
    Harness h;
    Rig r = MakeRig();
    r.animation->AddClip(Slide(WrapMode::Loop));
    h.Step();
    r.animation->Play("slide");
    // 1.25 s into a one-second loop is 0.25 s into the second round, hence x 25.
    h.Advance(1.25);
    EXPECT_NEAR(r.body->transform()->localPosition.x, 25, 0.5);
    EXPECT_TRUE(r.animation->isPlaying());
    r.animation->Stop();
    float x = r.body->transform()->localPosition.x;
    // Twelve more frames would move a running clip by 20, so an unchanged x shows that nothing
    // writes the pose after Stop.
    h.Advance(0.2);
    EXPECT_FALSE(r.animation->isPlaying());
    EXPECT_FLOAT_EQ(r.body->transform()->localPosition.x, x);  // stopping keeps the pose
}

TEST(Animation, SampleAtTimeZeroPosesAtOnceWithoutPlaying) {
    Harness h;
    Rig r = MakeRig();
    r.animation->AddClip(Slide());
    // Starts away from every key, with y set as well, to show that a position track writes the
    // whole vector and not just x.
    r.body->transform()->localPosition = {42, 7, 0};
    // No frame is stepped in this test, so the pose has to be written inside the Sample call.
    EXPECT_TRUE(r.animation->Sample("slide", 0));
    EXPECT_EQ(r.body->transform()->localPosition, (Vector3{0, 0, 0}));
    EXPECT_TRUE(r.animation->Sample("slide", 5));  // clamped to the clip's end
    EXPECT_EQ(r.body->transform()->localPosition, (Vector3{100, 0, 0}));
    EXPECT_FALSE(r.animation->isPlaying());
    EXPECT_FALSE(r.animation->Sample("missing", 0));
}

TEST(Animation, ClipAddedAtRunTimeUnderANameCanBePlayedAndRemoved) {
    Harness h;
    Rig r = MakeRig();
    h.Step();
    AnimationClipRef shared = Slide();
    // The clip calls itself "slide" but is stored as "jump". Lookup, playing and removal all go by
    // the stored name, which is why IsPlaying("slide") is false below while this very clip runs.
    r.animation->AddClip(shared, "jump");
    EXPECT_EQ(r.animation->GetClip("jump"), shared);
    EXPECT_FLOAT_EQ(r.animation->GetClipLength("jump"), 1);
    ASSERT_TRUE(r.animation->Play("jump"));
    EXPECT_FALSE(r.animation->IsPlaying("slide"));
    h.Advance(1);
    EXPECT_FLOAT_EQ(r.body->transform()->localPosition.x, 100);
    r.animation->RemoveClip("jump");
    EXPECT_FALSE(r.animation->HasClip("jump"));
    // Empties the log so that the count below covers only the Play that fails: one warning that
    // mentions the missing name.
    h.ClearLogged();
    EXPECT_FALSE(r.animation->Play("jump"));
    EXPECT_EQ(h.CountLogged(LogType::Warning, "jump"), 1);
}

TEST(Animation, PlayingOneClipStopsTheOther) {
    Harness h;
    Rig r = MakeRig();
    r.animation->AddClip(Slide(), "first");
    r.animation->AddClip(Slide(), "second");
    h.Step();
    r.animation->Play("first");
    // No frame passes between the two Play calls, so the second has to replace the first within
    // the call itself.
    r.animation->Play("second");
    EXPECT_FALSE(r.animation->IsPlaying("first"));
    EXPECT_TRUE(r.animation->IsPlaying("second"));
}

TEST(Animation, ADefaultClipWhoseNameAnotherCopyAlsoHoldsEndsLikeAnyOnceClip) {
    Harness h;
    Rig r = MakeRig();
    // Two separate clip objects now answer to "slide", one in the list and one as the default.
    // Play() starts the default and Play("slide") goes by name; the test leaves open which copy
    // the name finds, and only asks that both runs end after their one second.
    r.animation->AddClip(Slide(), "slide");
    r.animation->clip = Slide();
    h.Step();
    ASSERT_TRUE(r.animation->Play());
    h.Advance(1.1);
    EXPECT_FLOAT_EQ(r.body->transform()->localPosition.x, 100);
    EXPECT_FALSE(r.animation->isPlaying());
    ASSERT_TRUE(r.animation->Play("slide"));
    h.Advance(1.1);
    EXPECT_FALSE(r.animation->isPlaying());
}

TEST(Animation, DefaultClipPlaysOnEveryActivationAndDeactivationStopsIt) {
    Harness h;
    Rig r = MakeRig();
    r.animation->clip = Slide();
    // The default clip was assigned while the object was already active, so it takes an off and on
    // to start it. The checks that follow need no frame: activation starts the clip at once.
    r.root->SetActive(false);
    r.root->SetActive(true);
    EXPECT_TRUE(r.animation->IsPlaying(""));
    EXPECT_TRUE(r.animation->IsPlaying("slide"));
    h.Advance(0.5);
    r.root->SetActive(false);
    EXPECT_FALSE(r.animation->isPlaying());
    EXPECT_FALSE(r.animation->Play());  // an inactive object plays nothing
    r.root->SetActive(true);
    h.Step();
    // One frame after the activation the clip is 1/60 s in, so x is about 1.67. Had it resumed
    // from the half second reached before, x would be near 52.
    EXPECT_NEAR(r.body->transform()->localPosition.x, 100.0 / 60, 0.01);  // from its start again

    // With automatic play off, the same off and on leaves the default clip idle.
    r.animation->playAutomatically = false;
    r.animation->Stop();
    r.root->SetActive(false);
    r.root->SetActive(true);
    EXPECT_FALSE(r.animation->isPlaying());
}

TEST(Animation, TracksDriveEveryProperty) {
    Harness h;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    auto* image = child->AddComponent<Image>();
    auto* group = child->AddComponent<CanvasGroup>();
    auto* animation = root->AddComponent<Animation>();
    auto sprite = std::make_shared<Sprite>(Sprite{"star", "tex", {}, {10, 20}});

    auto clip = std::make_shared<AnimationClip>("all");
    // At 0.5 s the blended tracks stand half way: scale 2, angle 45, red 0.5, group alpha 0.75.
    // The colour keys both have alpha 1, so an image alpha of 0.5 can only come from the alpha
    // track. Sprite and active tracks do not blend; they hold a value until the next key.
    clip->AnimateScale("Child", {{0, {1, 1, 1}}, {1, {3, 3, 1}}})
        .AnimateRotation("Child", {{0, {0, 0, 0}}, {1, {0, 0, 90}}})
        .AnimateColor("Child", {{0, Color::White()}, {1, Color{0, 0, 0, 1}}})
        .AnimateAlpha("Child", {{0, 1}, {1, 0}})
        .AnimateGroupAlpha("Child", {{0, 1}, {1, 0.5f}})
        .AnimateSprite("Child", {{0, nullptr}, {0.5f, sprite}})
        .AnimateActive("Child", {{0, true}, {0.75f, false}});
    animation->AddClip(clip);

    // This time lies exactly on the second sprite key, which already counts: a key applies from
    // its own time on.
    animation->Sample("all", 0.5f);
    EXPECT_EQ(child->transform()->localScale, (Vector3{2, 2, 1}));
    EXPECT_FLOAT_EQ(child->transform()->localEulerAngles.z, 45);
    EXPECT_FLOAT_EQ(image->color.r, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);  // the alpha track comes after the colour track
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    EXPECT_EQ(image->sprite, sprite);
    EXPECT_TRUE(child->activeSelf());
    animation->Sample("all", 0.8f);
    EXPECT_FALSE(child->activeSelf());
    animation->Sample("all", 0.1f);  // an Active track can bring the object back
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(image->sprite, nullptr);
}

TEST(Animation, TracksOnMissingObjectsOrComponentsAreSkipped) {
    Harness h;
    GameObject* root = GameObject::Create("Root");
    auto* animation = root->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("gaps");
    // The tree has no object called "Nowhere" and no image or canvas group at all, so each track
    // misses its target. Sample still returns true because the clip itself was found, and the
    // root's unchanged position shows that a lost path does not fall back to the root.
    clip->AnimatePosition("Nowhere", {{0, {5, 5, 0}}}).AnimateAlpha("", {{0, 0.5f}}).AnimateGroupAlpha("", {{0, 0}});
    animation->AddClip(clip);
    EXPECT_TRUE(animation->Sample("gaps", 0));
    EXPECT_EQ(root->transform()->localPosition, (Vector3{}));
}

TEST(Animation, ClonesKeepTheirClipsAndAnimateTheirOwnTree) {
    Harness h;
    Rig r = MakeRig();
    r.animation->AddClip(Slide());
    r.animation->playAutomatically = false;
    // The copy's component has to resolve "Body" in its own tree: its child goes to 100 while the
    // original's child stays at 0.
    GameObject* copy = GameObject::Instantiate(r.root);
    auto* copied = copy->GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    copied->Sample("slide", 1);
    EXPECT_FLOAT_EQ(copy->FindChild("Body")->transform()->localPosition.x, 100);
    EXPECT_FLOAT_EQ(r.body->transform()->localPosition.x, 0);
}

TEST(Animation, TimeScaleSlowsPlayback) {
    Harness h;
    Rig r = MakeRig();
    r.animation->AddClip(Slide());
    h.Step();
    Time::SetTimeScale(0.5);
    r.animation->Play("slide");
    // Sixty frames are one second of real time, which at scale 0.5 is half a second of clip time:
    // x 50 and still playing.
    for (int i = 0; i < 60; ++i) h.Step();
    // The scale is set through a static call and not on the rig, so it is put back to 1.
    Time::SetTimeScale(1);
    EXPECT_NEAR(r.body->transform()->localPosition.x, 50, 0.5);
    EXPECT_TRUE(r.animation->isPlaying());
}

TEST(Animator, IntegerParameterPlaysItsStateFromTheStart) {
    Harness h;
    Rig r = MakeRig();
    // The rig's Animation has no clips here; the Animator alone moves the body.
    r.root->GetComponent<Animation>()->playAutomatically = false;
    auto* animator = r.root->AddComponent<Animator>();
    auto idle = std::make_shared<AnimationClip>("idle", WrapMode::Loop);
    idle->AnimatePosition("Body", {{0, {0, 0, 0}}, {1, {0, 10, 0}}});
    animator->AddState("groundhog_idle", idle);
    animator->AddState("groundhog_jump", Slide());
    animator->AddTransition("State", 2, "groundhog_jump");
    // Idle is both the first state added and the target for value 0, so the check after activation
    // does not tell which of the two makes it the starting state.
    animator->AddTransition("State", 0, "groundhog_idle");
    r.root->SetActive(false);
    r.root->SetActive(true);
    EXPECT_TRUE(animator->IsInState("groundhog_idle"));
    h.Advance(0.5);
    EXPECT_NEAR(r.body->transform()->localPosition.y, 5, 0.5);

    // The state changes inside SetInteger; IsInState is asked before a frame has passed.
    animator->SetInteger("State", 2);
    EXPECT_EQ(animator->GetInteger("State"), 2);
    EXPECT_TRUE(animator->IsInState("groundhog_jump"));
    h.Advance(2);
    EXPECT_FLOAT_EQ(r.body->transform()->localPosition.x, 100);  // a once state holds its last pose
    animator->SetInteger("State", 0);
    EXPECT_TRUE(animator->IsInState("groundhog_idle"));
    EXPECT_FALSE(animator->Play("nope"));
}
