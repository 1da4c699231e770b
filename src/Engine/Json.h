#pragma once
// JSON for plain records; ordered so members are written in the order they were set.
#include <nlohmann/json.hpp>

#include "Engine/JsonFwd.h"
