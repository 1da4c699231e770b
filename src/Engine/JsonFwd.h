#pragma once
// The JSON type by name only, for headers that pass it by reference: nlohmann's full header
// costs more than a second in every file that includes it. Use Engine/Json.h to build or read one.
#include <nlohmann/json_fwd.hpp>

namespace Engine {
using Json = nlohmann::ordered_json;
}
