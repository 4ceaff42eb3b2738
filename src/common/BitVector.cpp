#include "common/BitVector.h"

#include <stdexcept>

namespace tessary {

std::string numericForm(const FlagSet& flags)
{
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

} // namespace tessary
