// The language server's rename and tessary-world renumber make the same
// change: the workspace edit applied to one copy of a world and the command
// run over another leave every file byte for byte the same.

#include "command/WorldCommand.h"
#include "lsp/FileUri.h"
#include "lsp/Navigation.h"
#include "lsp/WorldView.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::lsp;
namespace fs = std::filesystem;

// Serves only as the source for Copy. Both ways of renumbering write to copies of their own, so
// each case starts from the same bytes.
const fs::path kWorld = fs::path(TESSARY_TEST_DATA) / "renumber" / "lib" / "world";

// Reads in binary mode so that CR LF and bytes that are not UTF-8 arrive unchanged. A file that
// cannot be opened gives an empty string, not an error.
std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Keys are paths relative to the folder, with forward slashes, so two copies under different roots
// compare equal when their contents do. A file that exists on one side only shows up as a
// difference too; an empty directory does not.
std::map<std::string, std::string> filesOf(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = bytesOf(entry.path());
    return files;
}

// A copy of the renumbering world, removed after the test.
struct Copy {
    explicit Copy(const std::string& name)
        : root(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        // A process id can come round again, so a folder left by an earlier run is cleared first.
        // The root must exist before the copy, which creates only the last directory of its
        // target.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kWorld, folder(), fs::copy_options::recursive);
    }
    ~Copy() { fs::remove_all(root); }
    fs::path folder() const { return root / "world"; }
    fs::path root;
};

// Applies a workspace edit's text edits to the files on the disk.
void apply(const Json& edit)
{
    for (const auto& [uri, edits] : edit.at("changes").items()) {
        const std::optional<fs::path> path = pathOfUri(uri);
        ASSERT_TRUE(path) << uri;
        const std::string bytes = bytesOf(*path);
        const TextDocument text = TextDocument::ofBytes(uri, std::nullopt, bytes);
        // Each span is (begin, (end, new text)) in byte offsets into the file as it was read, so
        // no edit has to allow for the length of another.
        std::vector<std::pair<std::size_t, std::pair<std::size_t, std::string>>> spans;
        for (const Json& e : edits) {
            const Range range = rangeOf(e.at("range"));
            spans.push_back({text.offsetAt(range.start),
                             {text.offsetAt(range.end), e.at("newText").get<std::string>()}});
        }
        // Edits may come in any order, while the loop below walks the bytes once, forwards. With
        // "#31 31" and both numbers becoming 131, it appends "#" and "131", moves to offset 3,
        // then appends " " and "131", giving "#131 131". Overlapping edits would break the walk;
        // the protocol rules them out.
        std::sort(spans.begin(), spans.end());
        std::string out;
        std::size_t at = 0;
        for (const auto& [begin, rest] : spans) {
            out += bytes.substr(at, begin - at) + rest.second;
            at = rest.first;
        }
        out += bytes.substr(at);
        // The temporary stream closes at the end of the statement, so the bytes are on the disk
        // before the folders are compared.
        std::ofstream(*path, std::ios::binary) << out;
    }
}

// One renumbering, told in two ways: file and position point the rename at a number, args name the
// same record to the command. Both must mean the same thing or the comparison says nothing.
struct Request {
    const char* name;
    std::string file;  // where the number stands
    Position position; // on the number
    std::vector<std::string> args;
    std::string to;
};

TEST(RenameAgreement, RenameAndTheCommandLineChangeTheSameBytes)
{
    // Lines and characters count from 0, so {18, 2} is the third character of the nineteenth line.
    const Request requests[] = {
        {"a zone moved below the one before it", "zon/31.zon", {0, 1}, {"--zone", "31"}, "29"},
        {"a zone moved far above", "zon/31.zon", {0, 1}, {"--zone", "31"}, "131"},
        {"a room moved past the next", "wld/31.wld", {0, 2}, {"--room", "3100"}, "3150"},
        {"a key that locks doors and a container",
         "obj/31.obj",
         {18, 2},
         {"--object", "3122"},
         "3119"},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.name);
        const Copy byCommand("tessary-agree-command");
        const Copy byRename("tessary-agree-rename");
        // Taken before the command runs, since the command rewrites this copy in place.
        const std::map<std::string, std::string> before = filesOf(byCommand.folder());

        std::vector<std::string> args{"renumber"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        args.insert(args.end(), {"--to", r.to, byCommand.folder().string()});
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(command::runWorldCommand(args, out, err), 0) << err.str();

        const std::unique_ptr<WorldView> view =
            WorldView::ofFolder(byRename.folder(), {}, world::Server::V30);
        const ViewFile* file = view->file(uriOfPath(fs::absolute(byRename.folder() / r.file)));
        ASSERT_TRUE(file);
        apply(rename(*view, *file, r.position, r.to));

        const std::map<std::string, std::string> commanded = filesOf(byCommand.folder());
        // Two copies that nobody touched would agree as well, so the command must have changed
        // something.
        EXPECT_NE(commanded, before);
        EXPECT_EQ(filesOf(byRename.folder()), commanded);
    }
}

} // namespace
