// A zone's files as the index files of a lib/world folder list them: found
// whatever the case of the name, only those that exist, in the order they
// open in.

#include "world/ZoneFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::world;

const std::filesystem::path kWorld = std::filesystem::path(TESSARY_TEST_DATA) / "world/lib/world";

void write(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> names(const std::vector<std::filesystem::path>& paths,
                               const std::filesystem::path& folder)
{
    std::vector<std::string> out;
    for (const std::filesystem::path& path : paths)
        out.push_back(path.lexically_relative(folder).generic_string());
    return out;
}

TEST(ZoneFiles, TheTestWorldsZonesAndTheFilesOfEach)
{
    const WorldFolder folder = readWorldFolder(kWorld, {});
    EXPECT_EQ(zoneNumbers(folder), (std::vector<int>{12, 30}));
    struct Case {
        int zone;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {30, {"wld/30.wld", "mob/30.mob", "obj/30.obj", "shp/30.shp", "zon/30.zon"}},
        {12, {"wld/12.wld", "zon/12.zon"}},
        {99, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(zoneFiles(folder, c.zone), kWorld), c.files) << "zone " << c.zone;
}

TEST(ZoneFiles, NamesOfAnyCaseOnlyFilesThatExistAndNoNumberNoZone)
{
    const test::TempFolder temp("zone-files");
    const std::filesystem::path world = temp.path() / "lib/world";
    // The index names 7.WLD, the file is 7.wld; 7.mob is listed but missing;
    // the object index names 7.obj, the file is 7.OBJ; "extra.zon" has no number.
    write(world / "wld/index", "7.WLD\n$\n");
    write(world / "wld/7.wld", "$~\n");
    write(world / "mob/index", "7.mob\n$\n");
    write(world / "obj/index", "7.obj\n$\n");
    write(world / "obj/7.OBJ", "$~\n");
    write(world / "zon/index", "extra.zon\n8.zon\n$\n");
    write(world / "zon/extra.zon", "$~\n");
    write(world / "zon/8.zon", "$~\n");
    const WorldFolder folder = readWorldFolder(world, {});
    EXPECT_EQ(zoneNumbers(folder), (std::vector<int>{7, 8}));
    EXPECT_EQ(names(zoneFiles(folder, 7), world),
              (std::vector<std::string>{"wld/7.wld", "obj/7.OBJ"}));
    EXPECT_EQ(names(zoneFiles(folder, 8), world), (std::vector<std::string>{"zon/8.zon"}));
}

// A renumbered zone keeps its files' names: Open Zone finds it by the
// number on its zone file's "#" line.
TEST(ZoneFiles, AZoneIsItsZoneFilesNumber)
{
    const test::TempFolder temp("zone-files-renumbered");
    const std::filesystem::path world = temp.path() / "lib/world";
    write(world / "wld/index", "30.wld\n31.wld\n$\n");
    write(world / "wld/30.wld", "$~\n");
    write(world / "wld/31.wld", "$~\n");
    write(world / "zon/index", "30.zon\n31.zon\n$\n");
    write(world / "zon/30.zon", "#30\nThirty~\n3099 10 2\nS\n$\n");
    write(world / "zon/31.zon", "\n#131\nThe River Gate~\n13199 20 2\nS\n$\n");
    const WorldFolder folder = readWorldFolder(world, {});
    EXPECT_EQ(zoneNumbers(folder), (std::vector<int>{30, 131}));
    EXPECT_EQ(names(zoneFiles(folder, 131), world),
              (std::vector<std::string>{"wld/31.wld", "zon/31.zon"}));
    EXPECT_TRUE(zoneFiles(folder, 31).empty());
    EXPECT_EQ(names(zoneFiles(folder, 30), world),
              (std::vector<std::string>{"wld/30.wld", "zon/30.zon"}));
}

} // namespace
