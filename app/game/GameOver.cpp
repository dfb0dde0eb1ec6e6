#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/client/LearnerKeys.h"
#include "app/client/UserInfo.h"
#include "app/game/Game.h"
#include "app/game/GameBase.h"
#include "app/game/GameClock.h"
#include "app/game/RecordArrays.h"
#include "app/network/Restful.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/PlayDate.h"
#include "app/utils/Saturate.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"

namespace {

JsonValue Pair(int right, int wrong) {
    JsonValue pair = JsonValue::Array();
    pair.Add(right);
    pair.Add(wrong);
    return pair;
}

int Stars(float ratio, const SystemManager& content) {
    // Each threshold includes equality.
    if (ratio >= content.GetFloat("star_3_percent", 1.0f)) return 3;
    if (ratio >= content.GetFloat("star_2_percent", 0.8f)) return 2;
    if (ratio >= content.GetFloat("star_1_percent", 0.6f)) return 1;
    return 0;
}

// The run's coins: about 25 for a perfect run, with a spread of 3 either way.
int Coins(float ratio) {
    engine::SystemRandom draw(engine::Guid::NewGuid().GetHashCode());
    int spread = draw.Next(0, 7) - 3;
    double offset = static_cast<double>(ratio - 0.5f);
    double coins = spread + (offset * offset * offset + 0.125) * 100;
    return std::max(0, static_cast<int>(std::trunc(coins)));
}

}  // namespace

void Game::GameOver() {
    if (over_) {
        engine::Log::Warning("Game: the run has ended already; a second GameOver is ignored");
        return;
    }
    over_ = true;

    // 1. The play stops; the result panel comes up, and the back key does nothing from now on.
    if (utils) utils->ClearBackAction();
    if (audioManager) audioManager->PlaySound(Define::Sound::End, 0);
    if (GameBase* game = currentGame.Get()) game->SetEnabled(false);
    StopCountDown();
    if (engine::GameObject* panel = resultPanel.Get()) panel->SetActive(true);

    // 2. Stars. A run without any verdict has no ratio: it scores 0 stars and 0 coins.
    SystemManager* content = SystemManager::Instance();
    const int answered = rightCount + wrongCount;
    const float ratio = answered > 0 ? static_cast<float>(rightCount) / static_cast<float>(answered) : 0.0f;
    star = answered > 0 && content ? Stars(ratio, *content) : 0;

    // 3. Result buttons; Next only for a run with stars.
    AddResultButton("Panel_Result/Panel/Panel/Button_Main", &Game::Exit);
    AddResultButton("Panel_Result/Panel/Panel/Button_Replay", &Game::Replay);
    if (star > 0) AddResultButton("Panel_Result/Panel/Panel/Button_Next", &Game::NextGame);

    // 4. Coins.
    money = answered > 0 ? Coins(ratio) : 0;

    // 5. The percent bar grows to the ratio and then starts the result sequence.
    engine::Transform* bar = percentBarRT.Get();
    if (rightCount < 1 || !bar) {
        ShowButton();
    } else {
        percentBarTargetSize = {ratio * percentMaxW, bar->sizeDelta.y};
        bar->sizeDelta.x = 0;
        bar->gameObject()->SetActive(true);
    }

    JsonValue* learnerPointer = Learner();
    if (!learnerPointer || !MapRecord() || !content) {
        engine::Log::Warning("Game: no current learner or content map; the run's result is not recorded");
        return;
    }
    // The learner stays in place; its map record moves when the learner gains a
    // field, so it is looked up afresh for every step.
    JsonValue& learner = *learnerPointer;
    auto mapRecord = [this]() -> JsonValue& { return *MapRecord(); };
    const Room& room = userInfo->room;
    const JsonValue entry = content->questions.Get(room.questionIndex);
    // A level ordinal and a unit name positions among the map's entries: one
    // beyond them comes from bad content and would grow the records without end.
    const std::int64_t entries = content->questions.Count();
    const std::int64_t unit = entry.Get("unit").ToInt64(0);
    const int k = room.starIndex;
    const bool levelKnown = k >= 0 && k < entries;
    if (!levelKnown)
        engine::Log::Warning("Game: the run's level ordinal " + std::to_string(k) + " is not one of the map's " +
                             std::to_string(entries) + " entries; its stars and ratio are not recorded");

    // 6. Best stars of the level.
    if (star > 0 && levelKnown)
        if (JsonValue* stars = RecordArrays::Field(mapRecord(), "stars")) {
            if (stars->Count() > k) {
                if (stars->Get(k).ToInt(0) < star) (*stars)[k] = star;
            } else {
                RecordArrays::PadTo(*stars, k, 0);
                stars->Add(star);
            }
        }

    // 7. Unit results; a unit of 0 names no position.
    const std::int64_t bounded = std::clamp(unit, -(entries + 1), entries + 1);
    const int u = static_cast<int>(bounded < 0 ? -bounded : bounded);
    if (u == 0)
        engine::Log::Warning("Game: the entry has unit 0; the unit's results are not recorded");
    else if (u > entries)
        engine::Log::Warning("Game: the entry's unit " + std::to_string(unit) + " is beyond the map's " +
                             std::to_string(entries) + " entries; the unit's results are not recorded");
    else if (JsonValue* units = RecordArrays::Field(mapRecord(), "units")) {
        if (units->Count() < u) {
            RecordArrays::PadTo(*units, u - 1, Pair(0, 0));
            units->Add(Pair(rightCount, wrongCount));
        } else {
            JsonValue& pair = (*units)[u - 1];
            pair[0] = Saturate::Add(pair.Get(0).ToInt(0), rightCount);
            pair[1] = Saturate::Add(pair.Get(1).ToInt(0), wrongCount);
        }
    }

    // 8. The latest ratios of units 1 and above, at most 5.
    if (unit >= 1)
        if (JsonValue* percents = RecordArrays::Field(learner, "last_percents")) {
            while (percents->Count() >= 5) percents->RemoveAt(0);
            percents->Add(ratio);
        }

    // 9. Coins.
    learner["money"] = Saturate::Add(learner.Get("money").ToInt(0), money);

    // 10. Best ratio of the level, whatever the stars.
    if (levelKnown)
        if (JsonValue* levels = RecordArrays::Field(mapRecord(), "levels")) {
            if (levels->Count() <= k) {
                RecordArrays::PadTo(*levels, k, 0);
                levels->Add(ratio);
            } else if (ratio > levels->Get(k).ToFloat(0)) {
                (*levels)[k] = ratio;
            }
        }

    // 11. Play time.
    const double seconds = AddPlayTime();

    // 12, 13. Medals, and the flag the stage map shows for new ones.
    AwardMedals();
    if (!medalNameList.empty())
        engine::SettingsStore::Current()->SetInt(
            LearnerKeys::MedalNew(userInfo->users, userInfo->CurrentUserIndex(),
                                  content->maps.Get(userInfo->currentMapIndex).Get("name").ToString()),
            1);

    // 14, 15. The run's statistics go back into the map record; the run's one save.
    mapRecord()["symbols"] = symbols;
    mapRecord()["pinyins"] = pinyins;
    mapRecord()["confuses"] = confuses;
    if (!userInfo->UpdateUsersJSON())
        engine::Log::Warning("Game: the results of the run could not be saved; they last until the app ends");

    // 16, 17.
    LowerLockSeconds(seconds);
    PostReport(seconds);
}

void Game::AddResultButton(const std::string& path, void (Game::*action)()) {
    engine::GameObject* object = Child(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    engine::Ref<Game> host(this);
    button->onClick.AddListener([host, action] {
        Game* game = host.Get();
        if (!game) return;
        if (game->audioManager) game->audioManager->PlaySound(Define::Sound::Click);
        (game->*action)();
    });
    resultButtonList.emplace_back(button);
}

void Game::PostReport(double seconds) {
    SystemManager* content = SystemManager::Instance();
    Restful* rest = Restful::Instance();
    if (!content || !rest) return;
    const JsonValue& entry = content->questions.Get(userInfo->room.questionIndex);
    JsonValue report = JsonValue::Object();
    report["user"] = Learner()->Get("name").ToString();
    report["map"] = content->maps.Get(userInfo->currentMapIndex).Get("name").ToString();
    report["unit"] = entry.Get("unit").ToInt(0);
    report["unit_text"] = entry.Get("unit_text").ToString();
    report["level"] = entry.Get("level").ToInt(0);
    report["game_code"] = userInfo->room.gameCode;
    report["second"] = seconds;
    report["star"] = star;
    report["money"] = money;
    report["history"] = answerJSONs;
    // Nothing of the run waits for, or reads, the reply.
    rest->RequestAsync(Define::API_Statistic_Create, std::move(report), nullptr);
}

// Play time.

double Game::AddPlayTime() {
    const double seconds = GameClock::Now() - startTime;
    JsonValue* learner = Learner();
    if (!learner) return seconds;
    const std::string today = PlayDate::Today().Dotted();
    if (learner->Get("last_date").ToString() != today) {
        (*learner)["today_seconds"] = 0;
        (*learner)["last_date"] = today;
    }
    (*learner)["today_seconds"] = learner->Get("today_seconds").ToFloat(0) + seconds;
    (*learner)["total_seconds"] = learner->Get("total_seconds").ToFloat(0) + seconds;
    return seconds;
}

void Game::LowerLockSeconds(double seconds) {
    if (!Learner()) return;
    auto store = engine::SettingsStore::Current();
    const std::string key = LearnerKeys::LockSeconds(userInfo->users, userInfo->CurrentUserIndex());
    store->SetInt(key, Saturate::Add(store->GetInt(key, 0), -Saturate::ToInt(seconds)));
}

void Game::UpdateLockTime() { LowerLockSeconds(AddPlayTime()); }

void Game::ExitAction() {
    if (audioManager) audioManager->PlaySound(Define::Sound::Click);
    // A scored run has accounted its play time already.
    if (!over_) UpdateLockTime();
    StopCountDown();
    Exit();
}
