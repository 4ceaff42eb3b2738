#include "world/FormatTables.h"

#include <array>

namespace tessary::world {

namespace {

constexpr std::array kDirections{
    Direction{0, "North", 2}, Direction{1, "East", 3}, Direction{2, "South", 0},
    Direction{3, "West", 1},  Direction{4, "Up", 5},   Direction{5, "Down", 4},
};

constexpr std::array kSectors{
    Sector{0, "Inside"},       Sector{1, "City"},         Sector{2, "Field"},
    Sector{3, "Forest"},       Sector{4, "Hills"},        Sector{5, "Mountain"},
    Sector{6, "Water (Swim)"}, Sector{7, "Water (Boat)"}, Sector{8, "Underwater"},
    Sector{9, "Flying"},
};

constexpr std::array kRoomFlags{
    RoomFlag{0, "Dark"},     RoomFlag{1, "Death"},     RoomFlag{2, "No Mob"},
    RoomFlag{3, "Indoors"},  RoomFlag{4, "Peaceful"},  RoomFlag{5, "Sound Proof"},
    RoomFlag{6, "No Track"}, RoomFlag{7, "No Magic"},  RoomFlag{8, "Tunnel"},
    RoomFlag{9, "Private"},  RoomFlag{10, "God Room"},
};

constexpr std::array kZoneCommands{
    ZoneCommandLetter{'M', true},  ZoneCommandLetter{'O', true}, ZoneCommandLetter{'G', false},
    ZoneCommandLetter{'E', true},  ZoneCommandLetter{'P', true}, ZoneCommandLetter{'D', true},
    ZoneCommandLetter{'R', false},
};

} // namespace

std::span<const Direction> directions()
{
    return kDirections;
}

std::span<const Sector> sectors()
{
    return kSectors;
}

std::span<const RoomFlag> roomFlags()
{
    return kRoomFlags;
}

std::span<const ZoneCommandLetter> zoneCommandLetters()
{
    return kZoneCommands;
}

const ZoneCommandLetter* zoneCommandOf(char letter)
{
    for (const ZoneCommandLetter& command : kZoneCommands)
        if (command.letter == letter)
            return &command;
    return nullptr;
}

} // namespace tessary::world
