/*
 * Converts flag sets to and from the two ways a flag field is written, as a decimal sum or as
 * letters. In all three functions the index in the vector is the flag's number, so flags 0 and 3
 * give "9" or "ad", and either text reads back to the same two flags.
 */
#include "common/BitVector.h"

#include <stdexcept>

namespace tessary {

std::string numericForm(const FlagSet& flags)
{
    // The sum is held in 64 bits, and shifting by 64 or more would be undefined.
    if (flags.size() > 64)
        throw std::length_error("numericForm: more than 64 flags");
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k < flags.size(); ++k)
        if (flags[k])
            sum |= std::uint64_t{1} << k;
    return std::to_string(sum);
}

std::string letterForm(const FlagSet& flags)
{
    if (flags.size() > 52)
        throw std::length_error("letterForm: more than 52 flags");
    std::string out;
    for (std::size_t k = 0; k < flags.size(); ++k)
        if (flags[k])
            out += k < 26 ? static_cast<char>('a' + k) : static_cast<char>('A' + (k - 26));
    return out.empty() ? "0" : out;
}

FlagSet flagSetOf(std::string_view text)
{
    FlagSet flags;
    // The set grows only as far as its highest flag, so "0" and empty text both give an empty
    // vector, and callers must check the size before indexing.
    const auto set = [&flags](std::size_t k) {
        if (flags.size() <= k)
            flags.resize(k + 1, false);
        flags[k] = true;
    };
    const bool digitsOnly =
        !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    if (digitsOnly) {
        std::uint64_t sum = 0;
        for (const char c : text) {
            sum = sum * 10 + static_cast<std::uint64_t>(c - '0');
            if (sum >> 63)
                break;
        }
        for (std::size_t k = 0; k < 64; ++k)
            if (sum >> k & 1)
                set(k);
        return flags;
    }
    for (const char c : text) {
        if (c >= 'a' && c <= 'z')
            set(static_cast<std::size_t>(c - 'a'));
        else if (c >= 'A' && c <= 'Z')
            set(static_cast<std::size_t>(26 + c - 'A'));
    }
    return flags;
}

} // namespace tessary
