#pragma once

#include "common/Decimal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// One bound of a number field, applied after the number has been read.
struct Bound {
    enum class Side { Below, Above };
    Side side;
    Decimal limit;                 // a value beyond this is replaced
    Decimal replacement;           // ... by this
    std::optional<Decimal> except; // a value that passes although beyond the limit

    // "a value below `limit` becomes `replacement`"
    static Bound below(std::string_view limit, std::string_view replacement);
    static Bound below(std::string_view limit) { return below(limit, limit); }
    // "a value above `limit` becomes `replacement`"
    static Bound above(std::string_view limit, std::string_view replacement);
    static Bound above(std::string_view limit) { return above(limit, limit); }
    Bound except_(std::string_view value) const;

    Decimal apply(const Decimal& value) const;
};

using Bounds = std::vector<Bound>;

// The number-field rule: the number the text begins with (0 when none) in
// plain decimal, then each bound in turn, in the order given.
std::string normaliseNumber(std::string_view text, const Bounds& bounds = {});

// The whole-number rule: the text stays only when it is exactly a whole
// number in plain decimal within -32768..32767 (no blank, no plus sign, no
// leading zero, no fraction); any other text gives `fallback`. The bounds
// then apply to the value kept.
std::string normaliseWholeNumber(std::string_view text, std::string_view fallback,
                                 const Bounds& bounds = {});

} // namespace tessary
