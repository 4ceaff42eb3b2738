/*
 * Walks one line with a cursor that successive reads move forward. A read that succeeds leaves the
 * cursor just past its field, and one that fails leaves the caller's variable untouched, with the
 * cursor no further than the blanks it skipped, so another kind of read can be tried at the same
 * place. The helpers at the end run a scanner of their own over a whole text.
 */
#include "world/FieldScanner.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace tessary::world {

FieldScanner::FieldScanner(std::string_view text, std::size_t from) : m_text(text), m_pos(from)
{
}

bool FieldScanner::isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void FieldScanner::skipBlanks()
{
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
}

bool FieldScanner::number(int& value)
{
    skipBlanks();
    m_start = m_pos;
    std::size_t p = m_pos;
    bool negative = false;
    if (p < m_text.size() && (m_text[p] == '-' || m_text[p] == '+')) {
        negative = m_text[p] == '-';
        ++p;
    }
    // A sign with no digit after it fails, and the cursor stays before the sign.
    const std::size_t digits = p;
    std::int64_t v = 0;
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    while (p < m_text.size() && m_text[p] >= '0' && m_text[p] <= '9') {
        // Once v reaches 2147483648 further digits are passed over but not added, so a number of
        // any length fits 64 bits and is still consumed whole.
        if (v < limit)
            v = v * 10 + (m_text[p] - '0');
        ++p;
    }
    if (p == digits)
        return false;
    if (v > limit)
        v = limit;
    v = negative ? -v : v;
    // The limit is one above the largest int because -2147483648 is valid; the positive side is
    // cut to 2147483647 here.
    if (v > std::numeric_limits<int>::max())
        v = std::numeric_limits<int>::max();
    value = static_cast<int>(v);
    m_pos = p;
    return true;
}

bool FieldScanner::word(std::string_view& w)
{
    skipBlanks();
    m_start = m_pos;
    std::size_t p = m_pos;
    while (p < m_text.size() && !isBlank(m_text[p]))
        ++p;
    if (p == m_pos)
        return false;
    // A view into the scanned text, valid only as long as that text lives.
    w = m_text.substr(m_pos, p - m_pos);
    m_pos = p;
    return true;
}

bool FieldScanner::character(char& c)
{
    skipBlanks();
    m_start = m_pos;
    if (m_pos >= m_text.size())
        return false;
    c = m_text[m_pos++];
    return true;
}

bool FieldScanner::literal(char c)
{
    m_start = m_pos;
    if (m_pos >= m_text.size() || m_text[m_pos] != c)
        return false;
    ++m_pos;
    return true;
}

bool FieldScanner::decimal(double& value)
{
    skipBlanks();
    m_start = m_pos;
    std::size_t p = m_pos;
    // std::from_chars takes no leading "+", so it is stepped over first.
    if (p < m_text.size() && m_text[p] == '+')
        ++p;
    const char* first = m_text.data() + p;
    const char* last = m_text.data() + m_text.size();
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec == std::errc::invalid_argument)
        return false;
    value = v;
    m_pos = static_cast<std::size_t>(end - m_text.data());
    return true;
}

int wordCount(std::string_view text)
{
    FieldScanner scan(text);
    std::string_view word;
    int count = 0;
    while (scan.word(word))
        ++count;
    return count;
}

int leadingNumber(std::string_view text)
{
    int value = 0;
    FieldScanner scan(text);
    return scan.number(value) ? value : 0;
}

int wrap16(int value)
{
    // 32768 becomes -32768 and 65535 becomes -1.
    return static_cast<std::int16_t>(value);
}

} // namespace tessary::world
