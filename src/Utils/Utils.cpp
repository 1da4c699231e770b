/*
 * Turns block colours into tints and names, reads hex colours, gives the rotation of a segment and
 * answers which platform was built for. The tables are indexed by the numeric value of the block
 * colour, and a value outside them gets a fallback instead of an out-of-range read.
 * GetHexColorOfBall1 uses a switch instead and parses most of its colours with
 * ConverterHexToColor.
 */
#include "Utils/Utils.h"

#include <array>
#include <cmath>

namespace Tolvar::Base {

namespace {

using Engine::Color;

// The position is the block colour's numeric value, so this table, kParticleColors and kColorNames
// must keep the same order and change together with the enum.
constexpr std::array<Color, 8> kFilterColors{
    Color(0.9803922f, 0.3843137f, 0.5137255f),
    Color(0.2f, 0.7215686f, 1.0f),
    Color(0.972549f, 0.8f, 0.3137255f),
    Color(0.8657711f, 0.4386792f, 1.0f),
    Color(0.2f, 1.0f, 0.6f),
    Color(0.972549f, 0.5686275f, 0.2352941f),
    Color(0.07843138f, 0.8588235f, 0.9607843f),
    Color(0.972549f, 0.5333334f, 0.8745098f),
};

constexpr std::array<Color, 8> kParticleColors{
    Color(0.9607843f, 0.3019608f, 0.3019608f),
    Color(0.2f, 0.6f, 1.0f),
    Color(1.0f, 1.0f, 0.4f),
    Color(0.8f, 0.4f, 1.0f),
    Color(0.2f, 1.0f, 0.6f),
    Color(1.0f, 0.6f, 0.2f),
    Color(0.0f, 1.0f, 1.0f),
    Color(1.0f, 0.4f, 0.8f),
};

constexpr std::array<const char*, 8> kColorNames{"red",   "blue",   "yellow", "purple",
                                                 "green", "orange", "aqua",   "pink"};

Color Lookup(const std::array<Color, 8>& table, Data::BlockColor blockColor) {
    const int index = static_cast<int>(blockColor);
    // Checked while still signed; a negative value cast to size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(table.size())) return Utils::FallbackColor;
    return table[static_cast<std::size_t>(index)];
}

// Gives 0 to 15, so 'c' and 'C' are both 12. Failure is -1 because 0 is a valid digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Utils::GetHexFilterColor(Data::BlockColor blockColor) {
    return Lookup(kFilterColors, blockColor);
}

Color Utils::GetHexColorForParticle(Data::BlockColor blockColor) {
    return Lookup(kParticleColors, blockColor);
}

// Alpha is not uniform here: colours parsed from hex carry 0.6, the others 1.
Color Utils::GetHexColorOfBall1(Data::BlockColor blockColor) {
    switch (blockColor) {
        case Data::BlockColor::Red:
            return Color(1, 0, 0, 1);
        case Data::BlockColor::Blue:
            return ConverterHexToColor("#0c5db3");
        case Data::BlockColor::Yellow:
            return FallbackColor;
        case Data::BlockColor::Purple:
            return ConverterHexToColor("#7621e6");
        case Data::BlockColor::Green:
            return Color(0, 1, 1, 1);
        case Data::BlockColor::Orange:
            return ConverterHexToColor("#e5760a");
        case Data::BlockColor::Aqua:
            return ConverterHexToColor("#09a9a9");
        case Data::BlockColor::Pink:
            return ConverterHexToColor("#db178c");
        default:
            return FallbackColor;
    }
}

std::string Utils::ColorName(Data::BlockColor blockColor) {
    const int index = static_cast<int>(blockColor);
    if (index < 0 || index >= static_cast<int>(kColorNames.size())) return kColorNames[0];
    return kColorNames[static_cast<std::size_t>(index)];
}

// "#0c5db3" gives the bytes 12, 93 and 179, divided by 255 to about 0.047, 0.365 and 0.702.
Color Utils::ConverterHexToColor(const std::string& hexColor) {
    Color color(0, 0, 0, 0.6f);
    // The exact length also keeps the indices 1 to 6 read below within the text.
    if (hexColor.size() != 7 || hexColor[0] != '#') return color;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(hexColor[static_cast<std::size_t>(1 + 2 * i)]);
        const int low = HexDigit(hexColor[static_cast<std::size_t>(2 + 2 * i)]);
        // One bad digit discards the channels already read, so no half-parsed colour comes back.
        if (high < 0 || low < 0) return color;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], 0.6f);
}

// From (0, 0) to (1, 1) the segment lies at 45 degrees, which gives -45 for Down and 135
// otherwise. Equal points count as angle 0. The sum is not wrapped, so it can reach 270 either
// way.
Engine::Vec3 Utils::GetAngles(Engine::Vec3 fromPoint, Engine::Vec3 toPoint,
                              Data::Direction direction) {
    constexpr float pi = 3.1415927f;
    float angle = std::atan2(toPoint.y - fromPoint.y, toPoint.x - fromPoint.x) * 180.0f / pi;
    angle += direction == Data::Direction::Down ? -90.0f : 90.0f;
    return Engine::Vec3(0, 0, angle);
}

bool Utils::IsIOS145AndAbove() {
    return false;
}

// Decided at compile time by the macro that Android compilers define.
bool Utils::IsAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

bool Utils::IsIOS() {
    return false;
}
bool Utils::IsEditor() {
    return false;
}

}  // namespace Tolvar::Base
