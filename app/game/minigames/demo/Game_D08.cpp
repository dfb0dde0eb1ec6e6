#include "app/game/minigames/demo/Game_D08.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

std::vector<SingleWord> Game_D08::ChooseCards() {
    // The holes follow the known words of each list, so a key that the word
    // table lacks leaves the last hole of its own list empty rather than
    // moving the other list's words into the wrong holes.
    std::vector<SingleWord> words;
    answerIndexList.clear();
    const int counts[] = {questionWordCount, static_cast<int>(allWordList.size()) - questionWordCount};
    int first = 0;
    for (int list = 0; list < 2; ++list) {
        if (counts[list] > kHolesPerList)
            engine::Log::Warning(std::string("Game_D08: more than four known words in \"") +
                                 (list == 0 ? "question" : "other") + "\"; the rest get no hole");
        for (int i = 0; i < std::min(counts[list], kHolesPerList); ++i) {
            words.push_back(allWordList[first + i]);
            answerIndexList.push_back(list * kHolesPerList + i);
        }
        first += counts[list];
    }
    return words;
}
