/*
 * Turns a right tap into one floor of climbing: the squirrel runs to a post and climbs to the next
 * plank while the scenery scrolls down. AfterRight starts Move, whose `arrived` callback grows the
 * scaffold and starts MoveFloor as the climb begins. The scroll's end removes the old pieces and
 * leads to the next question or to GameOver, which uses the same steps again. These share
 * woodList, whose first entry is what the squirrel stands on, so RemoveWoods has to run before the
 * next Move.
 */
#include "app/game/minigames/listening/Game_T02.h"

#include <algorithm>
#include <cmath>

#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kFadeout = "answer_fadeout";
constexpr engine::Color kWhite{1, 1, 1, 1};
// Reference pixels (and, for the climb, scaffold units) per second.
constexpr float kRunSpeed = 1000;
// The climb must outpace the scroll, because in GameOver the scroll's end starts the next Move: a
// floor of 360 units takes 0.36 s to climb and about 0.51 s to scroll.
constexpr float kClimbSpeed = 1000;
constexpr float kScrollSpeed = 700;
// The pause before the next question, and between the bonus sound and the result.
constexpr float kNextQuestionPause = 0.2f;
constexpr float kBonusPause = 0.8f;
// Where the climb counts as arrived (scaffold units).
constexpr float kClimbSnap = 0.001f;
// The next floor's pieces are found among the woodList entries after the one stood on.
constexpr int kNextFloorScan = 4;

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Whether a card's holder takes taps (its group's).
void TakeTaps(engine::GameObject* holder, bool takes) {
    auto* group = holder ? holder->GetComponent<engine::CanvasGroup>() : nullptr;
    if (group) group->blocksRaycasts = takes;
}

}  // namespace

Game_T02::Game_T02() { rightDelay = 0; }

// World units per reference pixel: speeds and distances used with world positions are multiplied
// by it, those in scaffold units are not.
float Game_T02::ScaleX() const { return transform()->lossyScale().x; }
float Game_T02::ScaleY() const { return transform()->lossyScale().y; }

engine::GameObject* Game_T02::Squirrel() const {
    engine::Image* squirrel = squirrelImage.Get();
    return squirrel ? squirrel->gameObject() : nullptr;
}

// The scaffold is laid out between the card buttons and the question entry.
void Game_T02::ReadQuestionEntry() {
    LayOutScaffold();
    AnsweringFlow::ReadQuestionEntry();
}

void Game_T02::LayOutScaffold() {
    const engine::Rect own = transform()->rect();
    const float width = own.width;
    const float height = own.height;
    centerPosition = transform()->position();
    // The backgrounds' height and the floors' scroll in world units alike, so
    // that the wrap line is reached at any world scale.
    bgHeight = 2 * height * ScaleY();
    // With a height of 1080 at scale 1 the line lies 2160 below the first panel's start; at 180 a
    // scroll, that panel reaches it after twelve.
    bgEndY = (bgPanels[0] ? bgPanels[0]->transform()->position().y : centerPosition.y) - bgHeight;
    moveDistances = {height / 6 * ScaleY(), height / 3 * ScaleY()};
    woodPanelPosition = woodPanel ? woodPanel->transform()->position() : centerPosition;
    woodHeight = 90;
    // A starting point, not a plank: CreateFloor adds a floor's height before placing, so with a
    // height of 1080 the first planks lie at 450, 810 and 1170.
    woodLastPosition = {width * 0.5f, woodHeight, 0};
    woodDistances = {height / 3, width};

    woodList.clear();
    engine::Transform* ground = woodPanel ? woodPanel->transform()->Find(kGroundName) : nullptr;
    if (!ground) engine::Log::Warning("Game_T02: the scaffold has no " + kGroundName);
    // Entry 0 is kept even when null, because Move starts its search at entry 1.
    woodList.emplace_back(ground ? ground->gameObject() : nullptr);
    // A right answer climbs one floor and, except for the last, adds one, so three at the start
    // leave the two that GameOver climbs.
    CreateFloor(3);
}

// The scaffold.

void Game_T02::CreateFloor(int size) {
    for (int i = 0; i < size; ++i) {
        ++floor;
        woodLastPosition.y += woodDistances[0];
        // The posts split the width evenly: across 1920, three stand at 480, 960 and 1440, two at
        // 640 and 1280.
        const int posts = floor % 2 ? 3 : 2;
        for (int post = 1; post <= posts; ++post)
            AddPiece(woodVerticalImages,
                     {woodDistances[1] / static_cast<float>(posts + 1) * static_cast<float>(post),
                      woodLastPosition.y - woodHeight, woodLastPosition.z},
                     "");
        // The plank has to follow its posts in woodList and carry this name, since Move takes
        // pieces as posts until it meets it.
        AddPiece(woodHorizontalImages, woodLastPosition, kPlankName);
    }
    // The bonus and, before it, the squirrel stay in front of the new pieces.
    if (engine::GameObject* bonus = bonuslImage.Get()) bonus->transform()->SetAsLastSibling();
    if (engine::GameObject* squirrel = Squirrel()) squirrel->transform()->SetAsLastSibling();
}

void Game_T02::AddPiece(const std::array<engine::Ref<engine::GameObject>, 2>& templates, engine::Vector3 at,
                        const std::string& name) {
    const engine::GameObject* original = templates[rand.Next(2)].Get();
    if (!original || !woodPanel) {
        engine::Log::Warning("Game_T02: a scaffold piece has no template");
        woodList.emplace_back(nullptr);
        return;
    }
    engine::GameObject* piece = engine::GameObject::Instantiate(original, woodPanel->transform());
    piece->transform()->localScale = {1, 1, 1};
    piece->transform()->localPosition = at;
    piece->SetActive(true);
    if (!name.empty()) piece->SetName(name);
    woodList.emplace_back(piece);
}

void Game_T02::RemoveWoods(int count) {
    count = std::min(count, static_cast<int>(woodList.size()));
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* piece = woodList[i].Get()) engine::GameObject::Destroy(piece);
    // This puts the plank just climbed to at index 0, where the next Move expects it.
    woodList.erase(woodList.begin(), woodList.begin() + count);
}

// The squirrel.

void Game_T02::TurnTowards(float x) {
    engine::GameObject* squirrel = Squirrel();
    if (!squirrel) return;
    const bool right = x >= squirrel->transform()->position().x;
    squirrel->transform()->localEulerAngles = {0, right ? 180.0f : 0.0f, 0};
}

void Game_T02::Move(float x, std::function<void(int)> arrived, std::function<void()> climbed) {
    int removeWoodCount = 0;
    float plankY = 0;
    const engine::GameObject* post = nullptr;
    // From the ground, entries 1 to 3 are posts and 4 is the plank; from that plank, the next one
    // is entry 3. The counts reported are therefore 4, then 3.
    for (int i = 1; i <= kNextFloorScan && i < static_cast<int>(woodList.size()); ++i) {
        engine::GameObject* piece = woodList[i].Get();
        if (!piece) continue;
        if (piece->name() == kPlankName) {
            removeWoodCount = i;
            plankY = piece->transform()->localPosition.y;
            break;
        }
        // On a tie the earlier post stays: for x midway between two posts, the squirrel takes the
        // left one.
        if (!post || std::fabs(piece->transform()->position().x - x) <
                         std::fabs(post->transform()->position().x - x))
            post = piece;
    }
    engine::GameObject* squirrel = Squirrel();
    // Without a squirrel or utils both callbacks still run, in their usual order, so the game is
    // not left waiting for a move that cannot happen.
    if (!squirrel || !utils) {
        if (arrived) arrived(removeWoodCount);
        if (climbed) climbed();
        return;
    }
    engine::Vector3 runTo = squirrel->transform()->position();
    if (post) runTo.x = post->transform()->position().x;
    TurnTowards(runTo.x);
    if (audioManager) audioManager->PlaySound(kSquirrelSound, {}, true);

    engine::Ref<engine::GameObject> runner(squirrel);
    // `arrived` comes before the climb, so the scaffold scrolls while the squirrel climbs. Floors
    // it adds go to the end of woodList and leave removeWoodCount valid.
    auto climb = [this, runner, removeWoodCount, plankY, arrived, climbed] {
        if (arrived) arrived(removeWoodCount);
        engine::GameObject* squirrel = runner.Get();
        if (!squirrel) return;
        // Local to the scaffold, because the panel is scrolling meanwhile and a fixed world target
        // would not follow the plank.
        engine::Vector3 target = squirrel->transform()->localPosition;
        target.y = plankY;
        // Only the picture is switched off: the climbing picture is a child of this object and
        // would vanish with it.
        if (engine::Image* picture = squirrelImage.Get()) picture->SetEnabled(false);
        SetShown(squirrelClimbImage ? squirrelClimbImage->gameObject() : nullptr, true);
        climb_ = StartRoutine(IEMoveOverSpeed(runner, target, kClimbSpeed, WhileRunning([this, climbed] {
                                                  if (engine::Image* picture = squirrelImage.Get())
                                                      picture->SetEnabled(true);
                                                  SetShown(squirrelClimbImage ? squirrelClimbImage->gameObject()
                                                                              : nullptr,
                                                           false);
                                                  if (audioManager) audioManager->StopSound(kSquirrelSound);
                                                  if (climbed) climbed();
                                              })));
    };
    utils->MoveOverSpeed(squirrel, runTo, kRunSpeed * ScaleX(), WhileRunning(climb));
}

// The arguments are taken by value because they must last across the waits between frames. If the
// object is destroyed, the loop ends without calling `done`.
engine::Routine Game_T02::IEMoveOverSpeed(engine::Ref<engine::GameObject> object, engine::Vector3 target, float speed,
                                          std::function<void()> done) {
    while (engine::GameObject* moved = object.Get()) {
        engine::Transform* t = moved->transform();
        const engine::Vector3 offset = target - t->localPosition;
        const float distance = offset.Magnitude();
        if (distance <= kClimbSnap) {
            t->localPosition = target;
            if (done) done();
            co_return;
        }
        // Capped at what is left, so it cannot overshoot: at 1000 units a second and 0.02 s a
        // frame, 360 units take 18 steps of 20, and the following pass calls `done`.
        const float step = std::min(distance, speed * static_cast<float>(engine::Time::deltaTime()));
        t->localPosition = t->localPosition + offset * (step / distance);
        co_await engine::NextFrame{};
    }
}

// The scroll.

void Game_T02::MoveFloor(std::function<void()> done) {
    if (!utils) {
        if (done) done();
        return;
    }
    // Half the distance at half the speed: at scale 1, 180 at 350 and 360 at 700 both take about
    // 0.51 s, so sky and scaffold stop together.
    const float bgSpeed = moveDistances[0] / moveDistances[1] * kScrollSpeed * ScaleY();
    for (size_t i = 0; i < bgPanels.size(); ++i) {
        engine::GameObject* bg = bgPanels[i].Get();
        if (!bg) continue;
        // Measured from where the panel is now, since Wrap may have moved it up after the previous
        // scroll.
        const engine::Vector3 target{centerPosition.x, bg->transform()->position().y - moveDistances[0],
                                     centerPosition.z};
        utils->MoveOverSpeed(bg, target, bgSpeed, i == 0 ? WhileRunning([this] { Wrap(); }) : nullptr);
    }
    woodPanelPosition.y -= moveDistances[1];
    if (engine::GameObject* wood = woodPanel.Get())
        utils->MoveOverSpeed(wood, woodPanelPosition, kScrollSpeed * ScaleY(), WhileRunning(std::move(done)));
    else if (done)
        done();
}

// A background that has scrolled out below jumps up above the other one.
void Game_T02::Wrap() {
    // Steps add up with rounding: within a thousandth of a step counts as reached.
    const float line = bgEndY + moveDistances[0] * 0.001f;
    for (const auto& panel : bgPanels) {
        engine::GameObject* bg = panel.Get();
        if (!bg) continue;
        engine::Vector3 at = bg->transform()->position();
        if (at.y <= line) {
            // Two heights, as the panels are stacked: from 2160 below the other one, this lands
            // 2160 above it.
            at.y += 2 * bgHeight;
            bg->transform()->SetPosition(at);
            return;
        }
    }
}

// The question and the answer.

void Game_T02::ShowCards() {
    AnsweringFlow::ShowCards();
    SetShown(answer2Panel.Get(), optionList.size() > 3);
    for (int card = static_cast<int>(optionList.size()); card < cards.Count(); ++card) {
        if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(false);
        SetShown(cards.Holder(card), false);
    }
}

void Game_T02::ShowCard(int card, const SingleWord& word) {
    // The fade from the last answer may still be running; left alone, its end would hide the card
    // just shown.
    if (utils) utils->StopAnimation(CardAnimation(card), true, kFadeout);
    AnsweringFlow::ShowCard(card, word);
    TakeTaps(cards.Holder(card), true);
}

void Game_T02::OnRightAnswer(int card) {
    AnsweringFlow::OnRightAnswer(card);
    cards.Tint(card, kWhite);
}

// The tapped card fades only after its success clip; AfterRight fades the others.
void Game_T02::AfterSuccessClip(int card) { FadeOut(card); }

// The card fades out, then stands reset and hidden.
void Game_T02::FadeOut(int card) {
    if (!utils) return;
    engine::Ref<engine::Animation> animation(CardAnimation(card));
    utils->PlayAnimation(animation, kFadeout, WhileRunning([this, animation, card] {
                             utils->StopAnimation(animation, true, kFadeout);
                             if (engine::Image* frame = cards.Frame(card)) frame->gameObject()->SetActive(false);
                         }));
}

// At once after the right tap: the other cards fade, the squirrel runs and
// climbs, the scaffold grows a floor (or shows the bonus) and scrolls. The
// answered cards take no more taps: input comes back after the scroll, while
// they may still be fading, and a second tap would record the question twice.
void Game_T02::AfterRight() {
    const int tapped = answerIndex;
    for (int card = 0; card < cards.Count(); ++card) {
        TakeTaps(cards.Holder(card), false);
        engine::Image* frame = cards.Frame(card);
        if (card != tapped && card < static_cast<int>(optionList.size()) && frame &&
            frame->gameObject()->activeInHierarchy())
            FadeOut(card);
    }
    engine::Image* frame = cards.Frame(tapped);
    const float x = frame ? frame->transform()->position().x : centerPosition.x;
    Move(x, [this, tapped](int removeWoodCount) {
        // On the last of five questions the index is 4 and 5 < 5 fails, so no floor is added and
        // the bonus goes on the present top plank.
        if (currentQuestionIndex + 1 < questionTotal) {
            CreateFloor(1);
        } else if (engine::GameObject* bonus = bonuslImage.Get()) {
            bonus->transform()->localPosition = woodLastPosition;
            bonus->SetActive(true);
        }
        MoveFloor([this, tapped, removeWoodCount] {
            // Done after the scroll, since removing the pieces earlier would make them vanish
            // while still moving down.
            RemoveWoods(removeWoodCount);
            LockInput(false);
            ++currentQuestionIndex;
            if (currentQuestionIndex >= questionTotal) {
                GameOver();
                return;
            }
            cards.SetFrame(tapped, answerWordSize, false);
            cards.Tint(tapped, colors[1]);
            AdaptCardCount();
            Later(kNextQuestionPause, [this] { CreateQuestion(); });
        });
    }, {});
}

// The end: the squirrel climbs the two floors left (the first with a
// scroll), runs to the middle under the bonus, and the result follows.
void Game_T02::GameOver() {
    SetShown(answerMainPanel.Get(), false);
    engine::GameObject* squirrel = Squirrel();
    const float x = squirrel ? squirrel->transform()->position().x : centerPosition.x;
    // Aiming at its own x sends the squirrel to the post nearest to where it stands.
    Move(x, [this](int removeWoodCount) {
        MoveFloor([this, removeWoodCount] {
            RemoveWoods(removeWoodCount);
            engine::GameObject* squirrel = Squirrel();
            const float x = squirrel ? squirrel->transform()->position().x : centerPosition.x;
            // With no `arrived` callback, this last climb neither scrolls the scaffold nor removes
            // pieces.
            Move(x, {}, [this] {
                engine::GameObject* squirrel = Squirrel();
                if (!squirrel || !utils) {
                    AnsweringFlow::GameOver();
                    return;
                }
                TurnTowards(centerPosition.x);
                if (audioManager) audioManager->PlaySound(kSquirrelSound, {}, true);
                engine::Vector3 target = squirrel->transform()->position();
                target.x = centerPosition.x;
                utils->MoveOverSpeed(squirrel, target, kRunSpeed * ScaleX(), WhileRunning([this] {
                                         if (audioManager) audioManager->StopSound(kSquirrelSound);
                                         PlayWord(kBonusSound);
                                         Later(kBonusPause, [this] { AnsweringFlow::GameOver(); });
                                     }));
            });
        });
    }, {});
}

// Stop and a scene change end the climb too: it is the mini-game's own routine.
void Game_T02::Stop() {
    StopRoutine(climb_);
    AnsweringFlow::Stop();
}

void Game_T02::OnDestroy() {
    // The routine's callbacks capture `this`, so it must not outlive the object.
    StopRoutine(climb_);
    AnsweringFlow::OnDestroy();
}
