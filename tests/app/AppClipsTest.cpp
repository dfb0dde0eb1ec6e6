/*
 * Checks the app's table of named animation clips: which names it must hold, how long they last
 * and whether they loop, and then plays one on an image to see both ends of its fade.
 */
#include <gtest/gtest.h>

#include "app/scenes/AppClips.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"

using namespace engine;
using engine::testing::Harness;

TEST(AppClips, EveryClipExistsAndEveryOnceClipEndsWithinASecondAndAHalf) {
    Harness h;
    for (const std::string& name : AppClips::Names()) {
        AnimationClipRef clip = AppClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0) << name;
        // Looping clips are exempt from the limit because they have no end that code could wait
        // for.
        if (clip->wrapMode == WrapMode::Once) {
            EXPECT_LE(clip->length(), 1.5f) << name;
        }
    }
    // The loop above sees only the names the table lists itself, so a clip dropped from it would
    // go unnoticed without this fixed list.
    for (const char* name : {"answer_flashing", "answer_success", "answer_fail", "answer_fadeout", "answer_floating",
                             "pop", "page_left_fadeout", "page_right_fadein", "page_right_fadeout",
                             "page_left_fadein", "card_rotation_1", "card_rotation_2", "fadeout", "star_scale",
                             "coin_turn", "flashing", "panel_show"})
        EXPECT_NE(AppClips::Get(name), nullptr) << name;
    EXPECT_EQ(AppClips::Get("answer_floating")->wrapMode, WrapMode::Loop);
    EXPECT_EQ(AppClips::Get("nope"), nullptr);
}

TEST(AppClips, FadeoutStartsOpaqueAndEndsClear) {
    Harness h;
    GameObject* g = GameObject::Create("Earphone");
    auto* image = g->AddComponent<Image>();
    auto* animation = g->AddComponent<Animation>();
    AppClips::AddTo(animation, {"fadeout"});
    h.Step();
    animation->Play("fadeout");
    ASSERT_TRUE(h.RunUntil([&] { return !animation->isPlaying(); }, 1));
    EXPECT_FLOAT_EQ(image->color.a, 0);
    // Sampling at 0 after the clip has run to its end puts the image back to opaque.
    animation->Sample("fadeout", 0);
    EXPECT_FLOAT_EQ(image->color.a, 1);
}
