/*
 * Turns an update reply into app content, part by part: words, sounds, pictures, then server
 * values. Words and values take effect at once, while a new sound or picture list only queues
 * steps on one DownloadChain, which Apply starts after all four parts are through. The chain runs
 * the sound files, the check on their list, the picture files, their check, and last the caller's
 * continuation. Its steps share one Downloads record, which outlives the call to Apply.
 */
#include "app/screens/main/ContentUpdate.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>

#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/DownloadChain.h"
#include "app/screens/main/StoredJson.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/DownloadAddress.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;
using engine::Log;

namespace ContentUpdate {

namespace {

std::shared_ptr<engine::SettingsStore> Store() { return engine::SettingsStore::Current(); }

// The bookkeeping of one reply's downloads, shared by the steps of its chain.
struct Downloads {
    // Grows only while steps are being queued, so it is final before the first download starts and
    // the percentage does not run against a changing total.
    int total = 0;     // sound and picture addresses together
    // Failed downloads count too, but steps skipped after a failure do not report, so this can
    // stop short of the total.
    int finished = 0;  // downloads reported so far, over both lists
    std::shared_ptr<DownloadList> sounds = std::make_shared<DownloadList>();
    std::shared_ptr<DownloadList> pictures = std::make_shared<DownloadList>();
};

// The share of finished downloads, with one decimal.
std::string Percent(const Downloads& downloads) {
    char text[32];
    // The total is at least 1 here, because Queue raises it before it adds the step that ends up
    // calling this. The factor 100.0 keeps the division in floating point: 1 of 3 gives 33.3.
    std::snprintf(text, sizeof text, "%.1f", downloads.finished * 100.0 / downloads.total);
    return text;
}

void RegisterSound(const std::string& name, const std::string& url) {
    std::string why;
    std::optional<std::string> fileName = DownloadAddress::FileName(url, &why);
    if (!fileName) {
        Log::Warning("ContentUpdate: the sound " + name + " has an address that cannot be saved: " + why);
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->AddSoundURL(name, *fileName);
}

// Empties the sound folder for a new sound list.
void RenewSoundFolder() {
    Utils* utils = Utils::Instance();
    if (!utils) return;
    // Held over both the removal and the new creation, so that other holders of ioLock do not meet
    // the moment in between.
    std::lock_guard guard(utils->ioLock);
    std::error_code error;
    // The error-code overloads report a failure instead of throwing, so it is logged and the
    // update goes on. A folder that does not exist yet is no error here.
    fs::remove_all(Define::SOUND_PATH(), error);
    if (error) Log::Warning("ContentUpdate: the sound folder could not be emptied: " + error.message());
    fs::create_directories(Define::SOUND_PATH(), error);
    if (error) Log::Warning("ContentUpdate: the sound folder could not be made: " + error.message());
}

// A list's download step, with the progress text after each report.
void Queue(DownloadChain& chain, const std::shared_ptr<Downloads>& downloads,
           const std::shared_ptr<DownloadList>& list, std::string url, std::string folder, std::string detail,
           std::function<void()> arrived) {
    ++downloads->total;
    QueueDownload(chain, list, std::move(url), std::move(folder), std::move(arrived),
                  [downloads, detail = std::move(detail)] {
                      ++downloads->finished;
                      LoadingPanel::SetDetail(detail + Percent(*downloads) + "%");
                  });
}

// The step after a list: its version is stored when every file arrived.
void QueueCompletion(DownloadChain& chain, std::shared_ptr<DownloadList> list, std::string versionKey, int version) {
    chain.Add([list = std::move(list), versionKey = std::move(versionKey), version](DownloadChain::Next next) {
        // With three files of which the second fails, count stays at 1, the third is skipped and 1
        // is not 3, so the old version stays stored and goes out in the next Body. An empty list
        // is complete at 0 and stores its version.
        if (list->Complete())
            Store()->SetInt(versionKey, version);
        else
            MessagePanel::ShowMessage(kDownloadFailed);
        next();
    });
}

// The list under `field` of a reply, an empty array when it has none.
JsonValue ListOf(const JsonValue& reply, const char* field) {
    const JsonValue& list = reply.Get(field);
    if (list.IsArray()) return list;
    if (!list.IsNull()) Log::Warning(std::string("ContentUpdate: the reply's \"") + field + "\" is not a list");
    return JsonValue::Array();
}

void ApplyWords(const JsonValue& reply, SystemManager& content) {
    if (reply.Has("words")) {
        const JsonValue& words = reply.Get("words");
        Store()->SetString(Define::PP_WordData, words.ToJson());
        if (reply.Has("version_word")) Store()->SetInt(Define::PP_VersionWord, reply.Get("version_word").ToInt());
        content.SetWords(words);
        return;
    }
    content.SetWords(StoredJson(Define::PP_WordData, SystemManager::GetDefaultWordData()));
}

void ApplySounds(const JsonValue& reply, DownloadChain& chain, const std::shared_ptr<Downloads>& downloads) {
    // The version decides, not the list: a reply with version_sound but no sounds is taken as a
    // new, empty list, which also empties the sound folder.
    if (!reply.Has("version_sound")) {
        const JsonValue stored = StoredJson(Define::PP_Sound, "{}");
        for (const JsonValue& sound : stored.Items())
            RegisterSound(sound.Get("name").ToString(), sound.Get("url").ToString());
        return;
    }
    DownloadList& sounds = *downloads->sounds;
    sounds.items = ListOf(reply, "sounds");
    Store()->SetString(Define::PP_Sound, sounds.items.ToJson());
    // Runs before the chain starts, so it cannot remove a file that this update has just
    // downloaded.
    RenewSoundFolder();
    for (const JsonValue& sound : sounds.items.Items()) {
        std::string name = sound.Get("name").ToString();
        std::string url = sound.Get("url").ToString();
        // Name and address are copied into the callback, which runs after this loop has moved on,
        // and only for a file that arrived.
        Queue(chain, downloads, downloads->sounds, url, "sound", "下載資料中(sound)...",
              [name, url] { RegisterSound(name, url); });
    }
    QueueCompletion(chain, downloads->sounds, Define::PP_VersionSound, reply.Get("version_sound").ToInt());
}

void AppendStoredPictures(SystemManager& content) {
    const JsonValue stored = StoredJson(Define::PP_GameData, "{}");
    for (const JsonValue& address : stored.Items())
        content.gameDataList.push_back(address.ToString());
}

void SetStoredValues(SystemManager& content) { content.SetValues(StoredJson(Define::PP_System, "{}")); }

void ApplyPictures(const JsonValue& reply, DownloadChain& chain, const std::shared_ptr<Downloads>& downloads,
                   SystemManager& content) {
    if (!reply.Has("version_game_data")) {
        AppendStoredPictures(content);
        return;
    }
    DownloadList& pictures = *downloads->pictures;
    pictures.items = ListOf(reply, "game_datas");
    Store()->SetString(Define::PP_GameData, pictures.items.ToJson());
    for (const JsonValue& address : pictures.items.Items()) {
        std::string url = address.ToString();
        // An address joins the game-data list only when its picture has arrived. The manager is
        // looked up again at that time, because the reference passed in may no longer hold by
        // then.
        Queue(chain, downloads, downloads->pictures, url, "", "下載資料中(image)...", [url] {
            if (SystemManager* content = SystemManager::Instance()) content->gameDataList.push_back(url);
        });
    }
    QueueCompletion(chain, downloads->pictures, Define::PP_VersionGameData, reply.Get("version_game_data").ToInt());
}

void ApplyValues(const JsonValue& reply, SystemManager& content) {
    if (reply.Has("systems")) {
        const JsonValue& systems = reply.Get("systems");
        Store()->SetString(Define::PP_System, systems.ToJson());
        if (reply.Has("version_system"))
            Store()->SetInt(Define::PP_VersionSystem, reply.Get("version_system").ToInt());
        content.SetValues(systems);
        return;
    }
    SetStoredValues(content);
}

}  // namespace

JsonValue Body() {
    auto store = Store();
    JsonValue body = JsonValue::Object();
    body["version"] = "";
    // A version that was never stored goes out as 0.
    body["version_word"] = store->GetInt(Define::PP_VersionWord, 0);
    body["version_sound"] = store->GetInt(Define::PP_VersionSound, 0);
    body["version_game_data"] = store->GetInt(Define::PP_VersionGameData, 0);
    body["version_system"] = store->GetInt(Define::PP_VersionSystem, 0);
    return body;
}

void Apply(const JsonValue& reply, std::function<void()> done) {
    SystemManager* content = SystemManager::Instance();
    if (!content) return;
    auto downloads = std::make_shared<Downloads>();
    auto chain = DownloadChain::Make();
    ApplyWords(reply, *content);
    ApplySounds(reply, *chain, downloads);
    ApplyPictures(reply, *chain, downloads, *content);
    ApplyValues(reply, *content);
    if (downloads->total > 0) LoadingPanel::SetDetail("下載資料中...0%");
    // Added last so that it follows both lists. It leaves its Next unused, which ends the chain.
    chain->Add([done = std::move(done)](DownloadChain::Next) {
        if (done) done();
    });
    // With no downloads queued the steps pass on at once, and done runs before this call returns.
    // Otherwise the download in progress keeps the chain alive through its Next after the local
    // pointer is gone.
    chain->RunNext();
}

void ApplyStoredDeviceContent() {
    SystemManager* content = SystemManager::Instance();
    if (!content) return;
    AppendStoredPictures(*content);
    SetStoredValues(*content);
}

void ApplyStoredAccountContent(const std::string& account) {
    SystemManager* content = SystemManager::Instance();
    if (!content) return;
    const std::string pictures = Define::PP_GameDataOf + account;
    // Tests the stored text, not the parsed list: an account with nothing stored keeps the
    // device-wide pictures, while a stored "[]" clears them and adds none.
    if (!Store()->GetString(pictures).empty()) {
        content->gameDataList.clear();
        const JsonValue stored = StoredJson(pictures, "[]");
        for (const JsonValue& address : stored.Items())
            content->gameDataList.push_back(address.ToString());
    }
    const std::string values = Define::PP_SystemOf + account;
    if (!Store()->GetString(values).empty()) content->SetValues(StoredJson(values, "[]"));
}

}  // namespace ContentUpdate
