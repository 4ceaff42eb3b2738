/*
 * Builds the two CircleMUD descriptions as data. Small constexpr tables name the numbers on each
 * line, CircleRecords gathers them into record layouts, and circle30() and circle31() combine
 * those with the string, number and zone rules. Where both servers use the same table, an edit to
 * it changes both. A difference is made by a separate constant, a template or function argument,
 * or a value set in each function.
 */
#include "world/CircleDialects.h"

#include <array>

namespace tessary::world {

namespace {

// The order here is the order of the numbers on the line. Dialect::line() finds a layout by its
// first field, so that first name has to differ between the lines of one record.
constexpr std::array<LayoutField, 3> kRoomFlagsLine{
    {{FieldName::ZoneNumber}, {FieldName::Flags}, {FieldName::Sector}}};
constexpr std::array<LayoutField, 4> kMobileTypeLine{
    {{FieldName::ActionBV}, {FieldName::AffectionBV}, {FieldName::Alignment}, {FieldName::Type}}};
constexpr std::array<LayoutField, 5> kMobileLevelLine{{{FieldName::Level},
                                                       {FieldName::Thac0},
                                                       {FieldName::ArmorClass},
                                                       {FieldName::MaxHitPoints},
                                                       {FieldName::BareHandDamage}}};
constexpr std::array<LayoutField, 2> kMobileGoldLine{{{FieldName::Gold}, {FieldName::Experience}}};
constexpr std::array<LayoutField, 3> kMobilePositionLine{
    {{FieldName::LoadPosition}, {FieldName::DefaultPosition}, {FieldName::Sex}}};
constexpr std::array<LayoutField, 3> kObjectTypeLine{
    {{FieldName::TypeNumber}, {FieldName::ExtraFlags}, {FieldName::WearFlags}}};
// One field name covers all four numbers; the index beside it, 0 to 3, tells them apart.
constexpr std::array<LayoutField, 4> kObjectValueLine{{{FieldName::Values, 0},
                                                       {FieldName::Values, 1},
                                                       {FieldName::Values, 2},
                                                       {FieldName::Values, 3}}};
constexpr std::array<LayoutField, 3> kObjectWeightLine{
    {{FieldName::Weight}, {FieldName::Cost}, {FieldName::RentDay}}};

constexpr std::string_view kPositionLayout = "load_position default_position sex";

// The record kinds with their numeric lines; `positionsMost`: how many
// numbers the mobile's position line may hold (3.0 stops at a fourth).
template <int positionsMost>
struct CircleRecords {
    static constexpr std::array kRoomLines{
        LineLayout{"zone flags sector", kRoomFlagsLine, 3, kAnyMore},
    };
    // In each layout the number after the field table equals the count of fields in it, and the
    // last member is the most the line may hold. That is kAnyMore except on the position line,
    // where CircleRecords<3> sets both to 3.
    static constexpr std::array kMobileLines{
        LineLayout{"action affection alignment type", kMobileTypeLine, 4, kAnyMore},
        LineLayout{"level thac0 ac NdS+B NdS+B", kMobileLevelLine, 5, kAnyMore},
        LineLayout{"gold experience", kMobileGoldLine, 2, kAnyMore},
        LineLayout{kPositionLayout, kMobilePositionLine, 3, positionsMost},
    };
    static constexpr std::array kObjectLines{
        LineLayout{"type extra_flags wear_flags", kObjectTypeLine, 3, kAnyMore},
        LineLayout{"value0 value1 value2 value3", kObjectValueLine, 4, kAnyMore},
        LineLayout{"weight cost rent_per_day", kObjectWeightLine, 3, kAnyMore},
    };
    // Shop and zone records list no numeric lines. Dialect::line() falls back on the first line of
    // a record, so it must be asked only about the other three kinds.
    static constexpr std::array kRecords{
        RecordLayout{FileKind::World, kRoomLines, "DES"},
        RecordLayout{FileKind::Mobile, kMobileLines, "E"},
        RecordLayout{FileKind::Object, kObjectLines, "EA"},
        RecordLayout{FileKind::Shop, {}, {}},
        RecordLayout{FileKind::Zone, {}, {}},
    };
};

constexpr std::array<FieldName, 3> kTopHeader{FieldName::TopRoomNumber, FieldName::LifeSpan,
                                              FieldName::ResetMode};
constexpr std::array<FieldName, 4> kRangeHeader{FieldName::BottomRoomNumber,
                                                FieldName::TopRoomNumber, FieldName::LifeSpan,
                                                FieldName::ResetMode};
// Serves twice: 3.0 accepts this header, and 3.1 lists it among those it refuses.
constexpr std::array kHeaders30{ZoneHeaderLayout{kTopHeader, false}};
constexpr std::array kHeaders31{ZoneHeaderLayout{kRangeHeader, true}};

// Every record number is a 16-bit signed number; a "#" line of 99999 or more
// ends the file.
constexpr VnumRule vnums(bool roomsPlacedAsWritten)
{
    // endsFile lies outside the 16-bit range, and VnumRule::kept() would turn 99999 into -31073,
    // so a test for the end of the file needs the number as it was before wrapping.
    return {.lowest = -32768,
            .highest = 32767,
            .endsFile = 99999,
            .roomsPlacedAsWritten = roomsPlacedAsWritten};
}

// The two string rules differ only in longLineOverruns; a change to the end rule or the lengths
// that holds for both servers goes in both.
constexpr StringRule kStrings30{
    .end = StringEnd::FirstTilde, .longest = 8191, .linePiece = 511, .longLineOverruns = true};
constexpr StringRule kStrings31{
    .end = StringEnd::FirstTilde, .longest = 8191, .linePiece = 511, .longLineOverruns = false};

} // namespace

// Built on the first call and kept until the program ends, so dialects() can hold its address.
// Building on demand also avoids depending on the initialisation order between source files.
const Dialect& circle30()
{
    // Designated initialisers must follow the order in which Dialect declares its members.
    static const Dialect dialect{
        .server = Server::V30,
        .name = "3.0",
        .longName = "CircleMUD 3.0",
        .menuName = "&3.0",
        .recordsReadAs = Server::V31,
        .lines = {.keepsCarriageReturn = true, .lastLineNeedsEnd = true, .piece = 255},
        .strings = kStrings30,
        .vnums = vnums(true),
        .records = CircleRecords<3>::kRecords,
        .zones = {.buildersLine = false,
                  .nameIsString = false,
                  .headers = kHeaders30,
                  .refusedHeaders = {},
                  .headerLine = "3-constant line",
                  .headerTooShort = "the header line needs three numbers: top room, lifespan, "
                                    "reset mode",
                  .longerHeaderShifts = true,
                  .roomZones = RoomZoneOrder::AboveTopBefore},
        .zoneCommands = {.commands = zoneCommandLetters(), .counted = false, .unknownArguments = 2},
        .flagLayout = {.fields = 1, .bitsPerField = 31},
        .logged = {.unknownFlags = false, .drinkAlias = false, .messageOrder = false},
        .vocabulary = circleVocabulary(),
    };
    return dialect;
}

// Departs from circle30() in line ends, the long-line rule, room placement, the position line, the
// zone header, the counting of commands and what is logged. The flag layout, command letters and
// vocabulary are set alike in both.
const Dialect& circle31()
{
    static const Dialect dialect{
        .server = Server::V31,
        .name = "3.1",
        .longName = "CircleMUD 3.1",
        .menuName = "3.&1",
        .recordsReadAs = Server::V31,
        .lines = {.keepsCarriageReturn = false, .lastLineNeedsEnd = false, .piece = 255},
        .strings = kStrings31,
        .vnums = vnums(false),
        .records = CircleRecords<kAnyMore>::kRecords,
        .zones = {.buildersLine = false,
                  .nameIsString = false,
                  .headers = kHeaders31,
                  // A 3.0 world's header: "Format error in numeric constant line".
                  .refusedHeaders = kHeaders30,
                  .headerLine = "numeric constant line",
                  .headerTooShort = "the header line needs four numbers: bottom room, top room, "
                                    "lifespan, reset mode",
                  .longerHeaderShifts = false,
                  .roomZones = RoomZoneOrder::NotBelowBottom},
        .zoneCommands = {.commands = zoneCommandLetters(), .counted = true, .unknownArguments = 2},
        .flagLayout = {.fields = 1, .bitsPerField = 31},
        .logged = {.unknownFlags = true, .drinkAlias = true, .messageOrder = true},
        .vocabulary = circleVocabulary(),
    };
    return dialect;
}

} // namespace tessary::world
