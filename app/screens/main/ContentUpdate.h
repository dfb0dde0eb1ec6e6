#pragma once
#include <functional>
#include <string>

#include "app/utils/JsonValue.h"

// The start-up's content update: the "update" request from the stored
// versions, and its reply applied. Word data, the sound list, the picture
// list and the server values each come from the reply when it carries them
// (and are stored), else from the settings store; a new sound or picture list
// is downloaded file by file, one after another, under the busy overlay's
// progress texts. A list's version is stored only once all of its files have
// arrived, so a start after a failed download asks again.
namespace ContentUpdate {

// {"version": "", "version_word", "version_sound", "version_game_data", "version_system"}.
JsonValue Body();

// Applies a reply (an empty object when there is none to use) and runs
// `done` after the last download has reported.
void Apply(const JsonValue& reply, std::function<void()> done);

// The device-wide picture list and server values as stored: the pictures are
// appended to the game-data list and the values set.
void ApplyStoredDeviceContent();

// The signed-in account's own picture list and server values as stored
// under "pp_game_data_" and "pp_system_" + account, when there are any: the
// picture list replaces the game-data list, the values are set over the
// device-wide ones.
void ApplyStoredAccountContent(const std::string& account);

// The message shown when a list could not be downloaded whole.
inline const std::string kDownloadFailed = "下載資料失敗，請稍後在試。";

}  // namespace ContentUpdate
