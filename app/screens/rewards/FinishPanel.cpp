/*
 * Fills in the certificate for a finished map and handles leaving the screen. Start reads the
 * current learner, their map record and the map's content, and Certificate joins them into the
 * text; the back button and the pushed back action both lead to Close. Close either runs the
 * opener's callback or unloads the scene.
 */
#include "app/screens/rewards/FinishPanel.h"

#include <array>
#include <utility>

#include "app/client/UserInfo.h"
#include "app/game/MedalTable.h"
#include "app/game/StarRecord.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/JsonValue.h"
#include "app/utils/NumberText.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Gold, silver and bronze medals of the map record alone; the final medal counts as gold.
std::array<int, 3> MedalCounts(const JsonValue& medals) {
    std::array<int, 3> counts{};
    for (int slot = 0; slot < MedalTable::kFinal; ++slot) {
        const int tier = medals.Get(slot).ToInt(0);
        // Counts add up downwards: a gold medal also counts as silver and bronze. Tiers 3, 1 and 0
        // give 1 gold, 1 silver and 2 bronze, and a final medal then makes the gold 2.
        if (tier > 2) ++counts[0];
        if (tier > 1) ++counts[1];
        if (tier > 0) ++counts[2];
    }
    if (medals.Get(MedalTable::kFinal).ToInt(0) > 0) ++counts[0];
    return counts;
}

}  // namespace

std::string FinishPanel::Certificate(const JsonValue& learner, const JsonValue& mapRecord, const JsonValue& map) {
    // No finish date means the map is not completed; Start then keeps the label's text as it is.
    if (!mapRecord.Has("finish_date")) return "";
    const std::array<int, 3> medals = MedalCounts(mapRecord.Get("medals"));
    return learner.Get("name").ToString() + "\n於 " + mapRecord.Get("finish_date").ToString() + "\n已經完成 " +
           map.Get("name").ToString() + " 所有關卡\n已獲得 " + NumberText(StarRecord::Sum(mapRecord.Get("stars"))) +
           " 星星數與獎章:金牌 " + std::to_string(medals[0]) + " ，銀牌 " + std::to_string(medals[1]) + " ，銅牌 " +
           std::to_string(medals[2]);
}

void FinishPanel::Start() {
    UserInfo* learners = UserInfo::Instance();
    SystemManager* content = SystemManager::Instance();
    const JsonValue* learner = learners ? learners->User() : nullptr;
    const JsonValue* record = learner ? learners->UserMap() : nullptr;
    if (learner && record && content) {
        const std::string certificate =
            Certificate(*learner, *record, content->maps.Get(learners->currentMapIndex));
        if (engine::Text* label = text.Get(); label && !certificate.empty()) label->text = certificate;
    }

    Utils* utils = Utils::Instance();
    if (!utils) return;
    engine::Ref<FinishPanel> self(this);
    backAction_ = utils->CreateBackAction([self] {
        if (FinishPanel* panel = self.Get()) panel->Close();
    });
    // A second tap finds the action popped already; it must not pop another screen's.
    if (engine::Button* button = backButton.Get())
        button->onClick.AddListener([self, action = backAction_] {
            if (FinishPanel* panel = self.Get(); panel && !panel->closed_) action();
        });
    utils->PushBackAction(backAction_);
}

void FinishPanel::Close() {
    closed_ = true;
    AudioManager::PlayClick();
    // Cleared before the call, so it runs once. With a callback set the scene is not unloaded
    // here; leaving is then up to the callback.
    if (std::function<void()> callback = std::exchange(finalCB, nullptr)) {
        callback();
        return;
    }
    engine::SceneManager::UnloadSceneAsync(Define::SCENE_FINISH);
}
