/*
 * Turns a level's question entry into word lists and a shuffled order of keys to ask. Read looks
 * each key up in the word table, and BuildSequence stretches and shuffles a key list in place.
 */
#include "app/game/flow/QuestionEntry.h"

#include "engine/core/Log.h"

namespace QuestionEntry {

// With "question" a, x, b and "other" c, where x is unknown, questionKeys is a, b; allWords is a,
// b, c; and inPlace is a, empty, b, c.
Words Read(const JsonValue& entry, const OrderedDict<SingleWord>& singleWordDict) {
    Words words;
    for (const char* field : {"question", "other"})
        for (const JsonValue& item : entry.Get(field).Items()) {
            const std::string key = item.ToString();
            const SingleWord* word = singleWordDict.Find(key);
            if (!word) {
                engine::Log::Warning(std::string("QuestionEntry: the word table has no \"") + key + "\" (" + field +
                                     "); it is left out");
                words.inPlace.emplace_back();
                continue;
            }
            words.inPlace.push_back(*word);
            if (std::string(field) == "question") words.questionKeys.push_back(key);
            words.allWords.push_back(*word);
        }
    return words;
}

int Size(const JsonValue& entry) { return entry.Has("size") ? entry.Get("size").ToInt(0) : 0; }

void BuildSequence(std::vector<std::string>& keys, int total, engine::SystemRandom& rand) {
    // n is fixed before the list grows, so extra keys are drawn from the original ones alone: 3
    // keys and a total of 5 add 2. A total below n removes nothing.
    const int n = static_cast<int>(keys.size());
    if (n > 0)
        for (int i = n; i < total; ++i) keys.push_back(keys[rand.Next(n)]);
    ShuffleByGuid(keys);
}

}  // namespace QuestionEntry
