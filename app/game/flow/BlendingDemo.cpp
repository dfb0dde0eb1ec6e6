#include "app/game/flow/BlendingDemo.h"

#include "app/game/flow/SyllableSplit.h"
#include "app/utils/SystemManager.h"

bool BlendingDemo::ChooseWord() {
    difficult = 0;
    blendWords_.clear();
    optionList.clear();
    wordSizeList.clear();
    if (allWordList.empty() || !systemManager) {
        ShowNoGameData();
        return false;
    }
    // One draw only: a word that cannot be split ends the run, it is not drawn again.
    const SingleWord word = allWordList[rand.Next(0, static_cast<int>(allWordList.size()))];
    auto parts = SyllableSplit::Split(word, systemManager->symbolDict);
    auto words = SyllableSplit::SplitIntoWords(word, systemManager->symbolDict, systemManager->singleWordDict);
    if (!parts || !words) {
        ShowNoGameData();
        return false;
    }
    topSymbol = parts->topSymbol;
    bottomSymbol = parts->bottomSymbol;
    blendWords_ = {words->top, words->bottom, word};
    return true;
}
