#pragma once

#include "common/NumberRules.h"
#include "common/PickTables.h"
#include "world/RecordSplice.h"
#include "world/ParsedRecord.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// What the exit detail window collects for one exit of a room.
struct ExitDetails {
    std::string description;    // shown when a player looks that way; any number of lines
    std::string keywords;       // the door's keywords
    std::string doorFlag = "0"; // 0 no door, 1 a door, 2 a pickproof door
    std::string key = "-1";     // vnum of the key object, -1 for none

    friend bool operator==(const ExitDetails&, const ExitDetails&) = default;
};

// The details as the exit detail window hands them over: its four texts,
// except that an empty door flag or key (a field that never had the focus)
// becomes its start value, as the exit line needs a number in each.
ExitDetails handedOverDetails(std::string description, std::string keywords, std::string doorFlag,
                              std::string key);

// The details of the way back of an exit (the exit from the room it leads
// to, back): the same door and key; the description and keywords, which
// belong to the side the exit is seen from, only when `copyTexts`.
ExitDetails wayBackDetails(const ExitDetails& details, bool copyTexts);

// One exit of a room: the destination and its details.
struct RoomExit {
    std::string room = "0"; // destination vnum; 0 no exit, -1 an exit that leads nowhere
    ExitDetails details;
};

// The six directions of a room's exits, in the order the room record lists
// them (north, south, east, west, up, down): each direction's name and the
// number the server gives it.
std::span<const PickChoice> exitDirections();
inline constexpr std::size_t kExitCount = 6;

// The room flags (Flag1 to Flag11), written in letter form.
const FlagTable& roomFlagsTable();

// The sector types, one option each (Sector0 to Sector9); the value is the
// digit written.
const std::vector<PickChoice>& sectorTypes();
// The sector buttons: two columns of five.
extern const OptionLayout kSectorLayout;

// Everything a room record holds, each number field as typed.
struct RoomFields {
    std::string virtualNumber;
    std::string zoneNumber;
    std::string shortDesc;  // the room's name
    std::string longDesc;   // any number of lines, CR LF between them
    std::vector<int> flags; // the ticked room flags (flag k is the k-th letter)
    int sector = 0;
    std::array<RoomExit, kExitCount> exits; // in exitDirections() order

    // What the dialog does not show of a room it was filled from, written
    // back as it stood: the flags it has no box for, the blocks other than
    // the exits it writes (extra descriptions; an exit to room 0, in no
    // direction or a second time in one), which go before "S", and the text
    // after the "S" line up to the next record.
    std::vector<int> keptFlags{};
    std::string keptBlocks{};
    std::string after{};
};

// The room record in the world-file layout: "#vnum", name~, description,
// "~", the flags line, one "D" block per exit whose destination is not 0,
// "S". A room without exits goes from the flags line straight to "S": the
// 3.0 server reads a blank CR LF line there as a line that is not D, E or S
// and stops booting. An exit without a description is written "~" alone.
std::string roomRecord(const RoomFields& fields);

// One exit's "D" block as roomRecord writes it: the "D" line with the
// direction's number, the description, the keywords, the numbers line.
std::string exitBlock(int direction, const RoomExit& exit);

// The mirror of roomRecord: the fields of the room `record` that the parser
// read from `bytes` (the record's spans are places in `bytes`), each as the
// builder would have typed it. roomRecord of them gives the record's bytes
// back for every room the dialog could have written; for another it gives
// the same room with nothing lost.
RoomFields roomFieldsOf(const world::ParsedRecord& record, std::string_view bytes);

// The room's values as an edit of a room that exists compares them
// (spliceRecord): its fields, and its exits as blocks (each its row's
// direction).
RecordValues roomValues(const RoomFields& fields);

// The zone a room belongs to: its vnum divided by 100, rounded down.
std::string zoneOfRoom(std::string_view virtualNumber);

// The bounds of the room dialog's number fields and of its exit detail
// window's door flag.
struct RoomNumberBounds {
    Bounds virtualNumber; // below 0 becomes 0
    Bounds zoneNumber;    // below 0 becomes 0
    Bounds exitRoom;      // exit destinations: below -1 becomes -1
    Bounds doorFlag;      // 0, 1 or 2; anything else becomes 0
};
const RoomNumberBounds& roomNumberBounds();
// A key that is not a whole number in plain decimal becomes this.
inline constexpr std::string_view kNoKey = "-1";

} // namespace tessary
