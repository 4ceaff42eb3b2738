/*
 * Turns field text into a normalised decimal by reading a number and passing it through the bounds
 * in turn. Each bound sees what the one before it returned, so their order can change the result.
 */
#include "common/NumberRules.h"

namespace tessary {

Bound Bound::below(std::string_view limit, std::string_view replacement)
{
    return Bound{Side::Below, Decimal::of(limit), Decimal::of(replacement), std::nullopt};
}

Bound Bound::above(std::string_view limit, std::string_view replacement)
{
    return Bound{Side::Above, Decimal::of(limit), Decimal::of(replacement), std::nullopt};
}

Bound Bound::except_(std::string_view value) const
{
    Bound b = *this;
    b.except = Decimal::of(value);
    return b;
}

Decimal Bound::apply(const Decimal& value) const
{
    // The exception is tested before the limit: below("1") with except_("-1") keeps -1 but turns 0
    // into 1.
    if (except && value == *except)
        return value;
    const bool beyond = side == Side::Below ? value < limit : value > limit;
    return beyond ? replacement : value;
}

namespace {

Decimal bounded(Decimal value, const Bounds& bounds)
{
    for (const Bound& b : bounds)
        value = b.apply(value);
    return value;
}

} // namespace

std::string normaliseNumber(std::string_view text, const Bounds& bounds)
{
    return bounded(Decimal::leadingNumber(text), bounds).text();
}

std::string normaliseWholeNumber(std::string_view text, std::string_view fallback,
                                 const Bounds& bounds)
{
    const Decimal value = Decimal::leadingNumber(text).wholePart();
    // Comparing the texts rejects what the reading would forgive: "007" reads as 7, whose text
    // differs, so the fallback is used.
    const bool exact =
        value.text() == text && value >= Decimal::of("-32768") && value <= Decimal::of("32767");
    return bounded(exact ? value : Decimal::of(fallback), bounds).text();
}

} // namespace tessary
