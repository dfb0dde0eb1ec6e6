#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;

enum class FramePhase { Input, Animation, Render };

// The running engine: scenes, clock, routines and the frame loop. One exists
// at a time (the app's, or a test harness's); Current() reaches it.
//
// Frame order: input hooks, main-thread queue, Start, Update, routines,
// LateUpdate, animation hooks, GUI pass, render hooks, then end-of-frame
// destruction and scene loads.
//
// An idle screen costs nothing: the engine notes whether a frame did anything
// that may change what is shown (input, a queued action, a Start, a resumed
// routine, a component whose per-frame hooks are not idle, a colour fade,
// destruction or a scene load), so the renderer draws only then and in the
// frame after, and says when the next frame has work at all, so the loop can
// wait for input or the next timed event instead of ticking.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }

    // Runs one frame after realDelta seconds of real time.
    void Frame(double realDelta);
    // Moves the clock on by realSeconds of real time without a frame: the
    // loop passes over a wait in which nothing was due so, and the game's
    // time stays with the wall clock while frames keep their short deltas.
    void Skip(double realSeconds);

    // Whether what the screen shows may differ from the last frame drawn:
    // something changed in this frame so far or in the one before.
    bool NeedsDrawing() const { return changed_ || lastChanged_; }
    // Counts as a change in the frame running now (or the next one).
    void MarkChanged() { changed_ = true; }
    static void NoteChange() {
        if (current_) current_->MarkChanged();
    }
    // Drawing that follows the clock (a colour fade) needs frames until this
    // game time (or, unscaled, real time).
    void KeepFramesUntil(double time, bool unscaled);
    // Seconds of real time from now until a frame has work: 0 when the next
    // one has, infinity when nothing is due until input or a queued action.
    double NextFrameIn() const;
    // Whether scene loads or unloads wait for the end of the frame running now.
    bool scenesQueued() const { return !sceneOps_.empty(); }

    Clock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }

    // Systems (event system, animation, renderer) hook into their phase.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Application events, passed to every component.
    void Pause(bool paused);
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Called whenever an engine shuts down, for per-run statics that must not
    // outlive it; registrations persist across engines.
    static void AddShutdownHook(std::function<void()> hook);

    // Runs fn, logging any exception as an exception instead of passing it on.
    template <class F>
    static void SafeCall(F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("unknown exception");
        }
    }

    // Scenes (SceneManager is the public face).
    Scene* persistentScene() const { return persistent_.get(); }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* activeScene() const { return active_; }
    void SetActiveScene(Scene* scene) { active_ = scene; }
    // Where a new root object goes: the scene being built, else the active one.
    Scene* TargetScene();
    std::shared_ptr<AsyncOperation> QueueLoad(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> QueueUnload(const std::string& name);
    // Runs the scene loads and unloads queued so far now, outside a frame: the
    // app builds its first scene before the first frame, so that frame draws it.
    void LoadQueuedScenes();
    // Every loaded scene, the persistent one last.
    std::vector<Scene*> AllScenes() const;

    // Bookkeeping used by GameObject and Component.
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void DeferDestroy(Object* object);
    size_t componentCount() const;

private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    struct SceneOp {
        std::string name;
        bool load;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };

    void RunHooks(FramePhase phase);
    template <class F>
    void ForEachLive(F&& fn);
    void EndOfFrame();
    void RunSceneOp(const SceneOp& op);
    void DestroyScene(Scene* scene);

    static inline Engine* current_ = nullptr;

    Clock clock_;
    RoutineScheduler routines_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::vector<Component*> components_;
    size_t liveComponents_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<SceneOp> sceneOps_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int nextSceneHandle_ = 1;
    bool quitRequested_ = false;
    // The first frame always counts as a change: it draws the first picture.
    bool changed_ = true;
    bool lastChanged_ = false;
    double framesUntil_ = 0;
    double unscaledFramesUntil_ = 0;
};

}  // namespace engine
