#include "app/utils/Utils.h"

#include <filesystem>
#include <system_error>

#include "app/screens/Fading.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/CacheManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/UtilsHooks.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Input.h"

using engine::GameObject;
using engine::Log;
using engine::LogType;
using engine::Ref;
using engine::Routine;

namespace {

// Displays of 90 Hz and more run at 90 frames a second, the others at 60.
int TargetFrameRateFor(engine::RefreshRate rate) { return rate.value() >= 90 ? 90 : 60; }

void CreateDownloadFolder() {
    std::filesystem::path folder = Define::DOWNLOAD_PATH();
    std::error_code error;
    if (std::filesystem::exists(folder, error)) return;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Could not create the download folder " + folder.string() + ": " + error.message());
}

}  // namespace

void Utils::Awake() {
    cacheManager = CacheManager::Instance();
    InstallReportHooks();
    // Textures have no reduced-resolution levels here, so there is no mipmap limit to lift.
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    engine::Application::SetRunInBackground(true);
    engine::Application::SetMultiTouchEnabled(false);
    engine::Application::SetTargetFrameRate(TargetFrameRateFor(engine::Display::refreshRate()));
    Ref<Utils> self(this);
    engine::MainThreadQueue::Enqueue([self] {
        Utils* utils = self.Get();
        if (!utils) return;
        std::lock_guard guard(utils->ioLock);
        CreateDownloadFolder();
    });
}

void Utils::Start() {
    mainThreadID = std::this_thread::get_id();
    SubscribeLogHooks();
    // The store kept its file as it was but cannot write to it: whatever the
    // child does now is lost at the end of the run, and the grown-ups must know.
    if (!engine::SettingsStore::Current()->IsPersistent())
        MessagePanel::ShowMessage(Language::LanguageService::Instance()->GetStringByKey("cannot_save"));
}

void Utils::Update() {
    // Escape is the key the Android back key produces.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (UtilsHooks::isLoadingShown && UtilsHooks::isLoadingShown()) return;
    Back();
}

void Utils::OnApplicationPause(bool paused) {
    if (!paused && UtilsHooks::sendRepeatingNotification) UtilsHooks::sendRepeatingNotification();
}

void Utils::OnApplicationQuit() {
    if (UtilsHooks::isLiveChannelConnected && UtilsHooks::isLiveChannelConnected() && UtilsHooks::releaseLiveChannel)
        UtilsHooks::releaseLiveChannel();
    UnsubscribeLogHooks();
}

void Utils::OnDestroy() {
    // The hooks must not outlive the object they call into.
    UnsubscribeLogHooks();
    Singleton<Utils>::OnDestroy();
}

// Back stack.

void Utils::PushBackAction(BackAction action) { backHandlerS_.Push(std::move(action)); }

BackAction Utils::CreateBackAction(std::function<void()> action) {
    Ref<Utils> self(this);
    return BackAction([action = std::move(action), self] {
        if (action) action();
        if (Utils* utils = self.Get()) utils->PopBackAction();
    });
}

BackAction Utils::PopBackAction() { return backHandlerS_.Pop(); }

void Utils::RemoveBackAction(const BackAction& action) { backHandlerS_.Remove(action); }

void Utils::ClearBackAction() { backHandlerS_.Clear(); }

void Utils::SetBeginBackAction(BackAction action) { backHandlerS_.SetBegin(std::move(action)); }

void Utils::EnableBackAction(bool enable) { backEnable = enable; }

void Utils::Back() {
    // During a fade the old scene's actions would act on a scene that is going.
    if (!backEnable || sceneFade_.IsRunning()) return;
    // A copy: the action may change the stack while it runs.
    if (BackAction top = backHandlerS_.Top()) top();
}

// Faded scene change.

void Utils::FadeScene(const std::string& sceneName, Ref<Fading> fader) {
    // A second change asked during the fade (a double tap) would build the target twice.
    if (sceneFade_.IsRunning()) return;
    sceneFade_ = StartRoutine(FadeSceneRoutine(sceneName, std::move(fader)));
}

Routine Utils::FadeSceneRoutine(std::string sceneName, Ref<Fading> fader) {
    if (GameObject* eventSystem = GameObject::Find("EventSystem")) eventSystem->SetActive(false);
    if (Fading* fading = fader.Get()) {
        float seconds = fading->BeginFade(1);
        co_await engine::Seconds{seconds};
    }
    std::shared_ptr<engine::AsyncOperation> load =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    // A scene that is not registered never loads (the load has logged why).
    if (!engine::SceneManager::Exists(sceneName)) co_return;
    engine::Until loaded{[load] { return load->isDone; }};
    co_await loaded;
}

// Log hooks.

void Utils::SubscribeLogHooks() {
    UnsubscribeLogHooks();
    mainLogHook_ = Log::Subscribe(
        [this](const std::string& message, const std::string& stackTrace, LogType type) {
            LogCallback(message, stackTrace, type);
        },
        false);
    // Called on any thread, also while this object goes away: it holds no pointer to it.
    anyThreadLogHook_ = Log::Subscribe(
        [mainThread = mainThreadID](const std::string& message, const std::string& stackTrace, LogType type) {
            LogMultiThreadCallback(mainThread, message, stackTrace, type);
        },
        true);
}

void Utils::UnsubscribeLogHooks() {
    if (mainLogHook_) Log::Unsubscribe(mainLogHook_);
    if (anyThreadLogHook_) Log::Unsubscribe(anyThreadLogHook_);
    mainLogHook_ = anyThreadLogHook_ = 0;
}

void Utils::LogCallback(const std::string& message, const std::string& stackTrace, LogType type) {
    if (std::this_thread::get_id() == mainThreadID) HandleLog(message, stackTrace, type);
}

void Utils::LogMultiThreadCallback(std::thread::id mainThread, const std::string& message,
                                   const std::string& stackTrace, LogType type) {
    if (std::this_thread::get_id() == mainThread) return;
    engine::MainThreadQueue::Enqueue([message, stackTrace, type] { HandleLog(message, stackTrace, type); });
}

void Utils::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
    if (UtilsHooks::handleLog) UtilsHooks::handleLog(message, stackTrace, type);
}
