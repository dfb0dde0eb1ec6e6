/*
 * Drives the game: it owns the scenes, the clock and the list of registered components, and runs
 * them through the phases of a frame. Objects reach it through Current(), register their
 * components here and queue destruction and scene changes, which wait until the frame's hooks and
 * drawing are done. Since hooks may create or destroy nearly anything, the walks go by index or
 * over copies, and queues are moved out before they are worked off. The changed_ and lastChanged_
 * flags carry the need to draw from one frame to the next.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gui.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"

namespace engine {

namespace scene_registry {
const SceneManager::Builder* Find(const std::string& name);
}

namespace {
std::vector<std::function<void()>>& ShutdownHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Services register their hook on first use, which may be on a worker thread.
std::mutex& ShutdownHooksMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

Engine::Engine() {
    if (current_) Log::Error("A second engine was started while one runs; the new one takes over");
    current_ = this;
    Time::Bind(&clock_);
    Log::SetMainThread();
    MainThreadQueue::Clear();
    Gui::BeginFrame();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    persistent_->loaded_ = true;
    // Every run starts with an empty scene until the first load replaces it.
    scenes_.push_back(std::make_unique<Scene>("", nextSceneHandle_++));
    scenes_.back()->loaded_ = true;
    active_ = scenes_.back().get();
}

// current_ and the clock stay bound until the end, as the hooks and component destructors run here
// still reach the engine through Current().
Engine::~Engine() {
    while (!scenes_.empty()) DestroyScene(scenes_.back().get());
    // By index: hooks may make persistent objects (which then go too) or destroy some.
    for (size_t i = 0; i < persistent_->roots_.size(); ++i) persistent_->roots_[i]->BeginDestroy();
    persistent_->roots_.clear();
    routines_.StopAll();
    // Copied under the lock and run outside it, so a hook may call AddShutdownHook without locking
    // the same mutex twice.
    std::vector<std::function<void()>> hooks;
    {
        std::lock_guard<std::mutex> lock(ShutdownHooksMutex());
        hooks = ShutdownHooks();
    }
    for (auto& hook : hooks) SafeCall(hook);
    MainThreadQueue::Clear();
    Time::Bind(nullptr);
    // A newer engine may have taken over in the meantime; its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

void Engine::AddShutdownHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(ShutdownHooksMutex());
    ShutdownHooks().push_back(std::move(hook));
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    // Works on a copy, so a hook may add or remove hooks. One removed during the pass still runs
    // in it, and one added waits for the next pass.
    auto hooks = hooks_;
    for (auto& h : hooks)
        if (h.phase == phase) SafeCall(h.fn);
}

template <class F>
void Engine::ForEachLive(F&& fn) {
    // The count is taken first, so components registered by fn wait for the next walk. Going by
    // index survives the vector growing, and slots emptied by UnregisterComponent are null. The
    // live check comes right before the call, so a component disabled by an earlier one is passed
    // over.
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled()) fn(c);
    }
}

void Engine::Frame(double realDelta) {
    clock_.frameCount++;
    clock_.unscaledDeltaTime = realDelta;
    clock_.unscaledTime += realDelta;
    clock_.deltaTime = realDelta * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    // With a fade until 5.0, a frame at 4.99 counts as changed and one at 5.01 no longer does by
    // this test, but lastChanged_ still has that one drawn, which shows the final colour.
    if (clock_.time < framesUntil_ || clock_.unscaledTime < unscaledFramesUntil_) changed_ = true;

    RunHooks(FramePhase::Input);
    if (MainThreadQueue::RunPending() > 0) changed_ = true;
    ForEachLive([this](Component* c) {
        // A component made during frame 7, even by its input hooks, carries 7 and starts in frame
        // 8.
        if (!c->started_ && c->createdFrame_ < clock_.frameCount) {
            c->started_ = true;
            changed_ = true;
            SafeCall([c] { c->Start(); });
        } else if (!changed_ && c->started_ && c->WantsFrame()) {
            changed_ = true;
        }
    });
    ForEachLive([](Component* c) {
        if (c->started_) SafeCall([c] { c->Update(); });
    });
    if (routines_.Tick() > 0) changed_ = true;
    ForEachLive([](Component* c) {
        if (c->started_) SafeCall([c] { c->LateUpdate(); });
    });
    RunHooks(FramePhase::Animation);
    Gui::BeginFrame();
    ForEachLive([](Component* c) {
        if (c->started_) SafeCall([c] { c->OnGUI(); });
    });
    RunHooks(FramePhase::Render);
    EndOfFrame();
    // EndOfFrame comes after the render hooks, so what it destroys or loads shows only in the next
    // frame; lastChanged_ makes that frame draw.
    lastChanged_ = changed_;
    changed_ = false;
}

// Leaves frameCount and the deltas alone. Skipping 4 seconds at a time scale of 0.5 adds 4 to the
// unscaled time and 2 to the game time.
void Engine::Skip(double realSeconds) {
    if (realSeconds <= 0) return;
    clock_.unscaledTime += realSeconds;
    clock_.time += realSeconds * clock_.timeScale;
}

void Engine::KeepFramesUntil(double time, bool unscaled) {
    double& until = unscaled ? unscaledFramesUntil_ : framesUntil_;
    // The later end wins: with 8 already asked for, a request for 5 leaves 8.
    until = std::max(until, time);
    changed_ = true;
}

// The fade limits need no test here: while one lies ahead, Frame marks the change and lastChanged_
// keeps this at 0. A live component that has not started also asks for a frame, so that its Start
// runs.
double Engine::NextFrameIn() const {
    if (changed_ || lastChanged_ || MainThreadQueue::PendingCount() > 0 || !destroyQueue_.empty() ||
        !sceneOps_.empty())
        return 0;
    for (Component* c : components_)
        if (c && c->isActiveAndEnabled() && c->WantsFrame()) return 0;
    return routines_.NextDue();
}

void Engine::EndOfFrame() {
    if (!destroyQueue_.empty() || !sceneOps_.empty()) changed_ = true;
    // Moved out first, so a Destroy called from a hook below waits for the end of the next frame.
    // An object queued twice, or already gone with its parent, gives a null reference and is
    // passed over.
    auto doomed = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : doomed)
        if (Object* o = ref.Get()) GameObject::DestroyImmediate(o);

    LoadQueuedScenes();

    // Packs the list once more than half the slots are empty: 49 live of 100 does it, 50 does not.
    // The indices must be rewritten with it, as UnregisterComponent finds its slot by them. No
    // walk over the components is under way at this point.
    if (liveComponents_ * 2 < components_.size()) {
        std::erase(components_, nullptr);
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = static_cast<int>(i);
    }
}

void Engine::LoadQueuedScenes() {
    // A load queued by a builder or a completed callback goes into the emptied queue and waits for
    // the next call.
    auto ops = std::move(sceneOps_);
    sceneOps_.clear();
    for (auto& op : ops) RunSceneOp(op);
}

void Engine::Pause(bool paused) {
    ForEachLive([paused](Component* c) { SafeCall([c, paused] { c->OnApplicationPause(paused); }); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Raised before the hooks, so one that calls Quit again returns at once.
    quitRequested_ = true;
    ForEachLive([](Component* c) { SafeCall([c] { c->OnApplicationQuit(); }); });
}

Scene* Engine::TargetScene() {
    if (building_) return building_;
    if (active_) return active_;
    // With no scene left, as after the last one is unloaded, new objects go to the persistent
    // scene.
    return scenes_.empty() ? persistent_.get() : scenes_.front().get();
}

std::vector<Scene*> Engine::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

std::shared_ptr<AsyncOperation> Engine::QueueLoad(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!SceneManager::Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered");
        // This operation is not queued, so it never completes and its callback is not called.
        return op;
    }
    sceneOps_.push_back({name, true, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> Engine::QueueUnload(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    sceneOps_.push_back({name, false, LoadSceneMode::Additive, op});
    return op;
}

void Engine::RunSceneOp(const SceneOp& op) {
    if (!op.load) {
        Scene* scene = SceneManager::GetSceneByName(op.name);
        if (!scene) {
            Log::Warning("Unload of scene '" + op.name + "', which is not loaded");
            return;
        }
        DestroyScene(scene);
    } else {
        const SceneManager::Builder* builder = scene_registry::Find(op.name);
        if (!builder) return;
        // The persistent scene is not in scenes_, so its objects outlive a single load.
        if (op.mode == LoadSceneMode::Single)
            while (!scenes_.empty()) DestroyScene(scenes_.back().get());
        scenes_.push_back(std::make_unique<Scene>(op.name, nextSceneHandle_++));
        Scene* scene = scenes_.back().get();
        scene->loaded_ = true;
        if (op.mode == LoadSceneMode::Single || !active_) active_ = scene;
        // Root objects made by the builder land in this scene through TargetScene. SafeCall keeps
        // an exception from passing the line that restores the outer scene; the load then still
        // counts as done.
        Scene* outer = building_;
        building_ = scene;
        SafeCall([&] { (*builder)(*scene); });
        building_ = outer;
    }
    op.op->progress = 1;
    op.op->isDone = true;
    if (op.op->completed) SafeCall(op.op->completed);
}

void Engine::DestroyScene(Scene* scene) {
    scene->loaded_ = false;
    // All roots get their hooks before the first is freed, so OnDestroy can still reach the other
    // objects of the scene. By index, as a hook may add a root, which is then destroyed too.
    for (size_t i = 0; i < scene->roots_.size(); ++i) scene->roots_[i]->BeginDestroy();
    while (!scene->roots_.empty()) scene->roots_.pop_back();
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // Held until the function returns, so the scene leaves the list before it is freed.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void Engine::RegisterComponent(Component* c) {
    c->registryIndex_ = static_cast<int>(components_.size());
    components_.push_back(c);
    ++liveComponents_;
}

void Engine::UnregisterComponent(Component* c) {
    if (c->registryIndex_ >= 0 && c->registryIndex_ < static_cast<int>(components_.size()) &&
        components_[c->registryIndex_] == c) {
        // Emptied rather than erased, so that the other indices and a walk under way stay valid.
        components_[c->registryIndex_] = nullptr;
        --liveComponents_;
    }
    c->registryIndex_ = -1;
}

void Engine::DeferDestroy(Object* object) { destroyQueue_.emplace_back(object); }

size_t Engine::componentCount() const { return liveComponents_; }

}  // namespace engine
