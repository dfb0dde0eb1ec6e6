#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

// The engine's log. Messages go to standard error (unless muted) and to the
// subscribers: main-thread subscribers hear only messages logged on the main
// thread, any-thread subscribers hear every message, on the logging thread.
class Log {
public:
    using Handler = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // An exception caught by the engine; the stack trace is the caller's when it has one.
    static void Exception(std::string_view text, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

    // Returns a subscription id for Unsubscribe.
    static int Subscribe(Handler handler, bool anyThread);
    static void Unsubscribe(int id);
    static void UnsubscribeAll();

    // The thread whose messages reach the main-thread subscribers.
    static void SetMainThread();
    static bool IsMainThread();

    // Whether messages are echoed to standard error (tests mute the noise).
    static void SetEcho(bool echo);

    // The current call stack as text, one frame a line.
    static std::string StackTrace();
};

const char* ToString(LogType type);

}  // namespace engine
