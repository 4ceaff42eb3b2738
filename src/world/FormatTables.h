#pragma once

#include "world/ParsedRecord.h"
#include "world/Spells.h"

#include <optional>
#include <span>
#include <string_view>

namespace tessary::world {

// The vocabularies of the world-file format: the numbers and letters that
// stand for named values, one table each. A dialect's description points at
// the tables of its server (Dialect::vocabulary); CircleMUD 3.0 and 3.1 share
// one set.

// A value a field holds and its name: a number, or a bit of a flag field.
struct NamedValue {
    int number;            // the value, or the flag's bit (bit k is 2^k, letter "a" + k)
    std::string_view name; // "Closed", "Glow"
};

// A direction an exit leads in: its number after "D" and its name.
struct Direction {
    int number;
    std::string_view name; // "North"
    int reverse;           // the number of the way back: north's is south
};

// A room's sector type: its number on the room's flags line and its name.
struct Sector {
    int number;
    std::string_view name; // "Inside"
};

// A room flag a builder sets: its bit, its name, and the short word a map
// writes in the room's box.
struct RoomFlag {
    int bit;
    std::string_view name; // "Dark"
    std::string_view mark; // "dark"
};

// An object type: its number, its name, and the server's name of it (the
// one a shop's buy list gives).
struct ItemType {
    int number;
    std::string_view name;       // "Drink Con."
    std::string_view serverName; // "LIQ CONTAINER"
};

// A flag field of a record: what the server knows of its bits.
struct FlagFieldInfo {
    std::string_view code;  // code prefix: "room-flags"
    std::string_view what;  // "room flag"
    int known;              // bits 0 to known-1 mean something
    int serverOwnFrom = -1; // bits from here up to known-1 the server sets itself
    int serverOwnEnd = -1;  // the server's own bits end before this one; -1: at known
};

// One argument of a zone command, after the if-flag.
struct ZoneArgument {
    std::string_view name;               // what it is: "mobile", "max", "room"
    std::optional<ReferenceRole> refers; // the record it names, if it names one
    std::optional<int> none;             // a value that names nothing there (-1)
    bool word = false; // a word, not a number (a variable's name or value)
};

// A zone reset command: its letter and its arguments after the if-flag.
struct ZoneCommandLetter {
    char letter;
    std::span<const ZoneArgument> arguments;

    bool threeArguments() const { return arguments.size() == 3; }
};

// Every named value of one server's files.
struct Vocabulary {
    std::span<const Direction> directions;        // in number order
    std::span<const Sector> sectors;              // in number order
    std::span<const RoomFlag> roomFlags;          // the builder's flags, in bit order
    std::span<const NamedValue> doorKinds;        // the door flag of a "D" block
    std::span<const NamedValue> doorStates;       // what a zone "D" command sets
    std::span<const ItemType> itemTypes;          // the types a builder gives, in button order
    int lastItemType;                             // the types run from 1 to this one
    std::span<const NamedValue> extraFlags;       // an object's extra flags, by bit
    std::span<const NamedValue> wearFlags;        // an object's wear flags, by bit
    std::span<const NamedValue> containerFlags;   // value 1 of a container, by bit
    std::span<const NamedValue> liquids;          // value 2 of a drink container
    std::span<const std::string_view> drinkNames; // the server's word for each liquid
    std::span<const NamedValue> attackTypes;      // value 3 of a weapon, a bare-hand attack
    std::span<const NamedValue> applyLocations;   // the location of an "A" block
    std::span<const NamedValue> equipPositions;   // where an "E" command puts an object
    std::span<const NamedValue> mobileActions;    // a mobile's action flags a builder sets
    std::span<const NamedValue> mobileAffects;    // its affection flags a builder sets
    std::span<const NamedValue> positions;        // a mobile's positions, 0 to 8
    std::span<const NamedValue> sexes;            // a mobile's sex
    std::span<const NamedValue> shopFlags;        // what a shopkeeper does, by bit
    std::span<const NamedValue> withWhoFlags;     // whom a shop will not trade with, by bit
    std::span<const Spell> spells;                // in number order
    FlagFieldInfo roomFlagField;
    FlagFieldInfo mobileActionField;
    FlagFieldInfo mobileAffectField;
    FlagFieldInfo objectExtraField;
    FlagFieldInfo objectWearField;
    std::span<const NamedValue> zoneFlags = {}; // a zone header's flags, by bit (none in 3.x)
    FlagFieldInfo zoneFlagField = {};
};

// The vocabulary of CircleMUD 3.0 and 3.1.
const Vocabulary& circleVocabulary();
// The vocabulary of tbaMUD.
const Vocabulary& tbaVocabulary();

// The name of `number` in `values`; empty when none has it.
std::string_view nameOf(std::span<const NamedValue> values, int number);

// The CircleMUD tables the record dialogs write from (they build records in
// the 3.0 layout).
std::span<const Direction> directions();
std::span<const Sector> sectors();
std::span<const ZoneCommandLetter> zoneCommandLetters();
// The command of `letter`; none for a letter that is no command.
const ZoneCommandLetter* zoneCommandOf(char letter);

} // namespace tessary::world
