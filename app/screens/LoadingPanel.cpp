/*
 * Shows and hides the busy overlay through a small state machine shared by static calls and the
 * overlay's own object. Show switches input off and starts the additive load; once the scene
 * exists, Start registers its object, writes the stored detail line and begins the spinner. Close
 * gives input back at once, but a close that arrives during loading is finished by Update. The
 * state, the stored text and the list of switched-off event systems are static, so they outlive
 * any one overlay.
 */
#include "app/screens/LoadingPanel.h"

#include "app/scenes/LoadingScene.h"
#include "app/utils/Define.h"
#include "app/utils/UtilsHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using engine::Ref;

namespace {

// The spinner turns by one dot every this many seconds.
constexpr double kSpinnerStep = 0.1;

}  // namespace

// The shutdown hook is added once per process, while hookSet_, which that hook clears, lets each
// new run install the back key's guard again.
void LoadingPanel::SetUpRun() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The static state belongs to one engine's run.
        engine::Engine::AddShutdownHook([] {
            std::lock_guard guard(_lock);
            loadingPanel = nullptr;
            detailString.clear();
            state_ = State::Close;
            eventSystemList.clear();
            hookSet_ = false;
        });
    });
    // Installed on the first use in every run, not once per process: other
    // subsystems may put the hooks back to their defaults as a run ends.
    if (hookSet_) return;
    hookSet_ = true;
    UtilsHooks::isLoadingShown = &LoadingPanel::IsShow;
}

void LoadingPanel::Show(const std::string& text) {
    std::lock_guard guard(_lock);
    SetUpRun();
    DisableInput();
    if (!loadingPanel && state_ == State::Close) {
        detailString = text;
        state_ = State::Opening;
        LoadingScene::Register();
        engine::SceneManager::LoadSceneAsync(Define::SCENE_LOADING, engine::LoadSceneMode::Additive);
    } else if (!loadingPanel && state_ == State::Closing) {
        // Show, Close, Show during a single load returns to Opening here, so the scene already on
        // its way is used and no second one is loaded.
        state_ = State::Opening;
    } else if (!text.empty()) {
        engine::MainThreadQueue::Enqueue([text] {
            std::lock_guard inner(_lock);
            if (LoadingPanel* panel = loadingPanel.Get(); panel && panel->detailText) panel->detailText->text = text;
        });
    }
}

void LoadingPanel::SetDetail(const std::string& text) {
    std::lock_guard guard(_lock);
    if (!loadingPanel) {
        // With no overlay yet, the text is kept for Start to write into the label.
        detailString = text;
        return;
    }
    engine::MainThreadQueue::Enqueue([text] {
        std::lock_guard inner(_lock);
        if (LoadingPanel* panel = loadingPanel.Get(); panel && panel->detailText) panel->detailText->text = text;
    });
}

void LoadingPanel::Close() {
    std::lock_guard guard(_lock);
    RestoreInput();
    if (state_ == State::Opening) {
        // There is no object to unload yet. Start keeps Closing, and the next Update calls Close
        // again, this time with loadingPanel set.
        state_ = State::Closing;
        return;
    }
    detailString.clear();
    if (loadingPanel) {
        state_ = State::Close;
        // Cleared before the unload so that OnDestroy does not take this for an overlay lost
        // without Close.
        loadingPanel = nullptr;
        engine::SceneManager::UnloadSceneAsync(Define::SCENE_LOADING);
    }
}

bool LoadingPanel::IsShow() {
    // One read of the atomic, so both comparisons see the same state without taking the lock.
    State now = state_.load();
    return now == State::Opening || now == State::Open;
}

// Only systems that are enabled are switched off and remembered. A second Show therefore adds no
// duplicates, and RestoreInput leaves alone a system that was already off before the overlay.
void LoadingPanel::DisableInput() {
    for (engine::EventSystem* system : engine::FindObjectsOfType<engine::EventSystem>())
        if (system->enabled()) {
            system->SetEnabled(false);
            eventSystemList.emplace_back(system);
        }
}

void LoadingPanel::RestoreInput() {
    for (const Ref<engine::EventSystem>& system : eventSystemList)
        if (system) system->SetEnabled(true);
    eventSystemList.clear();
}

void LoadingPanel::Start() {
    std::lock_guard guard(_lock);
    SetUpRun();
    started_ = true;
    loadingPanel = this;
    if (engine::GameObject* label = gameObject()->FindChild("Text_Detail")) detailText = label->GetComponent<engine::Text>();
    if (detailText) detailText->text = detailString;
    if (state_ != State::Closing) state_ = State::Open;
    StartRoutine(TurnSpinner());
}

void LoadingPanel::Update() {
    std::lock_guard guard(_lock);
    // Close locks again while this guard is held, which needs the recursive mutex.
    if (state_ == State::Closing) Close();
}

bool LoadingPanel::Idle() const { return state_ != State::Closing; }

engine::Routine LoadingPanel::TurnSpinner() {
    // Timed rather than checked every frame, so the loop sleeps between the steps.
    for (;;) {
        engine::GameObject* spinner = gameObject()->FindChild("Image_Spinner");
        if (!spinner) co_return;
        engine::Vector3& angles = spinner->transform()->localEulerAngles;
        angles.z -= 360.0f / LoadingScene::kSpinnerDots;
        // Brings -360 back to 0, so the angle stays small however long the overlay is up.
        if (angles.z <= -360.0f) angles.z += 360.0f;
        co_await engine::RealSeconds{kSpinnerStep};
    }
}

void LoadingPanel::OnDestroy() {
    std::lock_guard guard(_lock);
    // The second case is an object destroyed before its Start ran: it never became loadingPanel,
    // yet a Show is still pending and input is still off.
    bool lostWhileShown = loadingPanel == this || (!started_ && state_ != State::Close);
    if (!lostWhileShown) return;
    engine::Log::Warning("LoadingPanel: the overlay went away with its scene before Close; input is given back");
    loadingPanel = nullptr;
    detailString.clear();
    state_ = State::Close;
    RestoreInput();
}
