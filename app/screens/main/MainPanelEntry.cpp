// The online and offline entries of the home screen, its two modes, and the
// return to it after the first entry of a run.
#include "app/client/UserInfo.h"
#include "app/network/Restful.h"
#include "app/screens/Fading.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/DownloadChain.h"
#include "app/screens/main/MainPanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"

namespace {

std::shared_ptr<engine::SettingsStore> Store() { return engine::SettingsStore::Current(); }

// The reply's list under the field; none (with a warning) when it holds something else.
const JsonValue* ListIn(const JsonValue& reply, const char* field) {
    if (!reply.Has(field)) return nullptr;
    const JsonValue& list = reply.Get(field);
    if (list.IsArray()) return &list;
    engine::Log::Warning(std::string("MainPanel: the enter reply's \"") + field + "\" is not a list; it is ignored");
    return nullptr;
}

void StoreMaps(const JsonValue& maps, const JsonValue& reply) {
    Store()->SetString(Define::PP_Maps, maps.ToJson());
    if (reply.Has("question_version"))
        Store()->SetInt(Define::PP_QuestionVersion, reply.Get("question_version").ToInt());
}

}  // namespace

void MainPanel::Enter() {
    JsonValue body = JsonValue::Object();
    body["os"] = 1;
    body["os_version"] = engine::SystemInfo::operatingSystem();
    body["app_version"] = engine::Application::version();
    body["question_version"] = Store()->GetInt(Define::PP_QuestionVersion, 0);
    // Up until the reply (after the content update it is up already), so
    // nothing is tapped on a screen that is about to change.
    LoadingPanel::Show("");
    engine::Ref<MainPanel> self(this);
    Restful::Instance()->RequestAsync(Define::API_Enter, std::move(body), [self](const RestfulReply& reply) {
        if (MainPanel* panel = self.Get()) panel->OnEnterReply(reply);
    });
}

void MainPanel::OnEnterReply(const RestfulReply& reply) {
    LoadingPanel::Close();
    UserInfo* learners = UserInfo::Instance();
    SystemManager* content = SystemManager::Instance();
    if (!learners || !content) return;
    engine::Ref<MainPanel> self(this);
    if (reply.ServerErrcode() > 0) {
        learners->Clear();
        MessagePanel::ShowMessage(reply.Message(), [self] {
            if (MainPanel* panel = self.Get()) panel->ShowLaunch();
        });
        return;
    }
    if (!reply.Succeeded()) {
        // The server could not be asked: nothing stored changes, the stored
        // content serves, and the user hears why instead of a greeting.
        content->maps = StoredMaps();
        MessagePanel::ShowMessage(reply.Message());
        onlineCB();
        isFirstInit = false;
        return;
    }
    const JsonValue& json = reply.json;
    if (json.Has("need_upgrade")) {
        MessagePanel::ShowMessage(json.Get("msg").ToString(), [] { engine::Application::Quit(); });
        return;
    }
    if (const JsonValue* maps = ListIn(json, "maps")) {
        content->maps = *maps;
        StoreMaps(content->maps, json);
    } else if (const JsonValue* questions = ListIn(json, "questions")) {
        content->maps = JsonValue::Array();
        content->maps.Add(SystemManager::MakeTestMap(*questions));
        StoreMaps(content->maps, json);
    } else {
        content->maps = StoredMaps();
    }
    if (const JsonValue* pictures = ListIn(json, "game_datas")) {
        content->gameDataList.clear();
        DownloadAccountPictures(*pictures);
    }
    if (const JsonValue* systems = ListIn(json, "systems")) {
        Store()->SetString(Define::PP_SystemOf + learners->Account(), systems->ToJson());
        content->SetValues(*systems);
    }
    Store()->Save();
    MessagePanel::ShowMessage(learners->Account() + " " + Language::LanguageService::Text("enter_hi"));
    onlineCB();
    isFirstInit = false;
}

void MainPanel::DownloadAccountPictures(const JsonValue& list) {
    auto pictures = std::make_shared<DownloadList>();
    pictures->items = list;
    auto chain = DownloadChain::Make();
    for (const JsonValue& address : list.Items()) {
        std::string url = address.ToString();
        QueueDownload(*chain, pictures, url, "", [url] {
            if (SystemManager* content = SystemManager::Instance()) content->gameDataList.push_back(url);
        });
    }
    // Stored for the account only when every picture arrived; a failure shows nothing.
    const std::string key = Define::PP_GameDataOf + UserInfo::Instance()->Account();
    chain->Add([pictures, key](DownloadChain::Next) {
        if (pictures->Complete()) Store()->SetString(key, pictures->items.ToJson());
    });
    chain->RunNext();
}

void MainPanel::onlineCB() {
    UserInfo* learners = UserInfo::Instance();
    learners->Offline(0);
    const std::string labName = learners->LabName();
    buttonLogin->SetActive(false);
    buttonLogout->SetActive(true);
    buttonDelete->SetActive(true);
    panelLabCode->SetActive(labName.empty());
    gameObject()->SetActive(true);
    textAccount->text = "ID: " + learners->Account();
    ShowAccount(learners->Account(), labName.empty() ? "Lab Code" : "實驗室名稱：", labName);
    syncUserCB();
    initMapItemAction();
    if (isFirstNewsLoad) return;
    LoadingPanel::Show("");
    JsonValue body = JsonValue::Object();
    body["type"] = 1;
    engine::Ref<MainPanel> self(this);
    Restful::Instance()->RequestAsync(Define::API_News, std::move(body), [self](const RestfulReply& reply) {
        if (MainPanel* panel = self.Get()) panel->OnNewsReply(reply);
    });
}

void MainPanel::ShowAccount(const std::string& account, const std::string& labTitle, const std::string& labName) {
    textID->text = account;
    textLabCodeTitle->text = labTitle;
    textLabCode->text = labName;
}

void MainPanel::OnNewsReply(const RestfulReply& reply) {
    LoadingPanel::Close();
    isFirstNewsLoad = true;
    // News that could not be fetched stays away: it is no matter of the user's.
    if (reply.ServerErrcode() > 0) {
        MessagePanel::ShowMessage(reply.Message());
        return;
    }
    if (!reply.Succeeded()) return;
    for (const JsonValue& item : reply.json.Get("news").Items())
        MessagePanel::ShowMessage(MenuItems::NewsText(item.Get("content").ToString()));
}

JsonValue* MainPanel::RecordAsked(int index, const std::string& name) {
    UserInfo* learners = UserInfo::Instance();
    if (!learners || !learners->users.IsArray() || index < 0 || index >= learners->users.Count()) return nullptr;
    JsonValue& record = learners->users[index];
    return record.Get("name").ToString() == name ? &record : nullptr;
}

void MainPanel::syncUserCB() {
    UserInfo* learners = UserInfo::Instance();
    const JsonValue* user = learners->User();
    if (!user) {
        if (updateUserCB) updateUserCB();
        return;
    }
    const int index = learners->CurrentUserIndex();
    const std::string name = user->Get("name").ToString();
    JsonValue body = JsonValue::Object();
    body["type"] = 2;
    body["name"] = name;
    body["user"] = *user;
    LoadingPanel::Show("");
    Restful::Instance()->RequestAsync(Define::API_UserSync, std::move(body), [index, name](const RestfulReply& reply) {
        LoadingPanel::Close();
        if (reply.ServerErrcode() > 0) {
            MessagePanel::ShowMessage(reply.Message(), [] {
                if (updateUserCB) updateUserCB();
            });
            return;
        }
        UserInfo* learners = UserInfo::Instance();
        if (!learners) return;
        const JsonValue& json = reply.json;
        JsonValue* record = RecordAsked(index, name);
        if (reply.Succeeded() && json.Has("name") && record) {
            if (json.Get("user").IsObject()) {
                *record = json.Get("user");
                learners->UpdateUsersJSON();
            } else if (!json.Has("user")) {
                learners->users.RemoveAt(index);
                learners->UpdateUsersJSON();
                MessagePanel::ShowMessage(json.Get("name").ToString() + " 已被刪除。");
            } else {
                engine::Log::Warning("MainPanel: a learner sync reply's \"user\" is not a record; it is ignored");
            }
        }
        learners->CurrentUserIndex(-1);
        if (updateUserCB) updateUserCB();
    });
}

void MainPanel::Offline() {
    UserInfo::Instance()->Offline(1);
    buttonLogin->SetActive(true);
    buttonLogout->SetActive(false);
    // Without an account there is none to delete.
    buttonDelete->SetActive(false);
    panelLabCode->SetActive(false);
    gameObject()->SetActive(true);
    if (Fading* fader = fading.Get()) fader->BeginFade(-1);
    isFirstInit = false;
    const std::string noLogin = Language::LanguageService::Text("no_login");
    textAccount->text = noLogin;
    ShowAccount(noLogin, "實驗室名稱", "");
    // Content maps otherwise come only with an online entry: without one in
    // this run, the stored ones (or the built-in map) are there to play.
    if (SystemManager* content = SystemManager::Instance(); content && !content->maps.IsArray())
        content->maps = StoredMaps();
    // The offline entry offers the maps too, or no learner could play.
    initMapItemAction();
    if (updateUserCB) updateUserCB();
}

void MainPanel::ReturnHome() {
    UserInfo* learners = UserInfo::Instance();
    // The mode of this run's entry: an offline one stays offline, unless an
    // account is signed in and a network is there to enter with now.
    if (learners->Offline() != 1) {
        onlineCB();
    } else if (!learners->AccessToken().empty() && Utils::IsNetwork()) {
        Enter();
    } else {
        Offline();
    }
}
