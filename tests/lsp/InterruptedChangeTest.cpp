// The language server finishes a change another program left half done in a
// world before it reads that world, and tells the client.

#include "lsp/FileUri.h"
#include "lsp/LanguageServer.h"
#include "world/AllOrNothing.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::lsp;
namespace fs = std::filesystem;

// The stream iterators take the file byte by byte up to its end, and binary mode keeps line ends
// as they are, so two results can be compared exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(LanguageServerRecovery, AnInterruptedChangeIsCompletedAndTold)
{
    // The process id keeps test runs at the same time out of each other's folders.
    const fs::path root =
        fs::temp_directory_path() / ("tessary-lsp-recovery-" + std::to_string(::getpid()));
    // A failed ASSERT returns before the clean-up at the end, so a folder may be left from an
    // earlier process with the same id.
    fs::remove_all(root);
    const fs::path folder = root / "lib" / "world";
    // Just the parents are made here: the recursive copy creates the last folder itself.
    fs::create_directories(folder.parent_path());
    fs::copy(fs::path(TESSARY_TEST_DATA) / "world" / "lib" / "world", folder,
             fs::copy_options::recursive);
    // Two files rewritten, stopped after the journal and the first rename.
    const fs::path rooms = folder / "wld" / "30.wld";
    const fs::path zone = folder / "zon" / "30.zon";
    const std::string oldRooms = bytesOf(rooms);
    const std::string oldZone = bytesOf(zone);
    const std::string newRooms = oldRooms + "* renumbered\n";
    const std::string newZone = oldZone + "* renumbered\n";
    const std::vector<world::FileRewrite> rewrites{{rooms, oldRooms, newRooms},
                                                   {zone, oldZone, newZone}};
    // The callback says yes to its first four calls, for step 0 to 3, and no to the fifth, which
    // stops the rewrite partway. The non-empty result reports that, and the next two checks make
    // sure the stop fell between the two files.
    int step = 0;
    ASSERT_FALSE(world::rewriteAllOrNothing(rewrites, [&step] { return step++ < 4; }).empty());
    ASSERT_EQ(bytesOf(rooms), newRooms);
    ASSERT_EQ(bytesOf(zone), oldZone);

    LanguageServer server("1");
    server.handle({{"jsonrpc", "2.0"},
                   {"id", 1},
                   {"method", "initialize"},
                   {"params", {{"capabilities", Json::object()}}}});
    const std::string uri = uriOfPath(fs::absolute(rooms));
    server.handle(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didOpen"},
         {"params",
          {{"textDocument",
            {{"uri", uri}, {"languageId", "circlemud"}, {"version", 1}, {"text", newRooms}}}}}});
    // The messages returned for didOpen were dropped, so the notice must come with this request.
    const std::vector<Json> out = server.handle(
        {{"jsonrpc", "2.0"},
         {"id", 2},
         {"method", "textDocument/hover"},
         {"params",
          {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 0}, {"character", 2}}}}}});
    // The start of the notice is left unchecked. One file is put in place now because the rooms
    // had been renamed before the stop.
    bool told = false;
    for (const Json& message : out)
        if (message.value("method", "") == "window/showMessage")
            told = message["params"]["message"].get<std::string>().ends_with(
                ": completed an interrupted change of 2 files (1 put in place now)");
    EXPECT_TRUE(told) << Json(out).dump();
    EXPECT_EQ(bytesOf(zone), newZone);
    EXPECT_FALSE(fs::exists(folder / ".tessary-change"));
    fs::remove_all(root);
}

} // namespace
