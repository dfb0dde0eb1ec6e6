/*
 * Drives the account screen up to the hand-over to the home screen. Start finds pages and fields
 * by node name, wires the buttons and pushes the log-in page's back action; the other two go on
 * the stack as their pages open. Login and Register check the form, note what the local learner
 * list looks like and post it with the credentials while the busy overlay is up. A reply that
 * fails SignsIn goes to Fail and leaves the stored account alone; otherwise StoreAccount,
 * TakeUsers, a settings save and Leave follow, in that order.
 */
#include "app/screens/account/LaunchPanel.h"

#include "app/client/UserInfo.h"
#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/MainPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"

namespace {

using Language::LanguageService;

constexpr size_t kPasswordLength = 8;

void Tell(const std::string& key) { MessagePanel::ShowMessage(LanguageService::Text(key)); }

}  // namespace

LaunchPanel::Page LaunchPanel::FindPage(const char* name) { return SlidingPage::Find(transform(), name, "LaunchPanel"); }

// Returns null when the page is empty, the child is not there or it carries no input field; unlike
// Wire, it logs nothing.
engine::InputField* LaunchPanel::FieldOn(const Page& page, const char* name) {
    engine::Transform* found = page.object ? page.object->transform()->Find(name) : nullptr;
    return found ? found->GetComponent<engine::InputField>() : nullptr;
}

// Hooks one button of a page to a member function. The click sound is left to the action, so a new
// action wired here has to play it itself.
void LaunchPanel::Wire(const Page& page, const char* button, void (LaunchPanel::*action)()) {
    engine::Transform* found = page.object ? page.object->transform()->Find(button) : nullptr;
    auto* control = found ? found->GetComponent<engine::Button>() : nullptr;
    if (!control) {
        engine::Log::Error(std::string("LaunchPanel: the scene lacks the button ") + button);
        return;
    }
    // The listener holds a Ref instead of `this` and asks it for the panel at each click, so a
    // click with no panel left does nothing.
    engine::Ref<LaunchPanel> self(this);
    control->onClick.AddListener([self, action] {
        if (LaunchPanel* panel = self.Get()) (panel->*action)();
    });
}

void LaunchPanel::Start() {
    Utils* utils = Utils::Instance();
    if (!utils || !UserInfo::Instance()) return;
    login = FindPage(kPanelLogin);
    registration = FindPage(kPanelRegister);
    privacy = FindPage(kPanelPrivacy);
    loginAccount = FieldOn(login, "InputField_Account");
    loginPassword = FieldOn(login, "InputField_Password");
    registerAccount = FieldOn(registration, "InputField_Account");
    registerPassword = FieldOn(registration, "InputField_Password");
    registerPasswordCheck = FieldOn(registration, "InputField_Password_Check");
    registerLabCode = FieldOn(registration, "InputField_LabCode");

    Wire(login, "Button_Login", &LaunchPanel::Login);
    Wire(login, "Button_Register", &LaunchPanel::OpenRegister);
    Wire(login, "Button_Offline", &LaunchPanel::Offline);
    Wire(login, "Button_Back", &LaunchPanel::AskExit);
    Wire(registration, "Button_Privacy", &LaunchPanel::OpenPrivacy);
    Wire(registration, "Button_Next", &LaunchPanel::Register);

    engine::Ref<LaunchPanel> self(this);
    if (engine::Transform* toggle = registration.object->transform()->Find("Toggle_Privacy"))
        toggle->GetComponent<engine::Toggle>()->onValueChanged.AddListener([self](bool on) {
            AudioManager::PlayClick();
            // Register reads this flag when its button is pressed, so unticking the box withdraws
            // the consent.
            if (LaunchPanel* panel = self.Get()) panel->isPrivacyAgree = on;
        });

    // The log-in page's back action stays at the bottom of this screen's
    // part of the stack; the other two return one page and pop themselves.
    loginBack = BackAction([self] {
        if (LaunchPanel* panel = self.Get()) panel->AskExit();
    });
    registerBack = utils->CreateBackAction([self] {
        LaunchPanel* panel = self.Get();
        if (!panel) return;
        SlidingPage::Back(panel->registration, panel->login);
    });
    privacyBack = utils->CreateBackAction([self] {
        LaunchPanel* panel = self.Get();
        if (!panel) return;
        SlidingPage::Back(panel->privacy, panel->registration);
    });
    // Each listener takes a copy of its back action at this point, so registerBack and privacyBack
    // must be assigned before the loop; an earlier copy would be empty. The on-screen button and
    // the back stack thus run the same action.
    for (auto [page, action] : {std::pair{&registration, &registerBack}, std::pair{&privacy, &privacyBack}})
        if (engine::Transform* back = page->object->transform()->Find("Button_Back"))
            back->GetComponent<engine::Button>()->onClick.AddListener([action = *action] {
                AudioManager::PlayClick();
                action();
            });

    privacy.FillPrivacy();
    isPrivacyAgree = false;
    // From here on, going back asks about quitting; opening registration and then privacy puts
    // registerBack and privacyBack above this entry.
    utils->PushBackAction(loginBack);
}

// The slide and the push belong together: registerBack undoes exactly this slide, so doing one
// without the other would leave the back stack out of step with the page shown.
void LaunchPanel::OpenRegister() {
    AudioManager::PlayClick();
    SlidingPage::Forward(login, registration);
    Utils::Instance()->PushBackAction(registerBack);
}

void LaunchPanel::OpenPrivacy() {
    AudioManager::PlayClick();
    SlidingPage::Forward(registration, privacy);
    Utils::Instance()->PushBackAction(privacyBack);
}

void LaunchPanel::AskExit() {
    AudioManager::PlayClick();
    MessagePanel::ShowOkCancel(LanguageService::Text("is_exit"), [] { engine::Application::Quit(); });
}

void LaunchPanel::Offline() {
    AudioManager::PlayClick();
    engine::SceneManager::UnloadSceneAsync(Define::SCENE_LAUNCH);
    // The back action has to go with the screen, or going back on the home screen would still
    // reach it.
    Utils::Instance()->RemoveBackAction(loginBack);
    if (MainPanel::offlineCB) MainPanel::offlineCB();
}

void LaunchPanel::Login() {
    AudioManager::PlayClick();
    // The overlay goes up right before the request, so this turns away a second press while a
    // reply is awaited.
    if (LoadingPanel::IsShow()) return;
    const std::string account = loginAccount->text();
    const std::string password = loginPassword->text();
    if (account.empty()) return Tell("input_account");
    if (password.empty()) return Tell("input_password");
    UserInfo* learners = UserInfo::Instance();
    // Worked out before the request because TakeUsers replaces the list. An empty id marks a
    // learner added without a signed-in account, as UserNewPanel::Add does; one is enough, so the
    // loop stops at the first.
    hasNewOfflineUser = false;
    for (const JsonValue& user : learners->users.Items())
        if (user.Get("id").ToString().empty()) {
            hasNewOfflineUser = true;
            break;
        }
    JsonValue body = JsonValue::Object();
    body["account"] = account;
    body["password"] = password;
    body["users"] = learners->users;
    LoadingPanel::Show("");
    engine::Ref<LaunchPanel> self(this);
    // Account and password are copied into the callback, since the reply may come after this
    // method's locals are gone. With no panel left, the reply is dropped.
    Restful::Instance()->RequestAsync(
        Define::API_Login, std::move(body), [self, account, password](const RestfulReply& reply) {
            if (LaunchPanel* panel = self.Get()) panel->OnLoginReply(reply, account, password);
        });
}

void LaunchPanel::OnLoginReply(const RestfulReply& reply, const std::string& account, const std::string& password) {
    if (!SignsIn(reply)) return Fail(reply);
    const JsonValue& json = reply.json;
    StoreAccount(json, account, password);
    // TakeUsers has to stand first: with the operands swapped, && would skip it when there was no
    // offline learner, and the server's list would not be taken over.
    if (TakeUsers(json) && hasNewOfflineUser) Tell("combine_success");
    UserInfo* learners = UserInfo::Instance();
    if (json.Has("lab_code")) learners->LabCode(json.Get("lab_code").ToString());
    if (json.Has("lab_name")) learners->LabName(json.Get("lab_name").ToString());
    engine::SettingsStore::Current()->Save();
    Leave();
}

void LaunchPanel::Register() {
    AudioManager::PlayClick();
    if (LoadingPanel::IsShow()) return;
    const std::string account = registerAccount->text();
    const std::string password = registerPassword->text();
    const std::string check = registerPasswordCheck->text();
    const std::string labCode = registerLabCode->text();
    // The checks stop at the first failure, so one press shows one message. The password "abcdefg"
    // with an empty check field gives input_password_len, not input_password_check, because 7 < 8
    // is tested first. The lab code is not checked and may be empty.
    if (account.empty()) return Tell("input_account");
    if (password.empty()) return Tell("input_password");
    if (engine::utf8::Length(password) < kPasswordLength) return Tell("input_password_len");
    if (check.empty()) return Tell("input_password_check");
    if (check != password) return Tell("input_password_check_error");
    if (!isPrivacyAgree) return Tell("need_privacy");
    UserInfo* learners = UserInfo::Instance();
    // Counted now because the reply replaces the list; OnRegisterReply announces the merge only if
    // there were learners to bring in.
    userCount = learners->users.Count();
    JsonValue body = JsonValue::Object();
    body["account"] = account;
    body["password"] = password;
    body["lab_code"] = labCode;
    body["users"] = learners->users;
    LoadingPanel::Show("");
    engine::Ref<LaunchPanel> self(this);
    Restful::Instance()->RequestAsync(
        Define::API_Register, std::move(body), [self, account, password, labCode](const RestfulReply& reply) {
            if (LaunchPanel* panel = self.Get()) panel->OnRegisterReply(reply, account, password, labCode);
        });
}

void LaunchPanel::OnRegisterReply(const RestfulReply& reply, const std::string& account,
                                  const std::string& password, const std::string& labCode) {
    if (!SignsIn(reply)) return Fail(reply);
    const JsonValue& json = reply.json;
    Tell("register_success");
    StoreAccount(json, account, password);
    if (TakeUsers(json) && userCount > 0) Tell("combine_success");
    // Only a lab code that comes back as a string equal to the one sent counts as joined; any
    // other reply leaves the stored code and name untouched.
    if (json.Get("lab_code").IsString() && json.Get("lab_code").ToString() == labCode) {
        Tell("lab_connect_success");
        UserInfo* learners = UserInfo::Instance();
        learners->LabCode(labCode);
        if (json.Has("lab_name")) learners->LabName(json.Get("lab_name").ToString());
    }
    engine::SettingsStore::Current()->Save();
    Leave();
}

// A successful status is not enough: access_token must be a non-empty string, while refresh_token
// need only be a string.
bool LaunchPanel::SignsIn(const RestfulReply& reply) {
    if (!reply.Succeeded()) return false;
    const JsonValue& access = reply.json.Get("access_token");
    return access.IsString() && !access.ToString().empty() && reply.json.Get("refresh_token").IsString();
}

void LaunchPanel::Fail(const RestfulReply& reply) {
    // A reply the server sent without tokens signs nobody in either.
    MessagePanel::ShowMessage(reply.Succeeded() ? LanguageService::Text("server_timeout") : reply.Message());
    // Login and Register return early while the overlay is up, so it has to come down before
    // another try.
    LoadingPanel::Close();
}

void LaunchPanel::StoreAccount(const JsonValue& reply, const std::string& account, const std::string& password) {
    UserInfo* learners = UserInfo::Instance();
    learners->access_token = reply.Get("access_token").ToString();
    learners->refresh_token = reply.Get("refresh_token").ToString();
    learners->LocalAccessToken(learners->access_token);
    learners->LocalRefreshToken(learners->refresh_token);
    learners->LocalAccount(account);
    learners->Account(account);
    learners->LocalPassword(password);
    Restful::Instance()->Authorization("Bearer " + learners->access_token);
}

// False both when the reply has no users and when SetUsers refuses them; in either case the chosen
// index is left alone.
bool LaunchPanel::TakeUsers(const JsonValue& reply) {
    if (!reply.Has("users")) return false;
    UserInfo* learners = UserInfo::Instance();
    if (!learners->SetUsers(reply.Get("users"))) return false;
    // The old index would point at whichever learner now stands there.
    learners->CurrentUserIndex(-1);
    return true;
}

void LaunchPanel::Leave() {
    engine::SceneManager::UnloadSceneAsync(Define::SCENE_LAUNCH);
    // Takes this screen's back actions off, the open pages' with the log-in page's.
    Utils::Instance()->RemoveBackAction(loginBack);
    // The online entry keeps the busy overlay up until its reply.
    if (MainPanel::enterCB)
        MainPanel::enterCB();
    else
        LoadingPanel::Close();
}
