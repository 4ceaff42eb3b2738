// A world renumbered through tessary-world, read back the way the server
// reads it: the files in index order, each kind looked up by halving over
// its records in load order, each room placed in a zone as the loader does
// (3.0: by the zones' tops in zone-index order; 3.1: by bottom and top). The
// world read back must be the old one renumbered: the same joins found, the
// same zone for every room. Zones move above all others, between two, below
// all; single records move within their zone; a move that would hand a room
// to another zone is refused.

#include "command/WorldCommand.h"
#include "support/TempFolder.h"
#include "world/ParsedWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::world;
namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Zone n holds rooms n00, n01, n02 (each leads to the next, the last to the
// first room of the next zone written) and mobile n00, loaded in room n01.
// The files are listed in the indexes in the order given.
void writeWorld(const fs::path& folder, const std::vector<int>& zones, Server server)
{
    std::string wldIndex, mobIndex, zonIndex;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const int z = zones[i];
        const int next = zones[(i + 1) % zones.size()] * 100;
        const std::string n = std::to_string(z);
        std::string rooms;
        for (int r = 0; r < 3; ++r) {
            const int vnum = z * 100 + r;
            const int to = r < 2 ? vnum + 1 : next;
            rooms += "#" + std::to_string(vnum) + "\nRoom " + std::to_string(vnum) +
                     "~\nPlain.\n~\n" + n + " 0 0\nD0\n~\n~\n0 -1 " + std::to_string(to) + "\nS\n";
        }
        writeFile(folder / "wld" / (n + ".wld"), rooms + "$~\n");
        writeFile(folder / "mob" / (n + ".mob"),
                  "#" + n +
                      "00\nguard~\nthe guard~\nA guard stands here.\n~\nPlain.\n~\n"
                      "b 0 0 S\n1 20 10 1d1+1 1d2+0\n0 0\n8 8 1\n$\n");
        const std::string header =
            server == Server::V31 ? n + "00 " + n + "99 10 2\n" : n + "99 10 2\n";
        writeFile(folder / "zon" / (n + ".zon"), "#" + n + "\nZone " + n + "~\n" + header + "M 0 " +
                                                     n + "00 1 " + n + "01\nS\n$\n");
        wldIndex += n + ".wld\n";
        mobIndex += n + ".mob\n";
        zonIndex += n + ".zon\n";
    }
    writeFile(folder / "wld" / "index", wldIndex + "$\n");
    writeFile(folder / "mob" / "index", mobIndex + "$\n");
    writeFile(folder / "zon" / "index", zonIndex + "$\n");
}

// The world as the server holds it after boot: every record, every join it
// finds by halving ("nowhere" where the search misses) and every room's
// zone, numbers passed through `renumbered`.
using Renumbered = std::function<int(RecordType, int)>;

std::vector<std::string> serverRead(const fs::path& folder, Server server,
                                    const Renumbered& renumbered)
{
    const std::unique_ptr<ParsedWorld> world =
        parseWorldFolder(folder, server, {}, RecordDetail::Fields);
    EXPECT_TRUE(world->unread.empty());
    std::map<RecordType, std::vector<int>> loaded; // each kind in load order
    struct Zone {
        int vnum, bottom, top;
    };
    std::vector<Zone> zones;
    for (const ParsedFile& file : world->files) {
        for (const ParsedRecord& record : file.records())
            if (record.type != RecordType::ZoneCommand)
                loaded[record.type].push_back(record.vnum);
        if (file.kind == FileKind::Zone)
            for (const ZoneFacts& zone : file.facts.zones)
                zones.push_back({file.records().front().vnum, zone.bottom, zone.top});
    }
    const auto found = [&](RecordType type, int vnum) {
        const std::vector<int>& list = loaded[type];
        int low = 0;
        int high = static_cast<int>(list.size()) - 1;
        while (low <= high) {
            const int mid = (low + high) / 2;
            if (list[mid] == vnum)
                return std::to_string(renumbered(type, vnum));
            if (list[mid] > vnum)
                high = mid - 1;
            else
                low = mid + 1;
        }
        return std::string("nowhere");
    };
    std::vector<std::string> read;
    std::size_t z = 0;
    for (const ParsedFile& file : world->files)
        for (const ParsedRecord& record : file.records()) {
            const std::string name = std::to_string(static_cast<int>(record.type)) + ":" +
                                     std::to_string(renumbered(record.type, record.vnum));
            if (record.type == RecordType::Room) {
                // The loader's walk through the zones, from the last room's.
                std::string zone = "stop";
                if (z < zones.size() && (server == Server::V30 || record.vnum >= zones[z].bottom)) {
                    while (z < zones.size() && record.vnum > zones[z].top)
                        ++z;
                    if (z < zones.size() && (z == 0 || record.vnum > zones[z - 1].top))
                        zone = std::to_string(renumbered(RecordType::Zone, zones[z].vnum));
                }
                read.push_back(name + " in zone " + zone);
            }
            for (const RecordReference& ref : record.references)
                if (ref.role != ReferenceRole::ZoneBottom && ref.role != ReferenceRole::ZoneTop)
                    read.push_back(name + " -" + std::to_string(static_cast<int>(ref.role)) +
                                   "-> " + found(referencedType(ref.role), ref.vnum));
        }
    std::sort(read.begin(), read.end());
    return read;
}

Renumbered zoneMoved(int from, int to)
{
    return [=](RecordType type, int vnum) {
        if (type == RecordType::Zone || type == RecordType::ZoneCommand)
            return vnum == from ? to : vnum;
        return vnum / 100 == from ? vnum + (to - from) * 100 : vnum;
    };
}

Renumbered recordMoved(RecordType moved, int from, int to)
{
    return [=](RecordType type, int vnum) { return type == moved && vnum == from ? to : vnum; };
}

struct ReadBackCase {
    const char* name;
    std::vector<std::string> args;
    Renumbered renumbered;
    std::string zoneIndex; // zon/index after
};

const std::vector<int> kZones{10, 20, 30, 50};

class ServerReadBack : public ::testing::TestWithParam<Server> {};

TEST_P(ServerReadBack, TheWorldIsTheOldOneRenumbered)
{
    const Server server = GetParam();
    const ReadBackCase cases[] = {
        {"a zone above all others",
         {"--zone", "20", "--to", "60"},
         zoneMoved(20, 60),
         "10.zon\n30.zon\n50.zon\n20.zon\n$\n"},
        {"a zone between two",
         {"--zone", "20", "--to", "40"},
         zoneMoved(20, 40),
         "10.zon\n30.zon\n20.zon\n50.zon\n$\n"},
        {"a zone below all others",
         {"--zone", "50", "--to", "5"},
         zoneMoved(50, 5),
         "50.zon\n10.zon\n20.zon\n30.zon\n$\n"},
        {"a zone to the next free number",
         {"--zone", "20", "--to", "21"},
         zoneMoved(20, 21),
         "10.zon\n20.zon\n30.zon\n50.zon\n$\n"},
        {"a room past the others of its zone",
         {"--room", "2000", "--to", "2050"},
         recordMoved(RecordType::Room, 2000, 2050),
         "10.zon\n20.zon\n30.zon\n50.zon\n$\n"},
        {"a mobile within its zone",
         {"--mobile", "1000", "--to", "1099"},
         recordMoved(RecordType::Mobile, 1000, 1099),
         "10.zon\n20.zon\n30.zon\n50.zon\n$\n"},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder temp("tessary-read-back");
        const fs::path folder = temp.path() / "world";
        writeWorld(folder, kZones, server);
        const std::vector<std::string> expected = serverRead(folder, server, c.renumbered);
        ASSERT_EQ(std::count_if(expected.begin(), expected.end(),
                                [](const std::string& s) {
                                    return s.find("nowhere") != s.npos || s.find("stop") != s.npos;
                                }),
                  0);

        std::vector<std::string> args{"renumber"};
        if (server == Server::V31) {
            args.push_back("--server");
            args.push_back("3.1");
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(folder.string());
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(command::runWorldCommand(args, out, err), 0) << err.str();

        const auto same = [](RecordType, int vnum) { return vnum; };
        EXPECT_EQ(serverRead(folder, server, same), expected);
        EXPECT_EQ(bytesOf(folder / "zon" / "index"), c.zoneIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerReadBack, ::testing::Values(Server::V30, Server::V31),
                         [](const ::testing::TestParamInfo<Server>& p) {
                             return p.param == Server::V30 ? "V30" : "V31";
                         });

// Room 2950 lies in 30.wld between zone 20's top and zone 30's bottom: both
// loaders place it in zone 30 (3.0: the first zone whose top covers it; 3.1
// checks only the bottom of the zone the room before went to). Zone 10 moved
// to 29 (2900-2999) would take it.
TEST(ServerReadBackRefusal, AMoveThatHandsARoomToAnotherZoneIsRefused)
{
    test::TempFolder temp("tessary-read-back-refused");
    const fs::path folder = temp.path() / "world";
    writeWorld(folder, {10, 20, 30}, Server::V30);
    std::string rooms = bytesOf(folder / "wld" / "30.wld");
    rooms.insert(0, "#2950\nA gap~\nPlain.\n~\n30 0 0\nS\n");
    writeFile(folder / "wld" / "30.wld", rooms);

    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> args{"renumber", "--zone", "10", "--to", "29", folder.string()};
    EXPECT_EQ(command::runWorldCommand(args, out, err), 1);
    EXPECT_EQ(err.str(), "tessary-world renumber: cannot renumber zone 10 to 29:\n"
                         "  room 2950 would fall in zone 29 instead of zone 30 under the 3.0 rule "
                         "(the first zone whose top covers it)\n"
                         "  room 2950 would fall in zone 29 instead of zone 30 under the 3.1 rule "
                         "(within its zone's bottom and top)\n");
    EXPECT_EQ(bytesOf(folder / "zon" / "index"), "10.zon\n20.zon\n30.zon\n$\n");
}

} // namespace
