/*
 * Sends log messages to the installed sink, or to stderr with a level tag. The enabled switch is
 * tested in Info alone, so the other levels pass straight to Write. Switch and sink live in one
 * state shared by the whole process.
 */
#include "Engine/Log.h"

#include <iostream>

namespace Engine {

namespace {
struct LogState {
    bool enabled = true;
    Log::Sink sink;
};
// Built on first use, so logging also works while other static objects are being initialised.
LogState& State() {
    static LogState state;
    return state;
}
void Write(LogLevel level, const std::string& message) {
    if (State().sink) {
        State().sink(level, message);
        return;
    }
    const char* tag = "info";
    if (level == LogLevel::Warning) tag = "warning";
    if (level == LogLevel::Error) tag = "error";
    if (level == LogLevel::Event) tag = "event";
    std::cerr << "[" << tag << "] " << message << '\n';
}
}  // namespace

void Log::Info(const std::string& message) {
    if (State().enabled) Write(LogLevel::Info, message);
}

void Log::Warning(const std::string& message) {
    Write(LogLevel::Warning, message);
}

void Log::Error(const std::string& message) {
    Write(LogLevel::Error, message);
}

void Log::Event(const std::string& line) {
    Write(LogLevel::Event, line);
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Log::Enabled() {
    return State().enabled;
}

Log::Sink Log::SetSink(Sink sink) {
    // The old sink is handed back so that a caller can restore it later.
    Sink previous = std::move(State().sink);
    State().sink = std::move(sink);
    return previous;
}

}  // namespace Engine
