#pragma once

#include <string>
#include <string_view>

namespace tessary {

// An exact decimal number held as its digits, so a number field keeps any
// number of digits the builder types (no rounding through a double).
class Decimal {
public:
    Decimal() = default;

    // Reads the number a field's text begins with: leading blanks (spaces and
    // tabs) are skipped, then an optional sign, digits and an optional fraction
    // (".5" and "5." count). Text that begins with no digit gives 0.
    static Decimal leadingNumber(std::string_view text);

    // Parses a constant written in plain decimal ("-1", "0.01"); for tables.
    static Decimal of(std::string_view plain);

    // Plain decimal: no blank, no leading zero, a minus sign only below zero,
    // a fraction only when the value has one.
    std::string text() const;

    bool isNegative() const { return m_negative; }
    bool isZero() const { return m_integer == "0" && m_fraction.empty(); }
    bool hasFraction() const { return !m_fraction.empty(); }

    // The whole part, truncated towards zero.
    Decimal wholePart() const;

    // value * 100 + 99, the highest room of a zone (exact).
    Decimal timesHundredPlus99() const;

    // value / 100, rounded down (towards minus infinity); used for the zone of a vnum.
    Decimal dividedBy100Floor() const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    // Below 0, 0 or above 0 as `a` is smaller than, equal to or larger than `b`.
    static int compare(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) = default;
    friend bool operator<(const Decimal& a, const Decimal& b) { return compare(a, b) < 0; }
    friend bool operator>(const Decimal& a, const Decimal& b) { return compare(a, b) > 0; }
    friend bool operator<=(const Decimal& a, const Decimal& b) { return compare(a, b) <= 0; }
    friend bool operator>=(const Decimal& a, const Decimal& b) { return compare(a, b) >= 0; }

private:
    bool m_negative = false;
    std::string m_integer = "0"; // digits, no leading zero ("0" for none)
    std::string m_fraction;      // digits, no trailing zero

    void canonicalise();
};

} // namespace tessary
