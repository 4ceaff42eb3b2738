#pragma once

#include <cstddef>
#include <string_view>

namespace tessary::world {

// Reads the fields of one line the way the server's C scan does: a number
// skips leading white space (CR included) and takes an optional sign and
// digits; a word is a run of characters that are not white space; a literal
// character must come next, with no white space before it. Whatever follows
// the fields read is ignored.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view text, std::size_t from = 0);

    bool number(int& value);        // %d
    bool word(std::string_view& w); // %s
    bool character(char& c);        // " %c": the next character that is not white space
    bool literal(char c);           // the character itself, right here
    bool decimal(double& value);    // %f
    void skipBlanks();              // white space, as a blank in a scan format

    std::size_t position() const { return m_pos; }
    std::size_t fieldStart() const { return m_start; } // where the last field read began
    std::size_t fieldEnd() const { return m_pos; }

    static bool isBlank(char c);

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_start = 0;
};

// How many blank-separated words `text` holds.
int wordCount(std::string_view text);

// The leading number of a text as C's atoi reads it (0 when there is none).
int leadingNumber(std::string_view text);

// A record or zone number as the server stores it: 16 bits, so above 32767
// it wraps.
int wrap16(int value);

} // namespace tessary::world
