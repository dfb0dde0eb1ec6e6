/*
 * Builds the app's named animation clips in code. A table maps each name to a wrap mode and a
 * builder that writes key frames, pairs of a time and a value, into an empty clip. Get looks a
 * name up, makes a new clip and runs its builder; Attach, AttachDefault and AddTo put such clips
 * on an object's Animation. Clips that follow one another share their end and start values, often
 * through a constant, so a change to one usually means a change to its partner.
 */
#include "app/scenes/AppClips.h"

#include <functional>
#include <map>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

using Builder = std::function<void(AnimationClip&)>;

// Shared by the four page clips, so a leaving and an arriving page cover the same distance in the
// same time.
constexpr float kPageShift = 300;
constexpr float kPageTime = 0.3f;

// Slides along x and fades over the same span. page_left_fadeout passes 0, -300, 1, 0: from its
// place to 300 left while the group alpha falls from 1 to 0. The clip names give the side, not the
// direction: page_right_fadein starts at 300 and ends at 0, so it also moves left and fits beside
// page_left_fadeout.
void PageSlide(AnimationClip& c, float fromX, float toX, float fromAlpha, float toAlpha) {
    c.AnimatePosition("", {{0, {fromX, 0, 0}}, {kPageTime, {toX, 0, 0}}}, Interpolation::Smooth)
        .AnimateGroupAlpha("", {{0, fromAlpha}, {kPageTime, toAlpha}});
}

// A black cover fading in or out (image or group alpha).
void CoverFade(AnimationClip& c, float from, float to) {
    // The clips ending in _1 pass 0, 1 and those ending in _2 pass 1, 0, so the second begins at
    // the alpha where the first stops.
    c.AnimateAlpha("", {{0, from}, {0.4f, to}}).AnimateGroupAlpha("", {{0, from}, {0.4f, to}});
}

// How far a gopher sinks into its hole, from where it stands up.
constexpr float kGopherDepth = 90;
// How far a rabbit hops up out of its hole, and sinks back.
constexpr float kRabbitDepth = 110;
// The ride comes in this far right of its place and leaves as far left; an open door's width.
constexpr float kRideReach = 1300;
// t12_door_open ends at this width and t12_door_close starts from it, so the door does not jump
// between the two.
constexpr float kDoorOpenWidth = 0.12f;
// A groundhog leaps this high before it dives this deep into its hole; it digs a tunnel this deep.
constexpr float kGroundhogLeap = 140;
// Measured from the resting place, not from the top of the leap: the whole fall is 140 + 130 =
// 270.
constexpr float kGroundhogDive = 130;
// Covered by groundhog_dig in 1.5, the time tunnel_dig takes to grow to full height.
constexpr float kTunnelDepth = 340;

// The table is built at the first call and only read afterwards, so references into it stay valid.
// Names must be unique: of two entries with the same name the map keeps one, without a warning.
const std::map<std::string, std::pair<WrapMode, Builder>>& Catalog() {
    static const std::map<std::string, std::pair<WrapMode, Builder>> catalog = {
        {"answer_flashing", {WrapMode::Once, [](AnimationClip& c) {
             // Three dips to 0.3, at 0.25, 0.75 and 1.25, shared by image and group alpha. The
             // scale swells to 1.08 at the same times, so a new pulse has to be added to both
             // lists.
             const AnimationClip::Keys<float> pulses = {{0, 1}, {0.25f, 0.3f}, {0.5f, 1}, {0.75f, 0.3f}, {1, 1}, {1.25f, 0.3f}, {1.5f, 1}};
             c.AnimateAlpha("", pulses)
                 .AnimateGroupAlpha("", pulses)
                 .AnimateScale("", {{0, {1, 1, 1}}, {0.25f, {1.08f, 1.08f, 1}}, {0.5f, {1, 1, 1}},
                                    {0.75f, {1.08f, 1.08f, 1}}, {1, {1, 1, 1}}, {1.25f, {1.08f, 1.08f, 1}},
                                    {1.5f, {1, 1, 1}}});
         }}},
        {"answer_success", {WrapMode::Once, [](AnimationClip& c) {
             // Overshoots to 1.25, falls a little short at 0.95 and settles at 1, the scale it
             // started from.
             c.AnimateScale("", {{0, {1, 1, 1}}, {0.2f, {1.25f, 1.25f, 1}}, {0.4f, {0.95f, 0.95f, 1}},
                                 {0.6f, {1, 1, 1}}},
                            Interpolation::Smooth);
         }}},
        {"answer_fail", {WrapMode::Once, [](AnimationClip& c) {
             // A shake that dies down: 12 to each side, then 8, then upright again.
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.1f, {0, 0, 12}}, {0.2f, {0, 0, -12}}, {0.3f, {0, 0, 8}},
                                    {0.4f, {0, 0, -8}}, {0.5f, {0, 0, 0}}});
         }}},
        {"answer_fadeout", {WrapMode::Once, [](AnimationClip& c) {
             // The last keys are alpha 0 and scale 0.8, so both have to be set back before the
             // object is shown again.
             c.AnimateGroupAlpha("", {{0, 1}, {0.5f, 0}})
                 .AnimateScale("", {{0, {1, 1, 1}}, {0.5f, {0.8f, 0.8f, 1}}});
         }}},
        {"answer_floating", {WrapMode::Loop, [](AnimationClip& c) {
             // First and last keys are equal, so the loop repeats without a jump; one sway to each
             // side takes 2.
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.5f, {0, 0, 4}}, {1, {0, 0, 0}}, {1.5f, {0, 0, -4}},
                                    {2, {0, 0, 0}}},
                               Interpolation::Smooth);
         }}},
        {"pop", {WrapMode::Once, [](AnimationClip& c) {
             // Only x and y grow from 0; z stays 1 throughout.
             c.AnimateScale("", {{0, {0, 0, 1}}, {0.25f, {1.15f, 1.15f, 1}}, {0.35f, {1, 1, 1}}});
         }}},
        {"page_left_fadeout", {WrapMode::Once, [](AnimationClip& c) { PageSlide(c, 0, -kPageShift, 1, 0); }}},
        {"page_right_fadeout", {WrapMode::Once, [](AnimationClip& c) { PageSlide(c, 0, kPageShift, 1, 0); }}},
        {"page_left_fadein", {WrapMode::Once, [](AnimationClip& c) { PageSlide(c, -kPageShift, 0, 0, 1); }}},
        {"page_right_fadein", {WrapMode::Once, [](AnimationClip& c) { PageSlide(c, kPageShift, 0, 0, 1); }}},
        {"card_rotation_1", {WrapMode::Once, [](AnimationClip& c) {
             // Stops at 90 about y, where a flat card is seen edge-on, so its face can be changed
             // unnoticed before card_rotation_2 turns it back from the same 90.
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.5f, {0, 90, 0}}}, Interpolation::Smooth);
         }}},
        {"card_rotation_2", {WrapMode::Once, [](AnimationClip& c) {
             c.AnimateRotation("", {{0, {0, 90, 0}}, {0.5f, {0, 0, 0}}}, Interpolation::Smooth);
         }}},
        {"fadeout", {WrapMode::Once, [](AnimationClip& c) {
             // Fades image and group alpha alike, so it works for a single image as well as for a
             // group.
             c.AnimateAlpha("", {{0, 1}, {0.5f, 0}}).AnimateGroupAlpha("", {{0, 1}, {0.5f, 0}});
         }}},
        {"star_scale", {WrapMode::Once, [](AnimationClip& c) {
             c.AnimateScale("", {{0, {0, 0, 1}}, {0.2f, {1.25f, 1.25f, 1}}, {0.35f, {1, 1, 1}}},
                            Interpolation::Smooth);
         }}},
        {"coin_turn", {WrapMode::Once, [](AnimationClip& c) {
             // Imitates one full turn with the width alone: x shrinks to 0.1 at 0.25 and 0.75, the
             // two moments a turning coin is edge-on. Nothing is rotated.
             c.AnimateScale("", {{0, {1, 1, 1}}, {0.25f, {0.1f, 1, 1}}, {0.5f, {1, 1, 1}}, {0.75f, {0.1f, 1, 1}},
                                 {1, {1, 1, 1}}});
         }}},
        {"flashing", {WrapMode::Loop, [](AnimationClip& c) {
             // Pulses the scale, not the alpha, despite its name.
             c.AnimateScale("", {{0, {1, 1, 1}}, {0.4f, {1.12f, 1.12f, 1}}, {0.8f, {1, 1, 1}}},
                            Interpolation::Smooth);
         }}},
        {"panel_show", {WrapMode::Once, [](AnimationClip& c) {
             // The panel is fully opaque at 0.2, just as the scale peaks at 1.05; the last 0.1
             // only settles the size.
             c.AnimateScale("", {{0, {0.6f, 0.6f, 1}}, {0.2f, {1.05f, 1.05f, 1}}, {0.3f, {1, 1, 1}}},
                            Interpolation::Smooth)
                 .AnimateGroupAlpha("", {{0, 0}, {0.2f, 1}});
         }}},
        {"train_setoff", {WrapMode::Once, [](AnimationClip& c) {
             // A jolt: squashed as the couplings pull, then springing back.
             c.AnimateScale("", {{0, {1, 1, 1}}, {0.1f, {1.04f, 0.93f, 1}}, {0.25f, {0.98f, 1.04f, 1}},
                                 {0.4f, {1, 1, 1}}});
         }}},
        {"hand_wave", {WrapMode::Loop, [](AnimationClip& c) {
             // The pace stays even: 20 in the first 0.2, 40 back across in 0.4, and 20 again in
             // the last 0.2.
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.2f, {0, 0, 20}}, {0.6f, {0, 0, -20}}, {0.8f, {0, 0, 0}}},
                               Interpolation::Smooth);
         }}},
        {"gopher_up", {WrapMode::Once, [](AnimationClip& c) {
             // Rises from the full depth, flattened to 0.5 by 0.3, shoots 12 past its place and
             // settles. gopher_down starts from these last values.
             c.AnimatePosition("", {{0, {0, -kGopherDepth, 0}}, {0.25f, {0, 12, 0}}, {0.35f, {0, 0, 0}}},
                               Interpolation::Smooth)
                 .AnimateScale("", {{0, {0.5f, 0.3f, 1}}, {0.25f, {1, 1.08f, 1}}, {0.35f, {1, 1, 1}}});
         }}},
        {"gopher_down", {WrapMode::Once, [](AnimationClip& c) {
             // Ends at the position and scale with which gopher_up begins, so the two can
             // alternate.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.3f, {0, -kGopherDepth, 0}}}, Interpolation::Smooth)
                 .AnimateScale("", {{0, {1, 1, 1}}, {0.3f, {0.5f, 0.3f, 1}}});
         }}},
        {"moon_rise", {WrapMode::Once, [](AnimationClip& c) {
             // Fully opaque halfway up; the third alpha key holds 1 until the rise ends at 1.2.
             c.AnimatePosition("", {{0, {0, -300, 0}}, {1.2f, {0, 0, 0}}}, Interpolation::Smooth)
                 .AnimateAlpha("", {{0, 0}, {0.6f, 1}, {1.2f, 1}});
         }}},
        {"gopher_jump", {WrapMode::Loop, [](AnimationClip& c) {
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.35f, {0, 24, 0}}, {0.7f, {0, 0, 0}}}, Interpolation::Smooth);
         }}},
        {"gopher_fail_fadeout", {WrapMode::Once, [](AnimationClip& c) {
             // Sinks as deep as gopher_down but takes 0.5 instead of 0.3, and fades the image
             // instead of shrinking it.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.5f, {0, -kGopherDepth, 0}}}, Interpolation::Smooth)
                 .AnimateAlpha("", {{0, 1}, {0.5f, 0}});
         }}},
        {"hammer_hit", {WrapMode::Once, [](AnimationClip& c) {
             // Begins already drawn back at -40, strikes through to 35 in 0.15 and rests at 0, so
             // playing it again snaps back to -40 first.
             c.AnimateRotation("", {{0, {0, 0, -40}}, {0.15f, {0, 0, 35}}, {0.3f, {0, 0, 0}}});
         }}},
        {"tree_grow", {WrapMode::Once, [](AnimationClip& c) {
             // Starts at a tenth of its size rather than 0, so the tree can be seen from the first
             // frame.
             c.AnimateScale("", {{0, {0.1f, 0.1f, 1}}, {1, {1.05f, 1.05f, 1}}, {1.2f, {1, 1, 1}}},
                            Interpolation::Smooth);
         }}},
        {"t15_begin_raccoon", {WrapMode::Once, [](AnimationClip& c) {
             // Comes in from 700 to the left, arrives 30 above its place at 0.8 and drops onto it
             // by 1.
             c.AnimatePosition("", {{0, {-700, 0, 0}}, {0.8f, {0, 30, 0}}, {1, {0, 0, 0}}}, Interpolation::Smooth);
         }}},
        {"t15_end_raccoon", {WrapMode::Once, [](AnimationClip& c) {
             // Two hops of 120. The tilt peaks at 0.6, on the landing between them, and is gone at
             // the second landing.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.3f, {0, 120, 0}}, {0.6f, {0, 0, 0}}, {0.9f, {0, 120, 0}},
                                    {1.2f, {0, 0, 0}}},
                               Interpolation::Smooth)
                 .AnimateRotation("", {{0, {0, 0, 0}}, {0.6f, {0, 0, 15}}, {1.2f, {0, 0, 0}}});
         }}},
        {"rabbit_jump", {WrapMode::Once, [](AnimationClip& c) {
             // Travels 150 in the first 0.25, from 110 below its place to 40 above it, then drops
             // back onto it.
             c.AnimatePosition("", {{0, {0, -kRabbitDepth, 0}}, {0.25f, {0, 40, 0}}, {0.4f, {0, 0, 0}}},
                               Interpolation::Smooth)
                 .AnimateScale("", {{0, {0.4f, 0.3f, 1}}, {0.25f, {0.95f, 1.1f, 1}}, {0.4f, {1, 1, 1}}});
         }}},
        {"rabbit_down", {WrapMode::Once, [](AnimationClip& c) {
             // Hops up 16 before sinking. The scale has no key at 0.1, so the shrinking already
             // begins during the hop.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.1f, {0, 16, 0}}, {0.35f, {0, -kRabbitDepth, 0}}},
                               Interpolation::Smooth)
                 .AnimateScale("", {{0, {1, 1, 1}}, {0.35f, {0.4f, 0.3f, 1}}});
         }}},
        {"car_black_1", {WrapMode::Once, [](AnimationClip& c) { CoverFade(c, 0, 1); }}},
        {"car_black_2", {WrapMode::Once, [](AnimationClip& c) { CoverFade(c, 1, 0); }}},
        {"dog_black_1", {WrapMode::Once, [](AnimationClip& c) { CoverFade(c, 0, 1); }}},
        {"dog_black_2", {WrapMode::Once, [](AnimationClip& c) { CoverFade(c, 1, 0); }}},
        {"dog_foot_1_1", {WrapMode::Loop, [](AnimationClip& c) {
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.15f, {0, 22, 0}}, {0.3f, {0, 0, 0}}}, Interpolation::Smooth);
         }}},
        {"dog_foot_1_2", {WrapMode::Loop, [](AnimationClip& c) {
             // The scale jumps from 1.2 back to 0.5 at each repeat, but the alpha is 0 at both
             // ends, so the jump does not show. Keep those two alpha keys at 0.
             c.AnimateAlpha("", {{0, 0}, {0.1f, 0.85f}, {0.3f, 0}})
                 .AnimateScale("", {{0, {0.5f, 0.5f, 1}}, {0.3f, {1.2f, 1.2f, 1}}});
         }}},
        {"dog_run", {WrapMode::Loop, [](AnimationClip& c) {
             // The swing is uneven, 7 one way and 5 the other, but returns to 0 so that the loop
             // closes.
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.15f, {0, 0, 7}}, {0.45f, {0, 0, -5}}, {0.6f, {0, 0, 0}}},
                               Interpolation::Smooth);
         }}},
        {"car_drive_off", {WrapMode::Once, [](AnimationClip& c) {
             // Rolls 30 to the right first, as a wind-up, then runs off to 1400 left in the
             // remaining 0.7.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.3f, {30, 0, 0}}, {1, {-1400, 0, 0}}}, Interpolation::Smooth);
         }}},
        {"car_rev", {WrapMode::Once, [](AnimationClip& c) {
             // A car revving in place: it rears up, lurches forward and settles back.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.25f, {25, 0, 0}}, {0.7f, {25, 10, 0}}, {1, {-70, 0, 0}},
                                    {1.3f, {10, 0, 0}}, {1.5f, {0, 0, 0}}},
                               Interpolation::Smooth)
                 .AnimateRotation("", {{0, {0, 0, 0}}, {0.25f, {0, 0, -10}}, {0.7f, {0, 0, -10}}, {0.9f, {0, 0, 0}},
                                       {1.5f, {0, 0, 0}}},
                                  Interpolation::Smooth);
         }}},
        {"car_rumble", {WrapMode::Loop, [](AnimationClip& c) {
             // A very short loop, 0.1 long, which makes a lift of only 4 read as shaking.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.05f, {0, 4, 0}}, {0.1f, {0, 0, 0}}});
         }}},
        {"tunnel_hand_1", {WrapMode::Once, [](AnimationClip& c) {
             // Strikes fast and returns slowly: 100 round in 0.15, back in 0.25, ending where it
             // began so it can be repeated.
             c.AnimateRotation("", {{0, {0, 0, -30}}, {0.15f, {0, 0, 70}}, {0.4f, {0, 0, -30}}});
         }}},
        {"tunnel_hand_2", {WrapMode::Once, [](AnimationClip& c) {
             // Both tracks use the same key times, so the hand moves 30 right and 50 down exactly
             // while it swings.
             c.AnimateRotation("", {{0, {0, 0, -20}}, {0.15f, {0, 0, 100}}, {0.4f, {0, 0, -20}}})
                 .AnimatePosition("", {{0, {-80, -10, 0}}, {0.15f, {-50, -60, 0}}, {0.4f, {-80, -10, 0}}});
         }}},
        {"t04_diamond", {WrapMode::Once, [](AnimationClip& c) {
             // The rotation has no key at 0.6; it runs straight from 10 to 0 while the scale dips
             // to 0.95 and recovers.
             c.AnimateScale("", {{0, {0.2f, 0.2f, 1}}, {0.35f, {1.3f, 1.3f, 1}}, {0.6f, {0.95f, 0.95f, 1}},
                                 {0.8f, {1, 1, 1}}},
                            Interpolation::Smooth)
                 .AnimateRotation("", {{0, {0, 0, -20}}, {0.35f, {0, 0, 10}}, {0.8f, {0, 0, 0}}});
         }}},
        {"t12_ride", {WrapMode::Once, [](AnimationClip& c) {
             // Keys lie 650 apart in x and 0.375 apart in time, so the ride crosses at an even
             // pace and passes its own place at 0.75. The 14 in y at the quarter points gives two
             // light bumps.
             c.AnimatePosition("", {{0, {kRideReach, 0, 0}}, {0.375f, {kRideReach / 2, 14, 0}},
                                    {0.75f, {0, 0, 0}}, {1.125f, {-kRideReach / 2, 14, 0}},
                                    {1.5f, {-kRideReach, 0, 0}}});
         }}},
        {"t12_dust", {WrapMode::Once, [](AnimationClip& c) {
             // Spreads to 1.8 while fading out completely, so nothing is left to see at the end.
             c.AnimateScale("", {{0, {0.5f, 0.5f, 1}}, {0.8f, {1.8f, 1.8f, 1}}}, Interpolation::Smooth)
                 .AnimateAlpha("", {{0, 1}, {0.8f, 0}});
         }}},
        {"t12_door_open", {WrapMode::Once, [](AnimationClip& c) {
             c.AnimateScale("", {{0, {1, 1, 1}}, {0.35f, {kDoorOpenWidth, 1, 1}}}, Interpolation::Smooth);
         }}},
        {"t12_door_close", {WrapMode::Once, [](AnimationClip& c) {
             c.AnimateScale("", {{0, {kDoorOpenWidth, 1, 1}}, {0.35f, {1, 1, 1}}}, Interpolation::Smooth);
         }}},
        {"t12_walk", {WrapMode::Loop, [](AnimationClip& c) {
             // The body is tallest, 1.06, at each outward tilt and back to 1 when upright: two
             // steps in every loop of 0.5.
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.125f, {0, 0, 7}}, {0.25f, {0, 0, 0}}, {0.375f, {0, 0, -7}},
                                    {0.5f, {0, 0, 0}}})
                 .AnimateScale("", {{0, {1, 1, 1}}, {0.125f, {1, 1.06f, 1}}, {0.25f, {1, 1, 1}},
                                    {0.375f, {1, 1.06f, 1}}, {0.5f, {1, 1, 1}}});
         }}},
        {"t12_give", {WrapMode::Once, [](AnimationClip& c) {
             // Ends in a held pose, tilted 12 and enlarged to 1.05, not at rest.
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.3f, {0, 0, 16}}, {0.6f, {0, 0, 12}}}, Interpolation::Smooth)
                 .AnimateScale("", {{0, {1, 1, 1}}, {0.3f, {1.1f, 1.1f, 1}}, {0.6f, {1.05f, 1.05f, 1}}});
         }}},
        {"t12_bg_end", {WrapMode::Once, [](AnimationClip& c) {
             // Shrinks from 1.1 to 1 and so is never smaller than its full size while it fades in.
             c.AnimateGroupAlpha("", {{0, 0}, {1, 1}}).AnimateScale("", {{0, {1.1f, 1.1f, 1}}, {1, {1, 1, 1}}});
         }}},
        {"t12_girl_jump", {WrapMode::Once, [](AnimationClip& c) {
             // Squashed to 0.85 on the ground and stretched to 1.1 at the top of each hop. The
             // last scale key is 1, not 0.85, so she ends standing normally.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.3f, {0, 140, 0}}, {0.6f, {0, 0, 0}}, {0.9f, {0, 140, 0}},
                                    {1.2f, {0, 0, 0}}},
                               Interpolation::Smooth)
                 .AnimateScale("", {{0, {1, 0.85f, 1}}, {0.3f, {0.95f, 1.1f, 1}}, {0.6f, {1, 0.85f, 1}},
                                    {0.9f, {0.95f, 1.1f, 1}}, {1.2f, {1, 1, 1}}});
         }}},
        {"camel_walk", {WrapMode::Loop, [](AnimationClip& c) {
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.2f, {0, 0, 3}}, {0.4f, {0, 0, 0}}, {0.6f, {0, 0, -3}},
                                    {0.8f, {0, 0, 0}}},
                               Interpolation::Smooth);
         }}},
        {"sunset", {WrapMode::Once, [](AnimationClip& c) {
             // Red stays at 1 while green and blue fall to 0.45 and 0.3, which turns the image
             // orange-red as it sinks. The colour's alpha stays 1.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {1.5f, {0, -450, 0}}}, Interpolation::Smooth)
                 .AnimateColor("", {{0, {1, 1, 1, 1}}, {1.5f, {1, 0.45f, 0.3f, 1}}});
         }}},
        {"answer_baseball_board", {WrapMode::Once, [](AnimationClip& c) {
             // Swells slightly, then falls flat: the height ends at 0.08, a thin strip rather than
             // nothing.
             c.AnimateScale("", {{0, {1, 1, 1}}, {0.1f, {1.08f, 1.08f, 1}}, {0.4f, {0.92f, 0.08f, 1}}})
                 .AnimateRotation("", {{0, {0, 0, 0}}, {0.1f, {0, 0, -6}}, {0.4f, {0, 0, 4}}});
         }}},
        {"baseball_fadeout", {WrapMode::Once, [](AnimationClip& c) {
             // Fades the image alpha alone, unlike "fadeout", which also fades the group.
             c.AnimateAlpha("", {{0, 1}, {0.4f, 0}});
         }}},
        {"t13_flock", {WrapMode::Once, [](AnimationClip& c) {
             // The two equal keys hold the flock still until 1; it then flies 2400 right in 0.5.
             // The fade starts at 1.2, when it is already moving.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {1, {0, 0, 0}}, {1.5f, {2400, 0, 0}}}, Interpolation::Smooth)
                 .AnimateGroupAlpha("", {{0, 1}, {1.2f, 1}, {1.5f, 0}});
         }}},
        {"t13_tone_bg", {WrapMode::Once, [](AnimationClip& c) {
             c.AnimateGroupAlpha("", {{0, 0}, {0.3f, 1}})
                 .AnimateScale("", {{0, {0.6f, 0.6f, 1}}, {0.3f, {1.1f, 1.1f, 1}}, {0.5f, {1, 1, 1}}},
                               Interpolation::Smooth);
         }}},
        {"t13_tone_1", {WrapMode::Once, [](AnimationClip& c) {
             // The four tone clips trace the pitch of the Mandarin tones as height, leaving from 0
             // and returning to it within 1. This one is level: 50 from 0.2 to 0.8.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.2f, {0, 50, 0}}, {0.8f, {0, 50, 0}}, {1, {0, 0, 0}}},
                               Interpolation::Smooth);
         }}},
        {"t13_tone_2", {WrapMode::Once, [](AnimationClip& c) {
             // Rising: from -30 at 0.2 up to 70 at 0.8.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.2f, {0, -30, 0}}, {0.8f, {0, 70, 0}}, {1, {0, 0, 0}}},
                               Interpolation::Smooth);
         }}},
        {"t13_tone_3", {WrapMode::Once, [](AnimationClip& c) {
             // Dipping: down to -60 at 0.45, then up to 40.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.45f, {0, -60, 0}}, {0.8f, {0, 40, 0}}, {1, {0, 0, 0}}},
                               Interpolation::Smooth);
         }}},
        {"t13_tone_4", {WrapMode::Once, [](AnimationClip& c) {
             // Falling: from 60 at 0.2 down to -50 at 0.8.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.2f, {0, 60, 0}}, {0.8f, {0, -50, 0}}, {1, {0, 0, 0}}},
                               Interpolation::Smooth);
         }}},
        {"t13_path_show", {WrapMode::Once, [](AnimationClip& c) {
             // Only the width grows, from 0 to 1; the path is fully opaque halfway through.
             c.AnimateScale("", {{0, {0, 1, 1}}, {0.6f, {1, 1, 1}}}, Interpolation::Smooth)
                 .AnimateGroupAlpha("", {{0, 0}, {0.3f, 1}});
         }}},
        {"t13_sun", {WrapMode::Once, [](AnimationClip& c) {
             c.AnimateScale("", {{0, {1, 1, 1}}, {0.4f, {1.35f, 1.35f, 1}}, {1, {1, 1, 1}}}, Interpolation::Smooth)
                 .AnimateRotation("", {{0, {0, 0, 0}}, {0.5f, {0, 0, 25}}, {1, {0, 0, 0}}});
         }}},
        {"t13_end", {WrapMode::Once, [](AnimationClip& c) {
             // The first two position keys hold it in place until the scale has settled at 0.55;
             // two hops of 50 follow, peaking at 0.8 and 1.3.
             c.AnimateScale("", {{0, {0, 0, 1}}, {0.4f, {1.1f, 1.1f, 1}}, {0.55f, {1, 1, 1}}})
                 .AnimatePosition("", {{0, {0, 0, 0}}, {0.55f, {0, 0, 0}}, {0.8f, {0, 50, 0}}, {1.05f, {0, 0, 0}},
                                       {1.3f, {0, 50, 0}}, {1.5f, {0, 0, 0}}},
                                  Interpolation::Smooth);
         }}},
        {"hand_push", {WrapMode::Loop, [](AnimationClip& c) {
             // The constant alpha track keeps the image at 1 during the loop, whatever alpha an
             // earlier fade left on it.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.5f, {0, 36, 0}}, {1, {0, 0, 0}}}, Interpolation::Smooth)
                 .AnimateAlpha("", {{0, 1}, {1, 1}});
         }}},
        {"flashing_2", {WrapMode::Once, [](AnimationClip& c) {
             // Invisible at both ends, with two full flashes at 0.2 and 0.6; the dips between stop
             // at 0.25.
             c.AnimateAlpha("", {{0, 0}, {0.2f, 1}, {0.4f, 0.25f}, {0.6f, 1}, {0.8f, 0.25f}, {1, 0}});
         }}},
        {"groundhog_rest", {WrapMode::Once, [](AnimationClip& c) {
             // Constant keys put back what groundhog_jump changes: it ends 130 down, at scale 0.6
             // and group alpha 0. The rotation is not touched here.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.1f, {0, 0, 0}}})
                 .AnimateScale("", {{0, {1, 1, 1}}, {0.1f, {1, 1, 1}}})
                 .AnimateGroupAlpha("", {{0, 1}, {0.1f, 1}});
         }}},
        {"groundhog_idle", {WrapMode::Loop, [](AnimationClip& c) {
             // The constant rotation track holds it upright, clearing a turn left by
             // groundhog_tuck or groundhog_digging.
             c.AnimateScale("", {{0, {1, 1, 1}}, {0.6f, {1.04f, 0.95f, 1}}, {1.2f, {1, 1, 1}}}, Interpolation::Smooth)
                 .AnimateRotation("", {{0, {0, 0, 0}}, {1.2f, {0, 0, 0}}});
         }}},
        {"groundhog_jump", {WrapMode::Once, [](AnimationClip& c) {
             // Stays opaque until 0.45, midway through the fall, and is gone when the dive ends at
             // 0.6.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {0.3f, {0, kGroundhogLeap, 0}}, {0.6f, {0, -kGroundhogDive, 0}}},
                               Interpolation::Smooth)
                 .AnimateScale("", {{0, {1.1f, 0.85f, 1}}, {0.15f, {0.9f, 1.1f, 1}}, {0.3f, {1, 1, 1}},
                                    {0.6f, {0.6f, 0.6f, 1}}})
                 .AnimateGroupAlpha("", {{0, 1}, {0.45f, 1}, {0.6f, 0}});
         }}},
        {"groundhog_tuck", {WrapMode::Once, [](AnimationClip& c) {
             // Timed to groundhog_jump: still until the top of the leap at 0.3, then turned by 180
             // when the dive ends at 0.6.
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.3f, {0, 0, 0}}, {0.6f, {0, 0, 180}}});
         }}},
        {"groundhog_dig", {WrapMode::Once, [](AnimationClip& c) {
             // Has the same length and default interpolation as tunnel_dig, so digger and tunnel
             // advance at the same pace; change both together.
             c.AnimatePosition("", {{0, {0, 0, 0}}, {1.5f, {0, -kTunnelDepth, 0}}});
         }}},
        {"groundhog_still", {WrapMode::Once, [](AnimationClip& c) {
             // Resets rotation and scale but leaves the position alone, so a groundhog down in its
             // tunnel stays there.
             c.AnimateRotation("", {{0, {0, 0, 0}}, {0.1f, {0, 0, 0}}})
                 .AnimateScale("", {{0, {1, 1, 1}}, {0.1f, {1, 1, 1}}});
         }}},
        {"groundhog_digging", {WrapMode::Loop, [](AnimationClip& c) {
             c.AnimateRotation("", {{0, {0, 0, -12}}, {0.1f, {0, 0, 12}}, {0.2f, {0, 0, -12}}})
                 .AnimateScale("", {{0, {1, 1, 1}}, {0.1f, {1.08f, 0.94f, 1}}, {0.2f, {1, 1, 1}}});
         }}},
        {"tunnel_dig", {WrapMode::Once, [](AnimationClip& c) {
             // Grows the height alone from 0; the width is full from the start.
             c.AnimateScale("", {{0, {1, 0, 1}}, {1.5f, {1, 1, 1}}});
         }}},
    };
    return catalog;
}

}  // namespace

// Builds a new clip at each call, so a caller may alter its clip without affecting others. An
// unknown name is logged and gives null, which callers have to expect.
AnimationClipRef AppClips::Get(const std::string& name) {
    auto it = Catalog().find(name);
    if (it == Catalog().end()) {
        Log::Warning("AppClips: no clip named \"" + name + "\"");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>(name, it->second.first);
    it->second.second(*clip);
    return clip;
}

const std::vector<std::string>& AppClips::Names() {
    // Collected once, at the first call; the map's order makes the list sorted by name.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, entry] : Catalog()) out.push_back(name);
        return out;
    }();
    return names;
}

// A null animation is ignored. A name without a clip is skipped after Get's warning, and the
// remaining names are still added.
void AppClips::AddTo(Animation* animation, std::initializer_list<const char*> names) {
    if (!animation) return;
    for (const char* name : names) {
        if (AnimationClipRef clip = Get(name)) animation->AddClip(clip, name);
    }
}

// Attach switches automatic play off, so onShow has to be applied after it. With an unknown name
// the default clip is null.
Animation* AppClips::AttachDefault(GameObject* object, const char* clip, bool onShow) {
    Animation* animation = Attach(object, {});
    animation->clip = Get(clip);
    animation->playAutomatically = onShow;
    return animation;
}

// The object must not be null: unlike AddTo, this does not check. The clips wait to be played by
// name, as automatic play is off.
Animation* AppClips::Attach(GameObject* object, std::initializer_list<const char*> names) {
    auto* animation = object->AddComponent<Animation>();
    animation->playAutomatically = false;
    AddTo(animation, names);
    return animation;
}
