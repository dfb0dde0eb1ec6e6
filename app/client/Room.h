#pragma once
#include <string>

// The current play selection: which question entry is being played and
// which level ordinal its stars go to.
struct Room {
    int roomId = 0;
    std::string gameCode;         // the code of the entry being played
    int questionIndex = -1;       // its index in SystemManager.questions
    int questionStartIndex = -1;  // the first entry of the level being played
    int starIndex = -1;           // the level ordinal whose stars the run updates

    // Back to no selection.
    void Clear();
};
