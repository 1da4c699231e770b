/*
 * Installs a sink that stores each line and then forwards it, and puts the replaced sink back on
 * destruction. One mutex guards the stored lines, and readers get copies, so logging may go on
 * while a test inspects them.
 */
#include "Support/LogCapture.h"

namespace TestSupport {

LogCapture::LogCapture() {
    previous = Engine::Log::SetSink([this](Engine::LogLevel level, const std::string& message) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            lines.emplace_back(level, message);
        }
        // Called after the lock is released: the mutex is not recursive, so a replaced sink that
        // read this capture would otherwise deadlock.
        if (previous) previous(level, message);
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, as each restores the sink it found.
    Engine::Log::SetSink(std::move(previous));
}

std::vector<std::pair<Engine::LogLevel, std::string>> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(mutex);
    return lines;
}

std::vector<std::string> LogCapture::OfLevel(Engine::LogLevel level) const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> found;
    for (const auto& [l, text] : lines) {
        if (l == level) found.push_back(text);
    }
    return found;
}

std::vector<std::string> LogCapture::Problems() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> found;
    for (const auto& [l, text] : lines) {
        if (l == Engine::LogLevel::Warning || l == Engine::LogLevel::Error) found.push_back(text);
    }
    return found;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    lines.clear();
}

}  // namespace TestSupport
