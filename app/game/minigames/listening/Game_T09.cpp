/*
 * Deals the options to shuffled holes, lets their rabbits jump at staggered moments, and answers a
 * tap by putting a glad or sad rabbit in place of the hole's own. Both tap handlers record
 * tappedHole_, which holds back a jump still pending there, and then queue AfterRight or
 * AfterWrong. The first clears the holes and moves on to the next question; the second keeps the
 * question open and clears away the wrong choices still standing.
 */
#include "app/game/minigames/listening/Game_T09.h"

#include <algorithm>

#include "app/game/flow/QuestionEntry.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kJump = "rabbit_jump";
constexpr const char* kDown = "rabbit_down";
constexpr const char* kFadeout = "answer_fadeout";
constexpr engine::Color kWhite{1, 1, 1, 1};
// The answering rabbit stays up this long before it goes down.
constexpr float kAnswererStay = 0.5f;
// The reset holes rest this long before the next question's rabbits jump.
constexpr float kNextQuestionPause = 0.2f;
// Each rabbit jumps after 0 to 49 hundredths of a second.
constexpr int kJumpSpread = 50;

void SetShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
engine::GameObject* ParentOf(engine::Component* part) {
    engine::Transform* parent = part ? part->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

}  // namespace

Game_T09::Game_T09() {
    rightDelay = 1.5f;
    wrongDelay = 0.5f;
}

void Game_T09::Start() {
    // One resting position serves both answering rabbits. It is local because their clips move
    // them about their stands.
    if (engine::Animation* glad = rabbitRightAnim.Get()) rabbitRightPos = glad->transform()->localPosition;
    AnsweringFlow::Start();
}

void Game_T09::SetColors() { UseColors({0.14901961f, 0.3019608f, 0.65882355f, 1}); }

// The options go to holes in a fresh order; each hole's rabbit jumps a moment later.
void Game_T09::ShowCards() {
    std::vector<int> order(answerIndexList.begin(), answerIndexList.end());
    QuestionEntry::ShuffleByGuid(order);
    std::copy(order.begin(), order.end(), answerIndexList.begin());
    tappedHole_ = -1;
    const int shown = std::min(static_cast<int>(optionList.size()), kHoles);
    for (int option = 0; option < shown; ++option) {
        // With the order {3, 0, 4, 1, 2} and two options, option 0 goes to hole 3 and option 1 to
        // hole 0; the other holes get no card.
        const int hole = answerIndexList[option];
        ShowCard(hole, optionList[option]);
        Later(static_cast<float>(rand.Next(kJumpSpread)) * 0.01f, [this, hole] {
            // A tap quicker than this rabbit: the answering rabbit stands in its place.
            if (hole == tappedHole_) return;
            SetShown(Rabbit(hole), true);
            if (utils) utils->PlayAnimation(Rabbit(hole), kJump);
        });
    }
}

int Game_T09::OptionOfCard(int hole) const {
    // The inverse of CardOfOption: in the order {3, 0, 4, 1, 2}, hole 4 gives 2. The list names
    // all five holes, so an empty hole also gets an index, one at or beyond the option count, and
    // not -1.
    auto at = std::find(answerIndexList.begin(), answerIndexList.end(), hole);
    return at == answerIndexList.end() ? -1 : static_cast<int>(at - answerIndexList.begin());
}

void Game_T09::OnRightAnswer(int hole) {
    Right(true);
    engine::Ref<engine::Animation> card(CardAnimation(hole));
    if (utils) {
        utils->StopAnimation(card, true, "answer_flashing");
        utils->PlayAnimation(card, "answer_success", [this, card] {
            if (utils) utils->PlayAnimation(card, kFadeout);
        });
    }
    cards.SetFrame(hole, answerWordSize, true);
    cards.Tint(hole, kWhite);
    tappedHole_ = hole;
    Answerer(rabbitRightAnim.Get(), hole, {});
    for (int other = 0; other < kHoles; ++other) {
        engine::Image* frame = cards.Frame(other);
        if (other != hole && frame && frame->gameObject()->activeInHierarchy()) SendDown(other, true);
    }
    SaveQuestion();
    Later(rightDelay, [this] { AfterRight(); });
}

void Game_T09::OnWrongAnswer(int hole) {
    Wrong(true);
    if (utils) utils->PlayAnimation(CardAnimation(hole), "answer_fail");
    cards.Tint(hole, colors[2]);
    tappedHole_ = hole;
    // The tapped card stays up with the sad rabbit and is hidden, its tint restored, only when
    // that rabbit has gone down.
    Answerer(rabbitWrongAnim.Get(), hole, [this, hole] {
        SetShown(cards.Frame(hole), false);
        cards.Tint(hole, colors[1]);
    });
    Later(wrongDelay, [this] { AfterWrong(); });
}

void Game_T09::Answerer(engine::Animation* rabbit, int hole, std::function<void()> gone) {
    engine::GameObject* stand = ParentOf(rabbit);
    engine::GameObject* place = ParentOf(Rabbit(hole));
    if (!rabbit || !stand) return;
    // The stand is moved and not the rabbit, whose own local position belongs to its clips.
    if (place) stand->transform()->SetPosition(place->transform()->position());
    stand->SetActive(true);
    SetShown(Rabbit(hole), false);
    // The previous answer's down clip may have left the rabbit lowered, so it starts again from
    // its resting position.
    rabbit->transform()->localPosition = rabbitRightPos;
    if (!utils) return;
    engine::Ref<engine::GameObject> shownStand(stand);
    utils->DelayPlayAnimation(kAnswererStay, rabbit, kDown, WhileRunning([shownStand, gone] {
                                  if (engine::GameObject* up = shownStand.Get()) up->SetActive(false);
                                  if (gone) gone();
                              }));
}

void Game_T09::SendDown(int hole, bool fadeCard) {
    if (utils) utils->PlayAnimation(Rabbit(hole), kDown);
    // After a right tap the card fades with its clip and its frame stays active until ResetHoles;
    // after a wrong one it vanishes at once and takes back its resting tint.
    if (fadeCard) {
        if (utils) utils->PlayAnimation(CardAnimation(hole), kFadeout);
        return;
    }
    SetShown(cards.Frame(hole), false);
    cards.Tint(hole, colors[1]);
}

void Game_T09::AfterRight() {
    LockInput(false);
    ++currentQuestionIndex;
    // The index has already moved on: with a total of 10, the tenth right answer makes it 10 and
    // ends the game.
    if (currentQuestionIndex >= questionTotal) {
        GameOver();
        return;
    }
    ResetHoles();
    AdaptCardCount();
    Later(kNextQuestionPause, [this] { CreateQuestion(); });
}

void Game_T09::AfterWrong() {
    const int targetHole = CardOfOption(answerIndex);
    for (int hole = 0; hole < kHoles; ++hole) {
        engine::Animation* rabbit = Rabbit(hole);
        // The target stays up for another try, and the tapped hole is left to Answerer, which has
        // already hidden its rabbit and hides its card later.
        if (hole != targetHole && hole != tappedHole_ && rabbit && rabbit->gameObject()->activeInHierarchy())
            SendDown(hole, false);
    }
    PlayWord(Target().pinyin);
    answerCombo = -1;
    LockInput(false);
}

void Game_T09::ResetHoles() {
    // Covers all five holes, since the next deal may use ones that this question left empty.
    for (int hole = 0; hole < kHoles; ++hole) {
        SetShown(cards.Frame(hole), false);
        if (engine::GameObject* holder = cards.Holder(hole)) holder->SetActive(false);
        if (utils) utils->StopAnimation(CardAnimation(hole), true, kFadeout);
        SetShown(Rabbit(hole), false);
        cards.Tint(hole, colors[1]);
    }
}
