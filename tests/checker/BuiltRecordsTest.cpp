// The records the dialogs build from their examples load with no complaint:
// the expected records the builders' own tests compare against, each wrapped
// in a complete file of its kind, in LF form under both servers and in CR LF
// form (the editor's default) under 3.1. Under 3.0 the CR LF form boots too
// (no error), with the warning that 3.0 keeps the CRs inside the strings. The
// zone header is 3.0's, which 3.1 does not read.
#include "checker/Checker.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessary;
using namespace tessary::check;
using namespace tessary::world;

namespace {

struct Built {
    const char* record; // under tests/data/records/
    FileKind kind;
    const char* before; // what the file holds before it (CR LF)
    const char* after;  // and after it
    bool crLfLoadsIn30 = true;
    // The zone header written is 3.0's, "top lifespan reset_mode": 3.1 stops
    // at it, and at nothing else.
    bool zoneHeaderOf30 = false;
};

std::string lf(const std::string& text)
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
        {"room-hall.txt", FileKind::World, "", "$~\r\n"},
        // An extra description goes where the builder puts it: before the room's "S".
        {"extra-desc-altar.txt", FileKind::World, "#101\r\nHall~\r\n~\r\n1 0 0\r\n", "S\r\n$~\r\n"},
        {"object-lantern.txt", FileKind::Object, "", "$~\r\n"},
        {"zone-header-1.txt", FileKind::Zone, "", "S\r\n", true, true},
        {"zone-command-m.txt", FileKind::Zone, "#1\r\nZone 1~\r\n199 10 2\r\n", "S\r\n", true,
         true},
        {"shop-3001.txt", FileKind::Shop, "CircleMUD v3.0 Shop File~\r\n", "$~\r\n"},
        {"mob-rat-s.txt", FileKind::Mobile, "", "$\r\n"},
        // The 3.0 server on a Unix host does not end the E section at "E\r".
        {"mob-rat-e.txt", FileKind::Mobile, "", "$\r\n", false},
    };
    for (const Built& b : built) {
        const std::string record = test::testData(std::string("records/") + b.record);
        ASSERT_FALSE(record.empty()) << b.record;
        const std::string crLf = b.before + record + b.after;
        for (const auto& [server, bytes] :
             {std::pair{Server::V30, lf(crLf)}, std::pair{Server::V31, lf(crLf)},
              std::pair{Server::V31, crLf}}) {
            const CheckResult result = checkFile({b.record, b.kind, bytes}, server);
            if (b.zoneHeaderOf30 && server == Server::V31) {
                ASSERT_EQ(result.diagnostics.size(), 1u) << b.record << ":\n" << describe(result);
                EXPECT_EQ(result.diagnostics[0].code, "zon-header-three");
                EXPECT_EQ(result.diagnostics[0].place.line, 3);
                continue;
            }
            EXPECT_TRUE(result.diagnostics.empty())
                << b.record << " under " << serverName(server)
                << (bytes == crLf ? " (CR LF)" : " (LF)") << ":\n"
                << describe(result);
        }
        const CheckResult result = checkFile({b.record, b.kind, crLf}, Server::V30);
        if (b.crLfLoadsIn30)
            EXPECT_EQ(result.errors, 0) << b.record << " under 3.0 (CR LF):\n" << describe(result);
        else
            EXPECT_GT(result.errors, 0) << b.record << " under 3.0 (CR LF) should not boot";
    }
}

} // namespace
