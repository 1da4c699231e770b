#pragma once
// Reads back what BitWriter packed. Reading past the end gives nothing and marks the reader as
// overrun, so a short input is told apart from a long one without reading out of bounds.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Tolvar::Share {

class BitReader {
  public:
    BitReader(const uint8_t* data, std::size_t size) : data(data), size(size) {}

    // The next `bits` bits (at most 32), or nothing when fewer are left.
    std::optional<uint32_t> Read(int bits);
    // True when every bit after the ones read is zero: the padding of the last byte.
    bool RestIsZero() const;
    // Whole bytes not yet touched.
    std::size_t BytesLeft() const { return size - (position + 7) / 8; }

  private:
    const uint8_t* data;
    std::size_t size;
    std::size_t position = 0;  // in bits
};

}  // namespace Tolvar::Share
