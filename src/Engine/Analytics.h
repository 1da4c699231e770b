#pragma once
#include <string>

#include "Engine/Json.h"

namespace Engine {

// Publisher analytics of the running App. The default sink writes one JSON line per event to the
// log: {"event": name, ...parameters}.
class Analytics {
  public:
    static void Event(const std::string& name, const Json& parameters);
};

}  // namespace Engine
