#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/game/GameBase.h"
#include "app/game/flow/PreloadChain.h"
#include "app/game/flow/WordCards.h"
#include "app/utils/JsonValue.h"
#include "app/utils/SingleWord.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class UserInfo;
namespace engine {
class Button;
class Image;
}  // namespace engine

// The frame every demonstration (Game_D01 … Game_D10) shares. A
// demonstration shows the words of its question entry as word cards, sounds
// them with an animation, asks and scores nothing, and closes with the end
// menu over a blurred scene: replay, next, and each card for a single
// replay. A learner who passed the level well sees a skip button from the
// start. It writes no answer record; next and skip account the play time.
//
//   Start: SetColors (colors[0] = MainColor, colors[1] = the scene's symbol
//          tint; the host's bar off and its colour) → ReadQuestionEntry
//          (allWordList, questionWordCount, entryWords) → the card, replay and next
//          buttons wired → PrepareCards (the subclass chooses, places and
//          draws its cards, sets difficult) → the skip rule → the preload
//          chain, whose start step is StartAction
//   StartAction (also run by replay): the intro, then BeginPresentation
//          (Play of card 0, going on; with no card the end menu at once)
//   Play(card, goOn): the subclass sounds one card; it ends through
//          FinishCardLater (2 s later: restore, then the next card or End)
//   End: blur ramp, ShowCardsForMenu (slots holding a card tappable),
//          replay and next shown
//   HideEndMenu(isSingle): blur off, every card untappable, the buttons
//          hidden, then HideCards(isSingle)
//   OnReplay: click, HideEndMenu(false), StartAction after ReplayDelay
//   OnNext: click, UpdateLockTime, NextGame when
//          the following entry has the same "level", else Exit
//   OnSkip: Stop, then OnNext. OnCardTap(slot): HideEndMenu(true), then
//          Play of the card in that slot without going on
//   Stop: sounds, preloads, animation waits, moves, delays and the blur
//          ramp end; then the base disables the demonstration
//
// A demonstration derives Game_Dnn from DemoFrame, lets its scene builder
// fill `cards` (DemoSceneKit::AddCard), the blur and buttons (DemoSceneKit) and its own
// fields, and overrides the steps its Part changes. Timed steps go through
// Later and sounds through PlayWord (GameBase), so Stop and a scene change
// end them; the host is reached only through GameBase's forwarders.
class DemoFrame : public GameBase {
public:
    static constexpr int kCardLimit = 5;
    // How long each card sounds.
    static constexpr float kCardSeconds = 2;

    // Scene-set.
    WordCards cards;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<engine::Button> nextButton;
    // Full screen; its material blurs what lies behind it.
    engine::Ref<engine::Image> blurImage;
    // [0] the demonstration's main colour, [1] the normal symbol tint (read from the scene at start).
    std::array<engine::Color, 2> colors{};

    // Kept by the start for the handlers.
    UserInfo* userInfo = nullptr;
    int currentLevel = 0;
    JsonValue questionJSON;
    // The words of "question", then of "other", that the word table knows.
    std::vector<SingleWord> allWordList;
    // How many of allWordList come from "question".
    int questionWordCount = 0;
    // Every key of "question", then of "other", in its place: an unknown key an empty word.
    std::vector<SingleWord> entryWords;
    // Per card, in card order: its sound name and its symbol count.
    std::vector<std::string> optionList;
    std::vector<int> wordSizeList;
    PreloadChain preload;

    void Start() override;
    // Sounds card `card`; going on, the next card follows, after the last the end menu.
    virtual void Play(int card, bool goOn) = 0;
    void End();
    void HideEndMenu(bool isSingle = false);
    void Stop() override;
    void OnDestroy() override;

    // The handlers of the buttons.
    void OnReplay();
    void OnNext();
    void OnSkip();
    void OnCardTap(int slot);

    // The button of a card slot: by default the holder of the slot's frame.
    virtual engine::Button* CardButton(int slot) const;

protected:
    virtual engine::Color MainColor() const = 0;
    virtual void SetColors();
    virtual void ReadQuestionEntry();
    // Chooses the cards, sets difficult and draws them (DrawCard, in card order).
    virtual void PrepareCards() = 0;
    virtual void StartAction();
    virtual void BeginPresentation();
    virtual float ReplayDelay() const { return 0.5f; }
    // The card shown in a slot (-1: none); by default card i sits in slot i.
    virtual int CardInSlot(int slot) const { return slot < difficult ? slot : -1; }
    // Step 2 of the end menu: every slot that holds a card becomes tappable.
    virtual void ShowCardsForMenu();
    // What hiding the end menu does to the cards besides making them untappable.
    virtual void HideCards(bool isSingle) {}

    // The first five words of the word list; when it is empty and fewestRandom
    // is above 0, fewestRandom to 5 random words of the word table instead.
    std::vector<SingleWord> CardWords(int fewestRandom);
    // Up to `count` words of the word table in a random order, leaving out the
    // empty first-tone symbol and the bare tone marks.
    std::vector<SingleWord> RandomWords(int count) const;
    // Draws the word into card slot `slot` and appends it to the card lists.
    void DrawCard(const SingleWord& word, int slot);
    // The frame of a slot shows the highlighted or the normal sprite of the card's size.
    void HighlightCard(int slot, int card, bool highlighted);
    // Which words the preload chain readies, in order: by default the word list.
    virtual std::vector<SingleWord> PreloadWords() const { return allWordList; }
    // For PrepareCards when the entry gives nothing to show: the "no_gamedata"
    // message, whose OK leaves; the start then sets up nothing further.
    void ShowNoGameData();
    // The end of a card's 2 s: `restore` puts the card back to normal; then,
    // going on, the next card, else (after the last, or a single replay) End.
    void FinishCardLater(int card, bool goOn, std::function<void()> restore);
    // The sounding of a card that pops up in its slot (holes, bubbles): its
    // sound, its frame shown and the slot's animation (on the holder) played
    // with its default clip, the highlight and white symbols; after 2 s all
    // back to normal, then on.
    void SoundPoppingCard(int slot, int card, bool goOn);

private:
    void WireButtons();
    void ShowSkipIfPassed();
    void SetMenuButtons(bool shown);
    void StopBlur();

    std::function<void()> startAction_;
    engine::RoutineHandle blurRamp_;
    bool noGameData_ = false;
};
