// The home screen's learners: the carousel, the learner code pad, the map
// chooser and the entry into the stage map; the account password pad before
// the learner manager and the new-learner form.
#include "app/client/Avatar2D.h"
#include "app/client/UserInfo.h"
#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/ScreenParts.h"
#include "app/screens/main/MainPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/PlayDate.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace {

// UserTap gives this colour back to the name label picked before, when the highlight moves to
// another learner.
constexpr engine::Color kPlainName{1, 1, 1, 1};
// Measured with std::string::size(), so it counts bytes, not characters. It only decides when the
// account pad's OK can be tapped; whether the password is right is decided in
// ConfirmAccountPassword.
constexpr size_t kAccountPasswordMin = 8;

// A null object or one without a Text component is passed over silently, so callers can hand in
// the result of FindChild unchecked.
void SetText(GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

}  // namespace

// Looks the controls up by path, keeps them in the members and attaches the actions. The listeners
// are added, not replaced, so this must run once per panel: after a second run one tap on a digit
// would type it twice.
void MainPanel::WireLearnerControls() {
    const std::string home = std::string(kPanelHome) + "/";
    const std::string pad = std::string(kPanelPassword) + "/";
    const std::string accountPad = std::string(kPanelPasswordID) + "/";
    panelPassword = Child(kPanelPassword);
    panelPasswordID = Child(kPanelPasswordID);
    mapPanel = Child(kPanelMap);
    mapButtons = Child(std::string(kPanelMap) + "/Panel");
    mapAvatar = Child(std::string(kPanelMap) + "/Panel_Avatar");
    // Without the view userView stays empty, and UpdateUsers then returns before it touches
    // anything.
    if (GameObject* view = Child(home + kUserView)) userView = view->GetComponent<engine::PagingScrollView>();
    if (GameObject* ok = Child(pad + "Button_OK")) passwordOk = ok->GetComponent<engine::Button>();
    if (GameObject* ok = Child(accountPad + "Button_OK")) accountPadOk = ok->GetComponent<engine::Button>();
    if (GameObject* field = Child(accountPad + "InputField"))
        accountPasswordField = field->GetComponent<engine::InputField>();

    engine::Ref<MainPanel> self(this);
    // A path without a button is skipped, so a missing control goes unwired without a message. The
    // action is copied at the call, which is why the close actions below must be assigned before
    // their Cancel buttons are wired.
    auto wire = [this](const std::string& path, std::function<void()> action) {
        GameObject* object = Child(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener([action] {
            AudioManager::PlayClick();
            if (action) action();
        });
    };
    // Makes a member function into a callback that asks for the panel when it runs, and does
    // nothing when there is none any more.
    auto step = [self](void (MainPanel::*run)()) {
        return [self, run] {
            if (MainPanel* panel = self.Get()) (panel->*run)();
        };
    };
    // The paging view turns the pages; its arrows only add the click.
    wire(home + kUserView + "/Button_Left", nullptr);
    wire(home + kUserView + "/Button_Right", nullptr);
    if (engine::PagingScrollView* view = userView.Get())
        view->pageCallback = [self](int page) {
            if (MainPanel* panel = self.Get()) panel->OnUserPage(page);
        };
    wire(home + "Button_UserManager", step(&MainPanel::OpenAccountPad));
    wire(home + "Button_UserNew", step(&MainPanel::OpenUserNew));

    Utils* utils = Utils::Instance();
    // The code is cleared before the pad is hidden, so the next learner's pad opens empty and with
    // OK off, whether it was left by Cancel or by the back action.
    passwordCloseAction = utils->CreateBackAction([self] {
        MainPanel* panel = self.Get();
        if (!panel) return;
        panel->ClearCode();
        panel->panelPassword->SetActive(false);
    });
    mapCloseAction = utils->CreateBackAction(step(&MainPanel::CloseMapPanel));
    accountPadCloseAction = utils->CreateBackAction([self] {
        MainPanel* panel = self.Get();
        if (!panel) return;
        panel->accountPasswordField->SetText("");
        panel->panelPasswordID->SetActive(false);
    });
    // Each button's callback holds its own copy of the digit.
    for (int digit = 0; digit <= 9; ++digit)
        wire(pad + "Button_" + std::to_string(digit), [self, digit] {
            if (MainPanel* panel = self.Get()) panel->TypeDigit(digit);
        });
    wire(pad + "Button_Backspace", step(&MainPanel::Backspace));
    wire(pad + "Button_Delete", step(&MainPanel::ClearCode));
    wire(pad + "Button_OK", step(&MainPanel::ConfirmCode));
    wire(pad + "Button_Cancel", passwordCloseAction);
    wire(std::string(kPanelMap) + "/Button_Cancel", mapCloseAction);
    wire(accountPad + "Button_OK", step(&MainPanel::ConfirmAccountPassword));
    wire(accountPad + "Button_Cancel", accountPadCloseAction);
    if (engine::InputField* field = accountPasswordField.Get())
        field->onValueChanged.AddListener([self](const std::string& typed) {
            if (MainPanel* panel = self.Get()) panel->OnAccountPasswordChanged(typed);
        });
    // Both pads start with OK off: no digit is typed yet, and the empty password has 0 bytes,
    // below the minimum of 8.
    ClearCode();
    OnAccountPasswordChanged("");
}

// The carousel.

void MainPanel::UpdateUsers() {
    // Rebuilds the carousel from the stored learners. The buttons keep list indices, so this has
    // to run after each change to the order or length of the list.
    engine::PagingScrollView* view = userView.Get();
    UserInfo* learners = UserInfo::Instance();
    Utils* utils = Utils::Instance();
    // Checked before anything is removed: if a part is missing, the pages already shown stay.
    if (!view || !view->content || !learners || !utils || !userPageTemplate || !userButtonTemplate) return;
    utils->RemoveAllChild(view->content.Get());
    // The label it refers to belongs to the buttons just removed, so the highlight starts afresh.
    selectedName = nullptr;
    const int count = learners->users.IsArray() ? learners->users.Count() : 0;
    // The image on the new-learner button shows only while the list is empty.
    if (GameObject* hint = Child(std::string(kPanelHome) + "/Button_UserNew/Image")) hint->SetActive(count == 0);

    engine::Ref<MainPanel> self(this);
    GameObject* page = nullptr;
    int pages = 0;
    for (int i = 0; i < count; ++i) {
        // True for i = 0, so there is a page before the first button needs one. With 18 learners,
        // pages start at i = 0, 8 and 16 and hold 8, 8 and 2 buttons.
        if (i % kUsersPerPage == 0) page = ScreenParts::Copy(userPageTemplate, view->content.Get(), ++pages);
        JsonValue& user = learners->users[i];
        const std::string name = user.Get("name").ToString();
        GameObject* button = ScreenParts::Copy(userButtonTemplate, page->transform(), i + 1);
        SetText(button->FindChild(kTextName), name);
        if (GameObject* avatar = button->FindChild("Panel_Avatar"))
            Avatar2D::Instance()->Load(nullptr, user, avatar->transform());
        if (auto* tap = button->GetComponent<engine::Button>())
            tap->onClick.AddListener([self, i, name] {
                AudioManager::PlayClick();
                if (MainPanel* panel = self.Get()) panel->UserTap(i, name);
            });
    }
    // The dots and the page report both take the page count just built, which is 0 without
    // learners.
    PageReport::SetDots(*view, pageDotTemplate.Get(), pages);
    userPages.Reset(pages);
    // The layout is brought up to date before the view reloads, so that the reload works on the
    // new pages.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->content.Get());
    view->Reload();
}

void MainPanel::OnUserPage(int page) {
    if (engine::PagingScrollView* view = userView.Get()) userPages.Report(*view, page);
}

// Opens the code pad for one learner and moves the highlight to their name. The pick stays in
// currentUserIndex; UserInfo's own current index changes only in loadStageScene, once a map is
// chosen.
void MainPanel::UserTap(int index, const std::string& name) {
    panelPassword->SetActive(true);
    Utils::Instance()->PushBackAction(passwordCloseAction);
    if (engine::Text* title = TextAt(std::string(kPanelPassword) + "/Text_Title"))
        title->text = Language::LanguageService::Format(Language::LanguageService::Text("user_password_title"), {name});
    currentUserIndex = index;
    if (engine::Text* before = selectedName.Get()) before->color = kPlainName;
    // Emptied before the lookup, so a label that can't be found leaves no stale highlight behind.
    selectedName = nullptr;
    engine::PagingScrollView* view = userView.Get();
    // Relies on the order in which UpdateUsers fills the pages: index 10 is on page 10 / 8 = 1, as
    // its child 10 % 8 = 2.
    engine::Transform* page = view && view->content ? view->content->GetChild(index / kUsersPerPage) : nullptr;
    engine::Transform* button = page ? page->GetChild(index % kUsersPerPage) : nullptr;
    GameObject* label = button ? button->gameObject()->FindChild(kTextName) : nullptr;
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) {
        text->color = selectColor;
        selectedName = text;
    }
}

// The learner code pad: OK is on exactly while all four labels hold a digit.

void MainPanel::TypeDigit(int digit) {
    // Puts the digit in the first empty label; when all are full the loop runs out and the digit
    // is dropped. With "1" and "2" typed, a 7 goes to the third label and OK stays off, because
    // only filling the last one turns it on.
    for (size_t i = 0; i < passwordTexts.size(); ++i) {
        engine::Text* label = passwordTexts[i].Get();
        if (!label || !label->text.empty()) continue;
        label->text = std::to_string(digit);
        if (i + 1 == passwordTexts.size() && passwordOk) passwordOk->interactable = true;
        return;
    }
}

void MainPanel::Backspace() {
    // Walks from the last label to the first and empties the first filled one it meets. The test
    // decrements i after comparing it, so the unsigned index never goes below 0 inside the body.
    for (size_t i = passwordTexts.size(); i-- > 0;) {
        engine::Text* label = passwordTexts[i].Get();
        if (!label || label->text.empty()) continue;
        label->text.clear();
        // Only emptying the last label changes OK; with fewer digits it was off already.
        if (i + 1 == passwordTexts.size() && passwordOk) passwordOk->interactable = false;
        return;
    }
}

void MainPanel::ClearCode() {
    for (auto& label : passwordTexts)
        if (engine::Text* text = label.Get()) text->text.clear();
    if (passwordOk) passwordOk->interactable = false;
}

// Joins the labels as text, so leading zeros count: 0, 0, 4, 2 gives "0042". Empty labels add
// nothing.
std::string MainPanel::TypedCode() const {
    std::string code;
    for (const auto& label : passwordTexts)
        if (const engine::Text* text = label.Get()) code += text->text;
    return code;
}

void MainPanel::ConfirmCode() {
    UserInfo* learners = UserInfo::Instance();
    // The index is from the tap on the carousel, and a sync reply may have shortened the list
    // since. An index out of range is treated like a wrong code.
    const bool known = learners->users.IsArray() && currentUserIndex >= 0 && currentUserIndex < learners->users.Count();
    // The code is compared as the text it is stored as; it is never logged.
    if (!known || TypedCode() != learners->users[currentUserIndex].Get("password").ToString()) {
        engine::Ref<MainPanel> self(this);
        // The pad stays open with its back action in place, and the message's callback empties it
        // for another try.
        MessagePanel::ShowMessage(Language::LanguageService::Text("input_password_error"), [self] {
            if (MainPanel* panel = self.Get()) panel->ClearCode();
        });
        return;
    }
    ClearCode();
    panelPassword->SetActive(false);
    mapPanel->SetActive(true);
    Utils* utils = Utils::Instance();
    // The pad's close action, pushed by UserTap, is exchanged for the map chooser's, so going back
    // closes the panel that is now visible and the stack keeps its depth.
    utils->PopBackAction();
    utils->PushBackAction(mapCloseAction);
    if (GameObject* holder = mapAvatar.Get())
        Avatar2D::Instance()->Load(nullptr, learners->users[currentUserIndex], holder->transform());
}

// The map chooser.

void MainPanel::initMapItemAction() {
    // Builds one button for each named map. Both the online and the offline mode call it after
    // setting the maps, since the buttons don't follow later changes to the list.
    GameObject* parent = mapButtons.Get();
    SystemManager* content = SystemManager::Instance();
    if (!parent || !content || !mapButtonTemplate) return;
    Utils::Instance()->RemoveAllChild(parent->transform());
    // The old buttons are gone by now, so without a list the chooser is empty rather than out of
    // date.
    if (!content->maps.IsArray()) return;
    engine::Ref<MainPanel> self(this);
    int shown = 0;
    for (int i = 0; i < content->maps.Count(); ++i) {
        const JsonValue& map = content->maps[i];
        // A map without a name gets no button but still uses up its index: of three maps with the
        // second unnamed, the buttons stand for 0 and 2.
        if (!map.Has("name")) continue;
        GameObject* button = ScreenParts::Copy(mapButtonTemplate, parent->transform(), i + 1);
        button->transform()->localPosition = {0, 0, 0};
        SetText(button->FindChild(kMapText), map.Get("name").ToString());
        ++shown;
        if (auto* tap = button->GetComponent<engine::Button>())
            tap->onClick.AddListener([self, i] {
                AudioManager::PlayClick();
                MainPanel* panel = self.Get();
                SystemManager* maps = SystemManager::Instance();
                // The map is looked up at the tap, not when the button is made, because an entry
                // may have replaced the list. The range check covers a shorter new one.
                if (panel && maps && maps->maps.IsArray() && i < maps->maps.Count()) panel->MapTap(i, maps->maps[i]);
            });
    }
    if (shown == 0) engine::Log::Warning("MainPanel: no content map has a name; the map chooser is empty");
}

// The map index and its questions are set first, because loadStageScene can reach the stage change
// within the same call when no account is signed in.
void MainPanel::MapTap(int index, const JsonValue& map) {
    UserInfo::Instance()->currentMapIndex = index;
    SystemManager::Instance()->questions = map.Get("questions");
    loadStageScene();
}

// The avatar is removed here because ConfirmCode loads one into the same holder each time;
// otherwise the next learner's would join it.
void MainPanel::CloseMapPanel() {
    if (GameObject* holder = mapAvatar.Get()) Utils::Instance()->RemoveAllChild(holder->transform());
    mapPanel->SetActive(false);
}

void MainPanel::loadStageScene() {
    UserInfo* learners = UserInfo::Instance();
    // Makes the carousel's pick the current learner, which User() then returns here and in
    // enterStage.
    learners->CurrentUserIndex(currentUserIndex);
    const JsonValue* user = learners->User();
    if (!user) return;
    // Without a signed-in account there is no server record to sync with: an
    // offline entry goes on with the stored learner (the server would refuse
    // the request, or answer it for another account).
    if (learners->AccessToken().empty()) {
        enterStage();
        return;
    }
    const std::string name = user->Get("name").ToString();
    JsonValue body = JsonValue::Object();
    body["type"] = 1;
    body["name"] = name;
    body["user"] = *user;
    LoadingPanel::Show("");
    engine::Ref<MainPanel> self(this);
    // Index and name are fixed at the request, so the reply is matched to the learner asked about
    // even if another is picked meanwhile.
    const int index = currentUserIndex;
    Restful::Instance()->RequestAsync(Define::API_UserSync, std::move(body),
                                      [self, index, name](const RestfulReply& reply) {
                                          if (MainPanel* panel = self.Get()) panel->OnStageSyncReply(reply, index, name);
                                      });
}

// A server error code keeps the user on the map chooser. Any other failure, or a reply that
// doesn't fit the learner asked about, still leads into the stage.
void MainPanel::OnStageSyncReply(const RestfulReply& reply, int index, const std::string& name) {
    LoadingPanel::Close();
    if (reply.ServerErrcode() > 0) {
        MessagePanel::ShowMessage(reply.Message());
        return;
    }
    UserInfo* learners = UserInfo::Instance();
    // Null when the list has changed so that the index no longer carries this name; the reply then
    // alters no record. The pointer leads into the list, so it must not be used after a removal.
    JsonValue* record = RecordAsked(index, name);
    const JsonValue& json = reply.json;
    if (reply.Succeeded() && record && json.Has("name")) {
        // A reply that names the learner but has no "user" means the record is to be removed here
        // too.
        if (!json.Has("user")) {
            learners->users.RemoveAt(index);
            // No learner is current any more; the old index would now point at whoever moved up
            // into the gap.
            learners->CurrentUserIndex(-1);
            learners->UpdateUsersJSON();
            engine::Ref<MainPanel> self(this);
            MessagePanel::ShowMessage(json.Get("name").ToString() + " 已被刪除。", [self] {
                if (MainPanel* panel = self.Get()) {
                    // The carousel is rebuilt because its indices have shifted: after removing
                    // index 2, the former learner 3 is at 2 while the old button still says 3.
                    panel->mapCloseAction();
                    if (updateUserCB) updateUserCB();
                }
            });
            return;
        }
        if (json.Get("user").IsObject()) {
            *record = json.Get("user");
            learners->UpdateUsersJSON();
        } else {
            engine::Log::Warning("MainPanel: a learner sync reply's \"user\" is not a record; the stored one is kept");
        }
    }
    // Without a usable reply the stage map opens on the stored record.
    enterStage();
}

void MainPanel::enterStage() {
    // Fetched anew rather than passed in, since the sync may have replaced the record.
    JsonValue* user = UserInfo::Instance()->User();
    if (!user) return;
    const std::string today = PlayDate::Today().Dotted();
    // On the first entry of a day the day's seconds restart at 0; later entries that day keep
    // them. This comes after the sync, whose record would otherwise overwrite the reset.
    if (user->Get("last_date").ToString() != today) {
        (*user)["today_seconds"] = 0;
        (*user)["last_date"] = today;
    }
    Utils::Instance()->FadeScene(Define::SCENE_STAGE, fading);
}

// The account password pad before the learner manager, and the new-learner form.

void MainPanel::OpenAccountPad() {
    // The back action pushed here is taken off by ConfirmAccountPassword when the password is
    // right.
    panelPasswordID->SetActive(true);
    Utils::Instance()->PushBackAction(accountPadCloseAction);
}

void MainPanel::OnAccountPasswordChanged(const std::string& typed) {
    // Seven bytes leave OK off, eight turn it on, and deleting back to seven turns it off again.
    if (engine::Button* ok = accountPadOk.Get()) ok->interactable = typed.size() >= kAccountPasswordMin;
}

void MainPanel::ConfirmAccountPassword() {
    engine::InputField* field = accountPasswordField.Get();
    if (!field) return;
    // Checked against what this device holds, without a request, so the pad also works offline. A
    // wrong password leaves the pad open and has the field emptied by the message's callback.
    if (!UserInfo::Instance()->MatchesLocalPassword(field->text())) {
        engine::Ref<MainPanel> self(this);
        MessagePanel::ShowMessage(Language::LanguageService::Text("input_password_error"), [self] {
            if (MainPanel* panel = self.Get()) panel->accountPasswordField->SetText("");
        });
        return;
    }
    // Taken off before the manager is loaded, so the closed pad's action isn't left on the stack
    // beneath the new screen.
    Utils::Instance()->PopBackAction();
    ScreenParts::LoadOnTop(Define::SCENE_USER_MANAGER, "MainPanel");
    panelPasswordID->SetActive(false);
    field->SetText("");
}

// Unlike the learner manager, the new-learner form opens without asking for the account password.
void MainPanel::OpenUserNew() { ScreenParts::LoadOnTop(Define::SCENE_USER_NEW, "MainPanel"); }
