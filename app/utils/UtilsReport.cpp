#include "app/network/Restful.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/ScreenHooks.h"
#include "app/utils/Utils.h"
#include "app/utils/UtilsHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

// The engine's shutdown-state query: a message naming it is the engine
// talking about itself while it stops, not an error of the app.
constexpr const char* kEngineShutdownQuery = "quitRequested";

// Set while a report is made: an error logged on the way (a failing manager
// lookup, say) must not start a report of its own, which would start another.
bool reporting = false;

struct ReportingScope {
    ReportingScope() { reporting = true; }
    ~ReportingScope() { reporting = false; }
};

void ShowCrash() {
    if (ScreenHooks::stopCountDown) ScreenHooks::stopCountDown();
    MessagePanel::ShowMessage(Language::LanguageService::Instance()->GetStringByKey("crash"), [] {
        if (ScreenHooks::exitGame) ScreenHooks::exitGame();
    });
}

}  // namespace

void Utils::InstallReportHooks() {
    if (!UtilsHooks::handleLog) UtilsHooks::handleLog = &Utils::ReportLog;
    if (!UtilsHooks::sendRepeatingNotification) UtilsHooks::sendRepeatingNotification = &Utils::SendRepeatingNotification;
}

void Utils::ReportLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    if (message.find(kEngineShutdownQuery) != std::string::npos || reporting) return;
    ReportingScope scope;
    JsonValue body = JsonValue::Object();
    body["type"] = 1;
    body["error"] = message;
    body["message"] = stackTrace;
    // The reply is of no interest.
    if (Restful* rest = Restful::Instance()) rest->RequestAsync(Define::API_Error, std::move(body), nullptr);

    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->name() == Define::SCENE_GAME && ScreenHooks::hasLiveGame && ScreenHooks::hasLiveGame())
        ShowCrash();
}
