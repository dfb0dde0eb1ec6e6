/*
 * Runs a listening round in which each card sits on a planet and a right tap has that planet shot
 * down. Update scrolls the background on every frame at planetSpeed, the one value that the rush
 * and the end flight change to speed it up. A right tap passes through OnRightAnswer, Fire,
 * AfterShot and MovePlanets to NextQuestion, each step starting from the callback of the one
 * before. Start has to run first, because spawning, removal and the plane's flight home rely on
 * the screen size and home position it records.
 */
#include "app/game/minigames/listening/Game_T05.h"

#include <algorithm>

#include "app/scenes/MiniGameScene.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kFlashing = "answer_flashing";
constexpr const char* kFadeout = "answer_fadeout";
constexpr engine::Color kWhite{1, 1, 1, 1};
// The rush keeps its speed this long, then slows down over kRushSlowing.
constexpr float kRushHold = 0.6f;
constexpr float kRushSlowing = 0.5f;
// The explosion shows this long before the plane turns home; the next rush waits as long after it.
constexpr float kBoomSeconds = 0.8f;
constexpr float kBeforeRush = 0.5f;
// The end flight starts this long after the last shot.
constexpr float kBeforeLeaving = 0.5f;
// A card's height on its planet: the engine's range over these integers.
constexpr int kLowestCard = -150;
constexpr int kHighestCard = 100;

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetGroupAlpha(engine::GameObject* object, float alpha) {
    if (auto* group = object ? object->GetComponent<engine::CanvasGroup>() : nullptr) group->alpha = alpha;
}

}  // namespace

// The pause in seconds between a wrong tap and AfterWrong, read in OnWrongAnswer.
Game_T05::Game_T05() { wrongDelay = 0.5f; }

void Game_T05::Start() {
    mainCamera = MiniGameScene::UseSceneCamera(*transform());
    const engine::Vector3 scale = transform()->lossyScale();
    // Positions are compared in world units, so the local size is multiplied by the world scale: a
    // width of 1920 at scale 0.5 gives 960.
    screenRect = {transform()->sizeDelta.x * scale.x, transform()->sizeDelta.y * scale.y};
    // Taken before any shot has moved the plane, since Fire sends it back to this point.
    if (engine::GameObject* plane = airplanelImage.Get()) airplaneStartPos = plane->transform()->position();
    AnsweringFlow::Start();
}

void Game_T05::SetColors() { UseColors({0.90588236f, 0.64705884f, 0.73333335f, 1}); }

// The planet field: planets fallen below the screen go, new ones come above
// it whenever none waits there, and the field moves down.
void Game_T05::Update() {
    const float height = screenRect.y;
    bool waiting = false;
    // Runs from the back so that erasing an entry doesn't shift the ones still to be checked.
    for (size_t i = planetList.size(); i-- > 0;) {
        engine::GameObject* planet = planetList[i].Get();
        // A planet that no longer exists gets a height just under the limit, so its entry leaves
        // the list through the same branch, without a Destroy.
        const float y = planet ? planet->transform()->position().y : -height - 1;
        if (y < -height) {
            if (planet) engine::GameObject::Destroy(planet);
            planetList.erase(planetList.begin() + static_cast<long>(i));
        } else if (y > height) {
            waiting = true;
        }
    }
    // A new group appears between one and two heights up, so the next one comes only when the
    // whole last group has sunk to one height or lower.
    if (!waiting) SpawnPlanets();
    if (engine::GameObject* field = planetPlane.Get()) {
        engine::Vector3 position = field->transform()->position();
        // The planets are children of the field, so this one move carries them all. At speed 300,
        // a 0.02 second frame and scale 0.5, the field drops 3 units.
        position.y -= planetSpeed * engine::Time::deltaTime() * transform()->lossyScale().y;
        field->transform()->SetPosition(position);
    }
}

void Game_T05::SpawnPlanets() {
    engine::GameObject* field = planetPlane.Get();
    engine::GameObject* original = planetImage.Get();
    if (!field || !original) return;
    const engine::Vector3 base = field->transform()->position();
    for (int n = engine::Random::Range(2, 4); n > 0; --n) {
        engine::GameObject* planet = engine::GameObject::Instantiate(original, field->transform());
        if (auto* image = planet->GetComponent<engine::Image>()) {
            image->sprite = planetSprites[rand.Next(static_cast<int>(planetSprites.size()))];
            image->SetNativeSize();
        }
        planet->transform()->localScale = {1, 1, 1};
        // The x is counted from the field's position, but the y is absolute: the field keeps
        // sinking, and a height relative to it would bring new planets in lower and lower.
        planet->transform()->SetPosition({base.x + engine::Random::Range(0.0f, screenRect.x),
                                          engine::Random::Range(screenRect.y, 2 * screenRect.y), base.z});
        planet->SetActive(true);
        planetList.emplace_back(planet);
    }
}

// The rush: fast at once, slowed down after a while; `done` with the field at cruising speed.
void Game_T05::MovePlanets(std::function<void()> done) {
    planetSpeed = kRushSpeed;
    // The whole rush takes 0.6 + 0.5 = 1.1 seconds. The callback comes from a second timer as long
    // as the ramp, not from the ramp's own end, so both must use kRushSlowing.
    Later(kRushHold, [this, done = std::move(done)] {
        if (utils) {
            // The ramp holds a reference it checks at each step instead of a bare pointer, so a
            // step that comes after the game object is gone does nothing.
            engine::Ref<Game_T05> self(this);
            rush_ = utils->Lerp(planetSpeed, kCruiseSpeed, kRushSlowing, [self](float speed, bool) {
                if (Game_T05* game = self.Get()) game->planetSpeed = speed;
            });
        }
        Later(kRushSlowing, done);
    });
}

// The question's cards, each on a planet of its own at a random height.
void Game_T05::ShowCard(int card, const SingleWord& word) {
    engine::Image* frame = cards.Frame(card);
    engine::GameObject* button = cards.Holder(card);
    SetShown(frame ? frame->gameObject() : nullptr, true);
    SetShown(button, true);
    // Undoes the fade-out that the last right answer played on the frame and the other cards.
    SetGroupAlpha(frame ? frame->gameObject() : nullptr, 1);
    SetGroupAlpha(button, 1);
    AnsweringFlow::ShowCard(card, word);
    if (frame) {
        // Sizes outside 1 to 3 use the nearest entry: a word of 5 symbols counts as 3 and gets
        // index 2, scale 0.8.
        frame->transform()->localScale = scales[std::clamp(word.size, 1, 3) - 1];
        frame->SetNativeSize();
    }
    if (engine::Image* planet = card < kCards ? answerPlanetImages[card].Get() : nullptr) {
        planet->sprite = answerPlanetSprites[rand.Next(static_cast<int>(answerPlanetSprites.size()))];
        planet->SetNativeSize();
        planet->gameObject()->SetActive(true);
    }
    if (frame && button) {
        const engine::Vector3 inside = frame->transform()->localPosition;
        button->transform()->localPosition = {inside.x,
                                              static_cast<float>(engine::Random::Range(kLowestCard, kHighestCard)),
                                              inside.z};
    }
}

// A right tap: the card lights up, the others fade, and the plane shoots its planet.
void Game_T05::OnRightAnswer(int index) {
    Right(true);
    if (utils) {
        // Ends the flashing that Timeout may have started on this frame.
        utils->StopAnimation(FrameAnimation(index), true, kFlashing);
        utils->PlayAnimation(CardAnimation(index), "answer_success");
    }
    SaveQuestion();
    cards.SetFrame(index, answerWordSize, true);
    cards.Tint(index, kWhite);
    for (int card = 0; card < std::min(difficult, cards.Count()); ++card)
        if (card != index && utils) utils->PlayAnimation(CardAnimation(card), kFadeout);
    Fire(WhileRunning([this] { AfterShot(); }));
}

void Game_T05::Fire(std::function<void()> done) {
    engine::GameObject* plane = airplanelImage.Get();
    engine::Image* target = answerIndex < kCards ? answerPlanetImages[answerIndex].Get() : nullptr;
    // With no plane, target or utils the shot is skipped, but the callback still runs, so the
    // round goes on.
    if (!plane || !target || !utils) {
        done();
        return;
    }
    const engine::Vector3 scale = transform()->lossyScale();
    const engine::Vector3 aim = target->transform()->position();
    engine::Vector3 under = plane->transform()->position();
    // The plane keeps its own height and moves only sideways. From (0, -400) with the planet at
    // (300, 200) it flies to (300, -400), and the missile then rises from there.
    under.x = aim.x;
    utils->MoveOverSpeed(plane, under, kPlaneSpeed * scale.x, WhileRunning([this, under, aim, scale, done] {
        if (audioManager) audioManager->PlaySound(std::string(kLaserSound));
        engine::GameObject* missile = missilelImage.Get();
        if (!missile) return done();
        missile->transform()->SetPosition(under);
        missile->SetActive(true);
        utils->MoveOverSpeed(missile, aim, kMissileSpeed * scale.y, WhileRunning([this, aim, scale, done] {
            SetShown(missilelImage.Get(), false);
            if (audioManager) audioManager->PlaySound(std::string(kExplosionSound));
            // Reading answerIndex this late works because it keeps its value until AfterShot calls
            // NextQuestion.
            utils->PlayAnimation(FrameAnimation(answerIndex), kFadeout);
            if (engine::GameObject* boom = boomParticle.Get()) {
                boom->transform()->SetPosition(aim);
                boom->SetActive(true);
            }
            if (engine::Image* planet = answerPlanetImages[answerIndex].Get()) planet->gameObject()->SetActive(false);
            Later(kBoomSeconds, [this, scale, done] {
                utils->MoveOverSpeed(airplanelImage.Get(), airplaneStartPos, kPlaneSpeed * scale.x,
                                     WhileRunning(done));
            });
        }));
    }));
}

// The shot over: the next question after the rush, or the end.
void Game_T05::AfterShot() {
    ++currentQuestionIndex;
    // The counter has already been raised, so with 10 questions the tenth right answer makes it 10
    // and goes on without a rush.
    if (currentQuestionIndex >= questionTotal) {
        LockInput(false);
        NextQuestion();
        return;
    }
    Later(kBeforeRush, [this] {
        // The explosion stays on through the plane's flight home and the pause after it.
        SetShown(boomParticle.Get(), false);
        HideCards();
        MovePlanets(WhileRunning([this] {
            LockInput(false);
            // Takes back the lit frame and white tint from OnRightAnswer. It must come before
            // NextQuestion, while answerIndex still means the old card.
            cards.SetFrame(answerIndex, answerWordSize, false);
            cards.Tint(answerIndex, colors[1]);
            NextQuestion();
        }));
    });
}

void Game_T05::OnWrongAnswer(int index) {
    Wrong(true);
    if (utils) utils->PlayAnimation(FrameAnimation(index), "answer_fail");
    cards.Tint(index, colors[2]);
    Later(wrongDelay, [this] { AfterWrong(); });
}

// The wrong cards go with their planets; the buttons stay.
void Game_T05::AfterWrong() {
    for (int card = 0; card < std::min(static_cast<int>(optionList.size()), kCards); ++card)
        if (card != answerIndex)
            if (engine::Image* planet = answerPlanetImages[card].Get()) planet->gameObject()->SetActive(false);
    AnsweringFlow::AfterWrong();
}

void Game_T05::Timeout() {
    // Without a question there is no target word to play or frame to flash.
    if (!HasQuestion()) return;
    if (utils) utils->PlayAnimation(FrameAnimation(answerIndex), kFlashing);
    PlayWord(Target().pinyin);
}

// The end flight: the field rushes again and the plane leaves upward, then the result.
void Game_T05::GameOver() {
    if (engine::GameObject* panel = answerMainPanel.Get()) panel->SetActive(false);
    Later(kBeforeLeaving, [this] {
        // No slow-down follows here, so the field keeps this speed while the plane leaves.
        planetSpeed = kRushSpeed;
        engine::GameObject* plane = airplanelImage.Get();
        if (!plane || !utils) return AnsweringFlow::GameOver();
        engine::Vector3 away = plane->transform()->position();
        // One full screen height up: 1080 local units at speed 1000 take about 1.08 seconds when
        // the scale is even.
        away.y += screenRect.y;
        utils->MoveOverSpeed(plane, away, kLeavingSpeed * transform()->lossyScale().x,
                             WhileRunning([this] { AnsweringFlow::GameOver(); }));
    });
}

void Game_T05::Stop() {
    // The ramp has to be stopped by hand, before the base class does its own stopping.
    EndRush();
    AnsweringFlow::Stop();
}

void Game_T05::OnDestroy() {
    EndRush();
    AnsweringFlow::OnDestroy();
}

void Game_T05::EndRush() {
    if (utils && rush_) utils->StopRoutine(rush_);
    // Clearing the handle lets Stop and OnDestroy both call this without stopping the same ramp
    // twice.
    rush_ = {};
}

engine::Animation* Game_T05::FrameAnimation(int card) const {
    engine::Image* frame = cards.Frame(card);
    return frame ? frame->GetComponent<engine::Animation>() : nullptr;
}
