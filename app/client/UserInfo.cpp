/*
 * Holds the session and the learner list in memory and keeps them in the settings store. Restore
 * loads both at construction; User and UserMap then give pointers into the list for the current
 * learner and map, and InitUser fills in the fields a record still lacks. Changes made through
 * those pointers reach the store when UpdateUsersJSON writes the whole list as one text. The small
 * accessors at the end read and write single settings directly.
 */
#include "app/client/UserInfo.h"

#include "app/client/PasswordCheck.h"
#include "app/network/Restful.h"
#include "app/utils/Define.h"
#include "app/utils/PlayDate.h"
#include "app/utils/SystemManager.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr const char* kUsersKey = "users";
// Where an unreadable "users" text is kept: this key, else the first free one
// of this key + "_2", "_3", ...
constexpr const char* kUnreadableUsersKey = "users_unreadable";
constexpr const char* kCurrentUserIndexKey = "current_user_index";
constexpr const char* kAccessTokenKey = "access_token";
constexpr const char* kRefreshTokenKey = "refresh_token";
constexpr const char* kAccountKey = "account";
constexpr const char* kPasswordKey = "password";
constexpr const char* kLabCodeKey = "lab_code";
constexpr const char* kLabNameKey = "lab_name";
constexpr const char* kOfflineKey = "offline";

// Asked for anew in each method instead of being kept, so each one works with the store that is
// current at that time.
std::shared_ptr<engine::SettingsStore> Store() { return engine::SettingsStore::Current(); }


// A field that is present keeps its value, so running InitUser again does not reset progress.
void AddMissing(JsonValue& record, const char* field, JsonValue value) {
    if (!record.Has(field)) record[field] = std::move(value);
}

}  // namespace

UserInfo::UserInfo() { Restore(); }

void UserInfo::Restore() {
    auto store = Store();
    access_token = store->GetString(kAccessTokenKey);
    refresh_token = store->GetString(kRefreshTokenKey);
    player.account = store->GetString(kAccountKey);
    // The client may not exist yet when this runs, in which case the header is not set here.
    if (Restful* client = Restful::Instance()) client->Authorization("Bearer " + access_token);
    // The index is taken as stored, without comparing it with the list; User checks it at each
    // use.
    currentUserIndex = store->GetInt(kCurrentUserIndexKey, -1);

    const std::string text = store->GetString(kUsersKey);
    JsonValue parsed = JsonValue::Parse(text);
    if (parsed.IsArray()) {
        users = std::move(parsed);
    } else {
        users = JsonValue::Array();
        // An empty text means no learners were stored, so only text that has content but is not an
        // array is put aside.
        if (!text.empty()) KeepUnreadableUsers(text);
    }
}

void UserInfo::KeepUnreadableUsers(const std::string& text) {
    auto store = Store();
    // With "users_unreadable" taken by another text, the next key tried is "users_unreadable_2".
    // Stopping at an equal text means that repeated starts with the same unreadable value do not
    // fill the store with copies.
    std::string key = kUnreadableUsersKey;
    // Stops at a free key, or at one that holds this very text from an earlier start.
    for (int n = 2; store->HasKey(key) && store->GetString(key) != text; ++n)
        key = std::string(kUnreadableUsersKey) + "_" + std::to_string(n);
    // The text holds learners' codes: its size and where it went are logged, never its content.
    if (store->HasKey(key) || store->SetString(key, text))
        engine::Log::Warning("UserInfo: the stored learners (" + std::to_string(text.size()) +
                             " bytes) cannot be read; the text is kept under \"" + key +
                             "\" and the app starts with no learners");
    else
        engine::Log::Error("UserInfo: the stored learners cannot be read, nor kept aside; the app starts with no "
                           "learners and leaves \"users\" as it is until the next save");
}

JsonValue* UserInfo::User() {
    // Covers both no selection, -1, and an index left over from a longer list. Callers must be
    // ready for null.
    if (currentUserIndex < 0 || currentUserIndex >= users.Count()) return nullptr;
    JsonValue& learner = users[currentUserIndex];
    return learner.IsObject() ? &learner : nullptr;
}

// Finds the current learner's record of the current content map, creating it when missing. The
// pointer leads into the users list, so it should not be kept across changes to that list. Null
// means that there is no learner, map, content manager or map id, or that stored data has the
// wrong shape.
JsonValue* UserInfo::UserMap() {
    JsonValue* learner = User();
    if (!learner || currentMapIndex < 0) return nullptr;
    SystemManager* content = SystemManager::Instance();
    if (!content) return nullptr;
    // Records are keyed by the map's id and not by its index, so they still belong to the right
    // map if the content order changes.
    const std::string mapId = content->maps.Get(currentMapIndex).Get("id").ToString();
    if (mapId.empty()) {
        engine::Log::Warning("UserInfo: content map " + std::to_string(currentMapIndex) + " has no id");
        return nullptr;
    }

    if (!learner->Has("maps")) (*learner)["maps"] = JsonValue::Object();
    JsonValue& maps = (*learner)["maps"];
    // Data of the wrong type is left untouched and reported, not overwritten with an empty object.
    if (!maps.IsObject()) {
        engine::Log::Warning("UserInfo: the learner's \"maps\" is not an object; no map record");
        return nullptr;
    }
    if (!maps.Has(mapId)) {
        maps[mapId] = JsonValue::Object();
        // Saved only when a record has just been created, so ordinary lookups do not write to the
        // store.
        UpdateUsersJSON();
    }
    JsonValue& record = maps[mapId];
    if (!record.IsObject()) {
        engine::Log::Warning("UserInfo: the learner's record of map " + mapId + " is not an object");
        return nullptr;
    }
    return &record;
}

void UserInfo::InitUser() {
    JsonValue* learner = User();
    JsonValue* record = UserMap();
    if (!learner || !record) return;

    // Each record gets its fields in a fixed order; the map record goes first,
    // since growing the learner's own fields may move what the learner holds.
    AddMissing(*record, "stars", JsonValue::Array());
    AddMissing(*record, "levels", JsonValue::Array());
    AddMissing(*record, "units", JsonValue::Array());
    // One pair of zeros for each symbol, so later code can index by symbol without first growing
    // the array.
    AddMissing(*record, "symbols", JsonValue::Repeat(kSymbolCount, JsonValue::Repeat(2, 0)));
    AddMissing(*record, "pinyins", JsonValue::Object());
    if (!record->Has("medals")) {
        (*record)["medals"] = JsonValue::Repeat(kMedalCount, 0);
        (*record)["game_total_w1w2"] = 0;
    }
    // A square table of kSymbolCount rows and columns, all zero, which gives each ordered pair of
    // symbols its own cell.
    AddMissing(*record, "confuses", JsonValue::Repeat(kSymbolCount, JsonValue::Repeat(kSymbolCount, 0)));
    AddMissing(*learner, "last_percents", JsonValue::Array());
    AddMissing(*learner, "medals", JsonValue::Repeat(kMedalCount, 0));
    // The day count and its date are created together under one test, so a new count always starts
    // with today's date.
    if (!learner->Has("game_days")) {
        (*learner)["game_days"] = 0;
        (*learner)["game_last_date"] = PlayDate::Today().Dashed();
    }
    UpdateUsersJSON();
}

bool UserInfo::UpdateUsersJSON() {
    // Writing some other type would replace the stored learners with text that Restore cannot use
    // as a list.
    if (!users.IsArray()) {
        engine::Log::Error("UserInfo: the learner list is not an array; it was not saved");
        return false;
    }
    auto store = Store();
    // The result tells whether SetString took the text; Save runs in either case.
    bool written = store->SetString(kUsersKey, users.ToJson());
    store->Save();
    return written;
}

bool UserInfo::SetUsers(JsonValue array) {
    // The check comes before the assignment, so a refused value leaves both memory and store as
    // they were. False can therefore mean refused or not written.
    if (!array.IsArray()) {
        engine::Log::Warning("UserInfo: a learner list that is not an array was refused; the learners stay");
        return false;
    }
    users = std::move(array);
    return UpdateUsersJSON();
}

void UserInfo::Clear() {
    auto store = Store();
    store->SetString(kAccessTokenKey, "");
    store->SetString(kRefreshTokenKey, "");
    store->SetString(kAccountKey, "");
    access_token.clear();
    refresh_token.clear();
    player.account.clear();
    // This stores an empty array, not an empty text, and leaves User with nothing to return even
    // before the index is reset on the next line.
    SetUsers(JsonValue::Array());
    currentUserIndex = -1;
    currentMapIndex = -1;
    store->SetString(kLabCodeKey, "");
    store->SetString(kLabNameKey, "");
    store->SetInt(kOfflineKey, 0);
    store->SetInt(Define::PP_QuestionVersion, 0);
    store->Save();
}

void UserInfo::CurrentUserIndex(int index) {
    currentUserIndex = index;
    Store()->SetInt(kCurrentUserIndexKey, index);
}

// These accessors deal with the store alone. Setting a token or account here does not change
// access_token, refresh_token or player.account in memory.
std::string UserInfo::LocalAccessToken() const { return Store()->GetString(kAccessTokenKey); }
void UserInfo::LocalAccessToken(std::string_view token) { Store()->SetString(kAccessTokenKey, token); }
std::string UserInfo::LocalRefreshToken() const { return Store()->GetString(kRefreshTokenKey); }
void UserInfo::LocalRefreshToken(std::string_view token) { Store()->SetString(kRefreshTokenKey, token); }
std::string UserInfo::LocalAccount() const { return Store()->GetString(kAccountKey); }
void UserInfo::LocalAccount(std::string_view account) { Store()->SetString(kAccountKey, account); }

// Gives the stored check value, not a password that could be shown or sent.
std::string UserInfo::LocalPassword() const { return Store()->GetString(kPasswordKey); }

bool UserInfo::LocalPassword(std::string_view password) {
    auto checkValue = PasswordCheck::Make(password);
    // If no check value could be made, an empty text replaces the old one, so the previous
    // password stops matching too. The write comes first in the expression so that it happens in
    // both cases, and true needs both a value and a successful write.
    return Store()->SetString(kPasswordKey, checkValue.value_or(std::string())) && checkValue.has_value();
}

bool UserInfo::MatchesLocalPassword(std::string_view typed) const {
    return PasswordCheck::Matches(LocalPassword(), typed);
}

std::string UserInfo::LabCode() const { return Store()->GetString(kLabCodeKey); }
void UserInfo::LabCode(std::string_view code) { Store()->SetString(kLabCodeKey, code); }
std::string UserInfo::LabName() const { return Store()->GetString(kLabNameKey); }
void UserInfo::LabName(std::string_view name) { Store()->SetString(kLabNameKey, name); }
int UserInfo::Offline() const { return Store()->GetInt(kOfflineKey, 0); }
void UserInfo::Offline(int offline) { Store()->SetInt(kOfflineKey, offline); }
