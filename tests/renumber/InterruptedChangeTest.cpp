// A change of several files stopped at every step it takes on the disk (as
// a kill would stop it), then recovered the way every Tessary program does
// before it reads the world: the world is wholly old or wholly new, and no
// file of the change is left behind.

#include "checker/CheckCommand.h"
#include "command/WorldCommand.h"
#include "renumber/IndexFiles.h"
#include "renumber/Renumbering.h"
#include "support/TempFolder.h"
#include "world/AllOrNothing.h"
#include "world/ParsedWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::renumber;
using world::FileRewrite;
using world::recoverInterruptedChange;
using world::Recovery;
using world::rewriteAllOrNothing;
namespace fs = std::filesystem;

const fs::path kWorld = fs::path(TESSARY_TEST_DATA) / "renumber" / "lib" / "world";

std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::string> filesOf(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = bytesOf(entry.path());
    return files;
}

// Renumbers zone 31 to 29 in `folder` (twelve files, three index files
// among them), stopping before step `stopAt` (none: not stopped). Whether it
// stopped.
bool renumber(const fs::path& folder, std::optional<int> stopAt)
{
    const std::unique_ptr<world::ParsedWorld> parsed =
        world::parseWorldFolder(folder, world::Server::V30, {}, world::RecordDetail::Fields);
    std::deque<std::string> indexBytes;
    const std::vector<IndexText> indexes = readIndexTexts(parsed->folder, indexBytes);
    const Renumbering plan =
        planRenumbering(parsed->index, {world::RecordType::Zone, 31, std::nullopt}, 29, indexes);
    EXPECT_TRUE(plan.possible());
    EXPECT_EQ(plan.files.size(), 12u);
    std::vector<std::string> texts;
    texts.reserve(plan.files.size());
    std::vector<FileRewrite> rewrites;
    for (const FileChange& change : plan.files) {
        texts.push_back(applyEdits(change.bytes, change.edits));
        rewrites.push_back({change.path, change.bytes, texts.back()});
    }
    int step = 0;
    bool stopped = false;
    const std::string failure = rewriteAllOrNothing(rewrites, [&] {
        stopped = stopped || (stopAt && step == *stopAt);
        ++step;
        return !stopped;
    });
    EXPECT_EQ(failure.empty(), !stopped) << failure;
    return stopped;
}

TEST(InterruptedChange, IsCompletedOrRolledBackAtEveryStep)
{
    test::TempFolder temp("tessary-interrupted");
    const fs::path whole = temp.path() / "whole";
    fs::copy(kWorld, whole, fs::copy_options::recursive);
    const std::map<std::string, std::string> before = filesOf(whole);
    ASSERT_FALSE(renumber(whole, std::nullopt));
    const std::map<std::string, std::string> after = filesOf(whole);
    ASSERT_NE(after, before);
    EXPECT_EQ(recoverInterruptedChange(whole).kind, Recovery::Kind::Nothing);

    // Twelve copies written, the journal, twelve renames, the journal removed.
    int completed = 0;
    int rolledBack = 0;
    int step = 0;
    for (;; ++step) {
        SCOPED_TRACE("stopped before step " + std::to_string(step));
        const fs::path folder = temp.path() / ("at" + std::to_string(step));
        fs::copy(kWorld, folder, fs::copy_options::recursive);
        if (!renumber(folder, step))
            break;
        const Recovery recovery = recoverInterruptedChange(folder);
        const std::map<std::string, std::string> now = filesOf(folder);
        if (recovery.kind == Recovery::Kind::Completed) {
            ++completed;
            EXPECT_EQ(now, after);
            EXPECT_TRUE(recovery.message.starts_with("completed an interrupted change of 12 files"))
                << recovery.message;
        } else {
            EXPECT_EQ(now, before);
            if (step > 0) {
                ++rolledBack;
                EXPECT_EQ(recovery.kind, Recovery::Kind::RolledBack);
                EXPECT_EQ(recovery.message,
                          "rolled back an interrupted change: removed " + std::to_string(step) +
                              (step == 1 ? " file" : " files") + " it had begun to write");
            }
        }
        // Nothing of the change is left, and a second look finds nothing.
        EXPECT_EQ(recoverInterruptedChange(folder).kind, Recovery::Kind::Nothing);
    }
    EXPECT_EQ(step, 26);
    EXPECT_EQ(rolledBack, 12); // stopped while the copies were written, or before the journal
    EXPECT_EQ(completed, 13);  // stopped after the journal was written
}

// tessary-world and tessary-check finish a change left half done before
// they read the world, and say so.
TEST(InterruptedChange, IsFinishedByTheProgramsThatReadTheWorld)
{
    test::TempFolder temp("tessary-interrupted-programs");
    const fs::path whole = temp.path() / "whole";
    fs::copy(kWorld, whole, fs::copy_options::recursive);
    ASSERT_FALSE(renumber(whole, std::nullopt));
    const std::map<std::string, std::string> after = filesOf(whole);

    using Command = int (*)(std::span<const std::string>, std::ostream&, std::ostream&);
    const std::pair<Command, std::vector<std::string>> programs[] = {
        {&command::runWorldCommand, {"renumber", "--room", "3102", "--to", "3150", "--dry-run"}},
        {&check::runCheckCommand, {}},
    };
    int n = 0;
    for (const auto& [run, args] : programs) {
        const fs::path folder = temp.path() / ("program" + std::to_string(n++));
        fs::copy(kWorld, folder, fs::copy_options::recursive);
        ASSERT_TRUE(renumber(folder, 17)); // the journal written, four files renamed
        std::vector<std::string> withFolder = args;
        withFolder.push_back(folder.string());
        std::ostringstream out;
        std::ostringstream err;
        run(withFolder, out, err);
        EXPECT_NE(err.str().find(folder.string() +
                                 ": completed an interrupted change of 12 files (8 put in "
                                 "place now)\n"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(filesOf(folder), after);
    }
}

} // namespace

// A change worked out from files one of which has changed on the disk since
// (another program wrote it, or a tab was saved) changes no file, names the
// one that changed, and leaves nothing of itself behind.
TEST(InterruptedChange, RefusesWhenAFileChangedOnTheDiskSinceThePlan)
{
    test::TempFolder temp("tessary-changed-since");
    const fs::path folder = temp.path() / "world";
    fs::copy(kWorld, folder, fs::copy_options::recursive);
    const fs::path rooms = folder / "wld" / "31.wld";
    const fs::path zone = folder / "zon" / "31.zon";
    const std::string oldRooms = bytesOf(rooms);
    const std::string oldZone = bytesOf(zone);
    const std::string newRooms = oldRooms + "* renumbered\n";
    const std::string newZone = oldZone + "* renumbered\n";
    // The zone file as it stood when the change was worked out: one line fewer.
    const std::string plannedZone = oldZone.substr(0, oldZone.rfind('\n', oldZone.size() - 2) + 1);
    ASSERT_NE(plannedZone, oldZone);
    const std::map<std::string, std::string> before = filesOf(folder);

    const std::vector<FileRewrite> rewrites{{rooms, oldRooms, newRooms}, {zone, plannedZone, newZone}};
    const std::string failure = rewriteAllOrNothing(rewrites);
    EXPECT_EQ(failure,
              zone.string() + ": the file has changed on the disk since the change was worked out");
    EXPECT_EQ(filesOf(folder), before);
    EXPECT_EQ(recoverInterruptedChange(folder).kind, Recovery::Kind::Nothing);

    // Worked out from the files as they are, the same change is made.
    const std::vector<FileRewrite> fresh{{rooms, oldRooms, newRooms}, {zone, oldZone, newZone}};
    EXPECT_EQ(rewriteAllOrNothing(fresh), "");
    EXPECT_EQ(bytesOf(rooms), newRooms);
    EXPECT_EQ(bytesOf(zone), newZone);
}
