/*
 * Interface through which named events with JSON parameters reach an analytics output.
 */
#pragma once
#include <string>

#include "Engine/JsonFwd.h"

namespace Engine {

class IAnalyticsSink {
  public:
    virtual ~IAnalyticsSink() = default;
    virtual void Event(const std::string& name, const Json& parameters) = 0;
};

}  // namespace Engine
