/*
 * Takes bits from a byte array, highest first, at a position that Read moves on and RestIsZero
 * leaves alone.
 */
#include "Share/BitReader.h"

namespace Tolvar::Share {

std::optional<uint32_t> BitReader::Read(int bits) {
    // A refused read leaves position unchanged, and position never passes size * 8, so the
    // subtraction cannot wrap.
    if (bits < 0 || bits > 32 || static_cast<std::size_t>(bits) > size * 8 - position) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (int i = 0; i < bits; ++i, ++position) {
        const uint8_t byte = data[position / 8];
        value = (value << 1) | ((byte >> (7 - position % 8)) & 1u);
    }
    return value;
}

bool BitReader::RestIsZero() const {
    for (std::size_t at = position; at < size * 8; ++at) {
        if ((data[at / 8] >> (7 - at % 8)) & 1u) return false;
    }
    return true;
}

}  // namespace Tolvar::Share
