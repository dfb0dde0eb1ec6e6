/*
 * Turns the filled new-learner form into a stored learner. Start wires the controls and pushes the
 * back action; Add checks the input and has Record collect it. With an access token the record
 * goes to the server, and OnAddReply passes it on once an id has come back; without one Add goes
 * straight to Finish. Finish is the one place that stores the learner, tells the home screen and
 * closes the scene after an addition. Record relies on currentSexIndex and yearList, which Start
 * sets.
 */
#include "app/screens/account/UserNewPanel.h"

#include "app/client/Avatar2D.h"
#include "app/client/UserInfo.h"
#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/MainPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/PlayDate.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr engine::Color kPlain{1, 1, 1, 1};
constexpr size_t kCodeLength = 4;
// Where a default suit keeps its hair, cloth and pants.
constexpr int kSuitParts[] = {5, 6, 7};

void Tell(const std::string& key) { MessagePanel::ShowMessage(Language::LanguageService::Text(key)); }

// Finds a control by its path on a page. A missing node or an empty page is logged and gives null;
// a node without the component gives null with no log entry, so callers have to test the result.
template <typename T>
T* ControlOn(const SlidingPage& page, const std::string& path) {
    engine::Transform* found = page.object ? page.object->transform()->Find(path) : nullptr;
    if (!found) engine::Log::Error("UserNewPanel: the scene lacks \"" + path + "\"");
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

// Both ends are included, so there are 101 entries: 2024 gives "2024" down to "1924", and entry k
// is thisYear - k.
std::vector<std::string> UserNewPanel::YearList(int thisYear) {
    std::vector<std::string> years;
    for (int year = thisYear; year >= thisYear - 100; --year) years.push_back(std::to_string(year));
    return years;
}

void UserNewPanel::Start() {
    Utils* utils = Utils::Instance();
    if (!utils || !UserInfo::Instance()) return;
    form = SlidingPage::Find(transform(), kPanelUserNew, "UserNewPanel");
    privacy = SlidingPage::Find(transform(), kPanelPrivacy, "UserNewPanel");
    nameField = ControlOn<engine::InputField>(form, "InputField_Account");
    codeField = ControlOn<engine::InputField>(form, "InputField_Password");
    yearDropdown = ControlOn<engine::Dropdown>(form, "Dropdown_Year");

    engine::Ref<UserNewPanel> self(this);
    // Plays the click sound ahead of the action, so the actions passed in need not. The action is
    // copied, which is why backAction and privacyBack have to be created before they are wired.
    auto wire = [](engine::Button* button, std::function<void()> action) {
        if (!button) return;
        button->onClick.AddListener([action] {
            AudioManager::PlayClick();
            action();
        });
    };
    for (int k = 0; k < kSexCount; ++k) {
        engine::Toggle* toggle = ControlOn<engine::Toggle>(form, "Toggle_" + std::to_string(k + 1));
        // Added even when null, so that position k in the list stays the toggle of sex k.
        sexToggles.emplace_back(toggle);
        if (toggle)
            toggle->onValueChanged.AddListener([self, k](bool on) {
                UserNewPanel* panel = self.Get();
                if (!panel || !on) return;
                AudioManager::PlayClick();
                panel->ChooseSex(k);
            });
    }
    // The first toggle is the chosen one at the start.
    currentSexIndex = -1;
    // Set without notifying, since the listener would play the click sound and choose the sex
    // itself.
    if (engine::Toggle* first = sexToggles[0].Get()) first->SetIsOnWithoutNotify(true);
    // Gets past the early return in ChooseSex because the index was set to -1 above; with the
    // field's initial 0 the first toggle would not be painted as chosen.
    ChooseSex(0);

    yearList = YearList(std::stoi(PlayDate::Today().Dotted().substr(0, 4)));
    if (engine::Dropdown* years = yearDropdown.Get()) {
        years->ClearOptions();
        years->AddOptions(yearList);
        years->SetValueWithoutNotify(0);
        years->RefreshShownValue();
        years->onValueChanged.AddListener([](int) { AudioManager::PlayClick(); });
    }
    if (engine::Toggle* agree = ControlOn<engine::Toggle>(form, "Toggle_Privacy"))
        agree->onValueChanged.AddListener([self](bool on) {
            AudioManager::PlayClick();
            if (UserNewPanel* panel = self.Get()) panel->isPrivacyAgree = on;
        });

    backAction = utils->CreateBackAction([self] {
        if (UserNewPanel* panel = self.Get()) panel->Close();
    });
    privacyBack = utils->CreateBackAction([self] {
        if (UserNewPanel* panel = self.Get()) SlidingPage::Back(panel->privacy, panel->form);
    });
    wire(ControlOn<engine::Button>(form, "Button_Back"), backAction);
    wire(ControlOn<engine::Button>(privacy, "Button_Back"), privacyBack);
    wire(ControlOn<engine::Button>(form, "Button_Privacy"), [self] {
        UserNewPanel* panel = self.Get();
        if (!panel) return;
        SlidingPage::Forward(panel->form, panel->privacy);
        Utils::Instance()->PushBackAction(panel->privacyBack);
    });
    wire(ControlOn<engine::Button>(form, "Button_Add"), [self] {
        if (UserNewPanel* panel = self.Get()) panel->Add();
    });
    privacy.FillPrivacy();
    utils->PushBackAction(backAction);
}

// Moves the highlight from the current toggle to another. Going from 0 to 2 shows toggle 2 as
// chosen, then resets toggle 0, and only then stores 2, because the old index is needed until the
// second step.
void UserNewPanel::ChooseSex(int index) {
    if (index == currentSexIndex) return;
    auto look = [this](int k, bool chosen) {
        // The range check also covers -1, the state before the first choice, which has no toggle
        // to reset.
        engine::Toggle* toggle = k >= 0 && k < kSexCount ? sexToggles[k].Get() : nullptr;
        if (!toggle) return;
        engine::GameObject* object = toggle->gameObject();
        if (engine::GameObject* background = object->FindChild("Background")) background->SetActive(!chosen);
        if (engine::GameObject* label = object->FindChild("Label"))
            if (auto* text = label->GetComponent<engine::Text>()) text->color = chosen ? color : kPlain;
        if (!chosen) toggle->SetIsOnWithoutNotify(false);
        // A chosen toggle takes no taps, so that a second tap cannot switch it off.
        toggle->interactable = !chosen;
    };
    look(index, true);
    look(currentSexIndex, false);
    currentSexIndex = index;
}

JsonValue UserNewPanel::Record() const {
    const std::string today = PlayDate::Today().Dotted();
    JsonValue user = JsonValue::Object();
    user["name"] = nameField->text();
    // The learner code travels with the record: the home screen's pad compares it.
    user["password"] = codeField->text();
    user["sex"] = currentSexIndex;
    // A missing drop-down or a value outside the list falls back to entry 0, this year.
    const int chosen = yearDropdown ? yearDropdown->value() : 0;
    user["birth"] = std::stoi(yearList.at(chosen >= 0 && chosen < static_cast<int>(yearList.size()) ? chosen : 0));
    user["register_date"] = today;
    user["last_date"] = today;
    user["today_seconds"] = 0;
    user["total_seconds"] = 0;
    user["shop_item_off"] = 1.0;
    user["maps"] = JsonValue::Object();
    JsonValue items = JsonValue::Array();
    // Takes three parts of the default suit for the chosen sex; without an Avatar2D the array
    // stays empty.
    if (Avatar2D* avatars = Avatar2D::Instance())
        for (int part : kSuitParts) items.Add(avatars->defaultSuits[currentSexIndex][part]);
    user["items"] = items;
    return user;
}

void UserNewPanel::Add() {
    if (LoadingPanel::IsShow() || adding_) return;
    if (!nameField || !codeField) return;
    const size_t codeLength = engine::utf8::Length(codeField->text());
    if (nameField->text().empty()) return Tell("input_account");
    if (codeField->text().empty()) return Tell("input_password");
    if (codeLength != kCodeLength) return Tell("user_input_password_len");
    if (!isPrivacyAgree) return Tell("need_privacy");

    JsonValue record = Record();
    // Without an account the learner is kept with an empty id, which LaunchPanel::Login later
    // looks for to tell whether there are offline learners to merge.
    if (UserInfo::Instance()->AccessToken().empty()) return Finish(std::move(record), "");
    adding_ = true;
    LoadingPanel::Show("");
    engine::Ref<UserNewPanel> self(this);
    // The request takes over its body, so the callback keeps a separate copy of the record.
    JsonValue body = record;
    Restful::Instance()->RequestAsync(Define::API_UserAdd, std::move(body), [self, record](const RestfulReply& reply) {
        // The overlay has to come down even when the panel is gone; the record is not stored then.
        if (UserNewPanel* panel = self.Get()) panel->OnAddReply(reply, record);
        else LoadingPanel::Close();
    });
}

void UserNewPanel::OnAddReply(const RestfulReply& reply, JsonValue record) {
    // The flag and the overlay are both cleared before the reply is judged, because Add refuses to
    // run while either is set.
    adding_ = false;
    LoadingPanel::Close();
    // Added only once the server has taken the learner and given its id;
    // otherwise the filled form stays for another try.
    const bool hasId = reply.Succeeded() && reply.json.Has("id") && !reply.json.Get("id").ToString().empty();
    if (!hasId) {
        if (reply.Succeeded()) engine::Log::Warning("UserNewPanel: the \"user/add\" reply has no learner id");
        MessagePanel::ShowMessage(reply.Succeeded() ? Language::LanguageService::Text("server_timeout") : reply.Message());
        return;
    }
    Finish(std::move(record), reply.json.Get("id").ToString());
}

void UserNewPanel::Finish(JsonValue record, const std::string& id) {
    Tell("user_add_success");
    record["id"] = id;
    UserInfo* learners = UserInfo::Instance();
    if (!learners->users.IsArray()) learners->users = JsonValue::Array();
    learners->users.Add(std::move(record));
    learners->UpdateUsersJSON();
    // Called after the record is in the list, so that a rebuild from the list includes the new
    // learner.
    if (MainPanel::updateUserCB) MainPanel::updateUserCB();
    engine::SceneManager::UnloadSceneAsync(Define::SCENE_USER_NEW);
    // This way out does not pass through backAction, so its entry is taken off the stack here.
    Utils::Instance()->PopBackAction();
}

void UserNewPanel::Close() { engine::SceneManager::UnloadSceneAsync(Define::SCENE_USER_NEW); }
