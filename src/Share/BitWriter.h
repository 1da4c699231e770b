#pragma once
// Whole numbers packed into bytes a few bits each, the highest bit first, as the level code
// stores its fields.

#include <cstdint>
#include <vector>

namespace Tolvar::Share {

class BitWriter {
  public:
    // The low `bits` bits of `value` (at most 32).
    void Write(uint32_t value, int bits);
    // The bytes written so far, the last one filled with zero bits.
    const std::vector<uint8_t>& Bytes() const { return bytes; }

  private:
    std::vector<uint8_t> bytes;
    int used = 8;  // bits taken in the last byte
};

}  // namespace Tolvar::Share
