// The learner manager's code pad: four digits, then the new code is posted
// and, once the server took it, stored in the learner's record.
#include "app/client/UserInfo.h"
#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/progress/UserManagerPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// A null pad, a missing child and a child without a button all end in null, so callers need a
// single test.
engine::Button* ButtonAt(engine::GameObject* pad, const std::string& name) {
    engine::GameObject* object = pad ? pad->FindChild(name) : nullptr;
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

void UserManagerPanel::WirePasswordPad() {
    engine::GameObject* pad = Find(kPasswordPanel);
    if (!pad) return;
    engine::Ref<UserManagerPanel> self(this);
    // Each listener owns a copy of its action and looks the panel up again when pressed, so a
    // press after the panel is gone only plays the click.
    auto wire = [&](const std::string& name, std::function<void(UserManagerPanel&)> action) {
        if (engine::Button* button = ButtonAt(pad, name))
            button->onClick.AddListener([self, action] {
                AudioManager::Instance()->PlaySound(Define::Sound::Click);
                if (UserManagerPanel* panel = self.Get()) action(*panel);
            });
    };
    for (int digit = 0; digit <= 9; ++digit)
        wire("Button_" + std::to_string(digit), [digit](UserManagerPanel& panel) { panel.TypeDigit(digit); });
    wire("Button_Backspace", [](UserManagerPanel& panel) { panel.Backspace(); });
    wire("Button_Delete", [](UserManagerPanel& panel) { panel.ClearDigits(); });
    // The member is read at the press, not here, because OpenPasswordPad creates a new back action
    // each time the pad opens.
    wire("Button_Cancel", [](UserManagerPanel& panel) { panel.passwordBackAction_(); });
    wire("Button_OK", [](UserManagerPanel& panel) { panel.SendPassword(); });
    // The boxes start empty, so OK stays off until TypeDigit fills the last one.
    if (engine::Button* ok = ButtonAt(pad, "Button_OK")) ok->interactable = false;
}

void UserManagerPanel::OpenPasswordPad(int index) {
    engine::GameObject* pad = Find(kPasswordPanel);
    if (!pad) return;
    // Index and name are kept together: the name goes to the server, and both are needed to find
    // the record again after the reply.
    currentUserIndex = index;
    currentUserName = UserInfo::Instance()->users.Get(index).Get("name").ToString();
    pad->SetActive(true);
    engine::Ref<UserManagerPanel> self(this);
    passwordBackAction_ = Utils::Instance()->CreateBackAction([self] {
        if (UserManagerPanel* panel = self.Get()) panel->ClosePasswordPad();
    });
    Utils::Instance()->PushBackAction(passwordBackAction_);
}

// The first empty box from the left takes the digit: after 1 and 2, a 7 lands in the third box.
// With all four filled the loop runs out and the digit is dropped.
void UserManagerPanel::TypeDigit(int digit) {
    for (size_t i = 0; i < passwordTexts.size(); ++i) {
        engine::Text* text = passwordTexts[i].Get();
        if (!text || !text->text.empty()) continue;
        text->text = std::to_string(digit);
        // Boxes fill in order, so filling the last one means that the code is complete.
        if (i + 1 == passwordTexts.size())
            if (engine::Button* ok = ButtonAt(Find(kPasswordPanel), "Button_OK")) ok->interactable = true;
        return;
    }
}

void UserManagerPanel::Backspace() {
    // Testing before the decrement lets the unsigned index run 3, 2, 1, 0 and stop without
    // wrapping around.
    for (size_t i = passwordTexts.size(); i-- > 0;) {
        engine::Text* text = passwordTexts[i].Get();
        if (!text || text->text.empty()) continue;
        text->text.clear();
        // OK changes only when the last box is emptied, since with fewer digits it is off already.
        if (i + 1 == passwordTexts.size())
            if (engine::Button* ok = ButtonAt(Find(kPasswordPanel), "Button_OK")) ok->interactable = false;
        return;
    }
}

void UserManagerPanel::ClearDigits() {
    for (auto& text : passwordTexts)
        if (text) text->text.clear();
    if (engine::Button* ok = ButtonAt(Find(kPasswordPanel), "Button_OK")) ok->interactable = false;
}

// Clearing first means that the next learner's pad opens with empty boxes and OK disabled.
void UserManagerPanel::ClosePasswordPad() {
    ClearDigits();
    if (engine::GameObject* pad = Find(kPasswordPanel)) pad->SetActive(false);
}

void UserManagerPanel::SendPassword() {
    std::string code;
    for (auto& text : passwordTexts)
        if (text) code += text->text;
    LoadingPanel::Show("");
    JsonValue body = JsonValue::Object();
    body["name"] = currentUserName;
    body["password"] = code;
    engine::Ref<UserManagerPanel> self(this);
    // The reply handler works with copies of the code, index and name as sent, because the panel's
    // members may belong to another learner by then. After a failure the pad stays open with its
    // digits, ready for another try.
    Restful::Instance()->RequestAsync(
        Define::API_UserUpdatePassword, std::move(body),
        [self, code, index = currentUserIndex, name = currentUserName](const RestfulReply& reply) {
            LoadingPanel::Close();
            if (!reply.Succeeded()) {
                MessagePanel::ShowMessage(reply.Message());
                return;
            }
            UserInfo& learners = *UserInfo::Instance();
            // The code is stored only if the same position still holds the same name, otherwise it
            // would land in another learner's record.
            if (index >= 0 && index < learners.users.Count() && learners.users[index].Get("name").ToString() == name) {
                learners.users[index]["password"] = code;
                learners.UpdateUsersJSON();
            } else {
                engine::Log::Warning("UserManagerPanel: the learner whose code changed is no longer in its place");
            }
            if (UserManagerPanel* panel = self.Get()) panel->passwordBackAction_();
            MessagePanel::ShowMessage(Language::LanguageService::Instance()->GetStringByKey("update_success"));
        });
}
