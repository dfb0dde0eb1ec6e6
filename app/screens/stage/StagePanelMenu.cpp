#include <string>

#include "app/client/UserInfo.h"
#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/screens/main/HelpPanel.h"
#include "app/screens/stage/StagePanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/TimeText.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The stage map's menu (news, music, help, exit) and the play-lock tick.

using engine::GameObject;

namespace {

const char* const kCountDown = "CountDown";

// The news texts carry their line breaks escaped: "\r\n" first, then "\n".
std::string LineBreaks(std::string text) {
    for (const std::string escaped : {"\\r\\n", "\\n"})
        for (size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, at + 1))
            text.replace(at, escaped.size(), "\n");
    return text;
}

}  // namespace

void StagePanel::OpenMenu() {
    if (GameObject* menu = Child("Panel_Menu")) menu->SetActive(true);
    if (Utils* utils = Utils::Instance()) utils->PushBackAction(menuBackAction_);
}

void StagePanel::OpenNews() {
    GameObject* panel = menuSubPanel.Get();
    Utils* utils = Utils::Instance();
    if (!panel || !utils) return;
    if (GameObject* list = panel->FindChild("Scroll View/Viewport/Content")) utils->RemoveAllChild(list->transform());
    panel->SetActive(true);
    if (auto* animation = panel->GetComponent<engine::Animation>()) animation->Play("page_right_fadein");
    if (engine::Text* title = menuSubTitleText.Get()) title->text = "最新消息";

    engine::Ref<StagePanel> self(this);
    if (!newsBackAction_) {
        newsBackAction_ = utils->CreateBackAction([self] {
            StagePanel* stage = self.Get();
            GameObject* news = stage ? stage->menuSubPanel.Get() : nullptr;
            if (!news) return;
            auto* animation = news->GetComponent<engine::Animation>();
            Utils* u = Utils::Instance();
            if (!animation || !u) return news->SetActive(false);
            u->PlayAnimation(animation, "page_right_fadeout", [hidden = engine::Ref<GameObject>(news)] {
                if (GameObject* shown = hidden.Get()) shown->SetActive(false);
            });
        });
        Wire(panel, "Button_Back", newsBackAction_);
    }
    utils->PushBackAction(newsBackAction_);

    UserInfo* learners = UserInfo::Instance();
    if (!learners || learners->Offline() == 1) return;
    Restful* rest = Restful::Instance();
    if (!rest) return;
    LoadingPanel::Show("");
    rest->RequestAsync(Define::API_News, JsonValue::Object(), [self](const RestfulReply& reply) {
        LoadingPanel::Close();
        if (StagePanel* stage = self.Get()) stage->ShowNews(reply);
    });
}

void StagePanel::ShowNews(const RestfulReply& reply) {
    if (!reply.Succeeded()) {
        MessagePanel::ShowMessage(reply.Message());
        return;
    }
    const JsonValue& news = reply.json.Get("news");
    GameObject* panel = menuSubPanel.Get();
    GameObject* list = panel ? panel->FindChild("Scroll View/Viewport/Content") : nullptr;
    if (!news.IsArray() || !list || !newsItemTemplate) return;
    for (const JsonValue& element : news.Items()) {
        GameObject* item = GameObject::Instantiate(newsItemTemplate.Get(), list->transform());
        item->transform()->localScale = engine::Vector3::One();
        item->SetActive(true);
        if (GameObject* date = item->FindChild("Text_Date"))
            date->GetComponent<engine::Text>()->text = TimeText::LocalDate(element.Get("created_at").ToInt64(0));
        if (GameObject* content = item->FindChild("Text_Content"))
            content->GetComponent<engine::Text>()->text = LineBreaks(element.Get("content").ToString());
    }
}

void StagePanel::SwitchMusic() {
    auto store = engine::SettingsStore::Current();
    const bool wasOn = store->GetInt(Define::PP_Music, 1) > 0;
    if (GameObject* label = Child("Panel_Menu/Button_Music/Text_Enable"))
        label->GetComponent<engine::Text>()->text = wasOn ? "OFF" : "ON";
    store->SetInt(Define::PP_Music, wasOn ? 0 : 1);
    store->Save();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicEnable(!wasOn);
}

void StagePanel::OpenHelp() {
    HelpPanel::type = "user";
    if (engine::SceneManager::Exists(Define::SCENE_HELP))
        engine::SceneManager::LoadSceneAsync(Define::SCENE_HELP, engine::LoadSceneMode::Additive);
}

void StagePanel::Exit() {
    Utils* utils = Utils::Instance();
    if (!utils) return;
    utils->FadeScene(Define::SCENE_MAIN, fading);
    utils->StopAllAnimation();
    utils->StopAllTween();
    utils->StopAllProcess();
}

// The play-lock tick.

void StagePanel::StartCountDown() {
    engine::Ref<StagePanel> self(this);
    InvokeRepeating(kCountDown, 0, 1, [self] {
        if (StagePanel* panel = self.Get()) panel->CountDown();
    });
}

void StagePanel::StopCountDown() { CancelInvoke(kCountDown); }

void StagePanel::CountDown() {
    RefreshTime();
    if (--lockSeconds >= 0) return;
    SetLockedButtons(true);
    if (engine::Text* timer = lockTimerText.Get()) timer->gameObject()->SetActive(false);
    StopCountDown();
}

void StagePanel::RefreshTime() {
    if (engine::Text* timer = lockTimerText.Get()) timer->text = TimeText::MinutesSeconds(lockSeconds);
}
