#pragma once
#include <string>
#include <vector>

#include "app/game/flow/DemoFrame.h"

// The blending demonstrations (D09, D02, D10): one word of the entry, drawn
// at random once, split into its top part and bottom part (SyllableSplit),
// each sounded by the first word of the store that reads as it, and the
// whole word sounded last. A word that cannot be split, or whose part no
// word reads as, stops at the "no_gamedata" message; there is no second draw.
//
// The subclass's PrepareCards calls ChooseWord first and draws its cards
// from TopWord, BottomWord and WholeWord, filling optionList with their
// sounds in that order; the preload chain readies exactly those three.
class BlendingDemo : public DemoFrame {
public:
    // The sounds, in optionList.
    static constexpr int kTopSound = 0;
    static constexpr int kBottomSound = 1;
    static constexpr int kWholeSound = 2;

    // The Zhuyin texts of the two parts of the drawn word.
    std::string topSymbol;
    std::string bottomSymbol;

protected:
    engine::Color MainColor() const override { return {1, 1, 1, 1}; }
    // Draws the word, splits it and finds its part words; false (after the
    // "no_gamedata" message) when the entry gives nothing to blend.
    bool ChooseWord();
    const SingleWord& TopWord() const { return blendWords_[0]; }
    const SingleWord& BottomWord() const { return blendWords_[1]; }
    const SingleWord& WholeWord() const { return blendWords_[2]; }
    std::vector<SingleWord> PreloadWords() const override { return blendWords_; }

private:
    // The top part word, the bottom part word and the whole word.
    std::vector<SingleWord> blendWords_;
};
