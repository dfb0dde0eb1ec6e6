#pragma once
#include <functional>
#include <string>

#include "engine/core/Log.h"

// Services of other subsystems that the life cycle of Utils calls. Each
// subsystem sets its hook when it is linked in; an unset hook does nothing
// (and answers false).
struct UtilsHooks {
    // Whether the busy overlay is opening or open; the back key is ignored then.
    static inline std::function<bool()> isLoadingShown;
    // Re-schedules the practice reminder when the app returns to the foreground.
    static inline std::function<void()> sendRepeatingNotification;
    // The live channel: whether it is connected, and its release at quit.
    static inline std::function<bool()> isLiveChannelConnected;
    static inline std::function<void()> releaseLiveChannel;
    // The error report of a logged message, always called on the main thread.
    static inline std::function<void(const std::string& message, const std::string& stackTrace, engine::LogType)>
        handleLog;
};
