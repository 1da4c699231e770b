// Names for the cases of parameterised suites. GoogleTest accepts only letters, digits and
// underscores in a case name and refuses duplicates; without a name it prints the case as raw
// bytes, which says nothing in a CI log.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace TestSupport {

inline bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The text with every character other than a letter or a digit replaced by '_'. An empty text
// would be refused as a name, so it becomes "Empty".
inline std::string CaseName(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name(text);
    for (char& c : name) {
        if (!IsNameCharacter(c)) c = '_';
    }
    return name;
}

// For texts whose signs, dots, braces and control characters are what a case is about (number
// parsing, format strings): those are spelled as words, so "-7" and "7" or "{0}" and "0" keep
// distinct names. Spaces and other separators become '_'.
inline std::string SpelledName(std::string_view text) {
    if (text.empty()) return "Empty";
    std::string name;
    for (char c : text) {
        switch (c) {
            case '+':
                name += "Plus";
                break;
            case '-':
                name += "Minus";
                break;
            case '.':
                name += "Dot";
                break;
            case '{':
                name += "Open";
                break;
            case '}':
                name += "Close";
                break;
            case '\t':
                name += "Tab";
                break;
            case '\n':
                name += "Lf";
                break;
            case '\r':
                name += "Cr";
                break;
            default:
                name += IsNameCharacter(c) ? c : '_';
                break;
        }
    }
    return name;
}

// A number as a name: "14_3" for 14.3, "Minus30" for -30, six significant digits at most.
inline std::string NumberName(double value) {
    std::ostringstream text;
    if (value == 0) value = 0;  // -0 reads as 0
    if (value < 0) {
        text << "Minus";
        value = -value;
    }
    text << value;
    return CaseName(text.str());
}

// Several numbers (a vector, a size) joined by 'x': "1x1_1" for (1, 1.1).
inline std::string NumbersName(std::initializer_list<double> values) {
    std::string name;
    for (double value : values) {
        if (!name.empty()) name += 'x';
        name += NumberName(value);
    }
    return name;
}

}  // namespace TestSupport
