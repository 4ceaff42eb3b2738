#pragma once

#include "common/PickTables.h"
#include "world/RecordSplice.h"
#include "world/ParsedRecord.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// What a click on one of the zone command dialog's four captions opens.
enum class ZoneCommandPicker {
    None,
    IfFlagPrompt, // the input prompt for the if-flag
    Exits,        // the direction numbers (a door's exit number)
    DoorState,    // the door states
    Location,     // the equip positions
};

// One kind of zone reset command as the zone command dialog offers it.
struct ZoneCommandKind {
    std::string_view caption;               // the option button's caption
    char letter;                            // the command letter that starts the line
    std::array<std::string_view, 4> labels; // captions of the if-flag and the three arguments
    // Whether the line has a fourth number and the dialog its fourth row.
    bool fourthNumber() const;
    std::array<ZoneCommandPicker, 4> pickers; // what a click on each caption opens
};

// The seven kinds in button order (Option1 to Option7), the first being the
// start value.
const std::vector<ZoneCommandKind>& zoneCommandKinds();

// The kind buttons: one column of seven.
extern const OptionLayout kZoneCommandLayout;

// The captions a new dialog shows until a kind is chosen.
inline constexpr std::array<std::string_view, 4> kZoneCommandStartLabels{
    "If Flag:", "Mob VNum:", "Max Existing:", "Room VNum:"};

// The if-flag input prompt: its title and its lines.
inline constexpr std::string_view kIfFlagTitle = "If Flag";
inline constexpr std::string_view kIfFlagPrompt =
    "0 - Always do command\n1 - Only do if last command was done.";

// One zone reset command, each field as typed.
struct ZoneCommandFields {
    char letter = 'M';                      // the command
    std::string ifFlag;                     // 0 always, 1 only if the command before was done
    std::array<std::string, 3> arguments{}; // vnums, counts, positions, as the kind names them

    // What the dialog does not show of a command it was filled from, written
    // back as it stood: the text after the line's last number (a comment),
    // and the lines after the command up to the next (comment lines).
    std::string comment{};
    std::string after{};
};

// The command line: the letter, the if-flag and the arguments, one blank
// between items and nothing added for an empty field. The kinds with a
// fourth number write all three arguments; give (G) and remove (R) write
// the first two only, as does a letter that is none of the seven kinds.
std::string zoneCommandRecord(const ZoneCommandFields& fields);

// The mirror of zoneCommandRecord: the fields of the zone command `record`
// that the parser read from `bytes`, each as the builder would have typed it.
ZoneCommandFields zoneCommandFieldsOf(const world::ParsedRecord& record, std::string_view bytes);

// The command's values as an edit of a command that exists compares them
// (spliceRecord); the third argument is written with the kinds that take one.
RecordValues zoneCommandValues(const ZoneCommandFields& fields);

// An argument field at each change of its text: the number the text begins
// with (0 when none) in plain decimal, a negative value becoming 0.
std::string normaliseZoneArgument(std::string_view text);

// The if-flag when its field is left: 0 or 1 written exactly as such stays;
// anything else (another number, text, nothing) becomes 1.
std::string normaliseIfFlag(std::string_view text);

} // namespace tessary
