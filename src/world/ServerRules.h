#pragma once

#include "document/FileKinds.h"
#include "world/Server.h"

#include <string_view>

namespace tessary::world {

// Where the two servers' loaders part ways in the rules below: one entry per
// server, so that a new server is one more entry.

// How the loader reads a zone file's header and counts its commands.
struct ZoneHeaderRule {
    int numbers;                // 3: "top lifespan reset_mode"; 4: "bottom top lifespan reset_mode"
    std::string_view errorLine; // the server's name of the line in its format error
    bool countsCommands;        // counts the commands first and stops when the counts differ
};

// How the loader puts each room into a zone, going on from the zone of the
// room before.
enum class RoomZoneOrder {
    // The room's number as written (a full int) must lie above the top of the
    // zone before; then the zones whose top is below it are passed over. The
    // zone's bottom is never looked at.
    AboveTopBefore,
    // The room's 16-bit vnum must not lie below the bottom of the zone of the
    // room before; then the zones whose top is below it are passed over,
    // without a look at the next zone's bottom.
    NotBelowBottom,
};

struct ServerRules {
    ZoneHeaderRule zoneHeader;
    RoomZoneOrder roomZones;
    // A text line of 510 characters or more overruns the string reader's
    // buffer: in mobile and object files that crashed the boot every time
    // (in room files it did not), so there it stops the boot.
    bool longStringLineOverruns;

    bool longStringLineStops(FileKind kind) const
    {
        return longStringLineOverruns && (kind == FileKind::Mobile || kind == FileKind::Object);
    }
};

const ServerRules& serverRules(Server server);

} // namespace tessary::world
