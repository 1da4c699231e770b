/*
 * Sends each event to the running App's sink, or to a temporary log sink when no App exists.
 */
#include "Engine/Analytics.h"

#include "Engine/App.h"
#include "Engine/LogAnalyticsSink.h"

namespace Engine {

void Analytics::Event(const std::string& name, const Json& parameters) {
    if (App* app = App::Current()) {
        app->Analytics().Event(name, parameters);
        return;
    }
    LogAnalyticsSink().Event(name, parameters);
}

}  // namespace Engine
