#pragma once

#include <span>
#include <string_view>

namespace tessary::world {

// The vocabularies of the world-file format, one table each.

// A direction an exit leads in: its number after "D" and its name.
struct Direction {
    int number;
    std::string_view name; // "North"
    int reverse;           // the number of the way back: north's is south
};
// In number order: north 0, east 1, south 2, west 3, up 4, down 5.
std::span<const Direction> directions();

// A room's sector type: its number on the room's flags line and its name.
struct Sector {
    int number;
    std::string_view name; // "Inside"
};
// In number order, 0 to 9.
std::span<const Sector> sectors();

// A room flag: its bit on the room's flags line and its caption.
struct RoomFlag {
    int bit;
    std::string_view name; // "Sound Proof"
};
// In bit order, 0 (Dark) to 10 (God Room).
std::span<const RoomFlag> roomFlags();

// A zone reset command: its letter and whether it takes three arguments
// after its if-flag (two otherwise).
struct ZoneCommandLetter {
    char letter;
    bool threeArguments;
};
// M O G E P D R, in the order the Add dialog offers them.
std::span<const ZoneCommandLetter> zoneCommandLetters();
// The command of `letter`; none for a letter that is no command.
const ZoneCommandLetter* zoneCommandOf(char letter);

} // namespace tessary::world
