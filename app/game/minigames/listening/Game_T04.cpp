/*
 * Runs a listening quiz in which a right answer makes a miner dig from cell to cell through a grid
 * of rocks. OnRightAnswer turns the tapped card's place into a signed direction for Mining, which
 * goes through Strokes, Hit and Walk and back to Mining until the sideways steps are used up, then
 * digs down and ends in AfterDownStep. A done callback travels along this chain and returns
 * control to AnsweringFlow. manPos holds the miner's cell, viewerPos its negative, and rockDict
 * and bgDict the cells already filled, which grow ahead of him.
 */
#include "app/game/minigames/listening/Game_T04.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/game/flow/QuestionEntry.h"
#include "app/scenes/MiniGameScene.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kFadeout = "answer_fadeout";
constexpr const char* kSideStroke = "tunnel_hand_1";
constexpr const char* kDownStroke = "tunnel_hand_2";
// The dig direction of each place: down, left, right, and the two places the target never takes.
constexpr int kDirections[] = {0, -1, 1, -2, 2};
constexpr int kStrokes = 3;
// Rocks are made this far sideways and below the miner; rows above him are made from two above.
constexpr int kRockReach = 4;
constexpr int kRowsAbove = 2;
// The dig waits 0.5 s after the tap; the pause after the down step, with and without a diamond; the diamond
// stays 0.5 s into the viewer's 2 s glide (or the final dig).
constexpr float kBeforeDig = 0.5f;
constexpr float kDiamondPause = 0.8f;
constexpr float kPlainPause = 0.2f;
constexpr float kDiamondStays = 0.5f;
constexpr float kGlideSeconds = 2;

// Cells are counted in floats; rounding instead of truncating keeps a value such as -2.9999 in
// cell -3.
int CellOf(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

Game_T04::Game_T04() { wrongDelay = 0.5f; }

void Game_T04::Start() {
    mainCamera = MiniGameScene::UseSceneCamera(*transform());
    // Recorded before AnsweringFlow::Start, since PlaceCards later moves the holders and ShowCard
    // resizes them, both working from these first values.
    for (int card = 0; card < std::min(cards.Count(), kCards); ++card)
        if (engine::GameObject* holder = cards.Holder(card)) optionPositions[card] = holder->transform()->localPosition;
    // The miner's width is the size of a cell: his steps, the rocks' spacing and the growth of the
    // cards all build on it.
    if (engine::GameObject* man = manObj.Get()) moveDistance = man->transform()->sizeDelta.x;
    if (engine::GameObject* holder = cards.Holder(0)) answerSizeDelta = holder->transform()->sizeDelta;
    if (engine::Image* glow = answerGlowImages[0].Get()) answerGlowSizeDelta = glow->transform()->sizeDelta;
    // The miner starts one cell above the top row of rocks, which is y = 0.
    manPos = {0, 1};
    viewerPos = {0, -1};
    if (bgObj) bgDict[{0, 0}] = bgObj;
    // Fills 9 columns by 4 rows, down to y = -3, which is four below the miner's start. A step
    // down from y adds row y - 5, so the first one adds row -4 and he keeps four rows below him.
    for (int x = -kRockReach; x <= kRockReach; ++x)
        for (int y = 0; y >= -3; --y) CreateRock(x, y);
    AnsweringFlow::Start();
}

void Game_T04::CreateRock(int x, int y) {
    engine::GameObject* original = rockObjs[0].Get();
    engine::GameObject* panel = rockPanel.Get();
    // Nothing is built above y = 0. A key stays in rockDict after its rock is destroyed, so a dug
    // cell counts as filled and gets no new rock.
    if (y > 0 || rockDict.count({x, y}) || !original || !panel) return;
    engine::GameObject* rock = engine::GameObject::Instantiate(original, panel->transform());
    rock->transform()->localScale = {1, 1, 1};
    rock->transform()->localPosition = {moveDistance * static_cast<float>(x), moveDistance * static_cast<float>(y), 0};
    rock->SetActive(true);
    rockDict[{x, y}] = rock;
}

void Game_T04::CreateBG(int x, int y) {
    engine::GameObject* original = bgObj.Get();
    engine::Transform* parent = original ? original->transform()->parent() : nullptr;
    if (y > 0 || bgDict.count({x, y}) || !parent) return;
    engine::GameObject* tile = engine::GameObject::Instantiate(original, parent);
    const engine::Vector2 size = original->transform()->sizeDelta;
    tile->transform()->localScale = {1, 1, 1};
    tile->transform()->localPosition = {size.x * static_cast<float>(x), size.y * static_cast<float>(y), 0};
    // The test is != 0 rather than == 1 because -1 % 2 is -1, and odd columns on the left have to
    // be turned too.
    tile->transform()->localEulerAngles = x % 2 != 0 ? manRightRotation : engine::Vector3{};
    tile->SetActive(true);
    bgDict[{x, y}] = tile;
}

// The question.

void Game_T04::CreateQuestion() {
    wrongTap_ = false;
    AnsweringFlow::CreateQuestion();
}

// The index stays below 3, and PlaceCards puts cards 0 to 2 on places 0 to 2, so the target is at
// most one column to the side.
int Game_T04::DrawAnswerIndex() { return rand.Next(std::min(difficult, 3)); }

// A card's holder and glow grow half a cell per symbol past the first; the
// frame fills its holder.
void Game_T04::ShowCard(int card, const SingleWord& word) {
    AnsweringFlow::ShowCard(card, word);
    const float width = answerSizeDelta.x;
    // With a cell of 100, sizes 1, 2 and 3 add 0, 50 and 100; other sizes are clamped into that
    // range. The height builds on the width, so a one-symbol card is square.
    const float longer = moveDistance * static_cast<float>(std::clamp(word.size, 1, 3) - 1) * 0.5f;
    if (engine::GameObject* holder = cards.Holder(card)) holder->transform()->sizeDelta = {width, width + longer};
    if (engine::Image* frame = cards.Frame(card)) frame->transform()->sizeDelta = {width, width + longer};
    if (engine::Image* glow = card < kCards ? answerGlowImages[card].Get() : nullptr)
        glow->transform()->sizeDelta = {answerGlowSizeDelta.x, answerGlowSizeDelta.x + longer};
}

// The panel is not shown again; it follows the miner's first step down once, at the second question.
void Game_T04::ReplayPanel() {
    engine::GameObject* panel = answerMainPanel.Get();
    if (currentQuestionIndex != 1 || !panel) return;
    engine::Vector3 position = panel->transform()->position();
    position.y -= moveDistance * transform()->lossyScale().y;
    panel->transform()->SetPosition(position);
}

void Game_T04::AskQuestion() {
    MarkAsked();
    PlaceCards();
    PlayWord(Target().pinyin);
}

void Game_T04::PlaceCards() {
    auto place = [this](int card, int at) {
        if (engine::GameObject* holder = cards.Holder(card)) holder->transform()->localPosition = optionPositions[at];
    };
    const int shown = std::min(static_cast<int>(optionList.size()), kCards);
    if (shown <= 2) {
        place(0, 0);
        if (shown == 2) place(1, 1 + rand.Next(2));
        return;
    }
    for (int card = 0; card < 3; ++card) place(card, card);
    std::vector<int> outer{3, 4};
    QuestionEntry::ShuffleByGuid(outer);
    // If outer is shuffled to 4, 3, card 3 goes to place 4 and card 4 to place 3.
    for (int card = 3; card < shown; ++card) place(card, outer[card - 3]);
}

// The answer.

void Game_T04::OnRightAnswer(int index) {
    // Taken now and passed to the delayed dig: the question's own diamond is earned only without a
    // wrong tap before.
    const bool firstTry = !wrongTap_;
    Right(true);
    if (utils) {
        engine::Ref<engine::Animation> card(CardAnimation(index));
        utils->StopAnimation(card, true, "answer_flashing");
        // Only the other cards fade after the success clip; the right one stays until Hit fades it
        // on the last blow of the step down.
        utils->PlayAnimation(card, "answer_success", WhileRunning([this, index] {
                                 for (int other = 0; other < cards.Count(); ++other) {
                                     engine::GameObject* holder = cards.Holder(other);
                                     if (other != index && holder && holder->activeSelf())
                                         utils->PlayAnimation(CardAnimation(other), kFadeout);
                                 }
                             }));
    }
    SaveQuestion();
    tappedCard_ = index;
    if (engine::Image* glow = index < kCards ? answerGlowImages[index].Get() : nullptr) {
        glow->color = glowColors[0];
        glow->gameObject()->SetActive(true);
    }
    Later(kBeforeDig, [this, index, firstTry] {
        engine::GameObject* holder = cards.Holder(index);
        const float x = holder ? holder->transform()->localPosition.x : 0;
        int dir = 0;
        // Comparing floats for equality works because PlaceCards copied the holder's position from
        // this same array. The first match wins, and without a match the dig goes straight down.
        for (int at = 0; at < kCards; ++at)
            if (optionPositions[at].x == x) {
                dir = kDirections[at];
                break;
            }
        Mining(dir, firstTry, WhileRunning([this] { AnsweringFlow::AfterRight(); }), false);
    });
}

void Game_T04::OnWrongAnswer(int index) {
    wrongTap_ = true;
    AnsweringFlow::OnWrongAnswer(index);
    tappedCard_ = index;
    if (engine::Image* glow = index < kCards ? answerGlowImages[index].Get() : nullptr) {
        glow->color = glowColors[1];
        glow->gameObject()->SetActive(true);
    }
}

void Game_T04::AfterWrong() {
    if (tappedCard_ >= 0 && tappedCard_ < kCards && answerGlowImages[tappedCard_])
        answerGlowImages[tappedCard_]->gameObject()->SetActive(false);
    AnsweringFlow::AfterWrong();
}

void Game_T04::HideCards() {
    AnsweringFlow::HideCards();
    // Alpha goes back to 1 so that a card faded out in this question is visible when it is shown
    // again.
    for (int card = 0; card < cards.Count(); ++card)
        if (engine::GameObject* holder = cards.Holder(card))
            if (auto* group = holder->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    for (const auto& glow : answerGlowImages)
        if (glow) glow->gameObject()->SetActive(false);
}

void Game_T04::GameOver() { HostGameOver(); }

// The dig.

void Game_T04::Mining(int dir, bool daimond, std::function<void()> done, bool end) {
    // One call digs one cell. The size of dir counts the sideways steps left and its sign gives
    // the side: -2 digs left, left and then down, through calls with -2, -1 and 0.
    engine::GameObject* man = manObj.Get();
    if (!man || !utils) {
        done();
        return;
    }
    const float sx = transform()->lossyScale().x;
    engine::Vector3 next = man->transform()->position();
    // x and y keep the cell he is leaving, while manPos moves on before any animation. Hit and the
    // rock lookup below rely on manPos naming the cell being dug.
    const int x = CellOf(manPos.x);
    const int y = CellOf(manPos.y);
    if (dir > 0) {
        next.x += moveDistance * sx;
        man->transform()->localEulerAngles = manRightRotation;
        manPos.x += 1;
        viewerPos.x -= 1;
        // The new column is four beyond the cell he enters: a step right from x = 0 adds column 5.
        for (int row = y + kRowsAbove; row >= y - kRockReach; --row) CreateRock(x + 1 + kRockReach, row);
    } else if (dir < 0) {
        next.x -= moveDistance * sx;
        man->transform()->localEulerAngles = {};
        manPos.x -= 1;
        viewerPos.x += 1;
        for (int row = y + kRowsAbove; row >= y - kRockReach; --row) CreateRock(x - 1 - kRockReach, row);
    } else {
        next.y -= moveDistance * sx;
        manPos.y -= 1;
        viewerPos.y += 1;
        for (int i = -kRockReach; i <= kRockReach; ++i) CreateRock(x + i, y - 1 - kRockReach);
    }
    // Tiles one column or row ahead (the tile of a cell, truncated toward zero).
    const int tx = CellOf(manPos.x) / kTileColumns;
    const int ty = CellOf(manPos.y) / kTileRows;
    for (int i = -1; i <= 1; ++i) {
        if (dir > 0) CreateBG(tx + 1, ty + i);
        else if (dir < 0) CreateBG(tx - 1, ty + i);
        else CreateBG(tx + i, ty - 1);
    }
    auto walk = [this, dir, next, daimond, done, end] { Walk(dir, next, daimond, done, end); };
    // A cell whose rock was dug away before is walked into at once.
    auto rock = rockDict.find({CellOf(manPos.x), CellOf(manPos.y)});
    // Cells above ground have no entry, so a sideways step at y = 1 in the first question needs no
    // strokes either.
    if (rock != rockDict.end() && rock->second)
        Strokes(1, next, dir == 0, daimond, end, walk);
    else
        walk();
}

// Each stroke's arm clip plays after the last one has ended and its blow has
// landed, so the blows keep their order whatever the clip's length.
void Game_T04::Strokes(int stroke, engine::Vector3 next, bool down, bool daimond, bool end,
                       std::function<void()> walk) {
    // The arm clip's callback and the blow's timer share this count: the first to finish takes it
    // from 2 to 1 and returns, the second reaches 0 and goes on.
    auto waiting = std::make_shared<int>(2);
    auto joined = [this, stroke, next, down, daimond, end, walk, waiting] {
        if (--*waiting > 0) return;
        if (stroke < kStrokes)
            Strokes(stroke + 1, next, down, daimond, end, walk);
        else
            walk();
    };
    // Without an arm to animate, its half is ticked off at once and the blow's timer alone sets
    // the pace.
    if (manHandAnim && utils)
        utils->PlayAnimation(manHandAnim, down ? kDownStroke : kSideStroke, WhileRunning(joined));
    else
        joined();
    Later(kStrokeHit, [this, stroke, next, down, daimond, end, joined] {
        Hit(stroke, next, down, daimond, end);
        joined();
    });
}

void Game_T04::Hit(int stroke, engine::Vector3 next, bool down, bool daimond, bool end) {
    if (audioManager) audioManager->PlaySound(std::string(kDigSound));
    Restart(boomParticle, next);
    // Blows one and two show rockObjs[1] and then rockObjs[2] at the cell; the third hides the
    // latter and destroys the cell's own rock.
    if (stroke == 1) {
        Restart(rockObjs[1], next);
        return;
    }
    if (stroke == 2) {
        SetShown(rockObjs[1], false);
        Restart(rockObjs[2], next);
        return;
    }
    SetShown(rockObjs[2], false);
    auto rock = rockDict.find({CellOf(manPos.x), CellOf(manPos.y)});
    if (rock != rockDict.end() && rock->second) engine::GameObject::Destroy(rock->second.Get());
    // Sideways cells only open the way; the diamond and the card's fading belong to the step down.
    if (!down) return;
    if (daimond) {
        // The final dig takes sprite 3, which the draw from 0 to 2 leaves out. It does not fade
        // the target card, as that belongs to the step down before it.
        if (engine::Image* diamond = daimondImage.Get())
            diamond->sprite = end ? daimondSprites[3] : daimondSprites[rand.Next(3)];
        if (!end && utils) utils->PlayAnimation(CardAnimation(answerIndex), kFadeout);
        engine::Transform* holder = daimondImage ? daimondImage->transform()->parent() : nullptr;
        if (holder) {
            holder->SetPosition(next);
            holder->gameObject()->SetActive(true);
        }
    } else if (utils) {
        utils->PlayAnimation(CardAnimation(answerIndex), kFadeout);
    }
}

void Game_T04::Walk(int dir, engine::Vector3 next, bool daimond, std::function<void()> done, bool end) {
    utils->MoveOverSpeed(manObj.Get(), next, kWalkSpeed * transform()->lossyScale().x,
                         WhileRunning([this, dir, daimond, done, end] {
                             SetShown(boomParticle, false);
                             if (dir != 0)
                                 Mining(dir > 0 ? dir - 1 : dir + 1, daimond, done, false);
                             else
                                 AfterDownStep(daimond, done, end);
                         }));
}

void Game_T04::AfterDownStep(bool daimond, std::function<void()> done, bool end) {
    if (daimond) {
        if (audioManager) audioManager->PlaySound(std::string(kEffectFolder) + (end ? "T04_diamond_final" : "T04_diamond"));
        if (utils) utils->PlayAnimation(daimondAnima);
    }
    Later(daimond ? kDiamondPause : kPlainPause, [this, done, end] {
        // The index still names the question just answered: with 3 questions the last one has
        // index 2.
        const bool last = currentQuestionIndex + 1 == questionTotal;
        if (last && !end) {
            // The last question gets one more dig straight down, with a diamond even after a wrong
            // tap. Passing end as true keeps that dig from starting another.
            Mining(0, true, done, true);
            Later(kDiamondStays, [this] { HideDiamond(); });
            return;
        }
        if (last) {
            Later(kDiamondStays, [this, done] {
                HideDiamond();
                done();
            });
            return;
        }
        engine::GameObject* viewer = viewerObj.Get();
        if (!viewer) return done();
        const engine::Vector3 scale = transform()->lossyScale();
        // The viewer moves against the miner: after a first answer on the left, manPos is (-1, 0)
        // and viewerPos (1, 0), so the target is one cell to the right.
        const engine::Vector3 target{moveDistance * viewerPos.x * scale.x, moveDistance * viewerPos.y * scale.y,
                                     transform()->position().z};
        utils->MoveOverSeconds(viewer, target, kGlideSeconds);
        Later(kDiamondStays, [this, target, done] {
            HideDiamond();
            if (engine::GameObject* glided = viewerObj.Get()) {
                // The glide is cut off here, 0.5 s in, and the viewer put on its target, so done
                // starts the next question with the view at rest. A tween left running could move
                // it again.
                utils->StopTween(glided->GetInstanceID());
                glided->transform()->SetPosition(target);
            }
            done();
        });
    });
}

void Game_T04::HideDiamond() {
    if (engine::Transform* holder = daimondImage ? daimondImage->transform()->parent() : nullptr)
        holder->gameObject()->SetActive(false);
    if (utils) utils->StopAnimation(daimondAnima, true);
}

void Game_T04::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Moves the object to `at` and shows it afresh (its animation or burst starts again).
void Game_T04::Restart(const engine::Ref<engine::GameObject>& object, engine::Vector3 at) {
    engine::GameObject* shown = object.Get();
    if (!shown) return;
    shown->SetActive(false);
    shown->transform()->SetPosition(at);
    shown->SetActive(true);
}
