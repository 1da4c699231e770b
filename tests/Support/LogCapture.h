#pragma once
// Records the log lines of a scope for a test to read, and passes each one on to the sink it
// replaced (in a test, the test log sink, so an unexpected error still fails the test).

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Log.h"

namespace TestSupport {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<Engine::LogLevel, std::string>> Lines() const;
    std::vector<std::string> Warnings() const { return OfLevel(Engine::LogLevel::Warning); }
    std::vector<std::string> Errors() const { return OfLevel(Engine::LogLevel::Error); }
    std::vector<std::string> Events() const { return OfLevel(Engine::LogLevel::Event); }
    std::vector<std::string> OfLevel(Engine::LogLevel level) const;
    // Warnings and errors, in the order logged.
    std::vector<std::string> Problems() const;
    void Clear();

  private:
    mutable std::mutex mutex;
    std::vector<std::pair<Engine::LogLevel, std::string>> lines;
    Engine::Log::Sink previous;
};

}  // namespace TestSupport
