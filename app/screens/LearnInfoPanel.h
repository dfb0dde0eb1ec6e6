#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The learning record of the scene "LearnInfo".
class LearnInfoPanel : public engine::Component {
public:
    // The tracked medial-final codes (medial key "-" final key); position j
    // names the record's medial-final button j, and the map record keeps
    // [right, wrong] under each code in "pinyins".
    static inline const std::vector<std::string> learnPinyinList = {
        "24-33", "24-28", "24-36", "24-34", "22-35", "22-36", "22-34", "22-33", "22-32", "22-31", "22-29",
        "22-28", "22-26", "22-25", "23-36", "23-35", "23-34", "23-33", "23-30", "23-29", "23-26", "23-25"};
    // Set by the learner manager before it opens the record: every content map, with previous and next.
    static inline bool isMultipleMap = false;
};
