// A record a dialog is about to insert, checked as the document would hold
// it: whether the server stops at it, and the dialog field each problem
// comes from.
#include "checker/RecordCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tessary;
using namespace tessary::check;
using namespace tessary::world;

namespace {

// The simple mobile dialog's fields, in the order the record holds them, with
// the text each holds; `changed` replaces one field's text.
std::vector<DialogField> mobileFields(std::optional<FieldName> name = {},
                                      const std::string& text = {})
{
    // Each entry is a name, an index and a text. The index is -1 for these fields; the shop test
    // below numbers its messages from 0. Positions in this vector matter too, because a problem
    // names its field by position: Gold is 13 and Sex is 17.
    std::vector<DialogField> fields{{FieldName::VirtualNumber, -1, "120"},
                                    {FieldName::AliasList, -1, "rat big"},
                                    {FieldName::ShortDesc, -1, "a big rat"},
                                    {FieldName::LongDesc, -1, "A big rat is here."},
                                    {FieldName::DetailedDesc, -1, "It looks hungry."},
                                    {FieldName::ActionBV, -1, "b"},
                                    {FieldName::AffectionBV, -1, "0"},
                                    {FieldName::Alignment, -1, "-100"},
                                    {FieldName::Level, -1, "2"},
                                    {FieldName::Thac0, -1, "19"},
                                    {FieldName::ArmorClass, -1, "8"},
                                    {FieldName::MaxHitPoints, -1, "1d8+10"},
                                    {FieldName::BareHandDamage, -1, "1d4+0"},
                                    {FieldName::Gold, -1, "10"},
                                    {FieldName::Experience, -1, "50"},
                                    {FieldName::LoadPosition, -1, "8"},
                                    {FieldName::DefaultPosition, -1, "8"},
                                    {FieldName::Sex, -1, "0"}};
    // With no name given, the comparison with an empty optional is false for each field, so the
    // defaults stay as they are.
    for (DialogField& f : fields)
        if (f.name == name)
            f.text = text;
    return fields;
}

// Builds the record that mobileFields() describes, leaving open the three lines the cases vary.
// The caller has to put the same change in both, or the field would be sought with text the record
// does not hold.
std::string mobile(const std::string& abilities, const std::string& gold,
                   const std::string& positions)
{
    return "#120\r\nrat big~\r\na big rat~\r\nA big rat is here.\r\n~\r\nIt looks hungry.\r\n~\r\n"
           "b 0 -100 S\r\n" +
           abilities + "\r\n" + gold + "\r\n" + positions + "\r\n";
}

// One faulty record along with the dialog contents that would have produced it.
struct Case {
    // Becomes part of the test's name, so it has to be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string record;
    std::vector<DialogField> fields;
    bool stops;
    const char* code; // of the first problem
    FieldName field;  // the dialog field it is shown beside
};

// GoogleTest finds this by argument lookup; without it a failure would print the struct's raw
// bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class RecordCheckCase : public testing::TestWithParam<Case> {};

// Only the first problem is judged, so further ones may follow it without failing the case.
TEST_P(RecordCheckCase, FindsTheProblemAndItsField)
{
    const Case& c = GetParam();
    const RecordCheck check = checkRecord(FileKind::Mobile, c.record, Server::V31, false, c.fields);
    // Has to end the test on an empty list, as front() below needs an element.
    ASSERT_FALSE(check.problems.empty());
    EXPECT_EQ(check.stopsBoot(), c.stops);
    const RecordProblem& first = check.problems.front();
    EXPECT_EQ(first.diagnostic.code, c.code);
    // Guards the cast below: a negative position would turn into a huge index.
    ASSERT_GE(first.field, 0) << first.diagnostic.message;
    EXPECT_EQ(c.fields[static_cast<std::size_t>(first.field)].name, c.field);
}

// The same five values that mobileFields() gives from Level to BareHandDamage.
const std::string kAbilities = "2 19 8 1d8+10 1d4+0";

// An emptied field leaves its separator behind, so the numbers after it move up. SexEmpty and
// LoadPositionEmpty both leave two numbers, "8 8 " and " 8 0", yet must lead to different fields,
// so counting the numbers alone would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Mobiles, RecordCheckCase,
    testing::Values(
        Case{"GoldEmpty", mobile(kAbilities, " 50", "8 8 0"), mobileFields(FieldName::Gold, ""),
             true, "mob-gold-form", FieldName::Gold},
        Case{"GoldAFraction", mobile(kAbilities, "2.5 50", "8 8 0"),
             mobileFields(FieldName::Gold, "2.5"), true, "mob-gold-form", FieldName::Gold},
        Case{"SexEmpty", mobile(kAbilities, "10 50", "8 8 "), mobileFields(FieldName::Sex, ""),
             true, "mob-position-form", FieldName::Sex},
        Case{"LoadPositionEmpty", mobile(kAbilities, "10 50", " 8 0"),
             mobileFields(FieldName::LoadPosition, ""), true, "mob-position-form",
             FieldName::LoadPosition},
        Case{"DiceWithBlanks", mobile("2 19 8 3d8 + 2 1d4+0", "10 50", "8 8 0"),
             mobileFields(FieldName::MaxHitPoints, "3d8 + 2"), true, "mob-dice-form",
             FieldName::MaxHitPoints},
        Case{"VnumEmpty",
             "#\r\nrat big~\r\na big rat~\r\nA big rat is here.\r\n~\r\nIt looks hungry.\r\n~"
             "\r\nb 0 -100 S\r\n2 19 8 1d8+10 1d4+0\r\n10 50\r\n8 8 0\r\n",
             mobileFields(FieldName::VirtualNumber, ""), true, "mob-vnum-form",
             FieldName::VirtualNumber},
        Case{"SexOutOfRangeIsAWarning", mobile(kAbilities, "10 50", "8 8 3"),
             mobileFields(FieldName::Sex, "3"), false, "mob-sex-range", FieldName::Sex}),
    [](const auto& row) { return std::string(row.param.name); });

// The unchanged record the cases start from, which shows that their problems come from the part
// they replace.
TEST(RecordCheck, AGoodRecordHasNoProblem)
{
    const RecordCheck check = checkRecord(FileKind::Mobile, mobile(kAbilities, "10 50", "8 8 0"),
                                          Server::V31, false, mobileFields());
    EXPECT_TRUE(check.problems.empty());
    EXPECT_FALSE(check.stopsBoot());
}

TEST(RecordCheck, TheDocumentsLineEndsAndServerCount)
{
    // The 3.0 server keeps the CR of "E\r": a type E mobile in a CR LF
    // document stops its boot; in an LF document it loads.
    const std::string record =
        "#121\r\nrat~\r\na rat~\r\nA rat.\r\n~\r\n~\r\n0 0 0 E\r\n1 20 10 1d1+1 1d1+0\r\n0 0\r\n"
        "8 8 0\r\nStr: 10\r\nE\r\n";
    // The fourth argument says whether the document uses CR LF; the record text has CR LF in all
    // three calls. Each later call changes one thing from this one: first the line ends, then the
    // server. No fields are passed, as only the stop is asked about.
    EXPECT_TRUE(checkRecord(FileKind::Mobile, record, Server::V30, true, {}).stopsBoot());
    EXPECT_FALSE(checkRecord(FileKind::Mobile, record, Server::V30, false, {}).stopsBoot());
    EXPECT_FALSE(checkRecord(FileKind::Mobile, record, Server::V31, true, {}).stopsBoot());
}

TEST(RecordCheck, AShopMessageProblemStandsBesideItsMessage)
{
    // The sixth message is the faulty one: besides %s and %d it has the bare % of "10% off".
    const std::string shop = "#3001~\r\n3010\r\n-1\r\n1.1\r\n0.9\r\n5\r\n-1\r\n"
                             "%s Sorry.~\r\n%s No.~\r\n%s I don't buy that.~\r\n%s Too dear!~\r\n"
                             "%s You can't afford it!~\r\n%s That'll be %d coins, 10% off.~\r\n"
                             "%s You'll get %d coins.~\r\n0\r\n0\r\n3060\r\n0\r\n3001\r\n-1\r\n"
                             "0\r\n28\r\n0\r\n0\r\n";
    std::vector<DialogField> fields;
    // The texts are all alike, so only the index can tell the messages apart. Position and index
    // agree here, which is why the sixth message is expected as field 5.
    for (int i = 0; i < 7; ++i)
        fields.push_back({FieldName::Messages, i, "message"});
    const RecordCheck check = checkRecord(FileKind::Shop, shop, Server::V31, false, fields);
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_FALSE(check.stopsBoot());
    EXPECT_EQ(check.problems[0].diagnostic.code, "shp-message-format");
    EXPECT_EQ(check.problems[0].field, 5);
}

TEST(RecordCheck, AZoneCommandIsNotChecked)
{
    // A command on its own has no zone header before it and no S after it, yet no problem may be
    // reported.
    EXPECT_TRUE(
        checkRecord(FileKind::Zone, "M 0 3060 1 3001\r\n", Server::V30, true, {}).problems.empty());
}

} // namespace
