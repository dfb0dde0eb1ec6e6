#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/utils/JsonValue.h"
#include "app/utils/OrderedDict.h"
#include "app/utils/SingleWord.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"

// A level's question entry as the mini-games read it: "question" (the keys
// asked), "other" (keys shown only as wrong cards), "size" (the number of
// questions), "intro" (the spoken instructions).
namespace QuestionEntry {

struct Words {
    // The "question" keys the word table knows, in entry order.
    std::vector<std::string> questionKeys;
    // The level's words: the known "question" keys, then the known "other" keys.
    std::vector<SingleWord> allWords;
    // Every key of "question", then of "other", in its place: an unknown key
    // an empty word (no key), for a mini-game whose places stand for the keys.
    std::vector<SingleWord> inPlace;
};

// Reads "question" and "other". A key the word table lacks is left out of
// allWords with a warning: the target word is looked up by key, so an unknown
// one is never asked.
Words Read(const JsonValue& entry, const OrderedDict<SingleWord>& singleWordDict);
// "size" as an integer; 0 without it.
int Size(const JsonValue& entry);
// The question sequence: with n keys and a total above n, appends total - n
// keys each drawn among the first n (repeats allowed), then shuffles the
// whole list. With no keys nothing is drawn.
void BuildSequence(std::vector<std::string>& keys, int total, engine::SystemRandom& rand);
// Shuffles by sorting on a fresh GUID per element.
template <class T>
void ShuffleByGuid(std::vector<T>& items) {
    std::vector<std::pair<std::string, T>> keyed;
    keyed.reserve(items.size());
    for (T& item : items) keyed.emplace_back(engine::Guid::NewGuid().ToString(), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& [guid, item] : keyed) items.push_back(std::move(item));
}

}  // namespace QuestionEntry
