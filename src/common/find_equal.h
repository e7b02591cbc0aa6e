// Where a table of 16-bit numbers holds one value.  The tables of places (objects by room,
// replies by room) are searched on every turn and hold the value nowhere or in a few
// places: eight entries are compared at once where the machine can, and only the entries
// that hold it are handed on.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ostrel {

// Calls found(i) for every i where values[i] == v, in order, until it returns true.
// Returns whether it did.
template <class Found>
bool each_equal(std::span<const int16_t> values, int16_t v, Found found) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi16(v);
    auto equal8 = [&](size_t at) {
        return _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values.data() + at)), want);
    };
    // Thirty-two at a time, one bit for each (the comparisons packed to bytes): a table
    // that holds the value nowhere costs one test per thirty-two entries.
    for (; i + 32 <= values.size(); i += 32) {
        const auto low = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(equal8(i), equal8(i + 8))));
        const auto high = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(equal8(i + 16), equal8(i + 24))));
        for (uint32_t mask = low | high << 16; mask != 0; mask &= mask - 1)
            if (found(i + static_cast<size_t>(std::countr_zero(mask)))) return true;
    }
    for (; i + 8 <= values.size(); i += 8) {
        // Two bits of the mask for each entry that holds the value.
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(equal8(i))); mask != 0;
             mask &= mask - 1, mask &= mask - 1)
            if (found(i + static_cast<size_t>(std::countr_zero(mask)) / 2)) return true;
    }
#endif
    for (; i < values.size(); ++i)
        if (values[i] == v && found(i)) return true;
    return false;
}

}  // namespace ostrel
