#pragma once
#include <string>
#include <vector>

#include "app/utils/SingleWord.h"

// One multi-character word of the content. Its characters are records of
// their own, apart from the single-word table: `word` the character, `pinyin`
// its syllable, `symbols`, `size`, `tone` and `toneName` of that syllable;
// their `key` and `symbol` stay empty.
struct WordForming {
    std::string key;     // its key in the forming table: the word itself
    std::string word;
    std::string pinyin;  // the syllables joined by "_" ("ru3_niu2"); names its sound
    std::vector<SingleWord> singleWordList;  // one per character, in reading order
};
