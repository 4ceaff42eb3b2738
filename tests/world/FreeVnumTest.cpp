// The next free vnum, the one rule every Add dialog's vnum field and Clone
// Record ask: the lowest free number in the zone around the insertion point
// (the edited file counted as its text stands), above a copied record's own
// when one is free there; without a zone, past the file's highest.
#include "world/FreeVnum.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::world;

std::string room(int vnum)
{
    return "#" + std::to_string(vnum) + "\nA room~\nPlain.\n~\n5 0 0\nS\n";
}

std::string rooms(std::initializer_list<int> vnums)
{
    std::string text;
    for (const int vnum : vnums)
        text += room(vnum);
    return text + "$\n";
}

// Zone 5 (500-510) and zone 6 (600-601): rooms 500, 501, 503 in one file,
// 505 in another, 600 and 601 in a third.
class FreeVnums : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_edited = add(rooms({500, 501, 503}), FileKind::World);
        add(rooms({505}), FileKind::World);
        add(rooms({600, 601}), FileKind::World);
        add("#5\nFive~\n510 10 2\nS\n$\n", FileKind::Zone);
        add("#6\nSix~\n601 10 2\nS\n$\n", FileKind::Zone);
    }

    std::size_t add(std::string bytes, FileKind kind)
    {
        m_bytes.push_back(std::move(bytes));
        m_files.push_back(parseFile(m_bytes.back(), kind, Server::V30, "f"));
        return m_index.add(m_files.back());
    }

    std::deque<std::string> m_bytes;
    std::deque<ParsedFile> m_files;
    WorldIndex m_index;
    std::size_t m_edited = 0;
};

struct Case {
    const char* name;
    RecordType type;
    std::optional<int> near;
    std::optional<int> fileZone;
    std::optional<int> above;
    bool edited;          // the query names the first file as the one being edited
    std::vector<int> own; // the edited text's rooms as they stand
    std::optional<int> expected;
};

// clang-format off
const Case kCases[] = {
    {"the lowest free room of the zone around the caret", RecordType::Room, 501, {}, {}, false,
     {}, 502},
    {"a kind with no record yet takes the zone's bottom", RecordType::Object, 501, {}, {}, false,
     {}, 500},
    {"a number the edited text took since it was read is taken", RecordType::Room, 501, {}, {},
     true, {500, 501, 502, 503}, 504},
    {"a number the edited text gave up is free again", RecordType::Room, 503, {}, {}, true,
     {500, 503}, 501},
    {"another file's record counts whatever the edited text holds", RecordType::Room, 500, {}, {},
     true, {500, 501, 502, 503, 504}, 506},
    {"a copy takes the first free number above its record", RecordType::Room, 503, {}, 503,
     false, {}, 504},
    {"a copy skips the taken numbers above its record", RecordType::Room, 501, {},
     504, false, {}, 506},
    {"a copy in a full zone has no number", RecordType::Room, 600, {}, 601, false, {},
     std::nullopt},
    {"a copy with nothing free above takes the lowest free below", RecordType::Room, 510, {}, 510,
     false, {}, 502},
    {"a full zone has no free number", RecordType::Room, 600, {}, {}, false, {}, std::nullopt},
    {"no record yet: the zone the file is named after", RecordType::Room, {}, 5, {}, false, {},
     502},
    {"a record outside every zone: the file's name finds the zone", RecordType::Room, 9000, 5, {},
     false, {}, 502},
    {"no zone at all: past the edited text's highest", RecordType::Room, 9000, {}, {}, true,
     {9000, 9004}, 9005},
    {"no zone and no record: nothing is known", RecordType::Room, {}, {}, {}, true, {},
     std::nullopt},
};
// clang-format on

TEST_F(FreeVnums, FollowTheZoneAndTheEditedText)
{
    for (const Case& c : kCases) {
        FreeVnumQuery query;
        query.type = c.type;
        query.near = c.near;
        query.fileZone = c.fileZone;
        query.above = c.above;
        if (c.edited)
            query.ownFile = m_edited;
        query.own = c.own;
        EXPECT_EQ(nextFreeVnum(&m_index, query), c.expected) << c.name;
    }
}

TEST(FreeVnumsWithoutAWorld, GoPastTheTextsHighest)
{
    const std::vector<int> own{3001, 3000};
    FreeVnumQuery query;
    query.type = RecordType::Mobile;
    EXPECT_EQ(nextFreeVnum(nullptr, query), std::nullopt);
    query.near = 3000;
    query.own = own;
    EXPECT_EQ(nextFreeVnum(nullptr, query), 3002);
}

} // namespace
