#pragma once
// Whole numbers written as text: a decimal 32-bit integer with an optional sign, white space
// (spaces, tabs, line breaks) around it ignored. Anything else, or a value out of range, is no
// number.

#include <optional>
#include <string_view>

namespace Engine {

class TextNumber {
  public:
    static std::optional<int> ParseInt(std::string_view text);
};

}  // namespace Engine
