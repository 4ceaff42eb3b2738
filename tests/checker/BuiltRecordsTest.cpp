// The records the dialogs build from their examples load with no complaint:
// each wrapped in a complete file of its kind, in LF form under both servers
// and in CR LF form (what the editor writes) under 3.1.
#include "checker/Checker.h"
#include "objects/ObjectRecord.h"
#include "rooms/ExtraDescRecord.h"
#include "rooms/RoomRecord.h"
#include "rooms/ZoneHeader.h"

#include <gtest/gtest.h>

using namespace tessary;
using namespace tessary::check;

namespace {

std::string roomWithExitsAndExtra()
{
    RoomFields f;
    f.virtualNumber = "101";
    f.zoneNumber = "1";
    f.shortDesc = "Hall";
    f.longDesc = "A bare hall.";
    f.flags = FlagSet(11);
    f.flags[0] = f.flags[3] = true; // Dark, Indoors
    f.exits[0].room = "102";
    f.exits[5].room = "-1";
    f.exits[5].details = {"A deep pit.", "pit", "0", "-1"};
    std::string room = roomRecord(f);
    // The extra description goes where the builder puts the caret: before "S".
    const std::string extra = extraDescRecord({"altar stone", "A plain altar."});
    room.insert(room.size() - std::string("S\r\n").size(), extra);
    return room;
}

std::string lantern()
{
    ObjectFields f;
    f.virtualNumber = "3001";
    f.aliasList = "lantern brass";
    f.shortDesc = "a brass lantern";
    f.longDesc = "A brass lantern lies here.";
    f.typeNumber = 1;
    f.wearFlags = {0};
    f.values = {"0", "0", "24", "0"};
    f.weight = "10";
    f.cost = "50";
    f.rentDay = "5";
    f.affects[0] = {"2", "1"};
    return objectRecord(f) + extraDescRecord({"lantern", "It is made of brass."});
}

std::string zoneOne()
{
    return zoneHeader({"1", "Zone 1", "199", "10", "2"});
}

struct Built {
    const char* name;
    FileKind kind;
    std::string file; // the record in a complete file, CR LF line ends
};

std::string lf(std::string text)
{
    std::string out;
    for (const char c : text)
        if (c != '\r')
            out += c;
    return out;
}

std::string describe(const CheckResult& result)
{
    std::string text;
    for (const Diagnostic& d : result.diagnostics)
        text += std::to_string(d.place.line) + ": " + d.code + " " + d.message + "\n";
    return text;
}

TEST(BuiltRecords, CheckWithNoDiagnostic)
{
    const std::vector<Built> built{
        {"room.wld", FileKind::World, roomWithExitsAndExtra() + "$~\r\n"},
        {"lantern.obj", FileKind::Object, lantern() + "$~\r\n"},
        {"zone.zon", FileKind::Zone, zoneOne() + "S\r\n"},
    };
    for (const Built& b : built) {
        const std::string lfForm = lf(b.file);
        for (const auto& [server, bytes] :
             {std::pair{Server::V30, lfForm}, std::pair{Server::V31, lfForm},
              std::pair{Server::V31, b.file}}) {
            const CheckResult result = checkFile({b.name, b.kind, bytes}, server);
            EXPECT_TRUE(result.diagnostics.empty())
                << b.name << " under " << serverName(server)
                << (bytes == b.file ? " (CR LF)" : " (LF)") << ":\n"
                << describe(result);
        }
    }
}

} // namespace
