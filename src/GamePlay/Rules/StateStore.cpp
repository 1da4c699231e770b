/*
 * Packs each board position into a fixed-length key and numbers the distinct keys from 0 in order
 * of insertion. Insert packs into a scratch buffer, hashes it and probes the index; a new key is
 * appended to the key array, where At unpacks it by walking the same slots in the same order. Pack
 * and At must therefore change together. Growing the index leaves node numbers as they are, so a
 * caller can use them as array indices.
 */
#include "GamePlay/Rules/StateStore.h"

#include <algorithm>
#include <cstring>

StateStore::StateStore(const BeamModel& model, const BeamModel::TapSet& relevant, size_t expected)
    : model(model) {
    const int taps = static_cast<int>(model.Taps().size());
    for (int tap = 0; tap < taps; ++tap) {
        if (relevant.Test(tap)) slots.push_back(tap);
    }
    base = model.InitialState().facings;
    for (int tap : slots) base.SetField(tap, 0);
    const size_t bits = 2 * slots.size() + static_cast<size_t>(model.CrystalCount());
    // Rounded up to whole words: 40 blocks and 30 crystals take 80 + 30 = 110 bits, so 2 words.
    words = std::max<size_t>(1, (bits + 63) / 64);
    scratch.assign(words, 0);
    // Stays a power of two, because a probe wraps with a mask of capacity - 1.
    size_t capacity = 1024;
    while (capacity < expected * 2) capacity <<= 1;
    index.assign(capacity, 0);
    keys.reserve(expected * words);
}

void StateStore::Pack(const BeamModel::State& state, uint64_t* out) const {
    std::fill(out, out + words, 0);
    size_t at = 0;
    const BeamModel::State key = model.Normalised(state);
    for (int tap : slots) {
        // The offset is even here, so a field never straddles two words; the single crystal bits
        // have to come after.
        out[at >> 6] |= static_cast<uint64_t>(key.facings.Field(tap)) << (at & 63);
        at += 2;
    }
    const int crystals = model.CrystalCount();
    for (int c = 0; c < crystals; ++c, ++at) {
        if (key.broken.Test(c)) out[at >> 6] |= uint64_t{1} << (at & 63);
    }
}

BeamModel::State StateStore::At(size_t node) const {
    const uint64_t* key = &keys[node * words];
    BeamModel::State state;
    state.facings = base;
    size_t at = 0;
    for (int tap : slots) {
        state.facings.SetField(tap, static_cast<int>((key[at >> 6] >> (at & 63)) & 3u));
        at += 2;
    }
    const int crystals = model.CrystalCount();
    for (int c = 0; c < crystals; ++c, ++at) {
        if ((key[at >> 6] >> (at & 63)) & 1u) state.broken.Set(c);
    }
    return state;
}

size_t StateStore::Hash(const uint64_t* key) const {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < words; ++i) {
        h ^= key[i] + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    }
    h *= 0x94D049BB133111EBull;
    h ^= h >> 32;
    return static_cast<size_t>(h);
}

bool StateStore::Equal(size_t node, const uint64_t* key) const {
    return std::memcmp(&keys[node * words], key, words * 8) == 0;
}

int64_t StateStore::Insert(const BeamModel::State& state) {
    // Keeps at least half the index free, so a probe always meets a free slot and ends.
    if ((count + 1) * 2 > index.size()) Grow();
    uint64_t* key = scratch.data();
    Pack(state, key);
    const size_t mask = index.size() - 1;
    for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
        const uint32_t slot = index[at];
        if (slot == 0) {
            index[at] = static_cast<uint32_t>(count + 1);
            keys.insert(keys.end(), key, key + words);
            ++count;
            return -1;
        }
        if (Equal(slot - 1, key)) return static_cast<int64_t>(slot - 1);
    }
}

void StateStore::Reserve(size_t positions) {
    keys.reserve(positions * words);
    size_t capacity = index.size();
    while (capacity < positions * 2 + 2) capacity <<= 1;
    if (capacity == index.size()) return;
    index.assign(capacity, 0);
    Rehash();
}

void StateStore::Grow() {
    index.assign(index.size() * 2, 0);
    Rehash();
}

void StateStore::Rehash() {
    const size_t mask = index.size() - 1;
    // A key's place depends on the index size, so each is hashed anew; stored keys are distinct,
    // so none need comparing.
    for (size_t node = 0; node < count; ++node) {
        size_t at = Hash(&keys[node * words]) & mask;
        while (index[at] != 0) at = (at + 1) & mask;
        index[at] = static_cast<uint32_t>(node + 1);
    }
}
