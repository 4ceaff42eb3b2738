// Fuzz target for the number rules, with every set of bounds the dialogs use.
// The input is the text typed into a field. For the number rule and the
// whole-number rule:
// - the result is plain decimal, and normalising it again gives it back;
// - it stays within each of its bounds (or is the value a bound lets pass);
// - a typed value already within the bounds is kept as it is.
// The whole-number rule gives a whole number in -32768..32767 (for the
// fallbacks the dialogs use), the text itself when it is exactly one, and
// the fallback otherwise. The zone command's rules: an argument is never
// negative, the if-flag is 0 or 1.
#include "common/Decimal.h"
#include "common/NumberRules.h"
#include "rooms/RoomRecord.h"
#include "rooms/ZoneCommandRecord.h"
#include "shops/ShopRecord.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace tessary;

namespace {

struct BoundSet {
    const char* name;
    Bounds bounds;
};

const std::vector<BoundSet>& boundSets()
{
    static const std::vector<BoundSet> sets{
        {.name = "none", .bounds = {}},
        {.name = "room number", .bounds = roomNumberBounds().virtualNumber},
        {.name = "exit room", .bounds = roomNumberBounds().exitRoom},
        {.name = "door flag", .bounds = roomNumberBounds().doorFlag},
        {.name = "shop vnum", .bounds = shopVnumBounds()},
        {.name = "profit", .bounds = profitBounds()},
        {.name = "temper", .bounds = temperBounds()},
        {.name = "shop flags", .bounds = shopFlagsBounds()},
        {.name = "shop hour", .bounds = shopHourBounds()},
        // The object's numbers and affect values.
        {.name = "not negative", .bounds = {Bound::below("0")}},
        // The zone command's if-flag.
        {.name = "if-flag", .bounds = {Bound::below("0", "1"), Bound::above("1", "1")}},
    };
    return sets;
}

[[noreturn]] void fail(const char* what, const char* set, std::string_view text,
                       std::string_view result)
{
    std::fprintf(stderr, "%s (%s): \"%.*s\" gave \"%.*s\"\n", what, set,
                 static_cast<int>(text.size()), text.data(), static_cast<int>(result.size()),
                 result.data());
    std::abort();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Plain decimal: an optional minus, the whole part with no leading zero, and
// a fraction with no trailing zero; no "-0".
bool isPlainDecimal(std::string_view s, bool wholeOnly)
{
    const bool negative = s.starts_with('-');
    if (negative)
        s.remove_prefix(1);
    const std::size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0'))
        return false;
    for (char c : whole)
        if (!isDigit(c))
            return false;
    if (point != std::string_view::npos) {
        const std::string_view fraction = s.substr(point + 1);
        if (wholeOnly || fraction.empty() || fraction.back() == '0')
            return false;
        for (char c : fraction)
            if (!isDigit(c))
                return false;
    }
    return !(negative && s == "0");
}

bool withinBound(const Decimal& value, const Bound& b)
{
    if (b.except && value == *b.except)
        return true;
    return b.side == Bound::Side::Below ? value >= b.limit : value <= b.limit;
}

bool withinBounds(std::string_view result, const Bounds& bounds)
{
    const Decimal value = Decimal::of(result);
    for (const Bound& b : bounds)
        if (!withinBound(value, b))
            return false;
    return true;
}

void numberRule(std::string_view text, const BoundSet& set)
{
    const std::string result = normaliseNumber(text, set.bounds);
    if (!isPlainDecimal(result, false))
        fail("not plain decimal", set.name, text, result);
    if (normaliseNumber(result, set.bounds) != result)
        fail("does not normalise to itself", set.name, text, result);
    if (!withinBounds(result, set.bounds))
        fail("outside its bounds", set.name, text, result);
    const std::string typed = Decimal::leadingNumber(text).text();
    if (withinBounds(typed, set.bounds) && result != typed)
        fail("a value within the bounds was not kept", set.name, text, result);
}

const Decimal kLowest = Decimal::of("-32768");
const Decimal kHighest = Decimal::of("32767");

void wholeNumberRule(std::string_view text, std::string_view fallback, const BoundSet& set)
{
    const std::string result = normaliseWholeNumber(text, fallback, set.bounds);
    if (!isPlainDecimal(result, true))
        fail("not a plain whole number", set.name, text, result);
    const Decimal value = Decimal::of(result);
    if (value < kLowest || value > kHighest)
        fail("outside -32768..32767", set.name, text, result);
    if (normaliseWholeNumber(result, fallback, set.bounds) != result)
        fail("does not normalise to itself", set.name, text, result);
    if (!withinBounds(result, set.bounds))
        fail("outside its bounds", set.name, text, result);
    const bool exact =
        isPlainDecimal(text, true) && Decimal::of(text) >= kLowest && Decimal::of(text) <= kHighest;
    if (exact && withinBounds(text, set.bounds) && result != text)
        fail("an exact whole number within the bounds was not kept", set.name, text, result);
    if (!exact && result != normaliseNumber(fallback, set.bounds))
        fail("other text did not give the fallback", set.name, text, result);
}

void zoneCommandRules(std::string_view text)
{
    const std::string argument = normaliseZoneArgument(text);
    if (!isPlainDecimal(argument, false) || argument.starts_with('-') ||
        normaliseZoneArgument(argument) != argument)
        fail("bad zone argument", "zone command", text, argument);
    const std::string ifFlag = normaliseIfFlag(text);
    if ((ifFlag != "0" && ifFlag != "1") || normaliseIfFlag(ifFlag) != ifFlag ||
        ((text == "0" || text == "1") && ifFlag != text))
        fail("bad if-flag", "zone command", text, ifFlag);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const BoundSet& set : boundSets())
        numberRule(text, set);
    // The whole-number rules of the dialogs: an exit's key falls back to
    // "-1", the zone command's if-flag to "1" within 0..1.
    wholeNumberRule(text, kNoKey, boundSets().front());
    wholeNumberRule(text, "1", boundSets().back());
    zoneCommandRules(text);
    return 0;
}
