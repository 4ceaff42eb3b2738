/*
 * Gives names to the numbers, flag bits and zone command letters of CircleMUD world files. The
 * tables are compile-time arrays private to this unit; callers reach them through
 * circleVocabulary() or the small accessors at the end, as spans and pointers that stay valid for
 * the whole run. Flag tables are keyed by bit number, the others by the plain value. Some tables
 * have gaps, so a row's index is not always its number. The counts of known bits in
 * circleVocabulary() are written by hand and have to move with the tables.
 */
#include "world/FormatTables.h"

#include "world/DrinkNames.h"

#include <array>

namespace tessary::world {

namespace {

// Row n holds direction n, the number order Vocabulary asks for. The reverses pair up (0 with 2, 1
// with 3, 4 with 5), so reversing twice gives the first direction again.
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

// Bits 11 to 15 (house, house crash, atrium, OLC, path mark) are the server's own.
constexpr std::array kRoomFlags{
    RoomFlag{0, "Dark", "dark"},       RoomFlag{1, "Death", "death"},
    RoomFlag{2, "No Mob", "!mob"},     RoomFlag{3, "Indoors", "indoors"},
    RoomFlag{4, "Peaceful", "peace"},  RoomFlag{5, "Sound Proof", "quiet"},
    RoomFlag{6, "No Track", "!track"}, RoomFlag{7, "No Magic", "!magic"},
    RoomFlag{8, "Tunnel", "tunnel"},   RoomFlag{9, "Private", "private"},
    RoomFlag{10, "God Room", "god"},
};

// Any other number is no door.
constexpr std::array kDoorKinds{
    NamedValue{0, "Unrestricted"},
    NamedValue{1, "Normal"},
    NamedValue{2, "Pickproof"},
};

// Plain values, one at a time, unlike kContainerFlags, where closed and locked are separate bits.
constexpr std::array kDoorStates{
    NamedValue{0, "Open"},
    NamedValue{1, "Closed"},
    NamedValue{2, "Closed & Locked"},
};

// Types 6, 7, 11 and 14 (fire weapon, missile, worn, trap) are not offered.
constexpr std::array kItemTypes{
    ItemType{1, "Light", "LIGHT"},
    ItemType{2, "Scroll", "SCROLL"},
    ItemType{3, "Wand", "WAND"},
    ItemType{4, "Staff", "STAFF"},
    ItemType{5, "Weapon", "WEAPON"},
    ItemType{8, "Treasure", "TREASURE"},
    ItemType{9, "Armor", "ARMOR"},
    ItemType{10, "Potion", "POTION"},
    ItemType{12, "Other", "OTHER"},
    ItemType{13, "Trash", "TRASH"},
    ItemType{15, "Container", "CONTAINER"},
    ItemType{16, "Note", "NOTE"},
    ItemType{17, "Drink Con.", "LIQ CONTAINER"},
    ItemType{18, "Key", "KEY"},
    ItemType{19, "Food", "FOOD"},
    ItemType{20, "Money", "MONEY"},
    ItemType{21, "Pen", "PEN"},
    ItemType{22, "Boat", "BOAT"},
    ItemType{23, "Fountain", "FOUNTAIN"},
};

// Bits 0 to 16 without a gap, matching known = 17 in objectExtraField. Glow with Magic is 1 + 64 =
// 65, or "ag" in letters.
constexpr std::array kExtraFlags{
    NamedValue{0, "Glow"},
    NamedValue{1, "Hum"},
    NamedValue{2, "No Rent"},
    NamedValue{3, "No Donate"},
    NamedValue{4, "No Invisible"},
    NamedValue{5, "Invisible"},
    NamedValue{6, "Magic"},
    NamedValue{7, "No Drop"},
    NamedValue{8, "Bless"},
    NamedValue{9, "Anti-Good"},
    NamedValue{10, "Anti-Evil"},
    NamedValue{11, "Anti-Neutral"},
    NamedValue{12, "Anti-MagicUser"},
    NamedValue{13, "Anti-Cleric"},
    NamedValue{14, "Anti-Thief"},
    NamedValue{15, "Anti-Warrior"},
    NamedValue{16, "No Sell"},
};

// An object's wear bits are not the position numbers of kEquipPositions: Wield is bit 13 here but
// position 16 there, and the one Finger bit stands against positions 1 and 2. Take with Wield is 1
// + 8192 = 8193, or "an".
constexpr std::array kWearFlags{
    NamedValue{0, "Take"},   NamedValue{1, "Finger"}, NamedValue{2, "Neck"},
    NamedValue{3, "Body"},   NamedValue{4, "Head"},   NamedValue{5, "Legs"},
    NamedValue{6, "Feet"},   NamedValue{7, "Hands"},  NamedValue{8, "Arms"},
    NamedValue{9, "Shield"}, NamedValue{10, "About"}, NamedValue{11, "Waist"},
    NamedValue{12, "Wrist"}, NamedValue{13, "Wield"}, NamedValue{14, "Hold"},
};

// Bits that add up: a container that is closeable, closed and locked holds 1 + 4 + 8 = 13.
constexpr std::array kContainerFlags{
    NamedValue{0, "Closeable"},
    NamedValue{1, "Pick Proof"},
    NamedValue{2, "Closed"},
    NamedValue{3, "Locked"},
};

// Plain values, not bits: 3 is Ale, not Beer and Wine together.
constexpr std::array kLiquids{
    NamedValue{0, "Water"},        NamedValue{1, "Beer"},          NamedValue{2, "Wine"},
    NamedValue{3, "Ale"},          NamedValue{4, "Dark Ale"},      NamedValue{5, "Whisky"},
    NamedValue{6, "Lemonade"},     NamedValue{7, "Fire Breather"}, NamedValue{8, "Local Special"},
    NamedValue{9, "Slime"},        NamedValue{10, "Milk"},         NamedValue{11, "Tea"},
    NamedValue{12, "Coffee"},      NamedValue{13, "Blood"},        NamedValue{14, "Salt Water"},
    NamedValue{15, "Clear Water"},
};

constexpr std::array kAttackTypes{
    NamedValue{0, "Hit / Hits"},         NamedValue{1, "Sting / Stings"},
    NamedValue{2, "Whip / Whips"},       NamedValue{3, "Slash / Slashes"},
    NamedValue{4, "Bite / Bites"},       NamedValue{5, "Bludgeon / Bludgeons"},
    NamedValue{6, "Crush / Crushes"},    NamedValue{7, "Pound / Pounds"},
    NamedValue{8, "Claw / Claws"},       NamedValue{9, "Maul / Mauls"},
    NamedValue{10, "Thrash / Thrashes"}, NamedValue{11, "Pierce / Pierces"},
    NamedValue{12, "Blast / Blasts"},    NamedValue{13, "Punch / Punches"},
    NamedValue{14, "Stab / Stabs"},
};

// 7 (class), 8 (level), 15 (gold) and 16 (experience) are not for objects.
constexpr std::array kApplyLocations{
    NamedValue{0, "None"},
    NamedValue{1, "Strength"},
    NamedValue{2, "Dexterity"},
    NamedValue{3, "Intelligence"},
    NamedValue{4, "Wisdom"},
    NamedValue{5, "Constitution"},
    NamedValue{6, "Charisma"},
    NamedValue{9, "Age"},
    NamedValue{10, "Weight"},
    NamedValue{11, "Height"},
    NamedValue{12, "Mana"},
    NamedValue{13, "Hit Points"},
    NamedValue{14, "Movement"},
    NamedValue{17, "Armor Class"},
    NamedValue{18, "Hitroll"},
    NamedValue{19, "Damage Roll"},
    NamedValue{20, "Saving: Paralyze"},
    NamedValue{21, "Saving: Rods"},
    NamedValue{22, "Saving: Petrify"},
    NamedValue{23, "Saving: Breath"},
    NamedValue{24, "Saving: Spells"},
};

// Finger, neck and wrist have two positions each, so a zone command has to say which side it
// fills.
constexpr std::array kEquipPositions{
    NamedValue{0, "Light"},      NamedValue{1, "Rt. Finger"}, NamedValue{2, "Lt. Finger"},
    NamedValue{3, "Neck #1"},    NamedValue{4, "Neck #2"},    NamedValue{5, "Body"},
    NamedValue{6, "Head"},       NamedValue{7, "Legs"},       NamedValue{8, "Feet"},
    NamedValue{9, "Hands"},      NamedValue{10, "Arms"},      NamedValue{11, "Shield"},
    NamedValue{12, "About"},     NamedValue{13, "Waist"},     NamedValue{14, "Rt. Wrist"},
    NamedValue{15, "Lt. Wrist"}, NamedValue{16, "Weapon"},    NamedValue{17, "Held"},
};

// Bit 3 ("is a mobile") is the server's own: it sets it on every mobile.
constexpr std::array kMobileActions{
    NamedValue{0, "Special Procedures"},
    NamedValue{1, "Sentinel"},
    NamedValue{2, "Scavenger"},
    NamedValue{4, "Cannot be Backstabbed"},
    NamedValue{5, "Aggressive"},
    NamedValue{6, "Stay in Zone"},
    NamedValue{7, "Wimpy"},
    NamedValue{8, "Agressive - Evil"},
    NamedValue{9, "Agressive - Good"},
    NamedValue{10, "Agressive - Neutral"},
    NamedValue{11, "Remembers Attacker"},
    NamedValue{12, "Helps Other Fighting Mobs"},
    NamedValue{13, "Cannot be Charmed"},
    NamedValue{14, "Cannot be Summoned"},
    NamedValue{15, "Cannot be put to Sleep"},
    NamedValue{16, "Cannot be Bashed"},
    NamedValue{17, "Cannot be Blinded"},
};

// Bits 8, 11, 14, 16, 17 and 20 are set by spells and the server, not by a
// builder. Bit 21 marks a charmed creature that follows its master.
constexpr std::array kMobileAffects{
    NamedValue{0, "Blind"},
    NamedValue{1, "Invisible"},
    NamedValue{2, "Detect Alignment"},
    NamedValue{3, "Detect Invisible"},
    NamedValue{4, "Detect Magic"},
    NamedValue{5, "Sence Life"},
    NamedValue{6, "WaterWalk"},
    NamedValue{7, "Sanctuary"},
    NamedValue{9, "Cursed"},
    NamedValue{10, "Infravision"},
    NamedValue{12, "Protection - Evil"},
    NamedValue{13, "Protection - Good"},
    NamedValue{15, "Not Trackable"},
    NamedValue{18, "Sneak"},
    NamedValue{19, "Hide"},
    NamedValue{21, "Charmed"},
};

constexpr std::array kPositions{
    NamedValue{0, "Dead"},    NamedValue{1, "Mortally Wounded"}, NamedValue{2, "Incapacitated"},
    NamedValue{3, "Stunned"}, NamedValue{4, "Sleeping"},         NamedValue{5, "Resting"},
    NamedValue{6, "Sitting"}, NamedValue{7, "Fighting"},         NamedValue{8, "Standing"},
};

constexpr std::array kSexes{
    NamedValue{0, "Neutral (it/its)"},
    NamedValue{1, "Male (he/his)"},
    NamedValue{2, "Female (she/her)"},
};

constexpr std::array kShopFlags{
    NamedValue{0, "Will Start Fight"},
    NamedValue{1, "Will Bank Money Over 15,000"},
};

// Each bit shuts out one group, so 0 turns nobody away; No Good with No Thief is 1 + 32 = 33.
constexpr std::array kWithWhoFlags{
    NamedValue{0, "No Good"},       NamedValue{1, "No Evil"},   NamedValue{2, "No Neutral"},
    NamedValue{3, "No Magic User"}, NamedValue{4, "No Cleric"}, NamedValue{5, "No Thief"},
    NamedValue{6, "No Warrior"},
};

// The argument rows stand in the order the values follow the if-flag: in "M 0 3001 2 3005", 3001
// is the mobile, 2 the max and 3005 the room. A row without a role is a plain number and must not
// be looked up as a record.
constexpr std::array kZoneMobile{
    ZoneArgument{"mobile", ReferenceRole::ZoneMobile, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
    ZoneArgument{"room", ReferenceRole::ZoneRoom, std::nullopt},
};
// The only command here with a value that names nothing; in the other tables -1 gets no such
// exemption.
constexpr std::array kZoneObject{
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
    ZoneArgument{"room", ReferenceRole::ZoneRoom, -1}, // -1: loaded nowhere
};
// Two arguments only, so threeArguments() is false: the line does not name who receives the
// object.
constexpr std::array kZoneGive{
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
};
// The position is a number from kEquipPositions, not a record, hence no role.
constexpr std::array kZoneEquip{
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
    ZoneArgument{"position", std::nullopt, std::nullopt},
};
// Both ends are objects, but the container has a role of its own, which keeps the two references
// apart.
constexpr std::array kZonePut{
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
    ZoneArgument{"container", ReferenceRole::ZoneContainer, std::nullopt},
};
// In "D 0 3001 1 2" the exit east of room 3001 is set to closed and locked: 1 is read by
// kDirections, 2 by kDoorStates.
constexpr std::array kZoneDoor{
    ZoneArgument{"room", ReferenceRole::ZoneRoom, std::nullopt},
    ZoneArgument{"direction", std::nullopt, std::nullopt},
    ZoneArgument{"state", std::nullopt, std::nullopt},
};
// The room comes first here, the reverse of the object and mobile commands, and there is no max.
constexpr std::array kZoneRemove{
    ZoneArgument{"room", ReferenceRole::ZoneRoom, std::nullopt},
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
};

// Each letter appears once, as zoneCommandOf() stops at the first match. The spans point at the
// arrays above, which therefore have to be declared before this one and have static storage.
constexpr std::array kZoneCommands{
    ZoneCommandLetter{'M', kZoneMobile}, ZoneCommandLetter{'O', kZoneObject},
    ZoneCommandLetter{'G', kZoneGive},   ZoneCommandLetter{'E', kZoneEquip},
    ZoneCommandLetter{'P', kZonePut},    ZoneCommandLetter{'D', kZoneDoor},
    ZoneCommandLetter{'R', kZoneRemove},
};

} // namespace

const Vocabulary& circleVocabulary()
{
    // Built on the first call, which C++ makes safe across threads, and kept until the program
    // ends. The initializers have to follow the member order of Vocabulary. A field's known count
    // covers the bits its table leaves out: room flags list bits 0 to 10 but know 16, with 11 to
    // 15 marked as the server's; mobile actions know 18 although bit 3 has no row. The zone flag
    // members are not set and keep their empty defaults.
    static const Vocabulary vocabulary{
        .directions = kDirections,
        .sectors = kSectors,
        .roomFlags = kRoomFlags,
        .doorKinds = kDoorKinds,
        .doorStates = kDoorStates,
        .itemTypes = kItemTypes,
        .lastItemType = 23,
        .extraFlags = kExtraFlags,
        .wearFlags = kWearFlags,
        .containerFlags = kContainerFlags,
        .liquids = kLiquids,
        .drinkNames = drinkNames(),
        .attackTypes = kAttackTypes,
        .applyLocations = kApplyLocations,
        .equipPositions = kEquipPositions,
        .mobileActions = kMobileActions,
        .mobileAffects = kMobileAffects,
        .positions = kPositions,
        .sexes = kSexes,
        .shopFlags = kShopFlags,
        .withWhoFlags = kWithWhoFlags,
        .spells = spells(),
        .roomFlagField = {.code = "room-flags",
                          .what = "room flag",
                          .known = 16,
                          .serverOwnFrom = 11},
        .mobileActionField = {.code = "mob-action", .what = "mobile action flag", .known = 18},
        .mobileAffectField = {.code = "mob-affect", .what = "mobile affection flag", .known = 22},
        .objectExtraField = {.code = "obj-extra", .what = "object extra flag", .known = 17},
        .objectWearField = {.code = "obj-wear", .what = "object wear flag", .known = 15},
    };
    return vocabulary;
}

// Searches by number instead of indexing, because tables may have gaps: in kApplyLocations index 7
// holds number 9, "Age", and asking for 7 gives an empty name. For a flag table pass the bit, not
// its value: in kExtraFlags 2 finds "No Rent", while 4, the value of that bit, finds "No
// Invisible".
std::string_view nameOf(std::span<const NamedValue> values, int number)
{
    for (const NamedValue& value : values)
        if (value.number == number)
            return value.name;
    return {};
}

// Numbers 0 to 5 equal the row index, but a number read from a file needs a range check before it
// is used as one.
std::span<const Direction> directions()
{
    return kDirections;
}

std::span<const Sector> sectors()
{
    return kSectors;
}

std::span<const ZoneCommandLetter> zoneCommandLetters()
{
    return kZoneCommands;
}

// The match is exact, so a lower-case "m" finds nothing. The pointer leads into the static table:
// callers do not own it, and must test it for null before reading the arguments.
const ZoneCommandLetter* zoneCommandOf(char letter)
{
    for (const ZoneCommandLetter& command : kZoneCommands)
        if (command.letter == letter)
            return &command;
    return nullptr;
}

} // namespace tessary::world
