/*
 * Appends a value's bits to the last byte, opening a new zero byte once eight are used, as at the
 * start.
 */
#include "Share/BitWriter.h"

namespace Tolvar::Share {

void BitWriter::Write(uint32_t value, int bits) {
    for (int bit = bits - 1; bit >= 0; --bit) {
        if (used == 8) {
            bytes.push_back(0);
            used = 0;
        }
        if ((value >> bit) & 1u)
            bytes.back() = static_cast<uint8_t>(bytes.back() | (0x80u >> used));
        ++used;
    }
}

}  // namespace Tolvar::Share
