#pragma once

#include <string>
#include <string_view>

namespace tessary {

// The three header lines of a zone file, each field as typed.
struct ZoneHeaderFields {
    std::string virtualNumber; // the zone's number, after "#"
    std::string zoneName;      // followed by "~"
    std::string topRoomNumber; // highest room vnum of the zone
    std::string lifeSpan;      // minutes between resets
    std::string resetMode;     // 0 never, 1 when deserted, 2 always
};

std::string zoneHeader(const ZoneHeaderFields& fields);

// The name and top room filled in from a typed zone number: "Zone " and the
// text, and the number the text begins with times 100 plus 99.
std::string defaultZoneName(std::string_view virtualNumber);
std::string defaultTopRoom(std::string_view virtualNumber);

} // namespace tessary
