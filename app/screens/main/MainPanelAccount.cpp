// The home screen's menu: the news page, the information page, the music
// switch, the picture help, and the account actions: log-in, log-out,
// account deletion and joining a lab by its code.
#include "app/client/UserInfo.h"
#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/ContentUpdate.h"
#include "app/screens/main/HelpPanel.h"
#include "app/screens/main/MainPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

void MainPanel::OpenMenu() {
    AudioManager::PlayClick();
    panelMenu->SetActive(true);
    Utils::Instance()->PushBackAction(menuCloseAction);
}

void MainPanel::OpenNews() {
    AudioManager::PlayClick();
    news_.panel = menuSubPanel;
    news_.title = menuSubTitleText;
    news_.rowTemplate = newsItemTemplate;
    news_.Open();
    news_.Fetch();
}

void MainPanel::OpenInfoPage() {
    AudioManager::PlayClick();
    MenuItems::OpenInfoPage();
}

void MainPanel::SwitchMusic() {
    AudioManager::PlayClick();
    MenuItems::SwitchMusic(TextAt(std::string(kPanelMenu) + "/Button_Music/Text_Enable"));
}

void MainPanel::OpenHelp() {
    AudioManager::PlayClick();
    HelpPanel::Open("id");
}

void MainPanel::Login() {
    AudioManager::PlayClick();
    CloseOverlays();
    ShowLaunch();
}

void MainPanel::AskLogout() {
    AudioManager::PlayClick();
    engine::Ref<MainPanel> self(this);
    MessagePanel::ShowOkCancel(Language::LanguageService::Text("is_logout"), [self] {
        // After the question has taken its own back action off the stack,
        // so that the sign-out leaves the stack at its root.
        engine::MainThreadQueue::Enqueue([self] {
            if (MainPanel* panel = self.Get()) panel->logoutHandler();
        });
    });
}

void MainPanel::AskDelete() {
    AudioManager::PlayClick();
    engine::Ref<MainPanel> self(this);
    MessagePanel::ShowOkCancel(Language::LanguageService::Text("is_delete"), [self] {
        // The deletion goes first, while the account's token is still valid;
        // only once the server has taken it is the account signed out here.
        LoadingPanel::Show("");
        Restful::Instance()->RequestAsync(Define::API_Delete, nullptr, [self](const RestfulReply& reply) {
            LoadingPanel::Close();
            if (!reply.Succeeded()) {
                MessagePanel::ShowMessage(reply.Message());
                return;
            }
            if (MainPanel* panel = self.Get()) panel->logoutHandler();
        });
    });
}

void MainPanel::logoutHandler() {
    CloseOverlays();
    UserInfo::Instance()->Clear();
    if (updateUserCB) updateUserCB();
    SystemManager* content = SystemManager::Instance();
    content->Clear();
    ContentUpdate::ApplyStoredDeviceContent();
    // Whatever the reply, the account is gone from this device.
    engine::Ref<MainPanel> self(this);
    Restful::Instance()->RequestAsync(Define::API_Logout, nullptr, [self](const RestfulReply&) {
        Utils::StopNotification();
        if (MainPanel* panel = self.Get()) panel->ShowLaunch();
    });
}

void MainPanel::JoinLab() {
    AudioManager::PlayClick();
    LoadingPanel::Show("");
    JsonValue body = JsonValue::Object();
    body["id"] = labCodeField->text();
    engine::Ref<MainPanel> self(this);
    Restful::Instance()->RequestAsync(Define::API_LabCode, std::move(body), [self](const RestfulReply& reply) {
        if (MainPanel* panel = self.Get()) panel->OnLabReply(reply);
    });
}

void MainPanel::OnLabReply(const RestfulReply& reply) {
    LoadingPanel::Close();
    if (reply.ServerErrcode() > 0) {
        labCodeField->SetText("");
        MessagePanel::ShowMessage(reply.Message());
        return;
    }
    if (!reply.Succeeded()) {
        // Not joined: the typed code stays for another try.
        MessagePanel::ShowMessage(reply.Message());
        return;
    }
    UserInfo* learners = UserInfo::Instance();
    const JsonValue& json = reply.json;
    if (json.Has("code")) learners->LabCode(json.Get("code").ToString());
    if (json.Has("name")) learners->LabName(json.Get("name").ToString());
    MessagePanel::ShowMessage(Language::LanguageService::Text("lab_connect_success"));
    panelLabCode->SetActive(false);
    ShowAccount(learners->Account(), "實驗室名稱：", learners->LabName());
    labCodeField->SetText("");
    // The lab's maps come with a new entry.
    engine::SettingsStore::Current()->SetInt(Define::PP_QuestionVersion, 0);
    if (enterCB) enterCB();
}
