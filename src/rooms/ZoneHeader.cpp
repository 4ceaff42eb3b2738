#include "rooms/ZoneHeader.h"

#include "common/Decimal.h"
#include "common/RecordText.h"

namespace tessary {

namespace {

// The server holds room numbers in 16 bits: a top room above 32767 would be
// read as a negative number, and every room of the zone would be outside it.
const Decimal kHighestRoom = Decimal::of("32767");

} // namespace

std::string boundedTopRoom(std::string_view topRoomNumber)
{
    if (Decimal::leadingNumber(topRoomNumber) > kHighestRoom)
        return kHighestRoom.text();
    return std::string(topRoomNumber);
}

std::string zoneHeader(const ZoneHeaderFields& f)
{
    return RecordText{}
        .line("#" + f.virtualNumber)
        .textField(f.zoneName)
        .line(boundedTopRoom(f.topRoomNumber) + " " + f.lifeSpan + " " + f.resetMode)
        .text();
}

std::string defaultZoneName(std::string_view virtualNumber)
{
    return "Zone " + std::string(virtualNumber);
}

std::string defaultTopRoom(std::string_view virtualNumber)
{
    return boundedTopRoom(Decimal::leadingNumber(virtualNumber).timesHundredPlus99().text());
}

} // namespace tessary
