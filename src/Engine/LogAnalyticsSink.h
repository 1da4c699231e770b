#pragma once
// The default analytics sink: one JSON line per event through Log::Info,
// {"event": name, ...parameters}.

#include "Engine/IAnalyticsSink.h"

namespace Engine {

class LogAnalyticsSink : public IAnalyticsSink {
  public:
    void Event(const std::string& name, const Json& parameters) override;
    static std::string Line(const std::string& name, const Json& parameters);
};

}  // namespace Engine
