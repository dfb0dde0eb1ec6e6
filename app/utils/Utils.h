#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/utils/AnimationWaits.h"
#include "app/utils/BackAction.h"
#include "app/utils/BackStack.h"
#include "app/utils/RoutineTable.h"
#include "app/utils/Singleton.h"
#include "app/utils/TimedSteps.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

class CacheManager;
class Fading;
namespace engine {
class Transform;
}

// The app-wide utility manager: the device set-up at start, the back stack
// and the device back key, the faded scene change, and the timed operations
// that screens and mini-games run across frames (animation waits, moves,
// scales, ramps, delayed callbacks).
//
// Timed operations that can be cancelled are kept in three tables by key (an
// animation, a moved object's instance id, a process key). Starting one
// replaces the one under its key; one that ends by itself removes its entry
// before it calls back, so the callback may start a new one under the same
// key. A cancelled operation never calls back; one that ends inside its
// starting call is never registered and returns no handle. The number ramps
// are not registered: nothing but their own handle stops them.
class Utils : public Singleton<Utils> {
public:
    using Callback = std::function<void()>;

    // Back stack; the device back key runs its top action.
    void PushBackAction(BackAction action);
    // An action that runs `action` and then pops the stack's top, whatever it is then.
    BackAction CreateBackAction(std::function<void()> action);
    // The top, removed; on an empty stack a shared do-nothing action.
    BackAction PopBackAction();
    // Pops until `action` itself has been popped; nothing when it is absent.
    void RemoveBackAction(const BackAction& action);
    void ClearBackAction();
    // Empties the stack and pushes the screen's root action.
    void SetBeginBackAction(BackAction action);
    void EnableBackAction(bool enable);
    // Runs the top action without popping it, while backEnable holds and no
    // faded scene change is under way.
    void Back();
    const BackStack& backHandlerS() const { return backHandlerS_; }
    // While false the back key does nothing; screens switch it directly.
    bool backEnable = true;

    // Turns input off, fades out through the fader (when given and alive),
    // then loads the scene in place of all open scenes. One at a time: asked
    // again before the new scene is there, it does nothing.
    void FadeScene(const std::string& sceneName, engine::Ref<Fading> fader);

    // Animation waits, by animation: a clip played and waited for, or a delayed start.
    void PlayAnimation(engine::Ref<engine::Animation> animation, const std::string& clipName = "",
                       Callback callback = {}, float callbackDelaySecond = 0) {
        animationDict.Play(animation, clipName, std::move(callback), callbackDelaySecond);
    }
    void DelayPlayAnimation(float delaySecond, engine::Ref<engine::Animation> animation,
                            const std::string& clipName = "", Callback callback = {}, float callbackDelaySecond = 0) {
        animationDict.DelayPlay(delaySecond, animation, clipName, std::move(callback), callbackDelaySecond);
    }
    void StopAnimation(engine::Ref<engine::Animation> animation, bool isReset = false,
                       const std::string& clipName = "") {
        animationDict.Stop(animation, isReset, clipName);
    }
    void StopAllAnimation() { animationDict.StopAll(); }
    bool HasAnimationWait(const engine::Animation& animation) const { return animationDict.Contains(animation); }

    // Moves and scales, keyed by the object's instance id (a move and a scale share the slot).
    engine::RoutineHandle MoveOverSpeed(engine::GameObject* obj, engine::Vector3 target, float speed,
                                        Callback callback = {});
    engine::RoutineHandle MoveOverSeconds(engine::GameObject* obj, engine::Vector3 target, float seconds,
                                          Callback callback = {});
    engine::RoutineHandle ScaleOverSeconds(engine::GameObject* obj, engine::Vector3 target, float seconds,
                                           Callback callback = {});
    void StopTween(int instanceId);
    void StopAllTween();
    bool HasTween(int instanceId) const { return tweenRoutineDict.Contains(instanceId); }

    // Number and vector ramps, not registered.
    engine::RoutineHandle Lerp(float start, float end, float seconds, TimedSteps::FloatReport callback);
    engine::RoutineHandle MoveTowards(float start, float end, float speed, TimedSteps::FloatReport callback);
    engine::RoutineHandle VectorMoveTowards(engine::Vector3 current, engine::Vector3 target, float speed,
                                            TimedSteps::VectorReport callback);

    // Delayed callbacks by key; "" makes a fresh key, so such calls never replace each other.
    engine::RoutineHandle StartDelayProcess(float delaySecond, Callback callback, const std::string& key = "");
    void StopProcess(const std::string& key);
    void StopAllProcess();
    bool HasProcess(const std::string& key) const { return processRoutineDict.Contains(key); }

    // Destroys at once every child of parent but those in ignores.
    void RemoveAllChild(engine::Transform* parent, const std::vector<engine::Transform*>* ignores = nullptr);

    // Downloads and files (UtilsDownload.cpp). A download stores the file of
    // an address in the download folder (or its sub-folder folderName) under
    // the address's checked file name, unless it is there already; up to 3
    // tries. It reports once, on the main thread: an empty error on success.
    // One still running after Define::DOWNLOAD_TIMEOUT seconds is abandoned:
    // the busy overlay closes, the "timeout" message shows and the report
    // carries that text.
    using DownloadReport = std::function<void(const std::string& error)>;
    void DownloadAndSaveImage(const std::string& url, const std::string& folderName, DownloadReport callback);
    // Whether the address's file is in the download folder.
    static bool IsExist(const std::string& url);
    // Writes the bytes to the path on the main thread under ioLock (complete
    // or not at all), then calls back with the path; nothing for no bytes. A
    // failed write is logged as an error and does not call back.
    void SaveToFile(std::optional<std::string> bytes, const std::string& path,
                    std::function<void(const std::string& path)> callback);
    // A downloaded file that does not decode (cut short, or not the kind of
    // file it should be) is bad data: it is removed under ioLock with a
    // warning, so that the next download fetches it again.
    void ForgetBrokenDownload(const std::filesystem::path& file, const std::string& kind);

    // Sprites of downloaded pictures, cached by key (UtilsSprites.cpp).
    using SpriteReport = std::function<void(engine::SpriteRef sprite)>;
    // The key's sprite from the cache, else loaded (the downloaded copy when
    // there is one, else the address: up to 3 tries) and cached under the
    // key; none when it cannot be loaded. A cached sprite is handed over
    // inside the call. The key is remembered for ClearPreloadImage.
    void PreloadImage(const std::string& key, const std::string& url, SpriteReport callback);
    // Puts the sprite in the cache under the key, replacing an earlier one.
    void AddImageCache(const std::string& key, engine::SpriteRef sprite, bool remember);
    // Takes the remembered keys' sprites out of the cache and forgets the keys;
    // a picture goes once nothing draws it any more.
    void ClearPreloadImage();
    // The keys handed out by PreloadImage since the last ClearPreloadImage.
    std::deque<std::string> preloadKeyQ;

    // Error report, practice reminder and device probes (UtilsReport.cpp,
    // UtilsNotifications.cpp). The report of a logged error or exception: it
    // is posted to "error", and during a mini-game it stops the countdown and
    // shows the "crash" message. Main thread only.
    static void ReportLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    // (Re)schedules the practice reminder every "notification_train" days; below 1 day cancels all.
    static void SendRepeatingNotification();
    static void RegisterNotificationChannel(const std::string& id);
    // Cancels every scheduled and shown notification of the app.
    static void StopNotification();
    // False only when the platform reports the internet as not reachable.
    static bool IsNetwork();
    // The installation id, made once and kept under "pp_uuid".
    static std::string GetUUID();
    // The registered channel ("" until registered in this run) and the small icon.
    static inline std::string channelId;
    static inline std::string notificationIcon = "notify_icon_small";

    // The file lock: every file read and write of Utils takes it.
    std::recursive_mutex ioLock;
    // The main thread, recorded when the object starts; the log hooks compare against it.
    std::thread::id mainThreadID;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Update acts on a key press only, which comes with a frame of its own.
    bool Idle() const override { return true; }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Routine FadeSceneRoutine(std::string sceneName, engine::Ref<Fading> fader);
    // The faded scene change under way, from the call until the new scene is loaded.
    engine::RoutineHandle sceneFade_;
    // Cancels what runs under the object's id, starts the routine and enters it.
    engine::RoutineHandle StartTween(engine::GameObject* obj, const char* operation,
                                     const std::function<engine::Routine(TimedSteps::Complete)>& make,
                                     Callback callback);
    void SubscribeLogHooks();
    void UnsubscribeLogHooks();
    void LogCallback(const std::string& message, const std::string& stackTrace, engine::LogType type);
    static void LogMultiThreadCallback(std::thread::id mainThread, const std::string& message,
                                       const std::string& stackTrace, engine::LogType type);
    static void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

    struct DownloadJob;
    engine::Routine DownloadRoutine(std::string url, std::string folderName, std::shared_ptr<DownloadJob> job);
    engine::Routine DownloadWatchdog(std::shared_ptr<DownloadJob> job);
    void FinishDownload(const std::shared_ptr<DownloadJob>& job, const std::string& error);
    engine::Routine SpriteLoader(std::string key, std::string url, SpriteReport done);
    // Fills the hooks of UtilsHooks that the report and the reminder serve,
    // leaving any already set (a test's stand-in) in place.
    static void InstallReportHooks();

    BackStack backHandlerS_;
    engine::Ref<CacheManager> cacheManager;
    AnimationWaits animationDict{*this};
    RoutineTable<int> tweenRoutineDict;
    RoutineTable<std::string> processRoutineDict;
    int mainLogHook_ = 0;
    int anyThreadLogHook_ = 0;
};
