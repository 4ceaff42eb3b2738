#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessary {

// Calls `each(i)` with the place of every LF in `bytes`, in order: sixteen
// bytes are looked at a time where the processor can, so that a file of
// short lines costs no call per line.
template <typename Each>
void forEachLineFeed(std::string_view bytes, Each&& each)
{
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, lf)));
        while (found != 0) {
            each(i + static_cast<std::size_t>(std::countr_zero(found)));
            found &= found - 1;
        }
    }
#endif
    for (; i < size; ++i)
        if (data[i] == '\n')
            each(i);
}

} // namespace tessary
