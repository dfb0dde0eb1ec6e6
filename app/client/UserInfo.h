#pragma once
#include <string>
#include <string_view>

#include "app/client/Room.h"
#include "app/utils/JsonValue.h"
#include "app/utils/Singleton.h"

// The signed-in player; only the account name is kept.
struct Player {
    std::string account;
};

// The app-wide store of the signed-in account and the local learners. Made on
// first use, it restores everything from the settings store. The learner
// records (JsonValue objects, one per learner) live in `users` and are saved
// whole, as compact text under "users", by UpdateUsersJSON, which each writer
// calls after its change.
//
// Learner record fields, in the order a new learner is made: "name",
// "password" (the learner's 4-digit code), "sex", "birth", "register_date",
// "last_date", "today_seconds", "total_seconds", "shop_item_off", "maps"
// (map id -> map record), "items"; added later: "id", "avatar", "money",
// "last_percents", "medals", "game_days", "game_last_date", "show_all_level".
// Map record fields: "stars", "levels", "units", "symbols", "pinyins",
// "medals", "game_total_w1w2", "confuses", "finish_date".
//
// The pointers that User and UserMap return point into `users`: they stay
// valid until `users` itself is replaced or gains or loses a learner.
// Main thread only.
class UserInfo : public Singleton<UserInfo> {
public:
    // Per-symbol results and both sides of the confusion matrix, by statistic index.
    static constexpr int kSymbolCount = 42;
    // Medal tiers per medal slot.
    static constexpr int kMedalCount = 43;

    UserInfo();

    Player player;
    Room room;
    std::string access_token;
    std::string refresh_token;  // kept, never sent
    int currentUserIndex = -1;  // index into users; -1 for none
    int currentMapIndex = -1;   // index into SystemManager.maps; -1 for none
    JsonValue users = JsonValue::Array();
    int levelCount = 0;  // levels of the current map that are not card levels
    bool isFinish = false;

    // The current learner record; nullptr without one (index out of range).
    JsonValue* User();
    // The current learner's record of the current content map, made (and the
    // learners saved) when missing; nullptr without a current learner or map.
    JsonValue* UserMap();
    // Adds the missing progress fields of the current learner and map
    // record, then saves; nothing without both.
    void InitUser();
    // Writes `users` under "users" and saves the settings store. Refused
    // (logged, false) when `users` is not an array, so that a stray value
    // never overwrites the stored learners.
    bool UpdateUsersJSON();
    // Makes the array the learner list and saves it; anything but an array is
    // refused (logged, false) and the learners stay.
    bool SetUsers(JsonValue array);
    // Sign-out: empty tokens, account, learners, lab and offline flag (stored
    // and in memory), current learner and map -1, "pp_question_version" 0.
    // The check value "password", the stored "current_user_index", the REST
    // authorization, room, levelCount and isFinish stay.
    void Clear();

    int CurrentUserIndex() const { return currentUserIndex; }
    // Also stores it under "current_user_index".
    void CurrentUserIndex(int index);
    const std::string& Account() const { return player.account; }
    void Account(std::string account) { player.account = std::move(account); }
    const std::string& AccessToken() const { return access_token; }
    const std::string& RefreshToken() const { return refresh_token; }

    // The stored texts under "access_token", "refresh_token" and "account".
    std::string LocalAccessToken() const;
    void LocalAccessToken(std::string_view token);
    std::string LocalRefreshToken() const;
    void LocalRefreshToken(std::string_view token);
    std::string LocalAccount() const;
    void LocalAccount(std::string_view account);

    // The stored check value of the account password (see PasswordCheck).
    std::string LocalPassword() const;
    // Stores a fresh check value of the password; on failure (logged) stores
    // none, so no earlier password keeps matching.
    bool LocalPassword(std::string_view password);
    // Whether a typed password matches the stored check value; false without one.
    bool MatchesLocalPassword(std::string_view typed) const;

    std::string LabCode() const;
    void LabCode(std::string_view code);
    std::string LabName() const;
    void LabName(std::string_view name);
    // 1 after an offline entry, 0 after an online one (0 when never stored).
    int Offline() const;
    void Offline(int offline);

private:
    void Restore();
    // Copies a "users" text that cannot be read to a key of its own, so a
    // later save of the (then empty) list cannot destroy what it held.
    void KeepUnreadableUsers(const std::string& text);
};
