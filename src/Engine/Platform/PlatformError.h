#pragma once
// A platform resource the game cannot run without (a display, the data folder) is unavailable.
// The message says what failed and, where there is one, what to do about it.

#include <stdexcept>
#include <string>

namespace Engine::Platform {

class PlatformError : public std::runtime_error {
  public:
    explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine::Platform
