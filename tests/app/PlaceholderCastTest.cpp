#include <gtest/gtest.h>

#include <set>
#include <string>

#include <SDL_ttf.h>

#include "app/game/MedalTable.h"
#include "app/scenes/PlaceholderCast.h"
#include "app/utils/Symbol.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/PlaceholderArt.h"
#include "engine/ui/Utf8.h"

using engine::PlaceholderArt;

TEST(PlaceholderCast, EverySymbolSpriteIsItsLetterOrToneMark) {
    PlaceholderCast::Register();
    const auto& names = PlaceholderCast::SymbolSpriteNames();
    ASSERT_EQ(names.size(), 41u);
    EXPECT_EQ(names.front(), "symbol_01");
    // Numbering starts at 01, so index 36 holds symbol_37; the four names after it bring the list
    // to 41.
    EXPECT_EQ(names[36], "symbol_37");
    EXPECT_EQ(names.back(), "symbol_tone_5th");
    // Entries with an empty image name have no sprite to compare and are passed over.
    for (const auto& [key, symbol] : Symbol::Table())
        if (!symbol.image.empty()) { EXPECT_EQ(PlaceholderArt::GlyphOf(symbol.image), symbol.zhuyin) << key; }
    EXPECT_EQ(PlaceholderArt::Describe("symbol_15").text, "ㄓ");
    EXPECT_EQ(PlaceholderArt::Make("symbol_2nd")->size, (engine::Vector2{48, 48}));
    EXPECT_EQ(PlaceholderArt::Make("symbol_24")->size, (engine::Vector2{128, 128}));
    EXPECT_EQ(PlaceholderArt::Describe("Image_Planets_2").text, "🪐");
}

TEST(PlaceholderCast, TheFontsDrawEveryPictureAndEverySymbol) {
    PlaceholderCast::Register();
    engine::Fonts fonts;
    TTF_Font* emoji = fonts.Emoji();
    TTF_Font* text = fonts.Text(32);
    ASSERT_NE(emoji, nullptr);
    ASSERT_NE(text, nullptr);
    // Only the first code point is looked up, so every picture must decode to at least one.
    for (const auto& e : PlaceholderCast::AllPictures())
        EXPECT_TRUE(TTF_GlyphIsProvided32(emoji, engine::utf8::Decode(e).front())) << e;
    for (const auto& name : PlaceholderCast::SymbolSpriteNames())
        EXPECT_TRUE(TTF_GlyphIsProvided32(text, engine::utf8::Decode(PlaceholderArt::GlyphOf(name)).front())) << name;
}

TEST(PlaceholderCast, EveryMedalAndScrollArrowIsAPictureWithoutALabel) {
    PlaceholderCast::Register();
    engine::Fonts fonts;
    TTF_Font* emoji = fonts.Emoji();
    ASSERT_NE(emoji, nullptr);
    // A set drops repeats: two medals with the same text would leave it smaller than the list of
    // names.
    std::set<std::string> pictures;
    for (const std::string& medal : MedalTable::SpriteNames()) {
        const engine::PlaceholderLook look = PlaceholderArt::Describe(medal);
        EXPECT_EQ(look.kind, engine::PlaceholderLook::Kind::Emoji) << medal;
        EXPECT_TRUE(look.label.empty()) << medal;
        // Every code point is checked here, because a medal can be a pair such as "🥇⏰", where
        // either half could be lacking.
        for (char32_t c : engine::utf8::Decode(look.text)) EXPECT_TRUE(TTF_GlyphIsProvided32(emoji, c)) << medal;
        pictures.insert(look.text);
    }
    // Each kind's tiers and each kind look different, so the wall tells them apart without words.
    EXPECT_EQ(pictures.size(), MedalTable::SpriteNames().size());
    EXPECT_EQ(PlaceholderArt::Describe("medal_hour_gold").text, "🥇⏰");
    EXPECT_EQ(PlaceholderArt::Describe("medal_symbol_bronze").text, "🥉");
    EXPECT_EQ(PlaceholderArt::Describe("medal_final").text, "🏆");
    for (const char* arrow : {"arrow_up", "arrow_down"}) EXPECT_TRUE(PlaceholderArt::Describe(arrow).label.empty());
}
