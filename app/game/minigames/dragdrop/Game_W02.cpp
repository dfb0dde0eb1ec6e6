/*
 * Puts the word-forming flow on a train: each question shows as many cars as its word has
 * characters, and a right answer sends the train off before the next question starts.
 * CreateQuestion works out nextCarCount, which TrainSetoff later reads to choose between ending
 * the run and bringing in another train. Arrival reuses the same train object, so its cars and
 * cards are switched over while it is out of view. The drag hooks only recolour card frames and
 * play clips around the base flow.
 */
#include "app/game/minigames/dragdrop/Game_W02.h"

#include <algorithm>

#include "app/game/flow/PreloadChain.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kSuccess = "answer_success";
constexpr const char* kFail = "answer_fail";
constexpr const char* kSetoff = "train_setoff";
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kClear{0, 0, 0, 0};
constexpr int kLeavingOrder = 10;
constexpr int kStandingOrder = 7;

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::Animation* AnimationOf(engine::Image* image) {
    return image ? image->GetComponent<engine::Animation>() : nullptr;
}

}  // namespace

Game_W02::Game_W02() {
    rightDelay = 1;
    wrongDelay = 0.5f;
    wordSoundFolder = PreloadChain::kWordFormingFolder;
    dropReplacesPiece = false;
}

// The first word's cars must be chosen after the base call, since CharacterCount reads the
// sequence built there.
void Game_W02::BuildQuestionSequence() {
    WordFormingFlow::BuildQuestionSequence();
    ShowCars(CharacterCount(0), false);
}

// The question.

void Game_W02::CreateQuestion() {
    WordFormingFlow::CreateQuestion();
    if (answerWordList.empty()) return;
    // The extra car marks the last question, but not when it is also the first: with five
    // questions it shows at index 4, with a single question never.
    ShowCars(difficult, currentQuestionIndex + 1 == questionTotal && currentQuestionIndex > 0);
    // Zero tells TrainSetoff that no further train comes.
    nextCarCount = currentQuestionIndex + 1 >= questionTotal ? 0 : CharacterCount(currentQuestionIndex + 1);
    if (engine::GameObject* train = trainPanel.Get()) {
        train->SetActive(false);
        train->SetActive(true);
    }
}

void Game_W02::ShowCard(int card, const SingleWord& word) {
    WordFormingFlow::ShowCard(card, word);
    SetCardColor(card, kWhite);
    engine::Image* frame = cards.Frame(card);
    engine::Transform* group = frame && frame->transform()->childCount() > 0 ? frame->transform()->GetChild(0) : nullptr;
    // The size is clamped to the table: 3 or more symbols take scales[2], 0 or 1 take scales[0].
    if (group) group->localScale = scales[std::clamp(word.size, 1, 3) - 1];
}

// The protocol's looks.

void Game_W02::OnPickUp(int card) { SetCardColor(card, kWhite); }

void Game_W02::OnAccept(int box, int card) {
    if (utils) {
        utils->PlayAnimation(CardAnimation(card), kSuccess);
        utils->PlayAnimation(AnimationOf(BoxImage(box)), kSuccess);
    }
    // Only the card's symbols ride on the car.
    SetCardColor(card, kClear);
}

// A false `free` is ignored, so a taken box stays visible under its transparent card.
void Game_W02::ShowBox(int box, bool free) {
    // The box shows all along; a new question shows it again.
    if (engine::Image* image = BoxImage(box); image && free) image->gameObject()->SetActive(true);
}

void Game_W02::OnCardHome(int card) { SetCardColor(card, kWhite); }

// Confusers are hidden because the card places move with the train and only the word's own cards
// should leave on it; HideQuestion shows them again.
void Game_W02::OnRightArrangement(int) {
    Right(true);
    SaveQuestion();
    for (int card = 0; card < PieceCount(); ++card) {
        if (IsConfuser(card))
            Show(CardObject(card), false);
        else
            cards.Tint(card, kWhite);
    }
    // The steps are chained: the delay, the whole train ride, another half second, then the next
    // question.
    Later(rightDelay, [this] {
        TrainSetoff([this] { Later(0.5f, [this] { NextQuestionStep(); }); });
    });
}

void Game_W02::OnWrongArrangement() {
    if (utils)
        for (int box = 0; box < BoxCount(); ++box) utils->PlayAnimation(AnimationOf(BoxImage(box)), kFail);
    WordFormingFlow::OnWrongArrangement();
}

void Game_W02::HideQuestion() {
    WordFormingFlow::HideQuestion();
    for (int box = 0; box < BoxCount() && box < kCars; ++box) Show(carPanels[box].Get(), false);
    for (int card : confuseIndexList) Show(CardObject(card), true);
}

// The train.

void Game_W02::TrainSetoff(std::function<void()> end) {
    engine::GameObject* train = trainPanel.Get();
    // `end` still runs when nothing can move, otherwise the game would never reach the next
    // question.
    if (!train || !utils) {
        end();
        return;
    }
    // Distances and speeds are in reference units, so both are multiplied by the world scale: at
    // scale 0.5 a width of 1920 becomes 960, and the speed halves too, leaving the travel time
    // unchanged.
    const float sx = transform()->lossyScale().x;
    const float width = transform()->sizeDelta.x;
    // Taken before the move, as the next train must stop at exactly this spot.
    const engine::Vector3 place = train->transform()->position();
    PlaySetoff();
    if (engine::Animation* hand = trainHandAnim.Get()) utils->PlayAnimation(hand);
    if (engine::Canvas* front = frontCanvas.Get()) front->sortingOrder = kLeavingOrder;
    if (audioManager) audioManager->PlaySound(kTrainSound);
    const engine::Vector3 away{place.x - width * sx, place.y, place.z};
    utils->MoveOverSpeed(train, away, kLeaveSpeed * sx, WhileRunning([this, train, place, sx, end] {
                             if (utils && trainHandAnim) utils->StopAnimation(trainHandAnim);
                             // After the last word the train stays off to the left and only its
                             // own sorting is given up.
                             if (nextCarCount == 0) {
                                 if (engine::Canvas* front = frontCanvas.Get()) front->overrideSorting = false;
                                 end();
                                 return;
                             }
                             // Off the screen the train becomes the next word's train.
                             for (int box = 0; box < difficult; ++box) {
                                 // ShowCars never hides an ordinary car, so the old ones go first;
                                 // otherwise a two-character word after a three-character one
                                 // would keep its third car.
                                 if (engine::Image* image = BoxImage(box)) image->gameObject()->SetActive(false);
                                 if (box < kCars) Show(carPanels[box].Get(), false);
                             }
                             for (int card = 0; card < PieceCount(); ++card)
                                 if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(false);
                             // The index still belongs to the word that left, hence + 2: with five
                             // questions, leaving index 3 brings in the last train.
                             ShowCars(nextCarCount, currentQuestionIndex + 2 == questionTotal);
                             PlaySetoff();
                             if (audioManager) audioManager->PlaySound(kTrainSound);
                             // The sound swells from silence as the train comes in and fades out
                             // once it stands.
                             FadeTrainSound(0, 1);
                             train->transform()->SetPosition({place.x + kArriveFrom * sx, place.y, place.z});
                             utils->MoveOverSpeed(train, place, kArriveSpeed * sx, WhileRunning([this, end] {
                                                      FadeTrainSound(1, 0);
                                                      if (engine::Canvas* front = frontCanvas.Get())
                                                          front->sortingOrder = kStandingOrder;
                                                      end();
                                                  }));
                         }));
}

// Turns on the first `count` boxes and ordinary cars without turning others off; only the extra
// car is set either way.
void Game_W02::ShowCars(int count, bool lastTrain) {
    for (int box = 0; box < count && box < static_cast<int>(boxImages.size()); ++box) {
        engine::Image* image = BoxImage(box);
        if (!image) continue;
        image->gameObject()->SetActive(true);
        // Both levels are needed: the scene builds the holder inactive, while TrainSetoff hides
        // the image inside it.
        if (engine::Transform* holder = image->transform()->parent()) holder->gameObject()->SetActive(true);
    }
    for (int car = 0; car < kCars - 1; ++car)
        if (car < count) Show(carPanels[car].Get(), true);
    Show(carPanels[kCars - 1].Get(), lastTrain);
}

void Game_W02::PlaySetoff() {
    if (!utils) return;
    // A small random delay for each clip keeps the cars from jolting in unison.
    for (const auto& anim : trainSetoffAnims) utils->DelayPlayAnimation(rand.Next(10) * 0.01f, anim, kSetoff);
}

void Game_W02::FadeTrainSound(float from, float to) {
    if (!utils || !audioManager) return;
    // An earlier fade is ended first, or two routines would set the same volume in turn.
    if (utils) utils->StopRoutine(fade_);
    engine::Ref<Game_W02> self(this);
    fade_ = utils->Lerp(from, to, 1, [self](float volume, bool) {
        if (Game_W02* game = self.Get(); game && game->audioManager) game->audioManager->SetSoundVol(volume, kTrainSound);
    });
}

void Game_W02::SetCardColor(int card, engine::Color color) {
    if (engine::Image* frame = cards.Frame(card)) frame->color = color;
}

engine::GameObject* Game_W02::CardObject(int card) const { return cards.Holder(card); }

// The fade is stopped here because it runs in `utils` and would go on changing the volume after
// the game stops.
void Game_W02::Stop() {
    if (utils) utils->StopRoutine(fade_);
    fade_ = {};
    WordFormingFlow::Stop();
}
