/*
 * Turns one written flag field into bits and reports what the server would make of it. The field
 * is read as a decimal number or as letters, then checked for overflow, then each set bit is
 * sorted into unknown, set by the server itself, or ordinary. The warnings do not alter the
 * result: the caller gets the bits that fit the field, unknown ones included.
 */
#include "world/FlagField.h"

#include "world/Dialect.h"

#include <string>

namespace tessary::world {

namespace {

// The inverse of the letter reading below: bit 2 is "c", bit 27 is "B".
std::string letterOf(int bit)
{
    return std::string(1, static_cast<char>(bit < 26 ? 'a' + bit : 'A' + bit - 26));
}

} // namespace

std::uint64_t readFlags(std::string_view field, const Line& line, const FlagFieldInfo& info,
                        const Dialect& dialect, DiagnosticSink& sink, int part)
{
    // In a layout of several fields the bits are numbered on from field to field: with 32 bits
    // each, bit 0 of part 1 is flag 32. The result is not shifted by this; it stays relative to
    // its own field.
    const int firstBit = part * dialect.flagLayout.bitsPerField;
    const char lastCapital = dialect.flagLayout.lettersToF ? 'F' : 'Z';
    // The bits one field holds: in a 32-bit number, bit 31 and up overflow.
    const int flagBits = dialect.flagLayout.bitsPerField;
    const Place place = line.place(field);
    // One character that is no digit makes the whole field letters: "a1" sets bit 0 and drops the
    // "1". An empty field counts as a number and gives 0.
    bool digitsOnly = true;
    for (const char c : field)
        digitsOnly = digitsOnly && c >= '0' && c <= '9';

    std::uint64_t bits = 0;
    if (digitsOnly) {
        for (const char c : field) {
            bits = bits * 10 + static_cast<std::uint64_t>(c - '0');
            // Stops before a long number can wrap 64 bits, keeping the high bits that the overflow
            // check looks for.
            if (bits >> flagBits)
                break;
        }
    } else {
        bool dropped = false;
        for (const char c : field) {
            if (c >= 'a' && c <= 'z')
                bits |= std::uint64_t{1} << (c - 'a');
            else if (c >= 'A' && c <= lastCapital)
                bits |= std::uint64_t{1} << (26 + c - 'A');
            else
                dropped = true;
        }
        if (dropped)
            sink.warning(place, std::string(info.code) + "-char",
                         "the " + std::string(info.what) +
                             "s hold characters other than letters: the server drops them");
    }
    if (bits >> flagBits)
        sink.warning(place, std::string(info.code) + "-overflow",
                     "a " + std::string(info.what) + " at bit " + std::to_string(flagBits) +
                         " or above (letter " + letterOf(flagBits) +
                         "-Z): the server's 32-bit field overflows");

    std::string unknown;
    std::string serverOwn;
    for (int bit = 0; bit < flagBits; ++bit) {
        if (!(bits >> bit & 1))
            continue;
        const int number = firstBit + bit;
        // Unknown is tested first, so a bit is listed in one warning at most. A negative
        // serverOwnFrom means no such flags, a negative serverOwnEnd no upper end; the end itself
        // is excluded.
        if (number >= info.known)
            unknown += letterOf(bit);
        else if (info.serverOwnFrom >= 0 && number >= info.serverOwnFrom &&
                 (info.serverOwnEnd < 0 || number < info.serverOwnEnd))
            serverOwn += letterOf(bit);
    }
    if (!unknown.empty())
        sink.warning(place, std::string(info.code) + "-unknown",
                     "unknown " + std::string(info.what) + "s " + unknown +
                         (dialect.logged.unknownFlags ? ": the server logs them"
                                                      : ": the server keeps them without a word"));
    if (!serverOwn.empty())
        sink.warning(place, std::string(info.code) + "-server",
                     "the " + std::string(info.what) + "s " + serverOwn +
                         " are set by the server itself, not by a builder");
    return bits & ((std::uint64_t{1} << flagBits) - 1);
}

} // namespace tessary::world
