/*
 * Maps slot numbers and tiers to medal names and back to sprite names, using fixed tables and no
 * changing state. NameOf builds on KindOf, and SpriteNames joins the same words, so a changed word
 * must stay the same in KindOf and kTieredKinds.
 */
#include "app/game/MedalTable.h"

#include <array>

namespace MedalTable {
namespace {

// Indexed by tier, so the order must follow kBronze, kSilver and kGold; index 0 is the empty name
// for no tier.
const std::array<const char*, 4> kTierNames = {"", "bronze", "silver", "gold"};
const std::array<const char*, 6> kTieredKinds = {"hour", "day", "star", "symbol", "game", "coin"};

// Tests the highest tier first and includes equality: 1500 coins miss 2000 but reach 1000, giving
// silver.
int TierFrom(double value, double bronze, double silver, double gold) {
    if (value >= gold) return kGold;
    if (value >= silver) return kSilver;
    if (value >= bronze) return kBronze;
    return 0;
}

}  // namespace

bool IsLearnerSlot(int slot) { return slot == kHours || slot == kDays || slot == kCoins; }

std::string KindOf(int slot) {
    if (slot == kHours) return "hour";
    if (slot == kDays) return "day";
    if (slot == kStars) return "star";
    if (slot >= kFirstSymbol && slot <= kLastSymbol) return "symbol";
    if (slot == kWordGames) return "game";
    if (slot == kCoins) return "coin";
    // Any slot not matched above, even one out of range, ends here.
    return "final";
}

std::string NameOf(int slot, int tier, const std::string& symbolSprite) {
    const std::string kind = KindOf(slot);
    if (kind == "final") return "medal_final";
    // A tier outside 1 to 3 uses index 0 instead of reading past the table, giving a name such as
    // "medal_hour_".
    const std::string name = "medal_" + kind + "_" + kTierNames[tier < 1 || tier > 3 ? 0 : tier];
    return kind == "symbol" ? name + "," + symbolSprite : name;
}

int CoinTier(double coins) { return TierFrom(coins, 500, 1000, 2000); }

int StarShareTier(double share) { return TierFrom(share, 0.33, 0.66, 1.0); }

std::string SpriteOf(const std::string& name) { return name.substr(0, name.find(',')); }

const std::vector<std::string>& SpriteNames() {
    // Built once on the first call: 6 kinds by 3 tiers plus the final medal make 19 names.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const char* kind : kTieredKinds)
            for (int tier = kBronze; tier <= kGold; ++tier)
                all.push_back(std::string("medal_") + kind + "_" + kTierNames[tier]);
        all.emplace_back("medal_final");
        return all;
    }();
    return names;
}

}  // namespace MedalTable
