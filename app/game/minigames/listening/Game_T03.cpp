/*
 * Runs a listening quiz as a race between three dogs, on top of the question loop of
 * AnsweringFlow. Start records where flags and cards stand, and ReadQuestionEntry turns the
 * question count into a step length. A right tap leads through AfterRight to MoveDog, whose
 * arrival callback lets the base flow go on; a wrong tap changes one dog's look until AfterWrong.
 * GameOver settles ranks_ before the final race, and ReachGoal and ShowPodium then read it. A
 * card's lane is not stored but worked out from its height by LaneOf.
 */
#include "app/game/minigames/listening/Game_T03.h"

#include <algorithm>
#include <cmath>

#include "app/game/flow/QuestionEntry.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kFootFront = "dog_foot_1_1";
constexpr const char* kFootBack = "dog_foot_1_2";
constexpr const char* kCoverClip = "dog_black_1";
constexpr const char* kUncoverClip = "dog_black_2";
constexpr const char* kFadeout = "answer_fadeout";
constexpr engine::Color kWhite{1, 1, 1, 1};
// Reference pixels per second of a dog's step and of the finale's run.
constexpr float kStepSpeed = 300;
constexpr float kRaceSpeed = 500;
// How near in y (reference pixels) a card stands to its lane's place.
constexpr float kLaneTolerance = 10;
// The finale's pauses: after the last dog's arrival at the end, and on the podium.
constexpr float kBeforeCover = 1.5f;
constexpr float kOnPodium = 3.2f;

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

Game_T03::Game_T03() {
    rightDelay = 1;
    wrongDelay = 0.5f;
}

engine::GameObject* Game_T03::Child(const std::string& name) const {
    engine::Transform* child = transform()->Find(name);
    if (!child) engine::Log::Warning("Game_T03: the scene has no " + name);
    return child ? child->gameObject() : nullptr;
}

// Moves use world positions, so speeds in reference pixels need the root's scale: at 0.5, 300
// pixels become 150 world units per second.
float Game_T03::SpeedX(float perSecond) const { return perSecond * transform()->lossyScale().x; }

void Game_T03::Start() {
    // Noted here because ReachGoal moves flags between lanes, after which a flag's own position no
    // longer tells its lane.
    for (int lane = 0; lane < kLanes; ++lane)
        if (engine::GameObject* flag = flagObjs[lane].Get()) flagPositions[lane] = flag->transform()->position();
    optionPositions.clear();
    // Taken before AnsweringFlow::Start, since PlaceCards moves the holders once questions are
    // being asked.
    for (int card = 0; card < cards.Count(); ++card)
        if (engine::Image* frame = cards.Frame(card)) optionPositions.push_back(frame->transform()->position());
    AnsweringFlow::Start();
}

// The step needs the question count. An entry without "size" asks one
// question (questionTotal 0): the step then covers the whole way, as it does
// over the questions of any run.
void Game_T03::ReadQuestionEntry() {
    AnsweringFlow::ReadQuestionEntry();
    engine::GameObject* goal = Child(kGoalName);
    engine::GameObject* dog = dogObjs[0].Get();
    // With the scene's start at -780 and goal at 300 the way is 1080 reference pixels, and four
    // questions give steps of 270, so a dog chosen every time ends at the goal. A missing goal or
    // dog gives a step of 0.
    const float way = goal && dog ? goal->transform()->position().x - dog->transform()->position().x : 0;
    moveDistance = way / static_cast<float>(std::max(questionTotal, 1));
}

void Game_T03::ShowCard(int card, const SingleWord& word) {
    AnsweringFlow::ShowCard(card, word);
    if (engine::Image* frame = cards.Frame(card))
        frame->transform()->localScale = scales[std::clamp(word.size, 1, 3) - 1];
}

void Game_T03::AskQuestion() {
    MarkAsked();
    PlaceCards();
    PlayWord(Target().pinyin);
}

// Three or more cards: cards 0 to 2 on places 0 to 2, cards 3 and 4 on
// places 3 and 4 in a random order; one or two: on places 0 to 2 drawn at random.
void Game_T03::PlaceCards() {
    std::vector<int> places{0, 1, 2};
    const int count = static_cast<int>(optionList.size());
    if (count >= 3) {
        std::vector<int> extra{3, 4};
        QuestionEntry::ShuffleByGuid(extra);
        places.insert(places.end(), extra.begin(), extra.end());
    } else {
        QuestionEntry::ShuffleByGuid(places);
    }
    // With four cards and the extra places drawn as 4, 3, card 3 goes to place 4. Cards beyond the
    // list stay where they are.
    for (int card = 0; card < count && card < static_cast<int>(places.size()); ++card) {
        engine::GameObject* holder = cards.Holder(card);
        const size_t place = places[card];
        if (holder && place < optionPositions.size()) holder->transform()->SetPosition(optionPositions[place]);
    }
}

int Game_T03::LaneOf(int card) const {
    engine::Image* frame = cards.Frame(card);
    if (!frame) return 0;
    const float y = frame->transform()->position().y;
    const float tolerance = kLaneTolerance * transform()->lossyScale().y;
    // Only places 0 to 2 are compared. In the scene place 3 is level with place 0 and place 4 with
    // place 2, so cards there come out as lanes 0 and 2.
    for (int lane = 0; lane < kLanes && lane < static_cast<int>(optionPositions.size()); ++lane)
        if (std::fabs(y - optionPositions[lane].y) < tolerance) return lane;
    return 0;
}

// The answer.

void Game_T03::OnRightAnswer(int card) {
    AnsweringFlow::OnRightAnswer(card);
    cards.Tint(card, kWhite);
}

void Game_T03::AfterSuccessClip(int) {
    if (!utils) return;
    for (int card = 0; card < cards.Count(); ++card) {
        engine::GameObject* holder = cards.Holder(card);
        if (holder && holder->activeInHierarchy()) utils->PlayAnimation(CardAnimation(card), kFadeout);
    }
}

void Game_T03::OnWrongAnswer(int card) {
    AnsweringFlow::OnWrongAnswer(card);
    // AfterWrong gets no card, so the lane is kept for it to restore the same dog.
    wrongLane_ = LaneOf(card);
    ShowWrongLook(wrongLane_, true);
}

void Game_T03::AfterWrong() {
    AnsweringFlow::AfterWrong();
    ShowWrongLook(wrongLane_, false);
}

void Game_T03::ShowWrongLook(int lane, bool wrong) {
    engine::GameObject* dog = dogObjs[lane].Get();
    if (dog && dog->transform()->childCount() > 0) dog->transform()->GetChild(0)->gameObject()->SetActive(!wrong);
    SetShown(dogWrongObjs[lane].Get(), wrong);
}

// The cards go, the dog runs its step, then the next question at once (or the finale).
void Game_T03::AfterRight() {
    HideCards();
    // The base step is handed over as the arrival callback, so the next question or the finale
    // waits until the dog has stopped.
    MoveDog([this] { AnsweringFlow::AfterRight(); });
}

void Game_T03::NextQuestion() {
    // Done before the base call, which may move answerIndex and answerWordSize on to the next
    // question.
    if (currentQuestionIndex < questionTotal) {
        cards.SetFrame(answerIndex, answerWordSize, false);
        cards.Tint(answerIndex, colors[1]);
    }
    AnsweringFlow::NextQuestion();
}

// The dogs.

void Game_T03::PlayRun(int dog) {
    if (!utils) return;
    utils->PlayAnimation(dogAnims[3 * dog], kFootFront);
    utils->PlayAnimation(dogAnims[3 * dog + 1], kFootBack);
    utils->PlayAnimation(dogAnims[3 * dog + 2]);
}

void Game_T03::StopRun(int dog) {
    if (!utils) return;
    utils->StopAnimation(dogAnims[3 * dog], true, kFootFront);
    utils->StopAnimation(dogAnims[3 * dog + 1], true, kFootBack);
    utils->StopAnimation(dogAnims[3 * dog + 2], true);
}

void Game_T03::MoveDog(std::function<void()> arrived) {
    // The lane comes from where the target card stands, so this has to run before PlaceCards deals
    // the next question's cards.
    const int lane = LaneOf(CardOfOption(answerIndex));
    engine::GameObject* dog = dogObjs[lane].Get();
    if (!dog || !utils) {
        // With nothing to wait for, calling back at once keeps the question flow from stalling.
        arrived();
        return;
    }
    PlayRun(lane);
    PlayWord(kBarkSound, [this] { PlayWord(kBarkSound); });
    engine::Vector3 target = dog->transform()->position();
    target.x += moveDistance;
    utils->MoveOverSpeed(dog, target, SpeedX(kStepSpeed), WhileRunning([this, lane, arrived] {
                             StopRun(lane);
                             arrived();
                         }));
}

// The finale: the race to the goal, the flags by arrival, the run to the end,
// the cover, the podium, the uncover and the host's result.
void Game_T03::GameOver() {
    for (int dog = 0; dog < kLanes; ++dog) ranks_[dog] = dog;
    auto xOf = [this](int dog) { return dogObjs[dog] ? dogObjs[dog]->transform()->position().x : 0.0f; };
    // Equal dogs keep their lane order. If dogs 0, 1 and 2 have made 1, 3 and 1 steps, ranks_
    // becomes 1, 0, 2. All run at the same speed, so the order holds during the race.
    std::stable_sort(ranks_.begin(), ranks_.end(), [&](int a, int b) { return xOf(a) > xOf(b); });
    engine::GameObject* goal = Child(kGoalName);
    engine::GameObject* end = Child(kEndName);
    if (!goal || !end || !utils) {
        AnsweringFlow::GameOver();
        return;
    }
    const float goalX = goal->transform()->position().x;
    const float endX = end->transform()->position().x;
    for (int dog = 0; dog < kLanes; ++dog) {
        engine::GameObject* runner = dogObjs[dog].Get();
        if (!runner) continue;
        PlayRun(dog);
        engine::Vector3 target = runner->transform()->position();
        target.x = goalX;
        utils->MoveOverSpeed(runner, target, SpeedX(kRaceSpeed),
                             WhileRunning([this, dog, endX] { ReachGoal(dog, endX); }));
    }
}

void Game_T03::ReachGoal(int dog, float endX) {
    PlayWord(kRankSound);
    // ranks_ holds each lane once, so the search succeeds for every dog. The flag is chosen by
    // rank but its place by lane: when dog 1 wins, flag 0 goes to flagPositions[1].
    const int rank = static_cast<int>(std::find(ranks_.begin(), ranks_.end(), dog) - ranks_.begin());
    if (engine::GameObject* flag = flagObjs[rank].Get()) {
        flag->transform()->SetPosition(flagPositions[dog]);
        flag->SetActive(true);
    }
    engine::GameObject* runner = dogObjs[dog].Get();
    engine::Vector3 target = runner->transform()->position();
    target.x = endX;
    const bool last = rank == kLanes - 1;
    // All dogs run on to the end, but only the one ranked last starts the cover, so the podium is
    // set up once.
    utils->MoveOverSpeed(runner, target, SpeedX(kRaceSpeed), WhileRunning([this, last] {
                             if (!last) return;
                             Later(kBeforeCover, [this] {
                                 engine::Animation* cover = blackAnim.Get();
                                 if (!cover) {
                                     ShowPodium();
                                     return;
                                 }
                                 cover->gameObject()->SetActive(true);
                                 // ShowPodium waits for the clip's end, so the dogs change places
                                 // behind the cover.
                                 utils->PlayAnimation(cover, kCoverClip, WhileRunning([this] { ShowPodium(); }));
                             });
                         }));
}

void Game_T03::ShowPodium() {
    for (int rank = 0; rank < kLanes; ++rank) {
        engine::GameObject* dog = dogObjs[ranks_[rank]].Get();
        engine::GameObject* spot = dogFinalObjs[rank].Get();
        if (dog && spot) dog->transform()->SetPosition(spot->transform()->position());
        SetShown(flagObjs[rank].Get(), false);
    }
    // The run animations have been playing since GameOver, past the goal and on to the end.
    for (int dog = 0; dog < kLanes; ++dog) StopRun(dog);
    SetShown(finalPanel.Get(), true);
    PlayWord(kClapSound);
    auto uncovered = [this] {
        if (engine::Animation* cover = blackAnim.Get()) cover->gameObject()->SetActive(false);
        Later(kOnPodium, [this] { AnsweringFlow::GameOver(); });
    };
    if (blackAnim)
        utils->PlayAnimation(blackAnim, kUncoverClip, WhileRunning(uncovered));
    else
        uncovered();
}

void Game_T03::Stop() {
    AnsweringFlow::Stop();
    // Stops the animations directly, as StopRun does nothing without utils.
    for (const auto& anim : dogAnims)
        if (engine::Animation* running = anim.Get()) running->Stop();
}
