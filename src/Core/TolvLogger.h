#pragma once
// A thin facade over the engine's log, with composite formatting: "{0} of {1}" takes the
// arguments by number; "{{" and "}}" write braces. A placeholder without a matching argument is
// written as it stands rather than failing.

#include <sstream>
#include <string>
#include <vector>

namespace Tolvar::Core {

class TolvLogger {
  public:
    template <class T>
    static void Log(const T& text) {
        LogInfoText(ToText(text));
    }
    template <class T>
    static void LogWarning(const T& text) {
        LogWarningText(ToText(text));
    }
    template <class T>
    static void LogError(const T& text) {
        LogErrorText(ToText(text));
    }
    template <class... Args>
    static void LogFormat(const std::string& format, const Args&... args) {
        LogInfoText(Format(format, {ToText(args)...}));
    }
    template <class... Args>
    static void LogErrorFormat(const std::string& format, const Args&... args) {
        LogErrorText(Format(format, {ToText(args)...}));
    }

    static std::string Format(const std::string& format, const std::vector<std::string>& args);

    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

  private:
    static void LogInfoText(const std::string& text);
    static void LogWarningText(const std::string& text);
    static void LogErrorText(const std::string& text);
};

}  // namespace Tolvar::Core
