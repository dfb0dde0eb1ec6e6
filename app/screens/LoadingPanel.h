#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class EventSystem;
class Text;
}  // namespace engine

// The modal busy overlay: the scene "Loading" loaded on top of the open
// scenes, with a detail line, while every input event system of the app is
// switched off (and the back key ignored). All operations are static and
// serialized by one re-entrant lock; one Close ends any number of Shows.
// Label changes are never made inside Show or SetDetail: they go through the
// main-thread queue.
//
// States: Close (nothing shown), Opening (the scene is loading), Open (the
// overlay exists), Closing (closed while opening: it closes once it exists).
class LoadingPanel : public engine::Component {
public:
    enum class State { Close = 0, Opening = 1, Open = 2, Closing = 3 };

    static void Show(const std::string& text);
    static void SetDetail(const std::string& text);
    static void Close();
    // Opening or Open.
    static bool IsShow();
    static State state() { return state_.load(); }

    void Start() override;
    // Closes an overlay that Close reached while it was still opening.
    void Update() override;
    bool Idle() const override;
    // An overlay destroyed without Close (its scene went with a scene change)
    // leaves nothing shown and gives the input back, so the app never stays
    // locked behind an overlay that no longer exists.
    void OnDestroy() override;

private:
    static void DisableInput();
    static void RestoreInput();
    static void SetUpRun();
    // Turns the spinner by one dot every step, from the start on.
    engine::Routine TurnSpinner();

    static inline std::recursive_mutex _lock;
    static inline engine::Ref<LoadingPanel> loadingPanel;
    static inline std::string detailString;
    static inline std::atomic<State> state_{State::Close};
    static inline std::vector<engine::Ref<engine::EventSystem>> eventSystemList;
    // Whether this run has set the back key's guard (UtilsHooks::isLoadingShown).
    static inline bool hookSet_ = false;

    engine::Ref<engine::Text> detailText;
    bool started_ = false;
};
