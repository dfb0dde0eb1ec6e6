/*
 * Tests the puzzle board's two jobs: giving a word's symbols and tone their slots, and scattering
 * the used slots' pieces over a panel without overlap. The layout made from a word is the input of
 * the scatter, which moves the holders of the pieces, and the tests read those positions back. The
 * fixture first loads the built-in words and builds one bare piece for each slot, since the
 * layouts need the dictionaries and the scatter needs objects to move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/flow/PuzzleBoard.h"
#include "app/utils/SingleWord.h"
#include "app/utils/SystemManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The puzzle's slots on the built-in words, and the scatter on five bare pieces.
class PuzzleBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        content().SetWords(JsonValue::Parse(SystemManager::GetDefaultWordData()));
        // Each slot gets a chain of three objects, holder, piece and image. Only the image is
        // handed to the board, in slot order, so its index is the slot number.
        for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
            engine::GameObject* holder = engine::GameObject::Create("Piece_" + std::to_string(slot));
            engine::GameObject* movable = engine::GameObject::Create("Piece", holder->transform());
            board.answerImages.emplace_back(
                engine::GameObject::Create("Image", movable->transform())->AddComponent<engine::Image>());
        }
    }
    static SystemManager& content() { return *SystemManager::Instance(); }
    static PuzzleBoard::Layout SlotsOf(const std::string& key) {
        const SingleWord* word = content().singleWordDict.Find(key);
        EXPECT_NE(word, nullptr) << key;
        // An unknown word has already failed the check above; the empty layout lets the caller
        // carry on without a null pointer.
        return word ? PuzzleBoard::SlotsOf(*word, content().symbolDict) : PuzzleBoard::Layout{};
    }
    // Idle slots are left out, so an index in the result is not a slot number once a slot in the
    // middle is idle.
    std::vector<Vector2> Corners(const PuzzleBoard::Layout& layout) const {
        std::vector<Vector2> corners;
        for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot)
            if (layout[slot].used) {
                const Vector3 at = board.Holder(slot)->transform()->localPosition;
                corners.push_back({at.x, at.y});
            }
        return corners;
    }

    engine::testing::Harness h;
    PuzzleBoard board;
};

// For a symbol the sound is a number in text form, while for a tone it is the name of the tone's
// mark.
struct SlotCase {
    const char* key;
    std::vector<std::string> values;  // per slot 0 to 4, "" for an idle slot
    std::vector<std::string> sounds;
};

TEST_F(PuzzleBoardTest, EachSymbolAndToneTakesItsSlot) {
    const SlotCase cases[] = {
        {"花", {"ㄏ", "ㄨ", "ㄚ", "", ""}, {"11", "23", "25", "", ""}},                 // first tone: no tone piece
        {"跳", {"ㄊ", "ㄧ", "ㄠ", "ˋ", ""}, {"6", "22", "31", "symbol_4th", ""}},      // the mark of tone 4 in slot 3
        {"書", {"ㄕ", "ㄨ", "", "", ""}, {"17", "23", "", "", ""}},                     // two symbols: slots 0 and 1
        {"魚", {"", "ㄩ", "", "ˊ", ""}, {"", "24", "", "symbol_2nd", ""}},              // one symbol: slot 1
        {"嗎", {"ㄇ", "ㄚ", "", "", "˙"}, {"3", "25", "", "", "symbol_tone_5th"}},     // the neutral tone in slot 4
        {"ㄅ", {"", "ㄅ", "", "", ""}, {"", "1", "", "", ""}},                          // a bare initial: slot 1 too
    };
    for (const SlotCase& c : cases) {
        const PuzzleBoard::Layout layout = SlotsOf(c.key);
        for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot) {
            // An empty expected value also means the slot must be unused, so idle slots are
            // checked as strictly as filled ones.
            EXPECT_EQ(layout[slot].used, !c.values[slot].empty()) << c.key << " slot " << slot;
            EXPECT_EQ(layout[slot].value, c.values[slot]) << c.key << " slot " << slot;
            EXPECT_EQ(layout[slot].sound, c.sounds[slot]) << c.key << " slot " << slot;
        }
    }
    // A one-symbol word with the neutral tone: the mark in slot 0, the symbol in slot 1.
    SingleWord neutral = *content().singleWordDict.Find("ㄗ");
    neutral.tone = "˙";
    neutral.toneName = "symbol_tone_5th";
    const PuzzleBoard::Layout layout = PuzzleBoard::SlotsOf(neutral, content().symbolDict);
    EXPECT_EQ(layout[0].value, "˙");
    EXPECT_TRUE(layout[0].tone);
    EXPECT_EQ(layout[1].value, "ㄗ");
    // The neutral mark sits in slot 4 for 嗎, which has two symbols, but a single symbol moves it
    // to slot 0, so both later tone slots stay idle.
    EXPECT_FALSE(layout[3].used || layout[4].used);
}

TEST_F(PuzzleBoardTest, SquaresThatOnlyTouchDoNotCollide) {
    // The squares are 230 wide: a distance of exactly 230 on one axis is enough to part them,
    // while 229.5 on both axes still overlaps.
    EXPECT_FALSE(PuzzleBoard::Collide({0, 0}, {230, 0}));
    EXPECT_FALSE(PuzzleBoard::Collide({0, 0}, {0, -230}));
    EXPECT_TRUE(PuzzleBoard::Collide({0, 0}, {229.5f, 229.5f}));
    EXPECT_TRUE(PuzzleBoard::Collide({10, 10}, {10, 10}));
}

TEST_F(PuzzleBoardTest, TheScatterPlacesThePiecesApartInThePanel) {
    // A fixed seed makes the scatter draw the same places on every run.
    engine::Random::InitState(7);
    const PuzzleBoard::Layout layout = SlotsOf("跳");
    board.Scatter(layout, 300, 320);
    const std::vector<Vector2> corners = Corners(layout);
    // 跳 has three symbols and a tone mark, so four of the five slots are used.
    ASSERT_EQ(corners.size(), 4u);
    for (size_t a = 0; a < corners.size(); ++a) {
        EXPECT_LE(std::abs(corners[a].x), 300);
        EXPECT_LE(std::abs(corners[a].y), 320);
        // Starting b after a compares each pair once, six pairs for four pieces, and never a piece
        // with itself.
        for (size_t b = a + 1; b < corners.size(); ++b) EXPECT_FALSE(PuzzleBoard::Collide(corners[a], corners[b]));
    }
}

TEST_F(PuzzleBoardTest, InAPanelTooSmallTheLaterPiecesKeepTheirPlaces) {
    const PuzzleBoard::Layout layout = SlotsOf("跳");
    // The starting places lie far outside the panel and differ by slot, so a piece that was not
    // moved can be told from one that was.
    for (int slot = 0; slot < PuzzleBoard::kSlots; ++slot)
        board.Holder(slot)->transform()->localPosition = {1000.f + slot, 0, 0};
    // Places within 20 of the centre are at most 40 apart on either axis, well under 230. Once the
    // first piece is down every other place collides with it, whatever the random draws, so no
    // seed is needed.
    board.Scatter(layout, 20, 20);
    const Vector3 first = board.Holder(0)->transform()->localPosition;
    EXPECT_LE(std::abs(first.x), 20);
    // Stops before slot 4, which this word leaves idle.
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(board.Holder(slot)->transform()->localPosition, (Vector3{1000.f + slot, 0, 0})) << slot;
}

}  // namespace
