/*
 * Pins down how a sprite name becomes placeholder art: the name is split into words, matched with
 * registered glyphs and pictures, described as a look and finally painted. The naming tests
 * compare plain values, while the SpriteLibrary and painter tests go on to texture rectangles and
 * pixels. Registration goes through static calls, so a test that wants the shared cast calls
 * RegisterTestCast() itself before it asks about those names.
 */
#include <gtest/gtest.h>

#include "OffscreenPicture.h"
#include "SdlTestScene.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/PlaceholderArt.h"
#include "engine/sdl/PlaceholderPainter.h"
#include "engine/sdl/SpriteLibrary.h"
#include "engine/testing/Harness.h"

using engine::PlaceholderArt;
using engine::PlaceholderLook;

TEST(PlaceholderArt, GlyphsAndPicturesAreWhatTheAppRegistered) {
    engine::sdltest::RegisterTestCast();
    EXPECT_EQ(PlaceholderArt::GlyphOf("symbol_01"), "ㄅ");
    // A name with no registration gives an empty string rather than an error; "cardigan" below
    // does the same for pictures.
    EXPECT_EQ(PlaceholderArt::GlyphOf("symbol_00"), "");
    EXPECT_EQ(PlaceholderArt::PictureOf("camel"), "🐫");
    EXPECT_EQ(PlaceholderArt::PictureOf("cardigan"), "");
    // Registering a shape fixes both its form and its colour, and leaves the label empty, where an
    // unregistered shape such as "answer_frame_1" is labelled with its own name.
    PlaceholderArt::RegisterShape("card_frame", PlaceholderLook::Shape::Circle, {0.2f, 0.4f, 0.6f, 1});
    PlaceholderLook frame = PlaceholderArt::Describe("card_frame");
    EXPECT_EQ(frame.kind, PlaceholderLook::Kind::Shape);
    EXPECT_EQ(frame.shape, PlaceholderLook::Shape::Circle);
    EXPECT_EQ(frame.label, "");
    EXPECT_EQ(frame.color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
    // A named picture is its emoji alone: the rest of its name ("3") is no label.
    PlaceholderArt::RegisterNamedPicture("hat_3", "🎩");
    PlaceholderLook hat = PlaceholderArt::Describe("hat_3");
    EXPECT_EQ(hat.kind, PlaceholderLook::Kind::Emoji);
    EXPECT_EQ(hat.text, "🎩");
    EXPECT_EQ(hat.label, "");
}

struct WordsCase {
    const char* name;
    std::vector<std::string> words;
};

class NameWords : public ::testing::TestWithParam<WordsCase> {};

// Whole lists are compared, so the order and number of the words count as well as their spelling.
TEST_P(NameWords, SplitAtSeparatorsDigitsAndCaseSteps) {
    EXPECT_EQ(PlaceholderArt::Words(GetParam().name), GetParam().words);
}

// Words come out in lower case with the separators dropped. "Image_BodyWrong" splits at the
// underscore and again where "y" meets "W"; "planet12b" splits on both sides of its digits; "__"
// holds separators alone and gives an empty list, not one empty word.
INSTANTIATE_TEST_SUITE_P(Names, NameWords,
                         ::testing::Values(WordsCase{"answer_frame_1", {"answer", "frame", "1"}},
                                           WordsCase{"Image_BodyWrong", {"image", "body", "wrong"}},
                                           WordsCase{"planet12b", {"planet", "12", "b"}},
                                           WordsCase{"bg-main.png", {"bg", "main", "png"}},
                                           WordsCase{"__", {}}));

struct LookCase {
    const char* name;
    PlaceholderLook::Kind kind;
    const char* text;
    const char* label;
};

class Looks : public ::testing::TestWithParam<LookCase> {};

// Text and label are checked apart: the text is the emoji or glyph itself, the label is what
// remains of the name to tell similar pictures from one another.
TEST_P(Looks, EmojiWhereAWordNamesAThingElseAShapeWithTheName) {
    engine::sdltest::RegisterTestCast();
    const LookCase& c = GetParam();
    PlaceholderLook look = PlaceholderArt::Describe(c.name);
    EXPECT_EQ(look.kind, c.kind);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.label, c.label);
}

// The words "Image" and "btn" drop out beside a word that names an emoji: "Image_Planets_2" keeps
// just "2" and "btn_close" keeps nothing. Where no emoji is found the words stay, so "btn_" is
// labelled "btn". A plural and the spelling "daimond" find their emoji too.
INSTANTIATE_TEST_SUITE_P(
    Names, Looks,
    ::testing::Values(LookCase{"squirrel", PlaceholderLook::Kind::Emoji, "🐿", ""},
                      LookCase{"dolphin_blow", PlaceholderLook::Kind::Emoji, "🐬", "blow"},
                      LookCase{"Image_Planets_2", PlaceholderLook::Kind::Emoji, "🪐", "2"},
                      LookCase{"btn_close", PlaceholderLook::Kind::Emoji, "✖", ""},
                      LookCase{"daimond_3", PlaceholderLook::Kind::Emoji, "💎", "3"},
                      // "card" names an emoji, "cardigan" does not: whole words only.
                      LookCase{"cardigan_blue", PlaceholderLook::Kind::Shape, "", "cardigan blue"},
                      LookCase{"answer_frame_1", PlaceholderLook::Kind::Shape, "", "answer frame 1"},
                      LookCase{"btn_", PlaceholderLook::Kind::Shape, "", "btn"},
                      LookCase{"symbol_15", PlaceholderLook::Kind::Glyph, "ㄓ", ""}));

TEST(PlaceholderArt, ALookDependsOnTheNameAlone) {
    PlaceholderLook a = PlaceholderArt::Describe("answer_frame_1");
    PlaceholderLook b = PlaceholderArt::Describe("answer_frame_1");
    PlaceholderLook c = PlaceholderArt::Describe("answer_frame_2");
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.shape, b.shape);
    // One of the two has to differ, not both: two names may share a colour or a shape as long as
    // they can be told apart.
    EXPECT_FALSE(a.color == c.color && a.shape == c.shape);
}

TEST(PlaceholderArt, SpritesCarryTheirNameInTheTextureKey) {
    auto sprite = PlaceholderArt::Make("camel");
    EXPECT_EQ(sprite->texture, "placeholder:camel");
    EXPECT_EQ(PlaceholderArt::NameOf(sprite->texture), "camel");
    // A key without the "placeholder:" prefix yields an empty name, which is how other textures
    // are told from placeholders.
    EXPECT_EQ(PlaceholderArt::NameOf("Sprites/camel"), "");
    EXPECT_EQ(sprite->size, (engine::Vector2{128, 128}));
    engine::sdltest::RegisterTestCast();
    // Without a size argument this symbol name gets 48 by 48, where "camel" above got 128 by 128.
    // A size passed in, as in the next check, replaces the default.
    EXPECT_EQ(PlaceholderArt::Make("symbol_2nd")->size, (engine::Vector2{48, 48}));
    EXPECT_EQ(PlaceholderArt::Make("camel", {300, 100})->size, (engine::Vector2{300, 100}));
}

TEST(SpriteLibrary, ANameAskedForAtTwoSizesGivesEachCallerItsOwnSize) {
    engine::testing::Harness h;
    engine::sdltest::OffscreenPicture picture(100, 100);
    engine::SpriteRef small = engine::SpriteLibrary::Get("star_twice", {56, 56});
    engine::SpriteRef wide = engine::SpriteLibrary::Get("star_twice", {300, 150});
    EXPECT_EQ(small->size, (engine::Vector2{56, 56}));
    EXPECT_EQ(wide->size, (engine::Vector2{300, 150}));
    EXPECT_EQ(engine::SpriteLibrary::Get("star_twice", {300, 150}), wide);  // one sprite per name and size
    EXPECT_EQ(engine::SpriteLibrary::Get("star_twice"), small);            // no size: the one registered first
    EXPECT_EQ(wide->name, "star_twice");
    // Each shape is painted at its own aspect rather than stretched from the first.
    SDL_Rect square = picture.renderer().textures().Find(*small).rect;
    SDL_Rect oblong = picture.renderer().textures().Find(*wide).rect;
    EXPECT_EQ(square.w, square.h);
    // 300 by 150 is two to one, so the painted rectangle must be as well, whatever resolution it
    // is painted at.
    EXPECT_EQ(oblong.w, 2 * oblong.h);
}

// A glow is one colour throughout, without a rim: solid in its middle, it fades out steadily to clear at its edges.
TEST(PlaceholderPainter, AGlowFadesOutFromItsSolidMiddleToClearEdges) {
    engine::testing::Harness h;
    engine::Fonts fonts;
    PlaceholderLook look;
    look.shape = PlaceholderLook::Shape::Glow;
    look.color = {1, 0.5f, 0, 0.5f};
    SDL_Surface* glow = engine::PlaceholderPainter::Paint(look, 200, 120, fonts);
    ASSERT_NE(glow, nullptr);
    // The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row to the
    // next, which may be longer than the width.
    const auto at = [glow](int x, int y) { return static_cast<const Uint32*>(glow->pixels)[y * (glow->pitch / 4) + x]; };
    const auto alpha = [&](int x, int y) { return static_cast<int>(at(x, y) >> 24); };
    EXPECT_EQ(alpha(100, 60), 128) << "the middle takes the colour's own alpha";
    // The low 24 bits are red, green and blue: 1, 0.5 and 0 become FF, 80 and 00. They are not
    // scaled by the alpha of 0.5, which stays in the top byte as 128.
    EXPECT_EQ(at(100, 60) & 0xFFFFFF, 0xFF8000u);
    // Walks from the centre to the right edge: alpha may stay level or fall, but a rise at any
    // step fails.
    int last = 255;
    for (int x = 100; x < 200; ++x) {
        EXPECT_LE(alpha(x, 60), last) << x;
        last = alpha(x, 60);
        // A fully clear pixel shows no colour, so its colour bits are left unchecked.
        if (last > 0) {
            EXPECT_EQ(at(x, 60) & 0xFFFFFF, 0xFF8000u) << x;
        }
    }
    EXPECT_LT(alpha(199, 60), 4);
    EXPECT_LT(alpha(100, 0), 4);
    // Halfway into the fading band, the corner is already clear where the edge's middle is not.
    EXPECT_EQ(alpha(13, 13), 0) << "the corners are round";
    EXPECT_GT(alpha(13, 60), 20);
    // Halfway across the fading band (about a fifth of the short side, 26 pixels).
    const int halfway = alpha(199 - 13, 60);
    // The bounds lie well inside the range from 0 to 128, so a hard edge at either side of this
    // point fails without fixing the exact curve of the fade.
    EXPECT_GT(halfway, 20);
    EXPECT_LT(halfway, 110);
    // The surface returned by Paint() belongs to the caller.
    SDL_FreeSurface(glow);
}
