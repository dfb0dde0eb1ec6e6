#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

// The app's animation clips, authored in code: every clip a screen or a
// mini-game plays by name is made here, once. They animate the
// animated object itself ("" path); positions in the page slides assume a page
// that rests at its parent's origin, and the fades need an image (alpha) or a
// canvas group (group alpha) on the object. Every once clip ends within a second.
//
//   answer_flashing  once 1.5 s   three pulses of alpha (image or group) and scale
//   answer_success   once 0.6 s   scale up and settle
//   answer_fail      once 0.5 s   shake about z
//   answer_fadeout   once 0.5 s   group alpha to 0, shrinking
//   answer_floating  loop 2 s     gentle sway about z
//   pop              once 0.35 s  scale from 0 with an overshoot
//   page_left_fadeout / page_right_fadeout   once 0.3 s  slide away and fade out
//   page_left_fadein / page_right_fadein     once 0.3 s  slide in and fade in
//   card_rotation_1  once 0.5 s   turn about y from 0 to 90 degrees (edge on)
//   card_rotation_2  once 0.5 s   turn about y from 90 back to 0
//   fadeout          once 0.5 s   image and group alpha to 0
//   star_scale       once 0.35 s  a result star pops up from nothing
//   coin_turn        once 1 s     the result coin turns twice about its upright
//   flashing         loop 0.8 s   a button swells and settles (the result's Next)
//   panel_show       once 0.3 s   a panel pops in (a mini-game's card panel)
//   gopher_up        once 0.35 s  a gopher pops up out of its hole (it rests at its parent's origin)
//   gopher_down      once 0.3 s   a gopher sinks back into its hole
//   moon_rise        once 1.2 s   the moon rises 300 px and fades in (it rests at its parent's origin)
//   gopher_jump      loop 0.7 s   a gopher hops on the spot
//   gopher_fail_fadeout once 0.5 s a knocked-out gopher sinks and fades away
//   hammer_hit       once 0.3 s   the hammer swings down and back
//   tree_grow        once 1.2 s   a tree grows from a sprout (T15's closing scene)
//   t15_begin_raccoon once 1 s    the raccoon runs in from 700 px left of its place
//   t15_end_raccoon  once 1.2 s   the raccoon jumps twice for joy
//   rabbit_jump      once 0.4 s   a rabbit hops up out of its hole (it rests at its parent's origin)
//   rabbit_down      once 0.35 s  a rabbit ducks back into its hole
//   car_black_1      once 0.4 s   a black cover fades in (image or group alpha)
//   car_black_2      once 0.4 s   the black cover fades out
//   car_drive_off    once 1 s     a car backs up a little, then races off to the left
//   car_rumble       loop 0.1 s   a running engine shakes the car body
//   hand_push        loop 1 s     a hand nudges forward along its up and back, fully visible
//   dog_black_1      once 0.4 s   a black cover fades in (image or group alpha)
//   dog_black_2      once 0.4 s   the black cover fades out
//   dog_foot_1_1     loop 0.3 s   a running dog bounds up and lands (it rests at its parent's origin)
//   dog_foot_1_2     loop 0.3 s   the dust its feet kick up puffs and fades (unseen at rest)
//   dog_run          loop 0.6 s   a running dog rocks forward and back
//   tunnel_hand_1    once 0.4 s   the miner's pickaxe swings out and back (a sideways stroke)
//   tunnel_hand_2    once 0.4 s   the pickaxe swings down and back (it rests at (-80, -10) in the miner)
//   t04_diamond      once 0.8 s   a found diamond grows, overshoots and settles
//   t12_ride         once 1.5 s   the squirrel rides across from 1300 px right of its place to as far left
//   t12_dust         once 0.8 s   a dust cloud swells and clears (image alpha)
//   t12_door_open    once 0.35 s  a door swings open about its hinge (its pivot): its width to an edge
//   t12_door_close   once 0.35 s  the door swings shut again
//   t12_walk         loop 0.5 s   a walker rocks and bobs its steps
//   t12_give         once 0.6 s   the squirrel leans forward to hand something over
//   t12_bg_end       once 1 s     a closing scene fades in (group alpha) and settles
//   t12_girl_jump    once 1.2 s   the girl jumps twice for joy (she rests at her parent's origin)
//   camel_walk       loop 0.8 s   a walking camel rocks from side to side (rotation only: the walk moves it)
//   sunset           once 1.5 s   the sun sinks 450 px and reddens (it rests at its parent's origin)
//   answer_baseball_board once 0.4 s a hit board jolts and falls flat backwards (scale and rotation)
//   baseball_fadeout once 0.4 s   the ball fades away (image alpha: its scale is the throw's)
//   t13_flock        once 1.5 s   the opening's flock holds for 1 s, then runs off to the right and fades
//   t13_tone_bg      once 0.5 s   a tone card's sign pops up from nothing (group alpha)
//   t13_tone_1 … t13_tone_4  once 1 s  the sign's card hops in its tone's pitch: high, rising, dipping, falling
//   t13_path_show    once 0.6 s   a path unrolls from its middle (x scale, group alpha)
//   t13_sun          once 1 s     the sun swells and turns a little
//   t13_end          once 1.5 s   the finale pops up and hops twice
//   flashing_2       once 1 s     a burrow's frame flashes twice and goes out (image alpha)
//   groundhog_rest   once 0.1 s   a groundhog stands at its parent's origin, full size, fully visible
//   groundhog_idle   loop 1.2 s   a groundhog breathes (scale)
//   groundhog_jump   once 0.6 s   a groundhog leaps up and dives into its hole below it, vanishing (group alpha)
//   groundhog_tuck   once 0.6 s   the groundhog's body curls over as it dives
//   groundhog_dig    once 1.5 s   a digging groundhog goes 340 px down its tunnel (it starts at its parent's origin)
//   groundhog_still  once 0.1 s   the digging groundhog upright
//   groundhog_digging loop 0.2 s  the digging groundhog's paws shake it (rotation and scale)
//   tunnel_dig       once 1.5 s   a tunnel is dug out downwards (y scale from 0; its pivot at the top)
class AppClips {
public:
    // A fresh copy of the named clip; none (with a warning) for an unknown name.
    static engine::AnimationClipRef Get(const std::string& name);
    static const std::vector<std::string>& Names();
    // Adds the named clips to an animation (its default clip is left as it is).
    static void AddTo(engine::Animation* animation, std::initializer_list<const char*> names);
    // An animation on the object that plays nothing by itself, with the named clips.
    static engine::Animation* Attach(engine::GameObject* object, std::initializer_list<const char*> names);
    // An animation whose default clip is the named one, played whenever the object is shown when `onShow`.
    static engine::Animation* AttachDefault(engine::GameObject* object, const char* clip, bool onShow);
};
