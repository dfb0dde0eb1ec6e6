/*
 * Opens the menu and its news page, switches the music, leaves for the main scene and counts a
 * play lock down once a second. RefreshTime and CountDown share lockSeconds, so it has to be set
 * before StartCountDown, whose first tick comes without delay. When the count runs out, the tick
 * cancels itself.
 */
#include <string>

#include "app/client/UserInfo.h"
#include "app/screens/MenuItems.h"
#include "app/screens/main/HelpPanel.h"
#include "app/screens/stage/StagePanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/TimeText.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The stage map's menu (news, music, help, exit) and the play-lock tick.

using engine::GameObject;

namespace {

const char* const kCountDown = "CountDown";

}  // namespace

void StagePanel::OpenMenu() {
    if (GameObject* menu = Child("Panel_Menu")) menu->SetActive(true);
    if (Utils* utils = Utils::Instance()) utils->PushBackAction(menuBackAction_);
}

void StagePanel::OpenNews() {
    news_.panel = menuSubPanel;
    news_.title = menuSubTitleText;
    news_.rowTemplate = newsItemTemplate;
    news_.Open();
    // Offline, there is no server to ask.
    UserInfo* learners = UserInfo::Instance();
    // A missing UserInfo is treated like being offline: the page still opens, but nothing is
    // fetched.
    if (learners && learners->Offline() != 1) news_.Fetch();
}

void StagePanel::SwitchMusic() { 
    GameObject* label = Child("Panel_Menu/Button_Music/Text_Enable");
    MenuItems::SwitchMusic(label ? label->GetComponent<engine::Text>() : nullptr);
 }

void StagePanel::OpenHelp() { HelpPanel::Open("user"); }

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
    // The tick holds a Ref rather than a bare this, so a tick that outlives the panel does
    // nothing.
    InvokeRepeating(kCountDown, 0, 1, [self] {
        if (StagePanel* panel = self.Get()) panel->CountDown();
    });
}

void StagePanel::StopCountDown() { CancelInvoke(kCountDown); }

void StagePanel::CountDown() {
    RefreshTime();
    // The time is shown before it is lowered. From 2, the ticks show 2, 1 and 0, and the one that
    // shows 0 brings the count to -1 and goes on to the lines below.
    if (--lockSeconds >= 0) return;
    SetLockedButtons(true);
    if (engine::Text* timer = lockTimerText.Get()) timer->gameObject()->SetActive(false);
    StopCountDown();
}

void StagePanel::RefreshTime() {
    if (engine::Text* timer = lockTimerText.Get()) timer->text = TimeText::MinutesSeconds(lockSeconds);
}
