#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "engine/sdl/Fonts.h"
#include "engine/sdl/PlaceholderArt.h"
#include "engine/ui/Utf8.h"

using engine::Fonts;
using engine::PlaceholderArt;
using engine::PlaceholderLook;

struct GlyphCase {
    const char* name;
    const char* glyph;
};

class SymbolGlyphs : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(SymbolGlyphs, SymbolSpritesAreTheLettersInTheTablesOrder) {
    EXPECT_EQ(PlaceholderArt::SymbolGlyph(GetParam().name), GetParam().glyph);
}

INSTANTIATE_TEST_SUITE_P(Names, SymbolGlyphs,
                         ::testing::Values(GlyphCase{"symbol_01", "ㄅ"}, GlyphCase{"symbol_14", "ㄒ"},
                                           GlyphCase{"symbol_15", "ㄓ"}, GlyphCase{"symbol_21", "ㄙ"},
                                           GlyphCase{"symbol_22", "ㄧ"}, GlyphCase{"symbol_24", "ㄩ"},
                                           GlyphCase{"symbol_25", "ㄚ"}, GlyphCase{"symbol_37", "ㄦ"},
                                           GlyphCase{"symbol_2nd", "ˊ"}, GlyphCase{"symbol_3rd", "ˇ"},
                                           GlyphCase{"symbol_4th", "ˋ"}, GlyphCase{"symbol_tone_5th", "˙"},
                                           GlyphCase{"symbol_00", ""}, GlyphCase{"symbol_38", ""},
                                           GlyphCase{"symbol_1", ""}, GlyphCase{"symbol_1x", ""},
                                           GlyphCase{"symbol_tone_1st", ""}));

TEST(PlaceholderArt, SymbolNamesAreTheLettersThenTheToneMarks) {
    const auto& names = PlaceholderArt::SymbolNames();
    ASSERT_EQ(names.size(), 41u);
    EXPECT_EQ(names.front(), "symbol_01");
    EXPECT_EQ(names[36], "symbol_37");
    EXPECT_EQ(names.back(), "symbol_tone_5th");
    for (const auto& name : names) EXPECT_FALSE(PlaceholderArt::SymbolGlyph(name).empty()) << name;
}

struct WordsCase {
    const char* name;
    std::vector<std::string> words;
};

class NameWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(NameWords, SplitAtSeparatorsDigitsAndCaseSteps) {
    EXPECT_EQ(PlaceholderArt::Words(GetParam().name), GetParam().words);
}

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

TEST_P(Looks, EmojiWhereAWordNamesAThingElseAShapeWithTheName) {
    const LookCase& c = GetParam();
    PlaceholderLook look = PlaceholderArt::Describe(c.name);
    EXPECT_EQ(look.kind, c.kind);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.label, c.label);
}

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
                      LookCase{"symbol_05", PlaceholderLook::Kind::Glyph, "ㄉ", ""}));

TEST(PlaceholderArt, ALookDependsOnTheNameAlone) {
    PlaceholderLook a = PlaceholderArt::Describe("answer_frame_1");
    PlaceholderLook b = PlaceholderArt::Describe("answer_frame_1");
    PlaceholderLook c = PlaceholderArt::Describe("answer_frame_2");
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_FALSE(a.color == c.color && a.shape == c.shape);
}

TEST(PlaceholderArt, SpritesCarryTheirNameInTheTextureKey) {
    auto sprite = PlaceholderArt::Make("camel");
    EXPECT_EQ(sprite->texture, "placeholder:camel");
    EXPECT_EQ(PlaceholderArt::NameOf(sprite->texture), "camel");
    EXPECT_EQ(PlaceholderArt::NameOf("Sprites/camel"), "");
    EXPECT_EQ(sprite->size, (engine::Vector2{128, 128}));
    EXPECT_EQ(PlaceholderArt::Make("symbol_2nd")->size, (engine::Vector2{48, 48}));
    EXPECT_EQ(PlaceholderArt::Make("camel", {300, 100})->size, (engine::Vector2{300, 100}));
}

TEST(PlaceholderArt, TheFontsDrawEveryEmojiAndEverySymbol) {
    Fonts fonts;
    TTF_Font* emoji = fonts.Emoji();
    TTF_Font* text = fonts.Text(32);
    ASSERT_NE(emoji, nullptr);
    ASSERT_NE(text, nullptr);
    for (const auto& e : PlaceholderArt::AllEmoji())
        EXPECT_TRUE(TTF_GlyphIsProvided32(emoji, engine::utf8::Decode(e).front())) << e;
    for (const auto& name : PlaceholderArt::SymbolNames())
        EXPECT_TRUE(TTF_GlyphIsProvided32(text, engine::utf8::Decode(PlaceholderArt::SymbolGlyph(name)).front())) << name;
}
