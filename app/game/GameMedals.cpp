#include <optional>
#include <string>

#include "app/client/UserInfo.h"
#include "app/game/Game.h"
#include "app/game/MedalTable.h"
#include "app/game/RecordArrays.h"
#include "app/game/StarRecord.h"
#include "app/utils/PlayDate.h"
#include "app/utils/Saturate.h"
#include "app/utils/SystemManager.h"
#include "engine/core/Log.h"

// The medals of a run's end, slot by slot. Slots 0 (hours), 1 (days) and 41
// (coins) are the learner's, the others the map record's. A slot changes
// when its computed tier differs from the stored one; only a rise is a medal
// won, announced on the result screen and by the new-medal flag.

namespace {

using MedalTable::kGold;

int Tier(const JsonValue& medals, int slot) { return medals.Get(slot).ToInt(0); }

std::optional<int> TierFrom(double value, double bronze, double silver, double gold) {
    if (value >= gold) return 3;
    if (value >= silver) return 2;
    if (value >= bronze) return 1;
    return std::nullopt;
}

}  // namespace

void Game::AwardMedals() {
    SystemManager* content = SystemManager::Instance();
    JsonValue& learner = *Learner();
    auto mapRecord = [this]() -> JsonValue& { return *MapRecord(); };
    const PlayDate today = PlayDate::Today();

    // Stores the slot's new tier; true when it rose, which is a medal won.
    auto raise = [](JsonValue& record, int slot, std::optional<int> tier) {
        const int stored = Tier(record.Get("medals"), slot);
        JsonValue* medals = RecordArrays::Field(record, "medals");
        if (!tier || *tier == stored || !medals) return false;
        RecordArrays::PadTo(*medals, slot + 1, 0);
        (*medals)[slot] = *tier;
        if (*tier > stored) return true;
        engine::Log::Info("Game: medal slot " + std::to_string(slot) + " went down to tier " + std::to_string(*tier) +
                          "; it is not announced");
        return false;
    };
    auto award = [this, &raise](JsonValue& record, int slot, std::optional<int> tier,
                                const std::string& symbolSprite = "") {
        if (raise(record, slot, tier)) medalNameList.push_back(MedalTable::NameOf(slot, *tier, symbolSprite));
    };

    // 0: total play hours.
    if (Tier(learner.Get("medals"), MedalTable::kHours) < kGold) {
        const int hours = Saturate::ToInt(learner.Get("total_seconds").ToFloat(0) / 3600);
        award(learner, MedalTable::kHours, TierFrom(hours, 1, 2, 3));
    }

    // 1: the streak of days with a scored run, kept while the medal is below gold.
    if (Tier(learner.Get("medals"), MedalTable::kDays) < kGold) {
        auto last = PlayDate::ParseDashed(learner.Get("game_last_date").ToString());
        if (!last)
            engine::Log::Warning("Game: \"game_last_date\" is not a date; the day streak starts again");
        const int days = last ? today.DaysSince(*last) : 2;
        if (days > 1) {
            learner["game_days"] = 0;
        } else if (days == 1) {
            const int streak = Saturate::Add(learner.Get("game_days").ToInt(0), 1);
            learner["game_days"] = streak;
            award(learner, MedalTable::kDays, TierFrom(streak, 3, 7, 14));
        }
        learner["game_last_date"] = today.Dashed();
    }

    // 2: the map's star share; tier 0 is stored too. Without a level count there is no share.
    const int levelCount = userInfo->levelCount;
    if (levelCount < 1) {
        engine::Log::Warning("Game: the map's level count is not set; no star share and no finish");
    } else {
        const double share = StarRecord::Sum(mapRecord().Get("stars")) / (levelCount * 3.0);
        award(mapRecord(), MedalTable::kStars, MedalTable::StarShareTier(share));
    }

    // 3 to 39: one per symbol key 1 to 37, from the run's working copy.
    for (int i = 0; i < 37; ++i) {
        const int slot = i + MedalTable::kFirstSymbol;
        if (Tier(mapRecord().Get("medals"), slot) >= kGold) continue;
        const int right = symbols.Get(i).Get(0).ToInt(0);
        const int n = Saturate::Add(right, symbols.Get(i).Get(1).ToInt(0));
        if (n == 0) continue;
        // The share is a float compared in double, so 27 of 30 (0.9f < 0.9) is silver.
        const float q = static_cast<float>(right) / static_cast<float>(n);
        std::optional<int> tier;
        if (n >= 30 && static_cast<double>(q) >= 0.9)
            tier = 3;
        else if (n >= 20 && q >= 0.75f)
            tier = 2;
        else if (n >= 10 && static_cast<double>(q) >= 0.6)
            tier = 1;
        const Symbol* symbol = content ? content->symbolDict.Find(std::to_string(i + 1)) : nullptr;
        award(mapRecord(), slot, tier, symbol ? symbol->image : std::string());
    }

    // 40: word-forming runs with stars, counted while the medal is below gold.
    const std::string& code = userInfo->room.gameCode;
    if (star > 0 && (code == "W01" || code == "W02") && Tier(mapRecord().Get("medals"), MedalTable::kWordGames) < kGold) {
        const int runs = Saturate::Add(mapRecord().Get("game_total_w1w2").ToInt(0), 1);
        mapRecord()["game_total_w1w2"] = runs;
        award(mapRecord(), MedalTable::kWordGames, TierFrom(runs, 5, 10, 20));
    }

    // 41: coins.
    if (Tier(learner.Get("medals"), MedalTable::kCoins) < kGold) {
        const int tier = MedalTable::CoinTier(learner.Get("money").ToInt(0));
        if (tier > 0) award(learner, MedalTable::kCoins, tier);
    }

    // 42: every level of the map has stars.
    if (levelCount >= 1 && Tier(mapRecord().Get("medals"), MedalTable::kFinal) < 1 &&
        StarRecord::PlayedLevels(mapRecord().Get("stars")) == levelCount) {
        if (raise(mapRecord(), MedalTable::kFinal, 1)) medalNameList.push_back(MedalTable::NameOf(MedalTable::kFinal, 1));
        mapRecord()["finish_date"] = today.Chinese();
    }
}
