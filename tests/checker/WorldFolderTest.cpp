// A world folder checked with one file's bytes taken from memory, as the
// editor checks its document inside the world it belongs to.
#include "checker/Checker.h"
#include "world/WorldFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace tessary::check;
using namespace tessary::world;

namespace {

const std::filesystem::path kWorld =
    std::filesystem::path(TESSARY_TEST_DATA) / "checker" / "world-good" / "world";

TEST(WorldFolder, ReplacedFileIsCheckedInsideItsWorld)
{
    ASSERT_EQ(checkWorldFolder(kWorld).diagnostics.size(), 0u);

    // Room 3001 loses its exit to 3002, and the door reset of zone 30 with it;
    // room 3002 keeps its exit back. A CR LF blank line ends the last room.
    const std::string edited =
        "#3001\nTemple~\nA temple.\n~\n30 d 0\nS\n"
        "#3002\nHall~\nA hall.\n~\n30 d 0\nD2\n~\ndoor~\n1 3011 3001\n\r\nS\n"
        "$~\n";
    // The same file named another way: through a "." folder.
    const ReplacedFile replaced{kWorld / "wld" / "." / "30.wld", edited};
    const CheckResult result = checkWorldFolder(kWorld, Server::V30, {&replaced, 1});
    ASSERT_EQ(result.diagnostics.size(), 2u);
    EXPECT_EQ(result.diagnostics[0].file, (kWorld / "wld" / "30.wld").string());
    EXPECT_EQ(result.diagnostics[0].code, "room-expect-des");
    EXPECT_EQ(result.diagnostics[0].place.line, 16);
    EXPECT_EQ(result.diagnostics[1].file, (kWorld / "zon" / "30.zon").string());
    EXPECT_EQ(result.diagnostics[1].code, "zon-door-no-exit");
    ASSERT_TRUE(result.stop);
    EXPECT_EQ(result.stop->code, "room-expect-des");

    // 3.1 skips the blank line; it stops only at the world's three-number
    // (3.0) zone headers.
    const CheckResult v31 = checkWorldFolder(kWorld, Server::V31, {&replaced, 1});
    EXPECT_EQ(v31.errors, 2);
    for (const Diagnostic& d : v31.diagnostics)
        EXPECT_TRUE(d.severity != Severity::Error || d.code == "zon-header-three") << d.message;
}

// An index entry is read in the kind's folder as the server reads it, a
// leading "/" and all: never a path of its own outside the world.
TEST(WorldFolder, AnEntryWithALeadingSlashStaysInTheKindsFolder)
{
    const std::filesystem::path world =
        std::filesystem::temp_directory_path() / ("tessary-slash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(world);
    std::filesystem::create_directories(world / "wld");
    const auto write = [](const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    write(world / "wld" / "index", "/30.wld\n/etc/hostname\n$\n");
    write(world / "wld" / "30.wld", "#3001\nTemple~\nA temple.\n~\n30 d 0\nS\n$~\n");

    const WorldFolder folder = readWorldFolder(world, {});
    ASSERT_EQ(folder.files.size(), 2u);
    EXPECT_EQ(folder.files[0].path.native(), world.native() + "/wld//30.wld");
    EXPECT_EQ(folder.files[1].path.native(), world.native() + "/wld//etc/hostname");
    FileBytes bytes;
    EXPECT_TRUE(readListedFile(folder.files[0], bytes));
    EXPECT_FALSE(readListedFile(folder.files[1], bytes)); // not /etc/hostname

    const CheckResult result = checkWorldFolder(world);
    const auto missing = std::find_if(result.diagnostics.begin(), result.diagnostics.end(),
                                      [](const Diagnostic& d) {
                                          return d.code == "index-file-missing";
                                      });
    ASSERT_NE(missing, result.diagnostics.end());
    EXPECT_NE(missing->message.find("/etc/hostname"), std::string::npos);
    std::filesystem::remove_all(world);
}

// A file name is bytes: one that is not UTF-8 (Latin-1 "\xe9.wld") is
// listed, read and named in the checker's messages by those same bytes.
TEST(WorldFolder, AListedNameThatIsNotUtf8IsReadByItsBytes)
{
    const std::filesystem::path world =
        std::filesystem::temp_directory_path() / ("tessary-latin1-" + std::to_string(::getpid()));
    std::filesystem::remove_all(world);
    std::filesystem::create_directories(world / "wld");
    const auto write = [](const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    const std::string name = "\xe9.wld";
    write(world / "wld" / "index", name + "\n$\n");
    // A room whose exit leads to no room: a warning naming the file.
    write(world / "wld" / name,
          "#3001\nTemple~\nA temple.\n~\n30 d 0\nD0\n~\n~\n0 0 3099\nS\n$~\n");

    const WorldFolder folder = readWorldFolder(world, {});
    ASSERT_EQ(folder.files.size(), 1u);
    EXPECT_EQ(folder.files[0].path.native(), world.native() + "/wld/\xe9.wld");
    FileBytes bytes;
    const std::optional<std::string_view> read = readListedFile(folder.files[0], bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->substr(0, 6), "#3001\n");

    const CheckResult result = checkWorldFolder(world);
    int inTheFile = 0;
    for (const Diagnostic& d : result.diagnostics) {
        EXPECT_NE(d.code, "index-file-missing") << d.message;
        if (d.file == world.native() + "/wld/\xe9.wld" &&
            d.message.find("3099") != std::string::npos)
            ++inTheFile;
    }
    EXPECT_EQ(inTheFile, 1);
    std::filesystem::remove_all(world);
}

} // namespace
