/*
 * Runs message dialogs from a static queue whose front element is the request on screen or being
 * loaded. A request is appended and Show decides whether to load the scene; the scene's Start then
 * takes the front element and wires its buttons. Exit unloads the dialog, removes that element and
 * loads the scene again for the next. Each dialog's closed_ flag separates a regular close from a
 * loss with its scene, which OnDestroy handles.
 */
#include "app/screens/MessagePanel.h"

#include <mutex>

#include "app/scenes/MessageScene.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Returns null when the path or its Text is missing; the root itself must exist.
engine::Text* LabelAt(GameObject* root, const std::string& path) {
    GameObject* object = root->FindChild(path);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

void SetCaption(GameObject* root, const std::string& button, const std::string& caption) {
    if (caption.empty()) return;
    if (engine::Text* label = LabelAt(root, "Panel_Message/" + button + "/Text")) label->text = caption;
}

// Shows the button as well as connecting it, so only the buttons a dialog wires are switched on
// here.
void Wire(GameObject* root, const std::string& button, const BackAction& action) {
    GameObject* object = root->FindChild("Panel_Message/" + button);
    if (!object) return;
    object->SetActive(true);
    if (auto* b = object->GetComponent<engine::Button>()) b->onClick.AddListener([action] { action(); });
}

}  // namespace

void MessagePanel::SetUpRun() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The queue belongs to one engine's run.
        engine::Engine::AddShutdownHook([] {
            dataList_.clear();
            isShow_ = false;
            dialog_ = nullptr;
        });
    });
}

void MessagePanel::ShowMessage(const std::string& text, std::function<void()> handler, const std::string& ok) {
    dataList_.push_back({false, text, std::move(handler), ok, ""});
    Show();
}

void MessagePanel::ShowOkCancel(const std::string& text, std::function<void()> handler, const std::string& ok,
                                const std::string& cancel) {
    dataList_.push_back({true, text, std::move(handler), ok, cancel});
    Show();
}

// A size of 1 means the queue was empty before this request, so nothing else will load the scene.
// With two quick requests, the first loads it and the second finds size 2 with isShow_ still
// false, so it waits for Exit.
void MessagePanel::Show() {
    SetUpRun();
    if (dataList_.size() == 1) {
        LoadDialog();
    } else if (!isShow_) {
        // A dialog is loading, or another request is ahead of this one.
    } else if (engine::SceneManager::IsLoaded(Define::SCENE_MESSAGE)) {
        // Waits for Exit.
    } else {
        // A dialog is marked as shown but its scene is gone, so no Exit would come to move the
        // queue on. The older requests are dropped and only the newest is shown.
        Data newest = std::move(dataList_.back());
        dataList_.clear();
        dataList_.push_back(std::move(newest));
        LoadDialog();
    }
}

void MessagePanel::LoadDialog() {
    MessageScene::Register();
    engine::SceneManager::LoadSceneAsync(Define::SCENE_MESSAGE, engine::LoadSceneMode::Additive);
}

void MessagePanel::Exit() {
    isShow_ = false;
    // Marks the dialog as closed before the unload, so its OnDestroy does not remove a second
    // request from the queue.
    if (MessagePanel* dialog = dialog_.Get()) dialog->closed_ = true;
    dialog_ = nullptr;
    if (engine::SceneManager::IsLoaded(Define::SCENE_MESSAGE))
        engine::SceneManager::UnloadSceneAsync(Define::SCENE_MESSAGE);
    if (dataList_.empty()) return;
    // The finished request stays at the front until here. With two queued, one remains and the
    // scene is loaded again for it.
    dataList_.erase(dataList_.begin());
    if (!dataList_.empty()) LoadDialog();
}

// A dialog that is still loading cannot be unloaded here; emptying the queue is enough, because
// its Start then finds nothing to show and exits.
void MessagePanel::CloseAll() {
    if (dataList_.empty()) return;
    if (isShow_ && engine::SceneManager::IsLoaded(Define::SCENE_MESSAGE)) {
        if (MessagePanel* dialog = dialog_.Get()) dialog->closed_ = true;
        dialog_ = nullptr;
        engine::SceneManager::UnloadSceneAsync(Define::SCENE_MESSAGE);
    }
    dataList_.clear();
    isShow_ = false;
}

void MessagePanel::Start() {
    SetUpRun();
    if (dataList_.empty()) {
        // Set directly because dialog_ does not point to this object yet, so Exit could not mark
        // it.
        closed_ = true;
        Exit();
        return;
    }
    started_ = true;
    isShow_ = true;
    dialog_ = this;
    SetUp(dataList_.front());
}

void MessagePanel::SetUp(const Data& data) {
    GameObject* root = gameObject();
    // The scene's own event system is used only when no other is current, so that the buttons can
    // still be pressed.
    if (!engine::EventSystem::current())
        if (GameObject* own = root->FindChild("EventSystem")) own->SetActive(true);
    if (engine::Text* content = LabelAt(root, "Panel_Message/Text_Content")) content->text = data.message;

    Utils* utils = Utils::Instance();
    if (!utils) return;
    Ref<MessagePanel> self(this);
    // The handler is copied into the action, so it does not depend on the queue element, which
    // Exit erases or CloseAll clears.
    okAction = utils->CreateBackAction([self, handler = data.okHandler] {
        MessagePanel* panel = self.Get();
        if (!panel || panel->closed_) return;
        // Set before the handler runs, so a second press, or a back key press during it, finds the
        // dialog closed and does nothing.
        panel->closed_ = true;
        AudioManager::PlayClick();
        // Request 0 is still queued at this point. A message shown from inside the handler
        // therefore lines up behind it, and the Exit below loads it.
        if (handler) handler();
        Exit();
    });
    if (data.isOkCancel) {
        Wire(root, "Button_Ok", okAction);
        cancelAction = utils->CreateBackAction([self] {
            MessagePanel* panel = self.Get();
            if (!panel || panel->closed_) return;
            panel->Close();
        });
        Wire(root, "Button_Cancel", cancelAction);
        SetCaption(root, "Button_Ok", data.okText);
        SetCaption(root, "Button_Cancel", data.cancelText);
    } else {
        Wire(root, "Button_Enter", okAction);
        SetCaption(root, "Button_Enter", data.okText);
        // Only a message whose OK has an action must be answered by its button; one without an
        // action may be dismissed with the back key.
        bool keepUp = static_cast<bool>(data.okHandler);
        cancelAction = utils->CreateBackAction([self, keepUp] {
            MessagePanel* panel = self.Get();
            if (!panel || panel->closed_) return;
            // Put back for the pop that follows: the message stays, and so does its back action.
            if (keepUp) {
                if (Utils* u = Utils::Instance()) u->PushBackAction(panel->cancelAction);
                return;
            }
            panel->Close();
        });
    }
    utils->PushBackAction(cancelAction);
}

void MessagePanel::Close() {
    closed_ = true;
    AudioManager::PlayClick();
    Exit();
}

void MessagePanel::OnDestroy() {
    isShow_ = false;
    // Cleared only if it still points here, so a reference to another dialog is kept.
    if (dialog_ == this) dialog_ = nullptr;
    if (closed_) return;
    // Left on the stack, the lost dialog's cancel would swallow the next back key press.
    if (Utils* utils = Utils::Instance(); utils && cancelAction) utils->RemoveBackAction(cancelAction);
    // Gone with a scene change: the request on screen goes with it; the rest wait for the next frame's scenes.
    if (started_ && !dataList_.empty()) dataList_.erase(dataList_.begin());
    if (dataList_.empty()) return;
    engine::Log::Warning("MessagePanel: the dialog went away with its scene; the next message follows");
    // The conditions are tested again when the queued call runs, since by then the queue may have
    // been emptied or another dialog may be up.
    engine::MainThreadQueue::Enqueue([] {
        if (!isShow_ && !dataList_.empty() && !engine::SceneManager::IsLoaded(Define::SCENE_MESSAGE)) LoadDialog();
    });
}
