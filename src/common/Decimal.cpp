/*
 * Does exact decimal arithmetic directly on digit strings, so length is limited only by memory.
 * Text is read into a sign, whole digits and fraction digits, and each operation builds a new
 * value from those three parts. Operations that edit the digits finish with canonicalise(), which
 * gives every value a single spelling. Comparison, the zero test and the defaulted equality all
 * depend on that and would go wrong on a value left with spare zeros.
 */
#include "common/Decimal.h"

#include <algorithm>

namespace tessary {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Compares two non-negative magnitudes given as canonical digit strings:
// below 0, 0 or above 0 as the first is smaller, equal or larger.
int compareMagnitude(const std::string& ia, const std::string& fa, const std::string& ib,
                     const std::string& fb)
{
    // Without leading zeros, the longer whole part is the larger number. At equal length, text
    // order is numeric order.
    if (ia.size() != ib.size())
        return ia.size() < ib.size() ? -1 : 1;
    if (int c = ia.compare(ib); c != 0)
        return c < 0 ? -1 : 1;
    const std::size_t n = std::max(fa.size(), fb.size());
    // The shorter fraction is read as if padded with zeros, so .5 against .45 compares 5 with 4
    // and is larger.
    for (std::size_t i = 0; i < n; ++i) {
        const char a = i < fa.size() ? fa[i] : '0';
        const char b = i < fb.size() ? fb[i] : '0';
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

// Adds one to a digit string.
std::string incremented(std::string digits)
{
    // Trailing nines turn to zero until a digit can take the carry: "199" becomes "200". When all
    // are nines, as in "99", the loop ends with "00" and a new leading 1 makes "100".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

} // namespace

Decimal Decimal::leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    Decimal d;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        d.m_negative = text[i] == '-';
        ++i;
    }
    std::string integer;
    while (i < text.size() && isDigit(text[i]))
        integer += text[i++];
    std::string fraction;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            fraction += text[i++];
    }
    // Returning a fresh value drops a sign already read, so a lone "-" gives plain 0.
    if (integer.empty() && fraction.empty())
        return Decimal{};
    d.m_integer = integer.empty() ? "0" : integer;
    d.m_fraction = fraction;
    d.canonicalise();
    return d;
}

Decimal Decimal::of(std::string_view plain)
{
    return leadingNumber(plain);
}

// Restores the form the other methods rely on: "007" becomes "7", and a fraction "500" becomes
// "5", while one of zeros only becomes empty.
void Decimal::canonicalise()
{
    const auto firstNonZero = m_integer.find_first_not_of('0');
    m_integer = firstNonZero == std::string::npos ? "0" : m_integer.substr(firstNonZero);
    const auto lastNonZero = m_fraction.find_last_not_of('0');
    m_fraction = lastNonZero == std::string::npos ? "" : m_fraction.substr(0, lastNonZero + 1);
    // Zero never keeps a minus sign, or -0 and 0 would compare as different.
    if (isZero())
        m_negative = false;
}

std::string Decimal::text() const
{
    std::string out;
    if (m_negative)
        out += '-';
    out += m_integer;
    if (!m_fraction.empty()) {
        out += '.';
        out += m_fraction;
    }
    return out;
}

Decimal Decimal::wholePart() const
{
    Decimal d = *this;
    d.m_fraction.clear();
    // Needed for values such as -0.5, whose remaining 0 must lose its sign.
    d.canonicalise();
    return d;
}

Decimal Decimal::timesHundredPlus99() const
{
    // Shift two places: the first two fraction digits move into the whole part.
    Decimal scaled = *this;
    std::string frac = m_fraction;
    // Padding guarantees two digits to move: 30 becomes 3000 and then 3099, while 1.234 becomes
    // 123.4 and then 222.4.
    frac.resize(std::max<std::size_t>(frac.size(), 2), '0');
    scaled.m_integer = m_integer + frac.substr(0, 2);
    scaled.m_fraction = frac.substr(2);
    scaled.canonicalise();
    return scaled + Decimal::of("99");
}

// Equal signs add the magnitudes, and unequal signs subtract them. For 1.5 + -2.25 the aligned
// strings are "0150" and "0225"; their difference "0075" splits after two whole digits and takes
// the larger one's sign, giving -0.75.
Decimal operator+(const Decimal& a, const Decimal& b)
{
    // Align both magnitudes on the decimal point as one digit string each.
    const std::size_t fracLen = std::max(a.m_fraction.size(), b.m_fraction.size());
    // The extra leading place takes the final carry, as in 9 + 1.
    const std::size_t intLen = std::max(a.m_integer.size(), b.m_integer.size()) + 1;
    auto aligned = [&](const Decimal& d) {
        std::string f = d.m_fraction;
        f.resize(fracLen, '0');
        return std::string(intLen - d.m_integer.size(), '0') + d.m_integer + f;
    };
    const std::string x = aligned(a);
    const std::string y = aligned(b);

    std::string digits(x.size(), '0');
    bool negative = a.m_negative;
    if (a.m_negative == b.m_negative) {
        int carry = 0;
        for (std::size_t i = x.size(); i-- > 0;) {
            const int s = (x[i] - '0') + (y[i] - '0') + carry;
            digits[i] = static_cast<char>('0' + s % 10);
            carry = s / 10;
        }
    } else {
        // Subtract the smaller magnitude from the larger; the sign is the larger one's.
        const bool xLarger = x >= y;
        // Both strings have the same length, so comparing them as text compares their values.
        const std::string& big = xLarger ? x : y;
        const std::string& small = xLarger ? y : x;
        negative = xLarger ? a.m_negative : b.m_negative;
        int borrow = 0;
        for (std::size_t i = big.size(); i-- > 0;) {
            int s = (big[i] - '0') - (small[i] - '0') - borrow;
            borrow = s < 0 ? 1 : 0;
            // Adding 10 before the remainder keeps a negative difference in range: -3 gives the
            // digit 7, with a borrow from the next place.
            digits[i] = static_cast<char>('0' + (s + 10) % 10);
        }
    }
    Decimal result;
    result.m_negative = negative;
    result.m_integer = digits.substr(0, intLen);
    result.m_fraction = digits.substr(intLen);
    result.canonicalise();
    return result;
}

// Drops the last two whole digits, which rounds towards zero, then corrects negative values that
// were not exact multiples. So 3054 gives 30 and -200 gives -2, but -150 is first cut to 1 and
// then raised to 2, giving -2.
Decimal Decimal::dividedBy100Floor() const
{
    Decimal result;
    const std::string& i = m_integer;
    // A single digit is a multiple of 100 only when it is 0, and a fraction always rules it out,
    // so -0.5 gives -1.
    const bool exact =
        m_fraction.empty() && (i.size() < 2 ? i == "0" : i.compare(i.size() - 2, 2, "00") == 0);
    result.m_integer = i.size() > 2 ? i.substr(0, i.size() - 2) : "0";
    if (m_negative) {
        result.m_negative = true;
        if (!exact)
            result.m_integer = incremented(result.m_integer);
    }
    result.canonicalise();
    return result;
}

int Decimal::compare(const Decimal& a, const Decimal& b)
{
    // Zero is never negative, so differing signs settle the order alone.
    if (a.m_negative != b.m_negative)
        return a.m_negative ? -1 : 1;
    const int magnitude = compareMagnitude(a.m_integer, a.m_fraction, b.m_integer, b.m_fraction);
    // Both negative: the larger magnitude is the smaller number.
    return a.m_negative ? -magnitude : magnitude;
}

} // namespace tessary
