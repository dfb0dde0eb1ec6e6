/*
 * Turns the run's numbers, already set by GameOver, into the animated result panel.
 * UpdatePercentBar moves the bar toward percentBarTargetSize, and on arrival ShowButton starts
 * ResultSequence; GameOver calls ShowButton directly when there is no right answer or no bar. The
 * sequence reads star, money, medalNameList and resultButtonList as it reaches each step, and
 * hands each star to its own IEStar routine.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/game/Game.h"
#include "app/game/GameClock.h"
#include "app/game/MedalTable.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The result screen: the percent bar grows to the run's ratio, then the
// stars pop, the coin turns, the coins appear, the medals appear one by one
// and the buttons come up with a flashing Next. Every step is timed from the
// start of the sequence and runs as a routine of the host, so it ends with it.

using engine::GameObject;

namespace {

// Share of the remaining gap closed per second, so the bar slows as it nears its target.
constexpr float kBarSpeed = 1.8f;
constexpr double kStarStep = 0.2;
constexpr double kCoinToMoney = 1.0;
constexpr double kMoneyToMedals = 0.4;
constexpr double kMedalStep = 1.7;
constexpr double kButtonsToFlash = 0.45;

// The share as a percentage with one decimal, halves to even: "80.0%".
std::string PercentText(float share) {
    // Rounding happens here, before printing: 1 right of 16 gives 62.5 tenths, which becomes 62
    // and prints as "6.2%".
    double tenths = std::nearbyint(static_cast<double>(share) * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", tenths / 10.0);
    return text;
}

// An object that is missing or inactive in the hierarchy is skipped, so callers must activate it
// first, as IEStar does. An empty clip name selects Play without an argument.
void Play(GameObject* object, const std::string& clip) {
    if (!object || !object->activeInHierarchy()) return;
    if (auto* animation = object->GetComponent<engine::Animation>())
        clip.empty() ? animation->Play() : animation->Play(clip);
}

}  // namespace

// Compares the squared gap, so no root is needed; a gap under about 0.00001 counts as arrived.
bool Game::PercentBarGrowing() const {
    engine::Transform* bar = percentBarRT.Get();
    if (!bar) return false;
    engine::Vector2 gap = percentBarTargetSize - bar->sizeDelta;
    return gap.x * gap.x + gap.y * gap.y >= 1e-10f;
}

void Game::UpdatePercentBar() {
    if (!PercentBarGrowing()) return;
    engine::Transform* bar = percentBarRT.Get();
    engine::Vector2 size = bar->sizeDelta;
    engine::Vector2 gap = percentBarTargetSize - size;

    // The clamp keeps a long frame from overshooting. With a delta of 0.1 s, t is 0.18 and a gap
    // of 100 shrinks to 82.
    const float t = std::clamp(engine::Time::deltaTime() * kBarSpeed, 0.0f, 1.0f);
    size = size + gap * t;
    const bool arrived = (percentBarTargetSize - size).Magnitude() < 1;
    // Steps by a share of the gap only creep closer, so within 1 unit the size snaps to the
    // target. PercentBarGrowing then turns false, which keeps ShowButton from starting a second
    // sequence.
    if (arrived) size = percentBarTargetSize;
    bar->sizeDelta = size;
    if (engine::Text* text = resultPercentText.Get())
        text->text = PercentText(percentMaxW > 0 ? size.x / percentMaxW : 0.0f);
    if (arrived) ShowButton();
}

void Game::ShowButton() { StartRoutine(ResultSequence(GameClock::Now())); }

engine::Routine Game::IEStar(int index, double time) {
    co_await GameClock::At(time);
    if (GameObject* starObject = Child("Panel_Result/Panel/Image_Star_" + std::to_string(index + 1))) {
        starObject->SetActive(true);
        Play(starObject, "star_scale");
    }
}

// With 3 stars and 2 medals the times from the start are: stars at 0, 0.2 and 0.4 s, coin 0.8,
// money 1.8, medals 2.2 and 3.9, buttons 5.6, flash 6.05.
engine::Routine Game::ResultSequence(double startedAt) {
    for (int i = 0; i < star; ++i) StartRoutine(IEStar(i, startedAt + i * kStarStep));

    // The coin turns 0.4 s after the last star came (0.2 s without stars).
    const double coinAt = startedAt + 0.4 + (star - 1) * kStarStep;
    co_await GameClock::At(coinAt);
    Play(Child("Panel_Result/Panel/Image_Coin"), "");

    co_await GameClock::At(coinAt + kCoinToMoney);
    if (GameObject* moneyObject = Child("Panel_Result/Panel/Text_Money")) {
        if (auto* text = moneyObject->GetComponent<engine::Text>()) text->text = std::to_string(money);
        moneyObject->SetActive(true);
    }

    const double medalsAt = coinAt + kCoinToMoney + kMoneyToMedals;
    co_await GameClock::At(medalsAt);
    std::vector<engine::Ref<GameObject>> medals;
    // The names are read only after the waits, because GameOver can start this sequence before it
    // calls AwardMedals.
    for (const std::string& name : medalNameList) {
        GameObject* medal = MakeMedal(name);
        if (medal) medal->SetName("Medal_" + std::to_string(medals.size() + 1));
        // A medal that could not be made still takes its place as an empty reference, so its sound
        // and its time slot remain.
        medals.emplace_back(medal);
    }
    for (size_t i = 0; i < medals.size(); ++i) {
        co_await GameClock::At(medalsAt + i * kMedalStep);
        if (audioManager) audioManager->PlaySound(Define::Sound::Medal);
        if (GameObject* medal = medals[i].Get()) medal->SetActive(true);
    }

    const double buttonsAt = medalsAt + medals.size() * kMedalStep;
    co_await GameClock::At(buttonsAt);
    ShowResultButtons();
    co_await GameClock::At(buttonsAt + kButtonsToFlash);
    Play(Child("Panel_Result/Panel/Panel/Button_Next"), "flashing");
}

void Game::ShowResultButtons() {
    for (const auto& button : resultButtonList)
        if (engine::Button* shown = button.Get()) shown->gameObject()->SetActive(true);
}

// Returns the copy inactive, so that ResultSequence can reveal it in its turn, or null without a
// template or panel.
GameObject* Game::MakeMedal(const std::string& name) {
    GameObject* templateObject = medalTemplate.Get();
    GameObject* panel = resultPanel.Get();
    if (!templateObject || !panel) return nullptr;
    GameObject* medal = GameObject::Instantiate(templateObject, panel->transform());
    medal->SetActive(false);
    medal->transform()->localScale = engine::Vector3::One();
    medal->transform()->localPosition = {};

    // "medal_symbol_gold,symbol_01": the medal with the symbol drawn on it.
    const size_t comma = name.find(',');
    const std::string medalSprite = MedalTable::SpriteOf(name);
    if (auto* image = medal->GetComponent<engine::Image>()) {
        image->sprite = medalAtlas ? medalAtlas->GetSprite(medalSprite) : nullptr;
        image->SetNativeSize();
    }
    if (comma != std::string::npos)
        if (GameObject* symbol = medal->FindChild("Image_Symbol")) {
            symbol->SetActive(true);
            if (auto* image = symbol->GetComponent<engine::Image>())
                image->sprite = symbolAtlas ? symbolAtlas->GetSprite(name.substr(comma + 1)) : nullptr;
        }
    return medal;
}
