/*
 * Expands numbered placeholders in one left-to-right pass and hands finished text to the engine's
 * log. The header's templates turn arguments into strings first, so Format sees only text, and the
 * three Text methods just pick the severity. Inserted arguments are not scanned again, so braces
 * inside them stay as they are.
 */
#include "Core/TolvLogger.h"

#include <cctype>

#include "Engine/Log.h"

namespace Tolvar::Core {

std::string TolvLogger::Format(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c == '{') {
            // {index} or {index,alignment} or {index:format}; alignment and format are ignored.
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool hasDigits = false;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) {
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
                hasDigits = true;
                ++j;
                // Stops before the number can overflow: with 2 arguments, {12} ends here at index
                // 12, which fails the range test below.
                if (index > args.size()) break;
            }
            std::size_t close = format.find('}', j);
            bool wellFormed = hasDigits && close != std::string::npos &&
                              (j == close || format[j] == ',' || format[j] == ':');
            if (wellFormed && index < args.size()) {
                out += args[index];
                i = close + 1;
                continue;
            }
        }
        // A brace that opens no usable placeholder is copied alone and scanning resumes right
        // after it.
        out += c;
        ++i;
    }
    return out;
}

void TolvLogger::LogInfoText(const std::string& text) {
    Engine::Log::Info(text);
}
void TolvLogger::LogWarningText(const std::string& text) {
    Engine::Log::Warning(text);
}
void TolvLogger::LogErrorText(const std::string& text) {
    Engine::Log::Error(text);
}

}  // namespace Tolvar::Core
