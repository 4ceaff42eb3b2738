// An edit of a record that exists: each field of each record dialog changed
// alone changes the bytes of that field alone, in its place and form; an
// exit, affect, E-section line or list entry that comes goes after the last
// of its kind, one that goes takes its lines; the rest of the record stays as
// it stood, however the dialog would have written it.

#include "world/RecordSplice.h"
#include "world/FieldName.h"
#include "mobiles/MobileRecord.h"
#include "objects/ObjectRecord.h"
#include "rooms/ExtraDescRecord.h"
#include "rooms/RoomRecord.h"
#include "rooms/ZoneCommandRecord.h"
#include "rooms/ZoneHeader.h"
#include "shops/ShopRecord.h"
#include "support/GeneratedWorld.h"
#include "support/TestData.h"
#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using test::withCrLf;

// One change made in a dialog: `change` edits the fields the record was read
// into; in the file, `from` (its first occurrence) becomes `to`.
template <class Fields>
struct Change {
    // The label is added to the trace of a failure, so it should tell which row of the table
    // broke.
    std::string_view label;
    // Gets a fresh copy of the fields as read, so a row can't depend on the changes of the rows
    // before it.
    std::function<void(Fields&)> change;
    // Looked for in the LF form of the file, so it is written with "\n" alone. When the bytes to
    // change also occur earlier, it must take in enough of the lines around them to match the
    // right place first.
    std::string_view from;
    std::string_view to;
};

// Ties a kind of record to the two steps a dialog takes: `fieldsOf` reads a parsed record into the
// dialog's fields, and `valuesOf` turns those fields into the values that spliceRecord compares.
template <class Fields>
struct Kind {
    FileKind file;
    // Takes the file's bytes next to the record, and they must be the bytes that were parsed,
    // since the record's spans are offsets into them.
    Fields (*fieldsOf)(const world::ParsedRecord&, std::string_view);
    RecordValues (*valuesOf)(const Fields&);
};

// The result refers into `file`, which must outlive it. When no record has the type, the test is
// marked as failed but goes on, so a record is still returned; the file must hold at least one.
const world::ParsedRecord& firstRecord(const world::ParsedFile& file, world::RecordType type)
{
    for (const world::ParsedRecord& record : file.records())
        if (record.type == type)
            return record;
    ADD_FAILURE() << "no record of the type";
    return file.records().front();
}

// Each change made to the first record of `type` in `file` (lines ending
// LF here, CR LF in the file spliced).
template <class Fields>
void expectChanges(const Kind<Fields>& kind, world::RecordType type, const std::string& file,
                   const std::vector<Change<Fields>>& changes,
                   ChangedFlags flags = ChangedFlags::InTheirForm)
{
    // Parsing and splicing both use the CR LF bytes, while the rows and the expected text stay in
    // LF form until the final comparison.
    const std::string bytes = withCrLf(file);
    const world::ParsedFile parsed = world::parseFile(bytes, kind.file, world::Server::V31);
    const world::ParsedRecord& record = firstRecord(parsed, type);
    const Fields read = kind.fieldsOf(record, bytes);
    // Unchanged, nothing changes.
    const auto none = spliceRecord(record, bytes, kind.valuesOf(read), kind.valuesOf(read), flags);
    // An empty list means there is nothing to change; nullopt means the record can't be spliced.
    // The check has to stop here, because the next line reads through the optional.
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    for (const Change<Fields>& c : changes) {
        SCOPED_TRACE(c.label);
        // Each row starts again from `read`, which also stays the "before" side of each
        // comparison.
        Fields edited = read;
        c.change(edited);
        // Both sides go through `valuesOf`, so only what the change touched differs between them
        // and the rest of the record gives no edits.
        const auto edits =
            spliceRecord(record, bytes, kind.valuesOf(read), kind.valuesOf(edited), flags);
        ASSERT_TRUE(edits.has_value());
        std::string expected = file;
        // Only the first match is replaced. A row whose `from` is no longer in the file stops the
        // test here instead of passing unnoticed.
        const std::size_t at = expected.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        expected.replace(at, c.from.size(), c.to);
        // The whole file is compared, not just the field, so an edit that touches a neighbouring
        // line or loses a line end fails too.
        EXPECT_EQ(applyEdits(bytes, *edits), withCrLf(expected));
    }
}

// These constants choose the reading functions for each dialog. The type of record is given
// separately, because a zone file holds both a header and commands, each with its own functions.
const Kind<RoomFields> kRoom{FileKind::World, &roomFieldsOf, &roomValues};
const Kind<ObjectFields> kObject{FileKind::Object, &objectFieldsOf, &objectValues};
const Kind<MobileFields> kMobile{FileKind::Mobile, &mobileFieldsOf, &mobileValues};
const Kind<ShopFields> kShop{FileKind::Shop, &shopFieldsOf, &shopValues};
const Kind<ZoneCommandFields> kZoneCommand{FileKind::Zone, &zoneCommandFieldsOf,
                                           &zoneCommandValues};
const Kind<ZoneHeaderFields> kZoneHeader{FileKind::Zone, &zoneHeaderFieldsOf, &zoneHeaderValues};

// A stock room: exits in the order of their numbers, a door description
// whose "~" ends its line, flags as a number, an extra description.
const std::string kRoomFile = "#3001\n"
                              "The Mill Yard~\n"
                              "Flour dust.\n"
                              "~\n"
                              "30 8 0\n"
                              "D0\n"
                              "North.\n"
                              "~\n"
                              "~\n"
                              "0 -1 3002\n"
                              "D2\n"
                              "A gate.~\n"
                              "gate~\n"
                              "1 3022 3003\n"
                              "E\n"
                              "dust~\n"
                              "White.\n"
                              "~\n"
                              "S\n"
                              "$\n";

TEST(RecordSplice, EachRoomFieldChangesItsOwnBytes)
{
    // Rows of the dialog: 0 north, 1 south, 2 east, 3 west, 4 up, 5 down.
    using F = RoomFields;
    // The exit rows follow the dialog, not the file's numbers: `exits[1]` is D2 and `exits[2]` is
    // D1. The flags 8 are bit 3 alone, so ticking bit 0 gives 8 + 1 = 9. A room of "0" takes the
    // exit away with all its lines. A new D1 goes after D2, since an exit that is added follows
    // the last one whatever its number. A changed exit description gets its "~" on a line of its
    // own, even where the old one ended the text's line.
    expectChanges<F>(
        kRoom, world::RecordType::Room, kRoomFile,
        {
            {"vnum", [](F& f) { f.virtualNumber = "3005"; }, "#3001\n", "#3005\n"},
            {"name", [](F& f) { f.shortDesc = "The Yard"; }, "The Mill Yard~", "The Yard~"},
            {"description", [](F& f) { f.longDesc = "Flour dust.\r\nA cart."; },
             "Flour dust.\n~", "Flour dust.\nA cart.\n~"},
            {"zone", [](F& f) { f.zoneNumber = "31"; }, "30 8 0", "31 8 0"},
            {"a flag ticked, the number", [](F& f) { f.flags.push_back(0); }, "30 8 0",
             "30 9 0"},
            {"the last flag unticked", [](F& f) { f.flags.clear(); }, "30 8 0", "30 0 0"},
            {"sector", [](F& f) { f.sector = 2; }, "30 8 0", "30 8 2"},
            {"an exit's room", [](F& f) { f.exits[0].room = "3004"; }, "0 -1 3002", "0 -1 3004"},
            {"a door's keywords", [](F& f) { f.exits[1].details.keywords = "gate door"; },
             "gate~", "gate door~"},
            {"an exit description", [](F& f) { f.exits[0].details.description = "Fields."; },
             "North.\n~", "Fields.\n~"},
            {"an exit description ending its line, changed",
             [](F& f) { f.exits[1].details.description = "An iron gate."; }, "A gate.~",
             "An iron gate.\n~"},
            {"an exit description emptied", [](F& f) { f.exits[0].details.description.clear(); },
             "D0\nNorth.\n~", "D0\n~"},
            {"door flag", [](F& f) { f.exits[1].details.doorFlag = "2"; }, "1 3022 3003",
             "2 3022 3003"},
            {"key", [](F& f) { f.exits[1].details.key = "3023"; }, "1 3022 3003",
             "1 3023 3003"},
            {"an exit taken away", [](F& f) { f.exits[0].room = "0"; },
             "D0\nNorth.\n~\n~\n0 -1 3002\n", ""},
            {"an exit added after the last exit", [](F& f) { f.exits[2].room = "3010"; },
             "1 3022 3003\nE\n", "1 3022 3003\nD1\n~\n~\n0 -1 3010\nE\n"},
            {"two exits added, in the dialog's order",
             [](F& f) {
                 // The inner list is the description, keywords, door flag and key; in the file the
                 // room comes last, as in "1 -1 3020". Row 5 is set before row 3 on purpose for
                 // this check: D3 must still come out first, so the order is that of the rows and
                 // not of the changes.
                 f.exits[5] = {"3020", {"Down.", "hatch", "1", "-1"}};
                 f.exits[3].room = "3011";
             },
             "1 3022 3003\nE\n",
             "1 3022 3003\nD3\n~\n~\n0 -1 3011\nD5\nDown.\n~\nhatch~\n1 -1 3020\nE\n"},
        });
}

TEST(RecordSplice, FlagsChangedInLettersWhenAskedAndInLettersWhereTheyStandSo)
{
    using F = RoomFields;
    // The file has the number 8, which is bit 3 or "d". With bit 0 added and letters asked for,
    // the number gives way to "ad".
    expectChanges<F>(kRoom, world::RecordType::Room, kRoomFile,
                     {{"asked for letters", [](F& f) { f.flags.push_back(0); }, "30 8 0",
                       "30 ad 0"}},
                     ChangedFlags::AsLetters);
    // Here the flags argument is left at its default, which keeps the form found in the file: "ad"
    // without bit 0 becomes "d", not 8.
    expectChanges<F>(kRoom, world::RecordType::Room,
                     "#101\nHall~\nA bare hall.\n~\n1 ad 0\nS\n$\n",
                     {{"letters stay letters", [](F& f) { f.flags = {3}; }, "1 ad 0", "1 d 0"}});
}

TEST(RecordSplice, TheFirstExitOfARoomGoesAfterItsFlagsLine)
{
    using F = RoomFields;
    // With no exit to follow, the new one goes between the flags line and the "E" block. Only the
    // room is set, so the door flag and key are written as 0 and -1.
    expectChanges<F>(kRoom, world::RecordType::Room,
                     "#100\nCell~\nBare.\n~\n1 0 0\nE\nwall~\nStone.\n~\nS\n$\n",
                     {{"first exit", [](F& f) { f.exits[0].room = "101"; }, "1 0 0\nE\n",
                       "1 0 0\nD0\n~\n~\n0 -1 101\nE\n"}});
}

// The two affects stand on either side of the extra description. This shows that the second is
// found past the "E" block, and that a new one goes after the last affect rather than after the
// first group.
const std::string kObjectFile = "#3090\n"
                                "sword long~\n"
                                "a long sword~\n"
                                "A long sword lies here.\n"
                                "~\n"
                                "~\n"
                                "5 0 8193\n"
                                "0 2 6 3\n"
                                "12 100 10\n"
                                "A\n"
                                "18 1\n"
                                "E\n"
                                "sword~\n"
                                "Sharp.\n"
                                "~\n"
                                "A\n"
                                "19 2\n"
                                "$\n";

TEST(RecordSplice, EachObjectFieldChangesItsOwnBytes)
{
    using F = ObjectFields;
    // The wear flags 8193 are bits 13 and 0 (8192 + 1); adding bit 14 gives 8193 + 16384 = 24577.
    // A changed long description is written with "~" at the end of its line, even though the old
    // one had it on the next, which is the opposite of how a room's texts are written. An affect
    // whose `where` is "0" is taken away along with its "A" line, and the extra description
    // between the two affects stays where it is.
    expectChanges<F>(
        kObject, world::RecordType::Object, kObjectFile,
        {
            {"vnum", [](F& f) { f.virtualNumber = "3091"; }, "#3090", "#3091"},
            {"aliases", [](F& f) { f.aliasList = "sword long steel"; }, "sword long~",
             "sword long steel~"},
            {"short description", [](F& f) { f.shortDesc = "a longsword"; }, "a long sword~",
             "a longsword~"},
            {"long description, its \"~\" on a line of its own",
             [](F& f) { f.longDesc = "A sword."; }, "A long sword lies here.\n~\n~",
             "A sword.~\n~"},
            {"action description", [](F& f) { f.actionDesc = "Swish."; },
             "lies here.\n~\n~\n", "lies here.\n~\nSwish.~\n"},
            {"type", [](F& f) { f.typeNumber = 9; }, "5 0 8193", "9 0 8193"},
            {"an extra flag, the number", [](F& f) { f.extraFlags = {0}; }, "5 0 8193",
             "5 1 8193"},
            {"a wear flag, the number", [](F& f) { f.wearFlags.push_back(14); }, "5 0 8193",
             "5 0 24577"},
            {"value 0", [](F& f) { f.values[0] = "1"; }, "0 2 6 3", "1 2 6 3"},
            {"value 3", [](F& f) { f.values[3] = "11"; }, "0 2 6 3", "0 2 6 11"},
            {"weight", [](F& f) { f.weight = "15"; }, "12 100 10", "15 100 10"},
            {"cost", [](F& f) { f.cost = "250"; }, "12 100 10", "12 250 10"},
            {"rent", [](F& f) { f.rentDay = "0"; }, "12 100 10", "12 100 0"},
            {"an affect's value", [](F& f) { f.affects[1].value = "3"; }, "19 2", "19 3"},
            {"an affect taken away", [](F& f) { f.affects[0].where = "0"; }, "A\n18 1\n", ""},
            {"an affect added after the last", [](F& f) { f.affects[2] = {"13", "10"}; },
             "19 2\n", "19 2\nA\n13 10\n"},
        });
}

TEST(RecordSplice, EachMobileFieldChangesItsOwnBytes)
{
    using F = MobileFields;
    // The "Glow" line stands in no row as a change, so it must come through each edit as it is. It
    // also shows where an added line goes: straight after "Str", ahead of "Glow".
    const std::string mobile = "#3010\n"
                               "miller old~\n"
                               "the old miller~\n"
                               "An old miller is counting sacks here.\n"
                               "~\n"
                               "His hands are white.\n"
                               "~\n"
                               "2 0 350 E\n"
                               "5 18 6 2d8+20 1d4+1\n"
                               "40 500\n"
                               "8 8 1\n"
                               "Str: 12\n"
                               "Glow: 3\n"
                               "E\n"
                               "$\n";
    // The flags are given as letters but written in the file's form: "bd" is bits 1 and 3, 2 + 8 =
    // 10, and "a" is 1. The last three rows read through `extras`, so the record used here must be
    // one that fills it. A value of "0" takes its line out of the E section instead of writing a
    // zero.
    expectChanges<F>(
        kMobile, world::RecordType::Mobile, mobile,
        {
            {"vnum", [](F& f) { f.virtualNumber = "3011"; }, "#3010", "#3011"},
            {"aliases", [](F& f) { f.aliasList = "miller"; }, "miller old~", "miller~"},
            {"short description", [](F& f) { f.shortDesc = "the miller"; }, "the old miller~",
             "the miller~"},
            {"long description", [](F& f) { f.longDesc = "A miller stands here."; },
             "An old miller is counting sacks here.\n", "A miller stands here.\n"},
            {"detailed description", [](F& f) { f.detailedDesc = "Floury."; },
             "His hands are white.\n", "Floury.\n"},
            {"action flags, the number", [](F& f) { f.actionBV = "bd"; }, "2 0 350",
             "10 0 350"},
            {"affection flags", [](F& f) { f.affectionBV = "a"; }, "2 0 350", "2 1 350"},
            {"alignment", [](F& f) { f.alignment = "-200"; }, "2 0 350", "2 0 -200"},
            {"level", [](F& f) { f.level = "7"; }, "5 18 6", "7 18 6"},
            {"thac0", [](F& f) { f.thac0 = "17"; }, "5 18 6", "5 17 6"},
            {"armor class", [](F& f) { f.armorClass = "4"; }, "5 18 6 ", "5 18 4 "},
            {"hit points", [](F& f) { f.maxHitPoints = "3d8+20"; }, "2d8+20", "3d8+20"},
            {"damage", [](F& f) { f.bareHandDamage = "1d6+1"; }, "1d4+1", "1d6+1"},
            {"gold", [](F& f) { f.gold = "45"; }, "40 500", "45 500"},
            {"experience", [](F& f) { f.experience = "600"; }, "40 500", "40 600"},
            {"load position", [](F& f) { f.loadPosition = "6"; }, "8 8 1", "6 8 1"},
            {"default position", [](F& f) { f.defaultPosition = "5"; }, "8 8 1", "8 5 1"},
            {"sex", [](F& f) { f.sex = "2"; }, "8 8 1", "8 8 2"},
            {"an E-section value", [](F& f) { (*f.extras)[1] = "15"; }, "Str: 12", "Str: 15"},
            {"an E-section line added after the last",
             [](F& f) { (*f.extras)[kBareHandAttack] = "4"; }, "Str: 12\n",
             "Str: 12\nBareHandAttack: 4\n"},
            {"an E-section line taken away", [](F& f) { (*f.extras)[1] = "0"; }, "Str: 12\n",
             ""},
        });
}

TEST(RecordSplice, EachShopFieldChangesItsOwnBytes)
{
    using F = ShopFields;
    // The shop is put between a header line and an end line to make a whole file. The rows below
    // rely on the contents of this data file, so changing its numbers or messages means changing
    // them as well.
    const std::string shop = "CircleMUD v3.0 Shop File~\n" +
                             test::testData("records/shop-3001.txt").substr(0) + "$~\n";
    // The file's own lines end CR LF already: the LF form for the rows.
    std::string lf;
    for (const char c : shop)
        if (c != '\r')
            lf += c;
    // Many lines of a shop hold just a small number, so the rows name their neighbours. "g~" is
    // the last message: the 0 after it is the temper and the next one the shop flags. Each list
    // ends with -1, and a new entry must go before that line, or it would be read as part of what
    // follows. Messages count from 0, so `messages[3]` is "d~".
    expectChanges<F>(
        kShop, world::RecordType::Shop, lf,
        {
            {"number", [](F& f) { f.shopNumber = "3002"; }, "#3001~", "#3002~"},
            {"a product added after the last", [](F& f) { f.products.push_back("3012"); },
             "3011\n-1\n", "3011\n3012\n-1\n"},
            {"a product taken away", [](F& f) { f.products.erase(f.products.begin()); },
             "3010\n", ""},
            {"sell profit", [](F& f) { f.sellProfit = "1.5"; }, "1.1\n", "1.5\n"},
            {"buy profit", [](F& f) { f.buyProfit = "0.5"; }, "0.9\n", "0.5\n"},
            {"a buy type added", [](F& f) { f.buyTypes.push_back("ARMOR"); }, "WEAPON\n",
             "WEAPON\nARMOR\n"},
            {"a message", [](F& f) { f.messages[3] = "No."; }, "d~", "No.~"},
            {"temper", [](F& f) { f.temper = "1"; }, "g~\n0\n", "g~\n1\n"},
            {"shop flags", [](F& f) { f.shopFlags = "2"; }, "g~\n0\n0\n3000", "g~\n0\n2\n3000"},
            {"keeper", [](F& f) { f.keeper = "3001"; }, "3000\n", "3001\n"},
            {"with-who", [](F& f) { f.withWho = "8"; }, "3000\n0\n", "3000\n8\n"},
            {"a room added", [](F& f) { f.rooms.push_back("3034"); }, "3033\n-1\n",
             "3033\n3034\n-1\n"},
            {"an hour", [](F& f) { f.hours[1] = "20"; }, "-1\n0\n28\n", "-1\n0\n20\n"},
        });
}

TEST(RecordSplice, EachZoneCommandAndHeaderFieldChangesItsOwnBytes)
{
    using C = ZoneCommandFields;
    // The words after "*" are not a field of the command and must survive, even when the command
    // grows by a number.
    expectChanges<C>(
        kZoneCommand, world::RecordType::ZoneCommand,
        "#30\nMill~\n3099 15 2\nG 1 3021 5 * the lamp\nS\n$\n",
        {
            {"if-flag", [](C& f) { f.ifFlag = "0"; }, "G 1 3021", "G 0 3021"},
            {"argument", [](C& f) { f.arguments[1] = "2"; }, "3021 5", "3021 2"},
            {"a kind with a fourth number",
             [](C& f) {
                 // `arguments` leaves out the if-flag, so index 2 is the command's fourth number.
                 // An "O" needs it and a "G" has none, so the letter and the number are changed
                 // together, and the new number goes in before the "*".
                 f.letter = 'O';
                 f.arguments[2] = "3001";
             },
             "G 1 3021 5 *", "O 1 3021 5 3001 *"},
        });
    // The other way round: "G" takes no fourth number, so changing the letter alone also drops
    // 3001, together with the space before it.
    expectChanges<C>(kZoneCommand, world::RecordType::ZoneCommand,
                     "#30\nMill~\n3099 15 2\nM 0 3010 1 3001\nS\n$\n",
                     {{"a kind without one", [](C& f) { f.letter = 'G'; }, "M 0 3010 1 3001",
                       "G 0 3010 1"}});
    using H = ZoneHeaderFields;
    // The comment line after the header belongs to no header field and must stay as it is. The
    // rows for the life span and reset mode name both numbers, since a single digit could match
    // elsewhere first.
    expectChanges<H>(kZoneHeader, world::RecordType::Zone,
                     "#30\nMill~\n3099 15 2\n* comment\nS\n$\n",
                     {
                         {"number", [](H& f) { f.virtualNumber = "31"; }, "#30", "#31"},
                         {"name", [](H& f) { f.zoneName = "Millbrook"; }, "Mill~", "Millbrook~"},
                         {"top room", [](H& f) { f.topRoomNumber = "3199"; }, "3099 15",
                          "3199 15"},
                         {"life span", [](H& f) { f.lifeSpan = "20"; }, "15 2", "20 2"},
                         {"reset mode", [](H& f) { f.resetMode = "1"; }, "15 2", "15 1"},
                     });
}

TEST(RecordSplice, AnExtraDescriptionChangesInItsBlockAlone)
{
    const std::string bytes = withCrLf(kRoomFile);
    const world::ParsedFile parsed = world::parseFile(bytes, FileKind::World, world::Server::V31);
    const world::ParsedRecord& room = parsed.records().front();
    // The block is found from an offset inside it. Looking for "dust~" with its "~" matters: the
    // room's description has "Flour dust." earlier, and "dust" alone would give an offset outside
    // the block.
    const std::optional<ExtraDescBlock> block = extraDescAt(room, bytes, bytes.find("dust~"));
    ASSERT_TRUE(block.has_value());
    ExtraDescFields edited = block->fields;
    edited.keywords = "dust flour";
    // Lines within a field are parted by CR LF, as a dialog gives them; the expected text below
    // gets the same line ends from withCrLf.
    edited.description = "White\r\nand fine.";
    // The same index goes to both sides, so the two sets of values are matched as one block that
    // changed, not as one taken away and another added.
    const auto edits = spliceRecord(room, bytes, extraDescValues(block->fields, block->index),
                                    extraDescValues(edited, block->index));
    ASSERT_TRUE(edits.has_value());
    std::string expected = kRoomFile;
    // 13 is the length of the text being replaced: "dust~" and its line end are 6 characters,
    // "White." and its line end are 7. The closing "~" after them is left in place.
    expected.replace(expected.find("dust~\nWhite.\n"), 13, "dust flour~\nWhite\nand fine.\n");
    EXPECT_EQ(applyEdits(bytes, *edits), withCrLf(expected));
}

TEST(RecordSplice, ABlockTheRecordDoesNotHoldIsNoSplice)
{
    // Values that were not read from the record: its builder writes it whole.
    const std::string bytes = withCrLf(kRoomFile);
    const world::ParsedFile parsed = world::parseFile(bytes, FileKind::World, world::Server::V31);
    const world::ParsedRecord& room = parsed.records().front();
    RoomFields other = roomFieldsOf(room, bytes);
    // Row 2 is D1, which this room doesn't have, so the values name an exit with no lines in the
    // file.
    other.exits[2].room = "3999";
    // Both sides are equal, yet the answer is nullopt and not an empty list: the values read are
    // checked against the record even when there is no difference to write.
    EXPECT_FALSE(spliceRecord(room, bytes, roomValues(other), roomValues(other)).has_value());
}

// The values of `record`, read as its dialog would show them.
std::optional<RecordValues> valuesOf(const world::ParsedRecord& record, std::string_view bytes)
{
    // Each type goes through the same two steps that the `Kind` constants tie together, chosen
    // here while running, because a zone file mixes headers and commands.
    switch (record.type) {
    case world::RecordType::Room:
        return roomValues(roomFieldsOf(record, bytes));
    case world::RecordType::Object:
        return objectValues(objectFieldsOf(record, bytes));
    case world::RecordType::Mobile:
        return mobileValues(mobileFieldsOf(record, bytes));
    case world::RecordType::Shop:
        return shopValues(shopFieldsOf(record, bytes));
    case world::RecordType::ZoneCommand:
        return zoneCommandValues(zoneCommandFieldsOf(record, bytes));
    case world::RecordType::Zone:
        return zoneHeaderValues(zoneHeaderFieldsOf(record, bytes));
    case world::RecordType::Trigger: // no dialog shows them yet
    case world::RecordType::Quest:
        break;
    }
    // A record with no dialog has no values to change. expectEachFieldAlone fails on one, so it
    // can be used only with files of the types handled above.
    return std::nullopt;
}

// Over every record of `bytes`: each field changed alone is one edit of
// exactly its span, and each block taken away one edit of whole lines that
// holds the block's fields and nothing of the record's other fields.
void expectEachFieldAlone(const std::string& bytes, FileKind kind, const std::string& name)
{
    const world::ParsedFile parsed = world::parseFile(bytes, kind, world::Server::V31);
    // Without this, a file that parsed to no records would skip the loops and pass.
    ASSERT_FALSE(parsed.records().empty()) << name;
    for (const world::ParsedRecord& record : parsed.records()) {
        // Names the file and the record's number in a failure, since one call goes through many
        // records.
        SCOPED_TRACE(name + " #" + std::to_string(record.vnum));
        const std::optional<RecordValues> read = valuesOf(record, bytes);
        ASSERT_TRUE(read.has_value());
        for (std::size_t i = 0; i < read->fields.size(); ++i) {
            const FieldValue& value = read->fields[i];
            const world::Field* field = record.field(value.name, value.index);
            // A value that isn't written, or that has no field in the record, has no span to
            // compare with, so it is passed over.
            if (!value.written || !field)
                continue;
            RecordValues changed = *read;
            // The new text must differ from what was read, or there would be no edit and the count
            // below would fail. Flags get a letter and the rest a number, whatever the field is,
            // since only the place of the edit is checked here.
            changed.fields[i].text = value.flags ? "c" : "4242";
            const auto edits = spliceRecord(record, bytes, *read, changed);
            ASSERT_TRUE(edits.has_value()) << world::fieldNameText(value.name);
            ASSERT_EQ(edits->size(), 1u) << world::fieldNameText(value.name);
            // The edit must cover exactly what the parser marked as the field: a wider span would
            // rewrite bytes nobody changed, and a narrower one would leave part of the old text
            // behind.
            EXPECT_EQ(edits->front().span, field->span) << world::fieldNameText(value.name);
        }
        for (std::size_t b = 0; b < read->blocks.size(); ++b) {
            RecordValues fewer = *read;
            // Taking the block out of a copy leaves the others in order, so the two sides differ
            // by this block alone.
            fewer.blocks.erase(fewer.blocks.begin() + static_cast<std::ptrdiff_t>(b));
            const auto edits = spliceRecord(record, bytes, *read, fewer);
            ASSERT_TRUE(edits.has_value()) << "block " << b;
            // One edit means the block goes as a single stretch, with no piece of it left to be
            // removed separately.
            ASSERT_EQ(edits->size(), 1u) << "block " << b;
            const world::Span gone = edits->front().span;
            // The stretch must start at the beginning of a line. At offset 0 there is no byte
            // before it to look at, so that case is let through first.
            EXPECT_TRUE(gone.begin == 0 || bytes[gone.begin - 1] == '\n');
            // `end` is one past the last byte, so the byte before it has to be the line end.
            // Together with the check above, this means whole lines go and the line after the
            // block doesn't join the one before it.
            EXPECT_EQ(bytes[gone.end - 1], '\n');
            std::size_t inside = 0;
            // A field must lie wholly inside the stretch or wholly outside it. One that is cut by
            // either edge is not counted and fails the check in the else branch.
            for (const world::Field& field : record.fields)
                if (field.span.begin >= gone.begin && field.span.end <= gone.end)
                    ++inside;
                else
                    EXPECT_TRUE(field.span.end <= gone.begin || field.span.begin >= gone.end)
                        << world::fieldNameText(field.name);
            // Too high a count means the stretch also took fields of a neighbouring block; too low
            // a count means it left some of this block's own lines behind.
            EXPECT_EQ(inside, read->blocks[b].fields.size()) << "block " << b;
        }
    }
}

TEST(RecordSplice, EveryFieldOfTheTestWorldAndGeneratedZonesChangesAlone)
{
    // Each path is paired with its kind, which decides how the file is parsed; between them the
    // files cover all the types of record that valuesOf can read.
    const std::pair<const char*, FileKind> files[] = {
        {"wld/12.wld", FileKind::World}, {"wld/30.wld", FileKind::World},
        {"mob/30.mob", FileKind::Mobile}, {"obj/30.obj", FileKind::Object},
        {"shp/30.shp", FileKind::Shop},   {"zon/12.zon", FileKind::Zone},
        {"zon/30.zon", FileKind::Zone}};
    for (const auto& [file, kind] : files)
        expectEachFieldAlone(withCrLf(test::testData(std::string("world/lib/world/") + file)),
                             kind, file);
    // The generated zones go through the same checks as the files, so forms that the stored files
    // happen not to hold can still be met.
    expectEachFieldAlone(withCrLf(bench::zoneRooms(3)), FileKind::World, "rooms of zone 3");
    expectEachFieldAlone(withCrLf(bench::zoneObjects(3)), FileKind::Object, "objects of zone 3");
    expectEachFieldAlone(withCrLf(bench::zoneMobiles(3)), FileKind::Mobile, "mobiles of zone 3");
    expectEachFieldAlone(withCrLf(bench::zoneShop(3)), FileKind::Shop, "shop of zone 3");
    expectEachFieldAlone(withCrLf(bench::zoneResets(3)), FileKind::Zone, "resets of zone 3");
}

} // namespace
