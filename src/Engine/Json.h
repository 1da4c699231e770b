#pragma once
// JSON for plain records; ordered so members are written in the order they were set.
#include <nlohmann/json.hpp>

namespace Engine {
using Json = nlohmann::ordered_json;
}
