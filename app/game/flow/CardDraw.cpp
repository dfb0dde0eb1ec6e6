/*
 * Picks the cards of a question by filtering and shuffling the level's words, padding with copies
 * where needed and inserting the target, and steps the card count between questions. Apart from
 * the lists it returns, its results go back through the caller's references.
 */
#include "app/game/flow/CardDraw.h"

#include <algorithm>

#include "app/game/flow/QuestionEntry.h"
#include "engine/core/Log.h"

namespace CardDraw {

std::vector<SingleWord> DrawDistractors(const std::vector<SingleWord>& allWords, const SingleWord& target,
                                        int count, engine::SystemRandom& rand, int distinct) {
    std::vector<SingleWord> pool;
    for (const SingleWord& word : allWords)
        if (word.pinyin != target.pinyin && word.symbol != target.symbol) pool.push_back(word);
    QuestionEntry::ShuffleByGuid(pool);
    // One word per Zhuyin text: two look-alikes (a character and its bare symbol) are one card.
    const int wanted = std::max(0, count);
    // A count of 4 with distinct 2 gives two different words and then two copies.
    const int different = distinct < 0 ? wanted : std::min(wanted, distinct);
    std::vector<SingleWord> options;
    for (SingleWord& word : pool) {
        if (static_cast<int>(options.size()) >= different) break;
        auto same = [&word](const SingleWord& drawn) { return drawn.symbol == word.symbol; };
        // The word can be moved out because the comparison is done and the pool is not read again.
        if (std::none_of(options.begin(), options.end(), same)) options.push_back(std::move(word));
    }
    if (options.empty() && wanted > 0)
        engine::Log::Warning("CardDraw: no word of the level differs from \"" + target.key +
                             "\"; its card stands alone");
    while (!options.empty() && static_cast<int>(options.size()) < wanted) {
        const int n = static_cast<int>(options.size());
        const int at = rand.Next(n);
        // Copied first, since insert shifts or reallocates the elements it would read from. The
        // place is below n, so the last word stays last.
        SingleWord copy = options[rand.Next(n)];
        options.insert(options.begin() + at, std::move(copy));
    }
    return options;
}

std::vector<SingleWord> DrawOptions(const std::vector<SingleWord>& allWords, const SingleWord& target, int cards,
                                    int& answerIndex, engine::SystemRandom& rand) {
    std::vector<SingleWord> options = DrawDistractors(allWords, target, cards - 1, rand);
    if (options.empty()) answerIndex = 0;
    // With 3 cards and an index of 4, two wrong cards come back and the index becomes 2, which the
    // caller sees.
    answerIndex = std::clamp(answerIndex, 0, static_cast<int>(options.size()));
    options.insert(options.begin() + answerIndex, target);
    return options;
}

void AdaptCount(int& difficult, int& answerCombo, int maxCards) {
    if (answerCombo == -1) {
        if (difficult > 2) --difficult;
        answerCombo = 0;
        return;
    }
    if (difficult >= maxCards) return;
    // From 3 cards and a streak of 0, two clean right answers give 4 cards and a streak of 0
    // again.
    if (++answerCombo >= 2) {
        ++difficult;
        answerCombo = 0;
    }
}

}  // namespace CardDraw
