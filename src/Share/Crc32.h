#pragma once
// CRC-32 as zlib, PNG and Ethernet compute it (reflected polynomial 0xEDB88320, initial value
// and final xor 0xFFFFFFFF): every single-bit and burst error up to 32 bits is caught, and a
// random change slips through once in four billion.

#include <cstddef>
#include <cstdint>

namespace Tolvar::Share {

class Crc32 {
  public:
    static uint32_t Of(const uint8_t* data, std::size_t size);
};

}  // namespace Tolvar::Share
