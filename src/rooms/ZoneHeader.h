#pragma once

#include "world/RecordSplice.h"
#include "world/ParsedRecord.h"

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

    // The text after the header's last line up to the zone's first command
    // (comment lines), written back as it stood.
    std::string after{};
};

// The header lines; a top room above 32767 is written as 32767.
std::string zoneHeader(const ZoneHeaderFields& fields);

// The mirror of zoneHeader: the fields of the zone header `record` that the
// parser read from `bytes`, each as the builder would have typed it.
ZoneHeaderFields zoneHeaderFieldsOf(const world::ParsedRecord& record, std::string_view bytes);

// The header's values as an edit of a header that exists compares them
// (spliceRecord).
RecordValues zoneHeaderValues(const ZoneHeaderFields& fields);

// A top room whose number is above 32767, the highest room number the server
// holds, becomes 32767; any other text stays as it is.
std::string boundedTopRoom(std::string_view topRoomNumber);

// The name and top room filled in from a typed zone number: "Zone " and the
// text, and the number the text begins with times 100 plus 99 (at most 32767).
std::string defaultZoneName(std::string_view virtualNumber);
std::string defaultTopRoom(std::string_view virtualNumber);

} // namespace tessary
