#pragma once
// A fixed row of bits for the rule model: a bit per crystal or per turnable block, or two bits per
// block for its facing. Wide enough for the largest board the catalogue takes (16 x 16 cells),
// and plain words, so that states copy, compare and hash cheaply.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

template <size_t Words>
class RuleBits {
  public:
    static constexpr int Size = static_cast<int>(Words * 64);

    constexpr RuleBits() = default;
    // The low 64 bits from a plain number (tests and small boards write masks that way).
    constexpr RuleBits(uint64_t low) { words[0] = low; }  // NOLINT: a mask reads as a number

    bool Test(int bit) const { return (words[Index(bit)] >> Offset(bit)) & 1u; }
    void Set(int bit) { words[Index(bit)] |= uint64_t{1} << Offset(bit); }
    void Reset(int bit) { words[Index(bit)] &= ~(uint64_t{1} << Offset(bit)); }

    // Two-bit fields (a facing per turnable block); a field never straddles two words.
    int Field(int slot) const {
        return static_cast<int>((words[Index(2 * slot)] >> Offset(2 * slot)) & 3u);
    }
    void SetField(int slot, int value) {
        uint64_t& w = words[Index(2 * slot)];
        const int shift = Offset(2 * slot);
        w = (w & ~(uint64_t{3} << shift)) | (static_cast<uint64_t>(value & 3) << shift);
    }

    bool Any() const {
        for (uint64_t w : words) {
            if (w != 0) return true;
        }
        return false;
    }
    bool None() const { return !Any(); }
    int Count() const {
        int n = 0;
        for (uint64_t w : words) n += std::popcount(w);
        return n;
    }
    // Whether every bit of `mask` is set here.
    bool Covers(const RuleBits& mask) const { return (mask & ~*this).None(); }

    // Calls f(bit) for every set bit, lowest first.
    template <typename F>
    void ForEach(F&& f) const {
        for (size_t i = 0; i < Words; ++i) {
            for (uint64_t w = words[i]; w != 0; w &= w - 1)
                f(static_cast<int>(i * 64) + std::countr_zero(w));
        }
    }

    uint64_t Word(size_t i) const { return words[i]; }
    uint64_t& Word(size_t i) { return words[i]; }

    RuleBits& operator|=(const RuleBits& o) {
        for (size_t i = 0; i < Words; ++i) words[i] |= o.words[i];
        return *this;
    }
    RuleBits& operator&=(const RuleBits& o) {
        for (size_t i = 0; i < Words; ++i) words[i] &= o.words[i];
        return *this;
    }
    friend RuleBits operator|(RuleBits a, const RuleBits& b) { return a |= b; }
    friend RuleBits operator&(RuleBits a, const RuleBits& b) { return a &= b; }
    friend RuleBits operator~(RuleBits a) {
        for (uint64_t& w : a.words) w = ~w;
        return a;
    }
    friend bool operator==(const RuleBits&, const RuleBits&) = default;

  private:
    static size_t Index(int bit) { return static_cast<size_t>(bit) >> 6; }
    static int Offset(int bit) { return bit & 63; }

    std::array<uint64_t, Words> words{};
};
