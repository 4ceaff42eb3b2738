// The vocabulary's tables agree with each other and with the flag fields the
// readers check: a value named twice, a flag a dialog offers that the checker
// calls unknown, or a liquid without the server's word would each show here.

#include "world/Dialect.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

namespace {

using namespace tessary::world;

// Reports each number that occurs more than once in a table. The caller passes a function that
// takes the number out of an entry, because the tables hold different types with differently named
// members.
template <class T, class Number>
void expectUniqueNumbers(std::span<const T> values, Number number, const std::string& what)
{
    // insert gives false in its second value when the number is already there, so the first holder
    // passes and each later one fails with the table's name and the number.
    std::set<int> seen;
    for (const T& value : values)
        EXPECT_TRUE(seen.insert(number(value)).second) << what << ": " << number(value);
}

// Only the numbers are compared; two entries with the same name but different numbers pass.
TEST(Vocabulary, NamesEachValueOnce)
{
    const Vocabulary& v = circleVocabulary();
    const auto number = [](const NamedValue& value) { return value.number; };
    // Only the first entry spells out std::pair: the loop takes the element type from it and the
    // bare braces convert to that type. Whichever table is put first must therefore spell it out.
    for (const auto& [what, values] : {std::pair{"door kinds", v.doorKinds},
                                       {"door states", v.doorStates},
                                       {"extra flags", v.extraFlags},
                                       {"wear flags", v.wearFlags},
                                       {"container flags", v.containerFlags},
                                       {"liquids", v.liquids},
                                       {"attack types", v.attackTypes},
                                       {"apply locations", v.applyLocations},
                                       {"equip positions", v.equipPositions},
                                       {"mobile actions", v.mobileActions},
                                       {"mobile affects", v.mobileAffects},
                                       {"positions", v.positions},
                                       {"sexes", v.sexes},
                                       {"shop flags", v.shopFlags},
                                       {"with-who flags", v.withWhoFlags}})
        expectUniqueNumbers(values, number, what);
    // Room flags, item types and spells have entry types of their own, so they can't join the list
    // above and each brings its own function.
    expectUniqueNumbers(
        v.roomFlags, [](const RoomFlag& f) { return f.bit; }, "room flags");
    expectUniqueNumbers(
        v.itemTypes, [](const ItemType& t) { return t.number; }, "item types");
    expectUniqueNumbers(
        v.spells, [](const Spell& s) { return s.number; }, "spells");
}

TEST(Vocabulary, OffersOnlyFlagsTheServerKnows)
{
    const Vocabulary& v = circleVocabulary();
    // A builder's room flags end where the server's own begin.
    ASSERT_EQ(v.roomFlags.size(), 11u);
    // The last entry counts as the highest flag: if its bit is 10, the server's own flags must
    // start at 11. A flag added at the end without moving that border fails here.
    EXPECT_EQ(v.roomFlags.back().bit + 1, v.roomFlagField.serverOwnFrom);
    // known is an exclusive bound: with a value of 17, flag 16 passes and flag 17 fails. Room
    // flags are left out because they are held to serverOwnFrom instead.
    for (const auto& [field, flags] : {std::pair{v.objectExtraField, v.extraFlags},
                                       {v.objectWearField, v.wearFlags},
                                       {v.mobileActionField, v.mobileActions},
                                       {v.mobileAffectField, v.mobileAffects}})
        for (const NamedValue& flag : flags)
            EXPECT_LT(flag.number, field.known) << field.what << " " << flag.name;
}

// For these tables an entry's position must equal its number, so entries can't be sorted by name
// or dropped from the middle.
TEST(Vocabulary, NumbersListsWithoutGaps)
{
    const Vocabulary& v = circleVocabulary();
    // Readers take a list's size for its range: 0 to size - 1.
    for (const auto& [what, values] : {std::pair{"positions", v.positions},
                                       {"sexes", v.sexes},
                                       {"liquids", v.liquids},
                                       {"equip positions", v.equipPositions},
                                       {"attack types", v.attackTypes}})
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i].number, static_cast<int>(i)) << what;
    // The reverse of a direction is used as an index into the same table, which works only because
    // number and position agree. Going back twice must end at the start: if entry 0 names 2, entry
    // 2 must name 0.
    for (std::size_t i = 0; i < v.directions.size(); ++i) {
        EXPECT_EQ(v.directions[i].number, static_cast<int>(i));
        EXPECT_EQ(v.directions[static_cast<std::size_t>(v.directions[i].reverse)].reverse,
                  static_cast<int>(i));
    }
    for (std::size_t i = 0; i < v.sectors.size(); ++i)
        EXPECT_EQ(v.sectors[i].number, static_cast<int>(i));
    // The server's word for each liquid, by its number.
    EXPECT_EQ(v.drinkNames.size(), v.liquids.size());
}

// Writes each command's arguments as one letter apiece and compares the strings, so a missing or
// surplus argument fails as well as a wrong role.
TEST(Vocabulary, ZoneCommandsNameTheirRecords)
{
    struct Case {
        char letter;
        std::string arguments; // M: mobile, room; "-": no record
    };
    // A role not listed gives a question mark, which no expected string contains, so it can't pass
    // unnoticed.
    const auto roleLetter = [](const ZoneArgument& a) {
        if (!a.refers)
            return '-';
        switch (*a.refers) {
        case ReferenceRole::ZoneMobile:
            return 'm';
        case ReferenceRole::ZoneObject:
            return 'o';
        case ReferenceRole::ZoneRoom:
            return 'r';
        case ReferenceRole::ZoneContainer:
            return 'c';
        default:
            return '?';
        }
    };
    const ZoneCommandRule& rule = dialectOf(Server::V30).zoneCommands;
    // "m-r" reads: the first argument names a mobile, the second names nothing, the third names a
    // room.
    for (const Case& c : {Case{'M', "m-r"}, Case{'O', "o-r"}, Case{'G', "o-"}, Case{'E', "o--"},
                          Case{'P', "o-c"}, Case{'D', "r--"}, Case{'R', "ro"}}) {
        SCOPED_TRACE(c.letter);
        const ZoneCommandLetter* command = rule.command(c.letter);
        // Fatal, since the loop below reads through the pointer and command gives null for a
        // letter it doesn't hold.
        ASSERT_NE(command, nullptr);
        std::string roles;
        for (const ZoneArgument& argument : command->arguments)
            roles += roleLetter(argument);
        EXPECT_EQ(roles, c.arguments);
    }
    EXPECT_EQ(rule.command('X'), nullptr);
    // "S" closes the command list of a zone file and is no command itself, so looking it up gives
    // null just as the unknown "X" does.
    EXPECT_EQ(rule.command('S'), nullptr);
    // An object loaded into room -1 is loaded nowhere.
    EXPECT_EQ(rule.command('O')->arguments[2].none, -1);
}

} // namespace
