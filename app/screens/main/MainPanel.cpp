/*
 * Takes the home screen from start-up to the learner's entry, and wires its menu and its exit
 * question. On the first start, Start sends the stored versions and OnUpdateReply applies the
 * answer; ContentUpdate::Apply then leads to loginCB, which picks the launch scene, the online
 * entry or the offline entry. Later starts go to ReturnHome instead. FindPanels has to run before
 * a control is used, because the button and back actions touch the panel fields without looking
 * them up again.
 */
#include "app/screens/main/MainPanel.h"

#include "app/client/Avatar2D.h"
#include "app/client/UserInfo.h"
#include "app/network/Restful.h"
#include "app/screens/Fading.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/ContentUpdate.h"
#include "app/screens/main/StoredJson.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

JsonValue MainPanel::StoredMaps() {
    JsonValue maps = StoredJson(Define::PP_Maps, SystemManager::GetDefaultMaps());
    // A stored value of another kind, such as an object, is passed over for the built-in maps.
    if (maps.IsArray()) return maps;
    engine::Log::Warning("MainPanel: the stored content maps are not a list; the built-in map is used");
    return JsonValue::Parse(SystemManager::GetDefaultMaps());
}

void MainPanel::Awake() {
    // The language and the request header are set on the first start only.
    if (!isFirstInit) return;
    std::string name = engine::SettingsStore::Current()->GetString(Define::PP_Language, "Chinese");
    Language::LanguageService::Instance()->Language(Language::LanguageInfo(name));
    // Only the stored name "Chinese" asks the server for zh-TW; every other name asks for en.
    if (Restful* rest = Restful::Instance()) rest->AcceptLanguage(name == "Chinese" ? "zh-TW" : "en");
}

void MainPanel::Start() {
    AudioManager* audio = AudioManager::Instance();
    Restful* rest = Restful::Instance();
    Avatar2D* avatar = Avatar2D::Instance();
    // The code below needs these services; if one is missing, nothing is found, wired or
    // requested.
    if (!audio || !rest || !avatar || !UserInfo::Instance() || !SystemManager::Instance() || !Utils::Instance())
        return;
    audio->SetMusicVol(0.4f);
    audio->PlayMusic(static_cast<int>(Define::Music::Main), false);
    rest->Timeout(20);
    avatar->Init();

    FindPanels();
    WireControls();
    WireLearnerControls();

    engine::Ref<MainPanel> self(this);
    // Each of these callbacks checks that the panel still exists when it runs, so a late call does
    // nothing.
    updateUserCB = [self] {
        if (MainPanel* panel = self.Get()) panel->UpdateUsers();
    };
    enterCB = [self] {
        if (MainPanel* panel = self.Get()) panel->Enter();
    };
    offlineCB = [self] {
        if (MainPanel* panel = self.Get()) panel->Offline();
    };

    if (!isFirstInit) {
        ReturnHome();
        return;
    }
    JsonValue body = ContentUpdate::Body();
    if (Utils::IsNetwork()) {
        LoadingPanel::Show("");
        rest->RequestAsync(Define::API_Update, std::move(body), [self](const RestfulReply& reply) {
            if (MainPanel* panel = self.Get()) panel->OnUpdateReply(reply);
        });
        return;
    }
    // Offline, an empty successful reply takes the same path as a real one. It queues no
    // downloads, so Apply runs loginCB before this call returns, and the account's content below
    // is applied after it.
    OnUpdateReply(RestfulReply{RestfulOrigin::Server, 200, JsonValue::Object()});
    // The signed-in account's own pictures and values, after the entry step.
    ContentUpdate::ApplyStoredAccountContent(UserInfo::Instance()->Account());
}

void MainPanel::OnUpdateReply(const RestfulReply& reply) {
    // An error code from the server stops the start-up: no content is applied, and the message's
    // action quits the app.
    if (reply.ServerErrcode() > 0) {
        LoadingPanel::Close();
        MessagePanel::ShowMessage(reply.Message(), [] { engine::Application::Quit(); });
        return;
    }
    // Without the server's content (no reply, or not the server's own), the stored content serves.
    const JsonValue& content = reply.Succeeded() && reply.json.IsObject() ? reply.json : JsonValue::Object();
    engine::Ref<MainPanel> self(this);
    // loginCB waits for the last download to report, and by then the panel may be gone.
    ContentUpdate::Apply(content, [self] {
        if (MainPanel* panel = self.Get()) panel->loginCB();
    });
}

void MainPanel::loginCB() {
    UserInfo* learners = UserInfo::Instance();
    if (!learners) return;
    // The token is checked before the network, so a device without a signed-in learner goes to the
    // launch scene even when offline.
    if (learners->AccessToken().empty()) {
        LoadingPanel::Close();
        ShowLaunch();
    } else if (Utils::IsNetwork()) {
        // The busy overlay is left open on this path; the other two close it first.
        if (enterCB) enterCB();
    } else {
        LoadingPanel::Close();
        if (offlineCB) offlineCB();
    }
}

void MainPanel::ShowLaunch() {
    engine::SceneManager::LoadSceneAsync(Define::SCENE_LAUNCH, engine::LoadSceneMode::Additive);
    // The launch scene is loaded beside this one, so the home screen is only switched off and
    // stays loaded.
    gameObject()->SetActive(false);
}

// A missing path is logged and gives null, so the result needs a test before use.
engine::GameObject* MainPanel::Child(const std::string& path) const {
    engine::Transform* found = transform()->Find(path);
    if (!found) engine::Log::Error("MainPanel: the scene lacks \"" + path + "\"");
    return found ? found->gameObject() : nullptr;
}

engine::Text* MainPanel::TextAt(const std::string& path) const {
    engine::GameObject* object = Child(path);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

void MainPanel::FindPanels() {
    panelHome = Child(kPanelHome);
    panelMenu = Child(kPanelMenu);
    panelExit = Child(kPanelExit);
    panelMask = Child(kPanelMask);
    const std::string menu = std::string(kPanelMenu) + "/";
    panelLabCode = Child(menu + kPanelLabCode);
    buttonLogin = Child(menu + "Button_Login");
    buttonLogout = Child(menu + "Button_Logout");
    buttonDelete = Child(menu + "Button_Delete");
    textAccount = TextAt(std::string(kPanelHome) + "/Text_Account");
    textID = TextAt(menu + "Text_ID");
    textLabCodeTitle = TextAt(menu + "Text_LabCodeTitle");
    textLabCode = TextAt(menu + "Text_LabCode");
    if (engine::GameObject* field = Child(menu + kPanelLabCode + "/InputField_LabCode"))
        labCodeField = field->GetComponent<engine::InputField>();
}

void MainPanel::WireControls() {
    engine::Ref<MainPanel> self(this);
    // Binds a button to a member function. A missing button is passed over, and the panel is
    // looked up at the click, not now.
    auto bind = [this, self](const std::string& path, void (MainPanel::*step)()) {
        engine::GameObject* object = Child(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener([self, step] {
            if (MainPanel* panel = self.Get()) (panel->*step)();
        });
    };
    const std::string menu = std::string(kPanelMenu) + "/";
    bind(std::string(kPanelHome) + "/Button_Menu", &MainPanel::OpenMenu);
    bind(menu + "Button_Login", &MainPanel::Login);
    bind(menu + "Button_Logout", &MainPanel::AskLogout);
    bind(menu + "Button_Delete", &MainPanel::AskDelete);
    bind(menu + kPanelLabCode + "/Button_LabCode", &MainPanel::JoinLab);
    bind(menu + "Button_News", &MainPanel::OpenNews);
    bind(menu + "Button_Link", &MainPanel::OpenInfoPage);
    bind(menu + "Button_Music", &MainPanel::SwitchMusic);
    bind(menu + "Button_Help_1", &MainPanel::OpenHelp);
    if (engine::Text* music = TextAt(menu + "Button_Music/Text_Enable")) music->text = MenuItems::MusicLabel();

    // The exit question is the root of the back stack; it and the menu push
    // their close actions when they open, and their Back and Cancel buttons run them.
    Utils* utils = Utils::Instance();
    exitAction = BackAction([self] {
        if (MainPanel* panel = self.Get()) panel->OpenExit();
    });
    utils->SetBeginBackAction(exitAction);
    // Hides the mask along with the question, as OpenExit shows the two together.
    exitCloseAction = utils->CreateBackAction([self] {
        MainPanel* panel = self.Get();
        if (!panel) return;
        panel->panelMask->SetActive(false);
        panel->panelExit->SetActive(false);
    });
    menuCloseAction = utils->CreateBackAction([self] {
        if (MainPanel* panel = self.Get()) panel->panelMenu->SetActive(false);
    });
    // The action is copied into the listener, so it has to be created before this is called.
    // Sharing it with the back stack gives the button and a step back the same effect.
    auto runs = [this](const std::string& path, BackAction action) {
        if (engine::GameObject* object = Child(path))
            object->GetComponent<engine::Button>()->onClick.AddListener([action] {
                AudioManager::PlayClick();
                action();
            });
    };
    const std::string exit = std::string(kPanelExit) + "/";
    runs(exit + "Button_Back", exitCloseAction);
    runs(exit + "Button_Cancel", exitCloseAction);
    runs(menu + "Button_Back", menuCloseAction);
    runs(exit + "Button_Ok", BackAction([] { engine::Application::Quit(); }));
}

void MainPanel::OpenExit() {
    Utils* utils = Utils::Instance();
    // Asking again while the question is open does nothing, so its close action is pushed once per
    // opening.
    if (!utils || panelExit->activeSelf()) return;
    panelMask->SetActive(true);
    panelExit->SetActive(true);
    utils->PushBackAction(exitCloseAction);
}

// Hides the overlays directly, without running their close actions, and then sets the exit
// question as the root of the back stack again.
void MainPanel::CloseOverlays() {
    panelMask->SetActive(false);
    panelExit->SetActive(false);
    panelMenu->SetActive(false);
    if (Utils* utils = Utils::Instance()) utils->SetBeginBackAction(exitAction);
}
