#pragma once
// The line-and-field reading shared by the star feature's data files: lines split at '\n',
// blank lines and lines starting with '#' skipped, fields split at '|' and trimmed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvar::Stars {

class TextLines {
  public:
    // The lines that carry data, trimmed.
    static std::vector<std::string_view> DataLines(std::string_view text);
    static std::vector<std::string_view> Fields(std::string_view line);
    static std::string_view Trim(std::string_view text);
    // A decimal number of digits only (no sign, no spaces), within int range.
    static std::optional<int> NonNegativeInt(std::string_view text);
    // A decimal number: digits with an optional sign, fraction and exponent ("-0.75", "1.5e-3").
    static bool IsDecimal(std::string_view text);
};

}  // namespace Tolvar::Stars
