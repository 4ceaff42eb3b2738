/*
 * Describes the tbaMUD file format and its named values as data: which fields stand on which line,
 * what the zone commands take, and what the flag bits are called. Small tables of fields are
 * gathered into line layouts, those into record layouts, and tba() joins them with the limits and
 * reading rules in one Dialect. tbaVocabulary() starts from CircleMUD's vocabulary and replaces
 * the parts that differ. Both results are built on first use and shared afterwards. Several
 * numbers in the two functions restate facts of the tables above them, so a change to a table
 * usually needs a matching change there.
 */
#include "world/TbaDialect.h"

#include <array>

namespace tessary::world {

namespace {

// The room's flags line: zone, four flag fields, sector; the 3.x line of
// three fields is read and converted.
constexpr std::array<LayoutField, 6> kRoomFlagsLine{
    {{FieldName::ZoneNumber}, {FieldName::Flags, 0}, {FieldName::Flags, 1}, {FieldName::Flags, 2}, {FieldName::Flags, 3}, {FieldName::Sector}}};
// The flags are one field here, not four, which is why the 3.x line has three fields where the
// present one has six.
constexpr std::array<LayoutField, 3> kOldRoomFlagsLine{{{FieldName::ZoneNumber}, {FieldName::Flags}, {FieldName::Sector}}};

// Ten fields: four for the action flags, four for the affection flags, then alignment and type.
// The second number tells the four parts of one flag set apart.
constexpr std::array<LayoutField, 10> kMobileTypeLine{{{FieldName::ActionBV, 0},
                                                       {FieldName::ActionBV, 1},
                                                       {FieldName::ActionBV, 2},
                                                       {FieldName::ActionBV, 3},
                                                       {FieldName::AffectionBV, 0},
                                                       {FieldName::AffectionBV, 1},
                                                       {FieldName::AffectionBV, 2},
                                                       {FieldName::AffectionBV, 3},
                                                       {FieldName::Alignment},
                                                       {FieldName::Type}}};
// The 3.x form has one field for each flag set, so the ten fields shrink to four. Alignment and
// type keep their places at the end.
constexpr std::array<LayoutField, 4> kOldMobileTypeLine{
    {{FieldName::ActionBV}, {FieldName::AffectionBV}, {FieldName::Alignment}, {FieldName::Type}}};
// The two dice fields come last: hit points, then bare hand damage. Each is one field on the line
// although it is written as NdS+B.
constexpr std::array<LayoutField, 5> kMobileLevelLine{
    {{FieldName::Level}, {FieldName::Thac0}, {FieldName::ArmorClass}, {FieldName::MaxHitPoints}, {FieldName::BareHandDamage}}};
// These are separate from the level line because the file puts gold and experience on a line of
// their own.
constexpr std::array<LayoutField, 2> kMobileGoldLine{{{FieldName::Gold}, {FieldName::Experience}}};
constexpr std::array<LayoutField, 3> kMobilePositionLine{
    {{FieldName::LoadPosition}, {FieldName::DefaultPosition}, {FieldName::Sex}}};

// Thirteen fields: the type, then three flag sets of four parts each (1 + 3 * 4). The count must
// agree with the least of 13 in kObjectLines.
constexpr std::array<LayoutField, 13> kObjectTypeLine{{{FieldName::TypeNumber},
                                                       {FieldName::ExtraFlags, 0},
                                                       {FieldName::ExtraFlags, 1},
                                                       {FieldName::ExtraFlags, 2},
                                                       {FieldName::ExtraFlags, 3},
                                                       {FieldName::WearFlags, 0},
                                                       {FieldName::WearFlags, 1},
                                                       {FieldName::WearFlags, 2},
                                                       {FieldName::WearFlags, 3},
                                                       {FieldName::AffectFlags, 0},
                                                       {FieldName::AffectFlags, 1},
                                                       {FieldName::AffectFlags, 2},
                                                       {FieldName::AffectFlags, 3}}};
// The affect flags stand last because a 3.x line may leave them out: kObjectLines accepts three or
// four fields for this form.
constexpr std::array<LayoutField, 4> kOldObjectTypeLine{
    {{FieldName::TypeNumber}, {FieldName::ExtraFlags}, {FieldName::WearFlags}, {FieldName::AffectFlags}}};
// The index matters here, since all four fields share one name and only the number says which
// value is meant.
constexpr std::array<LayoutField, 4> kObjectValueLine{
    {{FieldName::Values, 0}, {FieldName::Values, 1}, {FieldName::Values, 2}, {FieldName::Values, 3}}};
// Level and timer may be missing, so kObjectLines asks for three fields, not five. They are
// optional from the right: a fourth field is the level, and a timer needs a level before it.
constexpr std::array<LayoutField, 5> kObjectWeightLine{
    {{FieldName::Weight}, {FieldName::Cost}, {FieldName::RentDay}, {FieldName::Level}, {FieldName::Timer}}};

// The two forms are told apart by the number of fields. Six or more is the present form and
// exactly three is the 3.x form; four or five fits neither range.
constexpr std::array kRoomLines{
    LineLayout{.layout = "zone flags sector",
               .fields = kRoomFlagsLine,
               .least = 6,
               .most = kAnyMore,
               .convertedLeast = 3,
               .convertedMost = 3,
               .convertedFields = kOldRoomFlagsLine},
};
// The layouts stand in the order of the lines in a mobile record. In the first, ten or more fields
// is the present form and exactly four the 3.x form, so a line of five to nine fits neither. The
// other three lines have a single form.
constexpr std::array kMobileLines{
    LineLayout{.layout = "action affection alignment type",
               .fields = kMobileTypeLine,
               .least = 10,
               .most = kAnyMore,
               .convertedLeast = 4,
               .convertedMost = 4,
               .convertedFields = kOldMobileTypeLine},
    LineLayout{"level thac0 ac NdS+B NdS+B", kMobileLevelLine, 5, kAnyMore},
    LineLayout{"gold experience", kMobileGoldLine, 2, kAnyMore},
    LineLayout{"load_position default_position sex", kMobilePositionLine, 3, kAnyMore},
};
// For the type line, thirteen or more fields is the present form and three or four the 3.x form;
// five to twelve fits neither. The weight line's least of 3 goes with the brackets in its layout
// text, which mark level and timer as optional.
constexpr std::array kObjectLines{
    LineLayout{.layout = "type extra_flags wear_flags affect_flags",
               .fields = kObjectTypeLine,
               .least = 13,
               .most = kAnyMore,
               .convertedLeast = 3,
               .convertedMost = 4,
               .convertedFields = kOldObjectTypeLine},
    LineLayout{"value0 value1 value2 value3", kObjectValueLine, 4, kAnyMore},
    LineLayout{"weight cost rent_per_day [level [timer]]", kObjectWeightLine, 3, kAnyMore},
};
// One entry for each kind of file handled here. Worlds, mobiles and objects have fixed numeric
// lines and a set of letters; the other four kinds leave both empty, zones being described by the
// header and command tables below. T is among the letters of all three, and is also the letter
// given to triggerLines in tba().
constexpr std::array kRecords{
    RecordLayout{FileKind::World, kRoomLines, "DEST"},
    RecordLayout{FileKind::Mobile, kMobileLines, "ET"},
    RecordLayout{FileKind::Object, kObjectLines, "EAT"},
    RecordLayout{FileKind::Shop, {}, {}},
    RecordLayout{FileKind::Zone, {}, {}},
    RecordLayout{FileKind::Trigger, {}, {}},
    RecordLayout{FileKind::Quest, {}, {}},
};

// Ten numbers: the four of kRangeHeader in the same order, then four zone flag fields and the two
// levels. The flag fields carry no index, so their order in this array is what tells them apart.
constexpr std::array<FieldName, 10> kFullHeader{
    FieldName::BottomRoomNumber, FieldName::TopRoomNumber, FieldName::LifeSpan,  FieldName::ResetMode, FieldName::ZoneFlags,
    FieldName::ZoneFlags,        FieldName::ZoneFlags,     FieldName::ZoneFlags, FieldName::MinLevel,  FieldName::MaxLevel};
// The shorter header stops after the reset mode, so it has no flags and no level limits.
constexpr std::array<FieldName, 4> kRangeHeader{FieldName::BottomRoomNumber, FieldName::TopRoomNumber,
                                                       FieldName::LifeSpan, FieldName::ResetMode};
// Without the bottom room each number stands one place earlier than in kRangeHeader: the first is
// the top room, not the bottom one.
constexpr std::array<FieldName, 3> kTopHeader{FieldName::TopRoomNumber, FieldName::LifeSpan, FieldName::ResetMode};
// These are the headers of ten and four numbers, the same two counts that the headerTooShort text
// in tba() names; keep the text and this list in step. Both begin with the bottom room and have
// true as their second value, unlike the refused layout below.
constexpr std::array kHeaders{ZoneHeaderLayout{kFullHeader, true, 4},
                              ZoneHeaderLayout{kRangeHeader, true}};
// The three-number header is listed apart from kHeaders so that it can be recognized as a form of
// its own and still not be accepted.
constexpr std::array kRefusedHeaders{ZoneHeaderLayout{kTopHeader, false}};

// The zone commands: G gives with a fourth number (-1 by custom); T attaches
// a trigger to the mobile, object or room; V sets a variable of a script.
constexpr std::array kZoneMobile{
    ZoneArgument{"mobile", ReferenceRole::ZoneMobile, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
    ZoneArgument{"room", ReferenceRole::ZoneRoom, std::nullopt},
};
// Unlike the room of M, the room of O carries a value of its own, -1, in the place where the other
// arguments have none.
constexpr std::array kZoneObject{
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
    ZoneArgument{"room", ReferenceRole::ZoneRoom, -1},
};
// The last argument has no reference role, so the customary -1 there is not treated as the number
// of a record.
constexpr std::array kZoneGive{
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
    ZoneArgument{"unused", std::nullopt, std::nullopt},
};
// The position is a plain number, not a reference; the mobile that wears the object is not named
// on the line.
constexpr std::array kZoneEquip{
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
    ZoneArgument{"position", std::nullopt, std::nullopt},
};
// The container has a role of its own, distinct from ZoneObject, which keeps the object put in and
// the object it goes into apart.
constexpr std::array kZonePut{
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
    ZoneArgument{"max", std::nullopt, std::nullopt},
    ZoneArgument{"container", ReferenceRole::ZoneContainer, std::nullopt},
};
// The room comes first here, while M and O have it third. Direction and state are plain numbers
// without a role.
constexpr std::array kZoneDoor{
    ZoneArgument{"room", ReferenceRole::ZoneRoom, std::nullopt},
    ZoneArgument{"direction", std::nullopt, std::nullopt},
    ZoneArgument{"state", std::nullopt, std::nullopt},
};
// The one command in these tables with two arguments. The room comes before the object, the
// reverse of O.
constexpr std::array kZoneRemove{
    ZoneArgument{"room", ReferenceRole::ZoneRoom, std::nullopt},
    ZoneArgument{"object", ReferenceRole::ZoneObject, std::nullopt},
};
// The type comes before the trigger, so the trigger reference is the second argument, not the
// first as in the loading commands.
constexpr std::array kZoneTrigger{
    ZoneArgument{"type", std::nullopt, std::nullopt},
    ZoneArgument{"trigger", ReferenceRole::ZoneTrigger, std::nullopt},
    ZoneArgument{"room", ReferenceRole::ZoneRoom, std::nullopt},
};
// V is the longest command, with five arguments. Name and value also set the last member of
// ZoneArgument, which the other arguments leave at its default.
constexpr std::array kZoneVariable{
    ZoneArgument{"type", std::nullopt, std::nullopt},
    ZoneArgument{"context", std::nullopt, std::nullopt},
    ZoneArgument{"room", ReferenceRole::ZoneRoom, std::nullopt},
    ZoneArgument{"name", std::nullopt, std::nullopt, true},
    ZoneArgument{"value", std::nullopt, std::nullopt, true},
};
// The letter picks the table that gives meaning to a command's arguments, so the same position can
// be a mobile, an object, a room or a type. T must stay in this list while tba() names it as
// attachLetter.
constexpr std::array kZoneCommands{
    ZoneCommandLetter{'M', kZoneMobile},  ZoneCommandLetter{'O', kZoneObject},
    ZoneCommandLetter{'G', kZoneGive},    ZoneCommandLetter{'E', kZoneEquip},
    ZoneCommandLetter{'P', kZonePut},     ZoneCommandLetter{'D', kZoneDoor},
    ZoneCommandLetter{'R', kZoneRemove},  ZoneCommandLetter{'T', kZoneTrigger},
    ZoneCommandLetter{'V', kZoneVariable},
};

// The named values that differ from CircleMUD's.
constexpr std::array kRoomFlags{
    RoomFlag{0, "Dark", "dark"},       RoomFlag{1, "Death", "death"},
    RoomFlag{2, "No Mob", "!mob"},     RoomFlag{3, "Indoors", "indoors"},
    RoomFlag{4, "Peaceful", "peace"},  RoomFlag{5, "Sound Proof", "quiet"},
    RoomFlag{6, "No Track", "!track"}, RoomFlag{7, "No Magic", "!magic"},
    RoomFlag{8, "Tunnel", "tunnel"},   RoomFlag{9, "Private", "private"},
    RoomFlag{10, "God Room", "god"},   RoomFlag{16, "World Map", "map"},
};

// Values 3 and 4 pair with 1 and 2: each is the hidden form of the door, normal or pickproof.
// These are whole values and not bits, so they are not combined.
constexpr std::array kDoorKinds{
    NamedValue{0, "Unrestricted"}, NamedValue{1, "Normal"},
    NamedValue{2, "Pickproof"},    NamedValue{3, "Hidden"},
    NamedValue{4, "Hidden Pickproof"},
};

// Types 7 and 14 are free; 11 (worn) is not offered.
constexpr std::array kItemTypes{
    ItemType{1, "Light", "LIGHT"},         ItemType{2, "Scroll", "SCROLL"},
    ItemType{3, "Wand", "WAND"},           ItemType{4, "Staff", "STAFF"},
    ItemType{5, "Weapon", "WEAPON"},       ItemType{6, "Furniture", "FURNITURE"},
    ItemType{8, "Treasure", "TREASURE"},   ItemType{9, "Armor", "ARMOR"},
    ItemType{10, "Potion", "POTION"},      ItemType{12, "Other", "OTHER"},
    ItemType{13, "Trash", "TRASH"},        ItemType{15, "Container", "CONTAINER"},
    ItemType{16, "Note", "NOTE"},          ItemType{17, "Drink Con.", "LIQ CONTAINER"},
    ItemType{18, "Key", "KEY"},            ItemType{19, "Food", "FOOD"},
    ItemType{20, "Money", "MONEY"},        ItemType{21, "Pen", "PEN"},
    ItemType{22, "Boat", "BOAT"},          ItemType{23, "Fountain", "FOUNTAIN"},
};

// The bits run from 0 to 17 without a gap, which gives the 18 in objectExtraField. A new flag here
// needs that count raised too.
constexpr std::array kExtraFlags{
    NamedValue{0, "Glow"},           NamedValue{1, "Hum"},
    NamedValue{2, "No Rent"},        NamedValue{3, "No Donate"},
    NamedValue{4, "No Invisible"},   NamedValue{5, "Invisible"},
    NamedValue{6, "Magic"},          NamedValue{7, "No Drop"},
    NamedValue{8, "Bless"},          NamedValue{9, "Anti-Good"},
    NamedValue{10, "Anti-Evil"},     NamedValue{11, "Anti-Neutral"},
    NamedValue{12, "Anti-MagicUser"}, NamedValue{13, "Anti-Cleric"},
    NamedValue{14, "Anti-Thief"},    NamedValue{15, "Anti-Warrior"},
    NamedValue{16, "No Sell"},       NamedValue{17, "Quest Item"},
};

// Bit 3 ("is a mobile") and bit 19 (dead) are the server's own.
constexpr std::array kMobileActions{
    NamedValue{0, "Special Procedures"},
    NamedValue{1, "Sentinel"},
    NamedValue{2, "Scavenger"},
    NamedValue{4, "Aware"},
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
    NamedValue{18, "Cannot be Killed"},
};

// Numbered from 1: bit 0 is unused, so each is one above its 3.x bit.
constexpr std::array kMobileAffects{
    NamedValue{1, "Blind"},
    NamedValue{2, "Invisible"},
    NamedValue{3, "Detect Alignment"},
    NamedValue{4, "Detect Invisible"},
    NamedValue{5, "Detect Magic"},
    NamedValue{6, "Sense Life"},
    NamedValue{7, "WaterWalk"},
    NamedValue{8, "Sanctuary"},
    NamedValue{10, "Cursed"},
    NamedValue{11, "Infravision"},
    NamedValue{13, "Protection - Evil"},
    NamedValue{14, "Protection - Good"},
    NamedValue{16, "Not Trackable"},
    NamedValue{17, "Fly"},
    NamedValue{18, "Scuba"},
    NamedValue{19, "Sneak"},
    NamedValue{20, "Hide"},
    NamedValue{22, "Charmed"},
};

// These are bit numbers, so a shop with bits 0 and 2 set has the value 1 + 4 = 5.
constexpr std::array kShopFlags{
    NamedValue{0, "Will Start Fight"},
    NamedValue{1, "Will Bank Money Over 15,000"},
    NamedValue{2, "Unlimited Cash"},
};

// Seven bits, 0 to 6, matching the count in zoneFlagField.
constexpr std::array kZoneFlags{
    NamedValue{0, "Closed"},   NamedValue{1, "No Immortals"}, NamedValue{2, "Quest"},
    NamedValue{3, "Grid"},     NamedValue{4, "No Build"},     NamedValue{5, "No Astral"},
    NamedValue{6, "World Map"},
};

// These names reach the dialect through extraEspecs in tba() and are not part of the vocabulary.
constexpr std::array<std::string_view, 5> kSavingEspecs{"SavingPara", "SavingRod", "SavingPetri",
                                                        "SavingBreath", "SavingSpell"};

} // namespace

// Both this function and tba() keep their object in a local static, so it is built at the first
// call, once even with several threads, and does not depend on the order in which other files set
// up their globals.
const Vocabulary& tbaVocabulary()
{
    static const Vocabulary vocabulary = [] {
        // Working on a copy leaves CircleMUD's vocabulary as it was. Whatever is not assigned
        // below keeps CircleMUD's value, so a list that differs in tbaMUD has to be replaced here
        // explicitly.
        Vocabulary v = circleVocabulary();
        // This table and roomFlagField below must agree. The highest listed bit is 16, so 17 bits
        // are known; the gap from 11 to 15 is the server's own range, whose end of 16 is exclusive
        // because bit 16, World Map, can be chosen.
        v.roomFlags = kRoomFlags;
        v.doorKinds = kDoorKinds;
        v.itemTypes = kItemTypes;
        v.extraFlags = kExtraFlags;
        v.mobileActions = kMobileActions;
        v.mobileAffects = kMobileAffects;
        v.shopFlags = kShopFlags;
        // This list has identify at 52, so 201, its number in the list it replaces, is not a spell
        // here.
        v.spells = tbaSpells();
        v.zoneFlags = kZoneFlags;
        // House crash, OLC and the path mark are the server's own (and the
        // house and atrium bits between them, set by its house system).
        v.roomFlagField = {.code = "room-flags",
                           .what = "room flag",
                           .known = 17,
                           .serverOwnFrom = 11,
                           .serverOwnEnd = 16};
        // Twenty bits are known although the table ends at 18: bit 19 is counted so that it is
        // recognized, and serverOwnFrom marks it as the server's. Bit 3 lies below that range, so
        // only its absence from the table sets it apart.
        v.mobileActionField = {.code = "mob-action",
                               .what = "mobile action flag",
                               .known = 20,
                               .serverOwnFrom = 19};
        // The highest listed bit is 22, hence 23. The unlisted bits 0, 9, 12, 15 and 21 are below
        // that count, so the count alone does not tell whether a bit has a name.
        v.mobileAffectField = {.code = "mob-affect", .what = "mobile affection flag", .known = 23};
        v.objectExtraField = {.code = "obj-extra", .what = "object extra flag", .known = 18};
        v.zoneFlagField = {.code = "zon-flags", .what = "zone flag", .known = 7};
        return v;
    }();
    return vocabulary;
}

const Dialect& tba()
{
    // Designated initializers must follow the order in which the members are declared, so a new
    // one cannot be put just anywhere. The file's end number, 99999, lies above the highest vnum,
    // 65535, so it cannot be mistaken for a record. Four fields of 32 bits give 128 flags, and
    // affectsFrom = 1 matches kMobileAffects, which starts at bit 1. The disabled exits, 6 to 9,
    // are four directions with both ends included.
    static const Dialect dialect{
        .server = Server::Tba,
        .name = "tba",
        .longName = "tbaMUD",
        .menuName = "&tbaMUD",
        .recordsReadAs = Server::Tba,
        .lines = {.keepsCarriageReturn = false, .lastLineNeedsEnd = false, .piece = 255},
        .strings = {.end = StringEnd::LineFinalTilde,
                    .longest = 49151,
                    .linePiece = 511,
                    .longLineOverruns = false},
        // Unsigned 16 bits: 65535 is "none" (what -1 is kept as).
        .vnums = {.lowest = 0, .highest = 65535, .endsFile = 99999, .roomsPlacedAsWritten = false},
        .records = kRecords,
        .zones = {.buildersLine = true,
                  .nameIsString = false,
                  .headers = kHeaders,
                  .refusedHeaders = kRefusedHeaders,
                  .headerLine = "numeric constant line",
                  .headerTooShort = "the header line needs four numbers: bottom room, top room, "
                                    "lifespan, reset mode (or ten, with the zone's flags and "
                                    "levels)",
                  .fixMessage = "attempting to fix.",
                  .fixFailed = "Could not fix previous error, aborting game.",
                  .longerHeaderShifts = false,
                  .roomZones = RoomZoneOrder::NotBelowBottom},
        .zoneCommands = {.commands = kZoneCommands,
                         .counted = true,
                         .unknownArguments = 2,
                         .attachLetter = 'T'},
        .flagLayout = {.fields = 4, .bitsPerField = 32, .lettersToF = true, .affectsFrom = 1},
        .logged = {.unknownFlags = true,
                   .drinkAlias = true,
                   .messageOrder = true,
                   .drinkChecksNarrowed = true},
        .triggerLines = {.letter = 'T', .code = "trg-attach"},
        // D6-D9, the diagonals, need the server's diagonal_dirs setting.
        .disabledExitsFrom = 6,
        .disabledExitsTo = 9,
        .extraEspecs = kSavingEspecs,
        .vocabulary = tbaVocabulary(),
    };
    // Every call returns the same constant object, so callers may keep the reference.
    return dialect;
}

} // namespace tessary::world
