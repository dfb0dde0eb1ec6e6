/*
 * Fills the learner list from the users held by UserInfo and answers the buttons of its rows.
 * Start prepares the map rows and the code pad, then draws the list through updateUsersCB, the
 * callback a removal uses to redraw it. A row's listeners keep the learner's position in the users
 * array, so the list has to be rebuilt whenever that array shrinks. Removal runs from the question
 * to the server and then to the local record, and refreshes the home screen before this list.
 */
#include "app/screens/progress/UserManagerPanel.h"

#include <cstdio>

#include "app/client/Avatar2D.h"
#include "app/client/UserInfo.h"
#include "app/components/ScrollArrows.h"
#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/MainPanel.h"
#include "app/screens/progress/LearnInfoPanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/PlayDate.h"
#include "app/utils/TimeText.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

void Click() { AudioManager::Instance()->PlaySound(Define::Sound::Click); }

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

// The mean of the numbers in "last_percents" as a percent with one decimal.
std::string RecentPercent(const JsonValue& user) {
    double sum = 0;
    int count = 0;
    for (const JsonValue& value : user.Get("last_percents").Items())
        if (value.IsNumber()) sum += value.ToFloat(), ++count;
    char text[32];
    // The entries are fractions: 0.5 and 1 give 1.5 / 2 * 100, shown as "75.0%". Without a number
    // the count is 0 and the text is "0.0%", with no division.
    std::snprintf(text, sizeof text, "%.1f%%", count ? sum / count * 100 : 0.0);
    return text;
}

}  // namespace

// Each unit holds its right answers at position 0 and its wrong ones at 1. The sums are taken
// before dividing, so a unit weighs as much as it has answers: [9, 1] and [0, 30] give 9 / 40 =
// 0.225, not the mean of 0.9 and 0.
float UserManagerPanel::Accuracy(const JsonValue* mapRecord) {
    if (!mapRecord) return 0;
    long long right = 0, wrong = 0;
    for (const JsonValue& unit : mapRecord->Get("units").Items()) {
        right += unit.Get(0).ToInt();
        wrong += unit.Get(1).ToInt();
    }
    return right + wrong > 0 ? static_cast<float>(right) / static_cast<float>(right + wrong) : 0.0f;
}

// A path that is missing is logged and comes back as null, so callers test the result before using
// it.
engine::GameObject* UserManagerPanel::Find(const std::string& path) const {
    engine::GameObject* found = gameObject()->FindChild(path);
    if (!found) engine::Log::Warning("UserManagerPanel: the scene has no \"" + path + "\"");
    return found;
}

engine::GameObject* UserManagerPanel::FindIn(const engine::Ref<engine::GameObject>& page,
                                             const std::string& path) const {
    engine::GameObject* found = page ? page->FindChild(path) : nullptr;
    if (!found) engine::Log::Warning("UserManagerPanel: a page has no \"" + path + "\"");
    return found;
}

engine::GameObject* UserManagerPanel::AddRow(const engine::Ref<engine::GameObject>& rowTemplate,
                                             engine::Transform* list, const std::string& name) {
    engine::GameObject* row = engine::GameObject::Instantiate(rowTemplate.Get(), list);
    row->SetName(name);
    // The copy may take over a scale or position that does not fit its new parent, so both are
    // reset. The list's layout then places the row.
    row->transform()->localScale = engine::Vector3::One();
    row->transform()->localPosition = {};
    // The user template is kept inactive, so its copy has to be switched on to be seen.
    row->SetActive(true);
    return row;
}

void UserManagerPanel::Start() {
    BuildMapRows();
    WirePasswordPad();
    engine::Ref<UserManagerPanel> self(this);
    // Holds a reference that is checked at the call instead of a bare this, so a call that comes
    // after the panel is gone does nothing.
    updateUsersCB = [self] {
        if (UserManagerPanel* panel = self.Get()) panel->UpdateUsers();
    };
    updateUsersCB();
    if (engine::GameObject* list = Find(kUserList)) {
        // The rows were added just now. Their layout is forced before the arrows refresh, so that
        // these work from the new content size.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list->transform());
        if (auto* arrows = list->GetComponent<ScrollArrows>()) arrows->Refresh();
    }
    // One action serves both the back button and the stack of back actions in Utils.
    backAction_ = Utils::Instance()->CreateBackAction(
        [] { engine::SceneManager::UnloadSceneAsync(Define::SCENE_USER_MANAGER); });
    if (engine::GameObject* back = Find(kBack))
        back->GetComponent<engine::Button>()->onClick.AddListener([action = backAction_] {
            Click();
            action();
        });
    Utils::Instance()->PushBackAction(backAction_);
}

// Besides drawing the rows, this repairs records without play time fields and starts a new day's
// count. Without the list's content it returns before any of that.
void UserManagerPanel::UpdateUsers() {
    engine::GameObject* list = Find(kUserList);
    auto* scroll = list ? list->GetComponent<engine::ScrollRect>() : nullptr;
    engine::Transform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    Utils::Instance()->RemoveAllChild(content);
    UserInfo& learners = *UserInfo::Instance();
    // Read once, so that all rows are compared with the same day even if midnight passes during
    // the loop.
    const std::string today = PlayDate::Today().Dotted();
    for (int i = 0; i < learners.users.Count(); ++i) {
        JsonValue& user = learners.users[i];
        if (!user.Has("today_seconds") || !user.Has("total_seconds")) {
            if (!user.Has("today_seconds")) user["today_seconds"] = 0;
            if (!user.Has("total_seconds")) user["total_seconds"] = 0;
            learners.UpdateUsersJSON();
        }
        // A record dated on another day gets its daily seconds cleared and today's date. The next
        // pass on the same day finds the dates equal and saves nothing.
        if (user.Get("last_date").ToString() != today) {
            user["today_seconds"] = 0;
            user["last_date"] = today;
            learners.UpdateUsersJSON();
        }
        FillUserRow(AddRow(userTemplate, content, "User_" + std::to_string(i)), i);
    }
}

void UserManagerPanel::FillUserRow(engine::GameObject* row, int index) {
    JsonValue& user = UserInfo::Instance()->users[index];
    SetText(row->FindChild("Text_Name"), user.Get("name").ToString());
    SetText(row->FindChild("Text_Time"), TimeText::HoursMinutes(user.Get("total_seconds").ToInt64()));
    SetText(row->FindChild("Text_Percent"), RecentPercent(user));
    if (engine::GameObject* avatar = row->FindChild("Panel_Avatar"))
        Avatar2D::Instance()->Load(nullptr, user, avatar->transform());

    engine::Ref<UserManagerPanel> self(this);
    // A missing button is skipped. The inner listener copies the reference, the action and the
    // index, because it runs long after this function and its locals are gone.
    auto wire = [&](const char* name, void (UserManagerPanel::*action)(int)) {
        engine::GameObject* object = row->FindChild(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) return;
        button->onClick.AddListener([self, action, index] {
            Click();
            if (UserManagerPanel* panel = self.Get()) (panel->*action)(index);
        });
    };
    wire("Button_Info", &UserManagerPanel::ShowInfo);
    wire("Button_Password", &UserManagerPanel::OpenPasswordPad);
    wire("Button_Learn", &UserManagerPanel::OpenLearnInfo);
    wire("Button_Remove", &UserManagerPanel::AskRemove);
}

void UserManagerPanel::OpenLearnInfo(int index) {
    // The learner and the flag are set before the load starts, so the learning record finds both
    // when it opens.
    UserInfo::Instance()->CurrentUserIndex(index);
    LearnInfoPanel::isMultipleMap = true;
    engine::SceneManager::LoadSceneAsync(Define::SCENE_LEARNINFO, engine::LoadSceneMode::Additive);
}

void UserManagerPanel::AskRemove(int index) {
    engine::Ref<UserManagerPanel> self(this);
    MessagePanel::ShowOkCancel(Language::LanguageService::Instance()->GetStringByKey("user_is_remove"), [self, index] {
        if (UserManagerPanel* panel = self.Get()) panel->Remove(index);
    });
}

void UserManagerPanel::Remove(int index) {
    UserInfo& learners = *UserInfo::Instance();
    if (index < 0 || index >= learners.users.Count()) return;
    // The id is read now because the position can shift before the server answers.
    const std::string id = learners.users[index].Get("id").ToString();
    engine::Ref<UserManagerPanel> self(this);
    auto removeLocally = [self, id](int at) {
        UserInfo& users = *UserInfo::Instance();
        // The rows may have changed while the server was asked: take out the learner of that id.
        if (at >= users.users.Count() || users.users[at].Get("id").ToString() != id) {
            at = -1;
            for (int i = 0; i < users.users.Count(); ++i)
                if (users.users[i].Get("id").ToString() == id) at = i;
            if (at < 0) return;
        }
        users.users.RemoveAt(at);
        users.UpdateUsersJSON();
        if (MainPanel::updateUserCB) MainPanel::updateUserCB();
        // Redrawing gives the remaining rows their new indexes: after 1 is removed, the former
        // learner 2 answers as 1.
        if (UserManagerPanel* panel = self.Get()) panel->updateUsersCB();
    };
    // Without an access token or a learner id the server is not asked, and the removal is local
    // only.
    if (learners.access_token.empty() || id.empty()) {
        removeLocally(index);
        return;
    }
    LoadingPanel::Show("");
    JsonValue body = JsonValue::Object();
    body["id"] = id;
    Restful::Instance()->RequestAsync(Define::API_UserRemove, std::move(body),
                                      [removeLocally, index](const RestfulReply& reply) {
                                          LoadingPanel::Close();
                                          if (!reply.Succeeded()) {
                                              MessagePanel::ShowMessage(reply.Message());
                                              return;
                                          }
                                          removeLocally(index);
                                      });
}
