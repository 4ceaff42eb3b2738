/*
 * Holds the loader rules of the servers as constants and picks one set by server.
 */
#include "world/ServerRules.h"

namespace tessary::world {

namespace {

constexpr ServerRules kV30{
    .zoneHeader = {.numbers = 3, .errorLine = "3-constant line", .countsCommands = false},
    .roomZones = RoomZoneOrder::AboveTopBefore,
    .longStringLineOverruns = true,
};

constexpr ServerRules kV31{
    .zoneHeader = {.numbers = 4, .errorLine = "numeric constant line", .countsCommands = true},
    .roomZones = RoomZoneOrder::NotBelowBottom,
    .longStringLineOverruns = false, // cuts the line into pieces instead
};

} // namespace

const ServerRules& serverRules(Server server)
{
    // Any server but V30, so Tba too, gets the 3.1 rules, as would a new one.
    return server == Server::V30 ? kV30 : kV31;
}

} // namespace tessary::world
