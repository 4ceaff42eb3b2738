#pragma once

#include "document/FileKinds.h"
#include "world/FormatTables.h"
#include "world/ParsedRecord.h"
#include "world/Server.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tessary::world {

// What one server's loader makes of world files, as data: how it reads lines
// and strings, how it holds record numbers, each record kind's layout, the
// zone header layouts and command letters, what it logs and what it takes
// without a word, and the named values of its fields. The readers, the
// checker's rules and everything above them ask the description; none of
// them asks which server it is.

// How the loader cuts a file into lines.
struct LineRule {
    // A CR before the LF stays part of the line ("S\r" is not "S") and a CR LF
    // blank line is a line of its own; otherwise trailing CRs are stripped and
    // blank lines skipped.
    bool keepsCarriageReturn;
    // A last line with no line end is taken for the end of the file and lost.
    bool lastLineNeedsEnd;
    std::size_t piece; // a longer line is read in pieces of this many characters
};

// Where a text string ends.
enum class StringEnd {
    FirstTilde,     // at the first "~"; the rest of its line is dropped
    LineFinalTilde, // only at a "~" that ends its line; a "~" inside a line is text
};

struct StringRule {
    StringEnd end;
    std::size_t longest;   // the longest string the server stores
    std::size_t linePiece; // the string reader takes a line in pieces of this many characters
    // A line of linePiece - 1 characters or more writes past the reader's
    // buffer (a line break put at each cut); otherwise a character is lost at
    // each cut and nothing else happens. The overrun crashed the boot in
    // every trial in mobile and object files (a stop there) and did not in
    // room files (a warning).
    bool longLineOverruns;
};

// How record numbers (rooms, mobiles, objects, shops, zones) are held.
struct VnumRule {
    int lowest; // the range a number is kept in; others wrap into it
    int highest;
    int endsFile; // a "#" line numbered this or more ends the file
    // Rooms go into zones by their number as written (read as a full int),
    // not by the number kept.
    bool roomsPlacedAsWritten;

    // `number` as the server keeps it.
    int kept(int number) const;
};

// A flag field as written: how many blank-separated fields hold it.
struct FlagLayout {
    int fields;       // 1; 4 in a 128-bit layout
    int bitsPerField; // the bits each field holds (bit 31 and up overflow a 32-bit one)
    // Letters past "F" (bit 31) name no bit of a 32-bit field: the server
    // reads "a"-"z" and "A"-"F" only. Otherwise "A"-"Z" are bits 26-51.
    bool lettersToF = false;
    // In a layout of several fields, the mobile's affection flags are
    // numbered from this bit: a converted one-field line has each of its
    // bits moved up by it.
    int affectsFrom = 0;
};

// One numeric line of a record: its fields in order, how many it needs and
// how many it may hold.
inline constexpr int kAnyMore = -1; // fields past the layout are text the loader ignores
struct LayoutField {
    FieldName name; // its name in the record's parse (Values)
    int index = -1; // its place in a list of like fields (value 2: 2)
};
struct LineLayout {
    std::string_view layout;             // "load_position default_position sex"
    std::span<const LayoutField> fields; // the fields a reader keeps, in order
    int least;                           // fewer stop the boot
    int most;                            // more stop the boot; kAnyMore: ignored
    // A line of convertedLeast to convertedMost fields is an older server's
    // layout (one flag field each), which this one reads, converts and
    // writes back; 0: none.
    int convertedLeast = 0;
    int convertedMost = 0;
    // The fields' names of the older layout, when it has one.
    std::span<const LayoutField> convertedFields = {};

    bool converted(int count) const
    {
        return convertedLeast > 0 && count >= convertedLeast && count <= convertedMost;
    }
};

// A record kind: its numeric lines and the letters of the blocks that may
// follow them.
struct RecordLayout {
    FileKind kind;
    std::span<const LineLayout> lines; // its numeric lines, in order
    std::string_view blocks;           // "DES": exits, extra descriptions, the end
};

// A zone's header line, as one layout of the server reads it.
struct ZoneHeaderLayout {
    std::span<const FieldName> fields; // BottomRoomNumber, TopRoomNumber, ...
    bool hasBottom;                    // its first field is the zone's bottom room
    // The fields from here on, as many as the flag layout has, are the
    // zone's flags (words: letters or a number); npos: none.
    std::size_t flagsAt = std::string_view::npos;
};

// How the loader puts each room into a zone, going on from the zone of the
// room before (the server names that zone by its place in the zone table,
// counted from 0).
enum class RoomZoneOrder {
    // The room must lie above the top of the zone before the room before's;
    // then the zones whose top is below it are passed over. No bottom is
    // looked at.
    AboveTopBefore,
    // The room must not lie below the bottom of the room before's zone; then
    // the zones whose top is below it are passed over, without a look at the
    // next zone's bottom.
    NotBelowBottom,
};

struct ZoneRule {
    // A line naming the builders (cut at its "~") stands before the name.
    // A header that does not read is then tried as the older layout without
    // it: the name line read as the header ("attempting to fix").
    bool buildersLine;
    bool nameIsString; // the name is a "~" string; otherwise one line, cut at a "~"
    // The layouts the header may have, the longest first: the line reads as
    // the first whose fields it holds. Without a bottom, a zone's rooms start
    // at its number times 100.
    std::span<const ZoneHeaderLayout> headers;
    // Layouts of other servers' headers that this one stops at: the zone is
    // read as the first that fits, to go on.
    std::span<const ZoneHeaderLayout> refusedHeaders;
    std::string_view headerLine;     // the server's name of the header line in its format error
    std::string_view headerTooShort; // what a header line with too few numbers needs
    // What the server logs when it reads a header without the builders line
    // (empty: it does not try).
    std::string_view fixMessage = {};
    std::string_view fixFailed = {}; // and stops with, when that fails too
    // A header one number longer than the longest layout is a later server's,
    // read shifted: the top becomes the bottom, and so on.
    bool longerHeaderShifts;
    // How a room is put into its zone, going on from the zone of the room
    // before; a room between two zones joins the next one without a word.
    RoomZoneOrder roomZones;
};

struct ZoneCommandRule {
    // The commands, in the order the Add dialog offers them.
    std::span<const ZoneCommandLetter> commands;
    // The server counts a zone's commands before it reads them and stops when
    // the counts differ: an unknown letter, a command line starting with a
    // blank, a tab after the letter and "$" in place of "S" stop the boot.
    // Otherwise an unknown letter is taken (with `unknownArguments`
    // arguments) and does nothing.
    bool counted;
    int unknownArguments;
    // The commands that attach a trigger to the record a command before
    // loaded ("T"); none: the server has no triggers.
    char attachLetter = 0;

    // The command of `letter`; none for a letter that is no command.
    const ZoneCommandLetter* command(char letter) const;
};

// What the server logs where another server says nothing (a warning then
// says "the server logs it").
struct LoggedRules {
    bool unknownFlags; // flag bits it does not know, in rooms, mobiles and objects
    bool drinkAlias;   // a drink container whose last alias names no liquid
    bool messageOrder; // a shop message with its %d before its %s
    // A drink container's contents above its capacity are logged only when
    // the capacity is above 0 (-1 and 0: unlimited), and its weight below
    // its contents only when it can be taken.
    bool drinkChecksNarrowed = false;
};

// Lines that attach triggers to a record ("T 1200"): after a room's "S",
// among an object's blocks, after a mobile's last line.
struct TriggerLines {
    char letter = 0; // 0: the server has none
    std::string_view code = "trg-attach"; // the checker's code for a malformed one
};

struct Dialect {
    Server server;
    std::string_view name;     // "3.0", as --server and the settings name it
    std::string_view longName; // "CircleMUD 3.0"
    std::string_view menuName; // the name with its menu accelerator: "&3.0"
    // The dialect a record built for this server (CR LF lines) is read back
    // under to find its fields: one that takes the CR for part of the line end.
    Server recordsReadAs;
    LineRule lines;
    StringRule strings;
    VnumRule vnums;
    std::span<const RecordLayout> records; // the kinds of file the server reads, one each
    ZoneRule zones;
    ZoneCommandRule zoneCommands;
    FlagLayout flagLayout; // how every flag field is written
    LoggedRules logged;
    TriggerLines triggerLines = {};
    // Exits the server reads only with a setting on (off by default): then
    // it logs "Diagonal direction disabled" and stops at the block. -1: none.
    int disabledExitsFrom = -1;
    int disabledExitsTo = -1;
    // The E-section keywords the server reads beyond CircleMUD's (values of
    // 0 to 100).
    std::span<const std::string_view> extraEspecs = {};
    const Vocabulary& vocabulary;

    // The layout of `kind`'s records; none for a kind this server has not.
    const RecordLayout* record(FileKind kind) const;
    // The numeric line of `kind` whose first field is `first`.
    const LineLayout& line(FileKind kind, FieldName first) const;
};

// The description of `server`.
const Dialect& dialectOf(Server server);
// Every description, in the order menus offer them.
std::span<const Dialect* const> dialects();
// The description named `name` ("3.0"); none when no server has that name.
const Dialect* dialectNamed(std::string_view name);

} // namespace tessary::world
