/*
 * Runs the checker over one case folder on behalf of the tests: a "world" subfolder is checked
 * whole, otherwise the files whose names give a kind are read and checked together.
 */
#include "CheckerCases.h"

#include "world/WorldFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace tessary::check::test {

namespace fs = std::filesystem;

fs::path casesFolder()
{
    return fs::path(TESSARY_TEST_DATA) / "checker";
}

CheckedSet checkCase(const fs::path& dir, Server server)
{
    if (fs::is_directory(dir / "world"))
        return {{"world"}, checkWorldFolder(dir / "world", server)};
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (fileKindOfName(entry.path().filename().string()))
            paths.push_back(entry.path());
    // Directory iteration has no fixed order, while some diagnostics depend on the order of files.
    std::sort(paths.begin(), paths.end());
    // Growth at the end leaves earlier deque elements in place.
    std::deque<std::string> bytes;
    std::vector<SourceFile> files;
    std::vector<std::string> names;
    for (const fs::path& path : paths) {
        EXPECT_TRUE(world::readFileBytes(path, bytes.emplace_back()));
        names.push_back(path.filename().string());
        files.push_back({names.back(), *fileKindOfName(names.back()), bytes.back()});
    }
    return {names, checkFiles(files, server)};
}

} // namespace tessary::check::test
