#pragma once
// The engine's log. Info messages can be switched off (the game does so at start-up); warnings,
// errors and event lines (analytics, one JSON object per line) are always written, to stderr or
// to a sink installed by tests.

#include <functional>
#include <string>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Event };

class Log {
  public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    // A machine-readable event line; the info switch does not silence it.
    static void Event(const std::string& line);
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Replaces the output (nullptr restores stderr). Returns the previous sink.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static Sink SetSink(Sink sink);
};

}  // namespace Engine
