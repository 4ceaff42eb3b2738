#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// A set of flags, flag k standing for the value 2^k.
using FlagSet = std::vector<bool>;

// Numeric form: the decimal sum of 2^k over the set flags ("0" when none).
std::string numericForm(const FlagSet& flags);

// Letter form: one letter per set flag in ascending order, "a" for flag 0 up
// to "z" for flag 25, then "A" to "Z" for flags 26 to 51 as the server reads
// them; "0" when no flag is set.
std::string letterForm(const FlagSet& flags);

// The flags a written flag field stands for, read as the server reads it:
// digits only are the numeric form; otherwise each letter "a"-"z" is flag
// 0-25 and "A"-"Z" flag 26-51, other characters standing for none.
FlagSet flagSetOf(std::string_view text);

} // namespace tessary
