#pragma once
#include <string>
#include <vector>

// The 43 medal slots and their names, one table for the host's awards, the
// result screen's medal atlas and the medal wall. A medal's name is also its
// sprite name; a symbol medal's name is its tier sprite, a "," and the
// symbol's sprite name ("medal_symbol_gold,symbol_01").
namespace MedalTable {

inline constexpr int kSlotCount = 43;
inline constexpr int kHours = 0;
inline constexpr int kDays = 1;
inline constexpr int kStars = 2;
inline constexpr int kFirstSymbol = 3;   // slots 3 to 39: symbol keys 1 to 37
inline constexpr int kLastSymbol = 39;
inline constexpr int kWordGames = 40;
inline constexpr int kCoins = 41;
inline constexpr int kFinal = 42;

inline constexpr int kBronze = 1;
inline constexpr int kSilver = 2;
inline constexpr int kGold = 3;

// Slots 0, 1 and 41 live in the learner record, the others in the map record.
bool IsLearnerSlot(int slot);
// The kind word of a slot's names: "hour", "day", "star", "symbol", "game", "coin", "final".
std::string KindOf(int slot);
// The name of a slot's medal at a tier (1 to 3; the final medal has one tier);
// for a symbol slot with the symbol's sprite name after the ",".
std::string NameOf(int slot, int tier, const std::string& symbolSprite = "");
// The sprite part of a name: before its ",", else the whole name.
std::string SpriteOf(const std::string& name);
// The coin medal's tier (0 for none) that a learner's coins reach: 500, 1000, 2000.
int CoinTier(double coins);
// The star medal's tier (0 for none) that a map's star share reaches (the
// share: its stars over 3 per game level): 0.33, 0.66, 1.0.
int StarShareTier(double share);
// Every medal sprite, tier by tier of each kind, then "medal_final".
const std::vector<std::string>& SpriteNames();

}  // namespace MedalTable
