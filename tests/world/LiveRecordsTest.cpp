// The records of a text kept current edit by edit: after every edit they are
// what a reading of the whole new text gives, and an edit reads little of it.
#include "world/LiveRecords.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace tessary;
using namespace tessary::world;

namespace {

// The three rooms cover an exit without a key (-1), an exit with key 3010 and a room with no
// exits. An exit's number line reads door flag, key, room, so "1 3010 3001" leads to room 3001.
// The tests find their places by searching for pieces of this text, such as "3002\nMarket" or
// "S\n#3002", so a change of wording or order here moves or breaks their edits.
const std::string kRooms = "#3001\n"
                           "The Temple~\n"
                           "A quiet temple.\n"
                           "~\n"
                           "30 8 0\n"
                           "D0\n"
                           "~\n"
                           "~\n"
                           "0 -1 3002\n"
                           "S\n"
                           "#3002\n"
                           "Market Square~\n"
                           "Stalls all round.\n"
                           "~\n"
                           "30 0 1\n"
                           "D2\n"
                           "~\n"
                           "~\n"
                           "1 3010 3001\n"
                           "S\n"
                           "#3003\n"
                           "A Lane~\n"
                           "Narrow.\n"
                           "~\n"
                           "30 0 1\n"
                           "S\n"
                           "$~\n";

// One shop, numbered 3001, under a version line that stands once at the head of the file and
// belongs to no record. "3005" occurs once, which lets a test find it by a plain search.
const std::string kShops = "CircleMUD v3.0 Shop File~\n"
                           "#3001~\n"
                           "3010\n"
                           "-1\n"
                           "1.1\n"
                           "0.9\n"
                           "-1\n"
                           "%s Not here.~\n"
                           "%s Not here.~\n"
                           "%s No.~\n"
                           "%s No.~\n"
                           "%s No money.~\n"
                           "%s Done.~\n"
                           "%s Done.~\n"
                           "0\n"
                           "0\n"
                           "3005\n"
                           "0\n"
                           "3002\n"
                           "-1\n"
                           "0\n"
                           "28\n"
                           "0\n"
                           "0\n"
                           "$~\n";

// Puts a record's type, number, name, places and references into one string, so that comparing two
// strings compares them all. Offsets are included on purpose: a record with the right content but
// a stale place after an edit must not pass as equal.
std::string describe(const LiveRecord& r)
{
    std::string out = std::to_string(static_cast<int>(r.type)) + " #" + std::to_string(r.vnum) +
                      " [" + std::to_string(r.span.begin) + "," + std::to_string(r.span.end) +
                      ") # [" + std::to_string(r.hashLine.begin) + "," +
                      std::to_string(r.hashLine.end) + ") '" + r.name + "'";
    // Each reference is written as role:number@begin-end in the order the record holds it, so a
    // change of order also counts as a difference.
    for (const LiveReference& ref : r.references)
        out += " " + std::to_string(static_cast<int>(ref.role)) + ":" + std::to_string(ref.vnum) +
               "@" + std::to_string(ref.span.begin) + "-" + std::to_string(ref.span.end);
    return out;
}

// Keeps the order of the records, so two lists are equal only if the same records stand in the
// same sequence.
std::vector<std::string> describeAll(const LiveRecords& live)
{
    std::vector<std::string> out;
    for (const LiveRecord& r : live.records())
        out.push_back(describe(r));
    return out;
}

// Applies an edit to `text` and to `live`; checks the records against a whole reading.
void applyEdit(std::string& text, LiveRecords& live, std::size_t position, std::size_t removed,
               const std::string& added, FileKind kind)
{
    // The text changes first because the reader passed to edit() below takes its pieces from the
    // new text, with offsets counted in it.
    text.replace(position, removed, added);
    // The removed length is passed on as given, whereas replace() cuts it at the end of the text.
    // Callers therefore limit it to what is left after the position, or the two would disagree
    // about how much went.
    live.edit(position, removed, added.size(), text.size(),
              [&text](std::size_t b, std::size_t e) { return text.substr(b, e - b); });
    // The yardstick is built afresh for each edit with Server::V30, so `live` must have been reset
    // with that server and the same kind for the comparison to mean anything.
    LiveRecords whole;
    whole.reset(text, kind, Server::V30);
    const std::vector<std::string> got = describeAll(live);
    const std::vector<std::string> want = describeAll(whole);
    // Equal sizes are required before the loop below indexes both lists with one counter. A failed
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(got.size(), want.size())
        << "after replacing " << removed << " at " << position << " by '" << added << "'";
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "record " << i << " after replacing " << removed << " at "
                                   << position << " by '" << added << "'";
    // A visit gives the same records, their places shifted as the text stands.
    std::vector<std::string> visited;
    // The shift may be negative, when text before a record was removed, so offsets are added as
    // signed numbers and cast back. A kept span [120,180) with a shift of -3 becomes [117,177).
    live.visit([&visited](const LiveRecord& kept, std::ptrdiff_t shift) {
        // The visited record is const and its stored places are not yet shifted, so the move is
        // done on a copy.
        LiveRecord r = kept;
        const auto move = [shift](Span& span) {
            span.begin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(span.begin) + shift);
            span.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(span.end) + shift);
        };
        move(r.span);
        move(r.hashLine);
        for (LiveReference& reference : r.references)
            move(reference.span);
        visited.push_back(describe(r));
        return true;
    });
    // Comparing the lists whole also catches a record that the visit left out or gave twice.
    ASSERT_EQ(visited, got) << "after replacing " << removed << " at " << position;
}

TEST(LiveRecords, ReadsTheRecordsOfTheText)
{
    LiveRecords live;
    live.reset(kRooms, FileKind::World, Server::V30);
    ASSERT_EQ(live.size(), 3u);
    // Index 1 is the second room in file order; the index has nothing to do with the number 3002.
    const LiveRecord market = live.at(1);
    EXPECT_EQ(market.vnum, 3002);
    EXPECT_EQ(market.name, "Market Square");
    // The span of the "#" line stops before its line feed, so the text compared is "#3002" alone.
    EXPECT_EQ(kRooms.substr(market.hashLine.begin, market.hashLine.end - market.hashLine.begin),
              "#3002");
    // The room reference comes before the key reference, although the line "1 3010 3001" writes
    // the key first.
    ASSERT_EQ(market.references.size(), 2u);
    EXPECT_EQ(market.references[0].role, ReferenceRole::ExitRoom);
    EXPECT_EQ(kRooms.substr(market.references[0].span.begin, 4), "3001");
    EXPECT_EQ(market.references[1].role, ReferenceRole::ExitKey);
    EXPECT_EQ(market.references[1].vnum, 3010);

    // Any offset inside a record finds it, from the "#" that opens it onwards. The end line "$~"
    // belongs to no record, so the lookup there gives no index.
    EXPECT_EQ(live.indexAt(0), 0u);
    EXPECT_EQ(live.indexAt(kRooms.find("Stalls")), 1u);
    EXPECT_EQ(live.indexAt(kRooms.find("#3003")), 2u);
    EXPECT_FALSE(live.indexAt(kRooms.find("$~")));
}

// `where` is a plain function pointer, so the lambdas in the table can't capture anything and must
// find their place from the text they are given. `removed` may be npos, meaning everything from
// that place on.
struct EditCase {
    const char* name;
    std::size_t (*where)(const std::string&);
    std::size_t removed;
    const char* added;
};

// Edits that change what the records are, each checked against a whole reading.
TEST(LiveRecords, AnEditGivesTheRecordsOfTheWholeNewText)
{
    // The searches include neighbouring text to hit the right spot. "3002\nMarket" skips the exit
    // that also says 3002, and 3 further on is the last digit, which makes the number 3007. The
    // split closes room 3002 with an empty description and leaves its old description and exit to
    // the new room 3100. Joining removes the 7 characters of "S\n#3002".
    const EditCase cases[] = {
        {"a letter typed in a name", [](const std::string& t) { return t.find("Square"); }, 0, "x"},
        {"a vnum changed", [](const std::string& t) { return t.find("3002\nMarket") + 3; }, 1, "7"},
        {"an exit's room typed", [](const std::string& t) { return t.find("3001\nS\n#3003"); }, 4,
         "3999"},
        {"a record split in two", [](const std::string& t) { return t.find("Stalls"); }, 0,
         "~\n30 0 1\nS\n#3100\nNew~\n"},
        {"two records joined", [](const std::string& t) { return t.find("S\n#3002"); }, 7, ""},
        {"a string's tilde removed", [](const std::string& t) { return t.find("Square~") + 6; }, 1,
         ""},
        {"a record added before the first", [](const std::string&) -> std::size_t { return 0; }, 0,
         "#2999\nFirst~\nx\n~\n30 0 0\nS\n"},
        {"a record added after the last", [](const std::string& t) { return t.find("$~"); }, 0,
         "#3004\nEnd~\ny\n~\n30 0 0\nS\n"},
        {"the end line removed", [](const std::string& t) { return t.find("$~"); }, 3, ""},
        {"everything removed", [](const std::string&) -> std::size_t { return 0; },
         std::string::npos, ""},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so no edit depends on the ones before it.
        std::string text = kRooms;
        LiveRecords live;
        live.reset(text, FileKind::World, Server::V30);
        const std::size_t at = c.where(text);
        // Turns npos into the length that is left: for "everything removed" the place is 0, so the
        // full size of the text is removed.
        const std::size_t removed = std::min(c.removed, text.size() - at);
        applyEdit(text, live, at, removed, c.added, FileKind::World);
    }
}

// A text read a region at a time gives the records a whole reading gives,
// whatever the regions' size: with a "#" line inside a description, a string
// whose "~" went, an end line before more records, a shop file's version line.
TEST(LiveRecords, AReadingByRegionsIsAWholeReading)
{
    // Two shops under one version line: the first text loses its 3-character end line "$~\n", then
    // the shop is added again from its "#" line with 3001 replaced by 3002. The version line isn't
    // repeated, and the second copy brings the end line.
    const std::string shops = kShops.substr(0, kShops.size() - 3) +
                              kShops.substr(kShops.find("#3001~")).replace(1, 4, "3002");
    const std::string hashInText = "#3001\nA~\nline one\n#3002 is not a record here\n~\n30 0 0\nS\n" +
                                   kRooms.substr(kRooms.find("#3002"));
    // Drops the "~" line that closes the second room's description, so that string runs on to the
    // "~" after "D2" and takes the room's number line with it.
    const std::string lostTilde = kRooms.substr(0, kRooms.find("Stalls")) + "Stalls\n" +
                                  kRooms.substr(kRooms.find("30 0 1"));
    const std::string endedEarly = kRooms.substr(0, kRooms.find("#3003")) + "$~\n" +
                                   kRooms.substr(kRooms.find("#3003"));
    std::string many;
    // Each room takes 51 bytes, which gives 10,203 with the end line, enough to need many regions
    // of 300.
    for (int v = 1000; v < 1200; ++v)
        many += "#" + std::to_string(v) + "\nRoom " + std::to_string(v) + "~\nText.\n~\n10 0 0\nD1\n~\n~\n0 -1 " +
                std::to_string(v + 1) + "\nS\n";
    many += "$~\n";
    const struct {
        const char* name;
        std::string text;
        FileKind kind;
    } texts[] = {
        {"rooms", kRooms, FileKind::World},
        {"a # line in a description", hashInText, FileKind::World},
        {"a string without its ~", lostTilde, FileKind::World},
        {"an end line before a record", endedEarly, FileKind::World},
        {"shops", shops, FileKind::Shop},
        {"200 rooms", many, FileKind::World},
    };
    for (const auto& t : texts) {
        LiveRecords whole;
        whole.reset(t.text, t.kind, Server::V30);
        // The sizes run from one byte, shorter than any line, to 1 << 20, which is larger than
        // each of these texts.
        for (const std::size_t region : {1u, 7u, 40u, 300u, 5000u, 1u << 20}) {
            SCOPED_TRACE(std::string(t.name) + ", regions of " + std::to_string(region));
            std::size_t asked = 0;
            LiveRecords live;
            live.resetInRegions(
                t.text.size(), t.kind, Server::V30,
                [&](std::size_t b, std::size_t e) {
                    // Records the largest single request, not the sum of them; the check on
                    // reading in pieces below rests on it.
                    asked = std::max(asked, e - b);
                    return t.text.substr(b, e - b);
                },
                region);
            EXPECT_EQ(describeAll(live), describeAll(whole));
            EXPECT_EQ(live.length(), t.text.size());
            // An edit afterwards, at the end: the reading stopped where the
            // whole one did.
            std::string text = t.text;
            // Works on a copy, since the next region size needs the original text. The new record
            // lands after the "$~" line, and whether it counts is decided by comparison with a
            // whole reading.
            applyEdit(text, live, text.size(), 0, "#4000\nLast~\nx\n~\n0 0 0\nS\n", t.kind);
            // Small texts may rightly be asked for in one piece, so the limit is checked only
            // where the text is over four regions long. Here that is the 200 rooms at 300 bytes,
            // as 10,203 > 1,200; at 5,000 the bound of 20,000 is not reached.
            if (t.text.size() > 4 * region && region >= 300) {
                EXPECT_LT(asked, t.text.size()); // never the whole text at once
            }
        }
    }
}

TEST(LiveRecords, AShopFileKeepsItsVersionLineForTheRecordsItReads)
{
    std::string text = kShops;
    LiveRecords live;
    live.reset(text, FileKind::Shop, Server::V30);
    ASSERT_EQ(live.size(), 1u);
    // The edit lies inside the shop, far from the version line, so the record has to be read again
    // correctly without that line being part of the change.
    applyEdit(text, live, text.find("3005"), 4, "3006", FileKind::Shop);
    EXPECT_EQ(live.at(0).vnum, 3001);
}

// Many random edits of a file of many records: always what a whole reading
// gives, the records in runs of their own.
TEST(LiveRecords, RandomEditsOfALargeFile)
{
    std::string text;
    for (int v = 1000; v < 2000; ++v)
        text += "#" + std::to_string(v) + "\nRoom " + std::to_string(v) +
                "~\nText.\n~\n10 0 0\nD1\n~\n~\n0 -1 " + std::to_string(v + 1) + "\nS\n";
    text += "$~\n";
    LiveRecords live;
    live.reset(text, FileKind::World, Server::V30);
    ASSERT_EQ(live.size(), 1000u);
    // Besides letters and lines, record numbers that end the file and end lines.
    const char* pieces[] = {"x",    "\n",  "~",  "#",        "#1500\n", "S\n",
                            "D2\n", "~\n", "12", "#99999\n", "$~\n",    ""};
    // The fixed seed gives the same edits on each run, so a failure can be repeated. Plain
    // remainders are used below; the standard's distributions may give different numbers from one
    // library to another.
    std::mt19937 random(7);
    for (int i = 0; i < 600; ++i) {
        // The + 1 lets the place be the very end of the text, where the edit can only append.
        const std::size_t at = random() % (text.size() + 1);
        // Removes 0 to 3 characters, limited to what is left: two before the end, a 3 becomes 2.
        const std::size_t removed = std::min<std::size_t>(random() % 4, text.size() - at);
        applyEdit(text, live, at, removed, pieces[random() % std::size(pieces)], FileKind::World);
        // A failed ASSERT inside applyEdit returns only from there. Without this check the loop
        // would go on editing records already known to be wrong and bury the first failure.
        if (HasFatalFailure())
            return;
    }
}

TEST(LiveRecords, AnEditAfterTheLineTheReadingStopsAtReadsNothing)
{
    // The long run of x makes any needless reading of these rooms show in the byte count.
    const std::string room = "Lost~\n" + std::string(10000, 'x') + "\n~\n30 0 0\nS\n";
    std::string text =
        kRooms.substr(0, kRooms.find("$~")) + "#99999\n" + room + "#3010\n" + room + "$~\n";
    LiveRecords live;
    live.reset(text, FileKind::World, Server::V30);
    // Only the three rooms before "#99999" count; that number ends the reading, so neither its own
    // room nor room 3010 is a record yet.
    ASSERT_EQ(live.size(), 3u);
    // The tail after the last run of x is 15 characters, so 100 before the end falls inside that
    // run, well past the line where reading stopped.
    applyEdit(text, live, text.size() - 100, 0, "y", FileKind::World);
    EXPECT_EQ(live.bytesRead(), 0u);
    // The number that ends the file mended: the records after it are read.
    applyEdit(text, live, text.find("#99999") + 1, 5, "3005", FileKind::World);
    // The three first rooms plus 3005, the mended one, and 3010 behind it, which was hidden until
    // now.
    EXPECT_EQ(live.size(), 5u);
}

TEST(LiveRecords, AnEditReadsOnlyTheRecordsAroundIt)
{
    std::string text;
    for (int v = 1000; v < 3000; ++v)
        text += "#" + std::to_string(v) + "\nRoom~\nText.\n~\n10 0 0\nS\n";
    text += "$~\n";
    LiveRecords live;
    live.reset(text, FileKind::World, Server::V30);
    // "#2000" and its line feed take 6 characters, so 8 further on is inside the name: "Room"
    // becomes "Roxom" and the records on both sides stay as they were.
    applyEdit(text, live, text.find("#2000") + 8, 0, "x", FileKind::World);
    // A room here is 29 bytes, so the limit allows fewer than seven of the 2,000. The count must
    // cover the edit alone, not the reset before it over 58,003 bytes.
    EXPECT_LT(live.bytesRead(), 200u);
}

} // namespace
