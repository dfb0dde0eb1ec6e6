#pragma once
#include <vector>

#include "app/utils/SingleWord.h"
#include "engine/core/Random.h"

// The cards of a listening-choice question and their number.
namespace CardDraw {

// The words on the cards of a question, card k = element k, the target at
// answerIndex: from allWords the words unlike the target, in a fresh GUID
// order, the first cards - 1 of them; while fewer were found, a copy of a
// drawn word goes in at a drawn place (the place drawn first). Words unlike
// the target have another pinyin and another Zhuyin text, so no wrong card
// shows what the target shows, and of words that show one Zhuyin text (a
// character and its bare symbol) only the first drawn is taken. With no such
// word the target stands alone (a warning); answerIndex is then 0.
// The wrong cards alone: `count` words unlike the target, at most `distinct`
// different ones (all when negative), filled up with copies as above; empty
// (a warning) when the level has no word unlike the target.
std::vector<SingleWord> DrawDistractors(const std::vector<SingleWord>& allWords, const SingleWord& target,
                                        int count, engine::SystemRandom& rand, int distinct = -1);

std::vector<SingleWord> DrawOptions(const std::vector<SingleWord>& allWords, const SingleWord& target, int cards,
                                    int& answerIndex, engine::SystemRandom& rand);

// The adaptive card count, before the question that follows a right answer:
// after a question with a wrong tap (answerCombo -1) one card fewer, down to
// 2, and the streak restarts; otherwise, below maxCards, the streak grows and
// at 2 adds a card and restarts. The question set-up then lowers the count to
// the words available.
void AdaptCount(int& difficult, int& answerCombo, int maxCards);

}  // namespace CardDraw
