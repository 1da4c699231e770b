#pragma once
// An analytics sink for tests: records every event with its parameters, in order.

#include <string>
#include <vector>

#include "Engine/IAnalyticsSink.h"
#include "Engine/Json.h"

namespace Engine::Platform {

class RecordingAnalytics : public IAnalyticsSink {
  public:
    struct Entry {
        std::string name;
        Json parameters;
    };

    std::vector<Entry> events;

    void Event(const std::string& name, const Json& parameters) override {
        events.push_back({name, parameters});
    }
    void Clear() { events.clear(); }
};

}  // namespace Engine::Platform
