#include "Engine/LogAnalyticsSink.h"

#include "Engine/Json.h"
#include "Engine/Log.h"

namespace Engine {

std::string LogAnalyticsSink::Line(const std::string& name, const Json& parameters) {
    Json line = Json::object();
    line["event"] = name;
    if (parameters.is_object()) {
        for (auto it = parameters.begin(); it != parameters.end(); ++it) {
            if (it.key() != "event") line[it.key()] = it.value();
        }
    } else if (!parameters.is_null()) {
        line["parameters"] = parameters;
    }
    return line.dump();
}

void LogAnalyticsSink::Event(const std::string& name, const Json& parameters) {
    // Analytics must not vanish when the game switches its info messages off.
    Log::Event(Line(name, parameters));
}

}  // namespace Engine
