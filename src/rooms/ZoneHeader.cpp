#include "rooms/ZoneHeader.h"

#include "common/Decimal.h"
#include "common/RecordText.h"

namespace tessary {

std::string zoneHeader(const ZoneHeaderFields& f)
{
    return RecordText{}
        .line("#" + f.virtualNumber)
        .textField(f.zoneName)
        .line(f.topRoomNumber + " " + f.lifeSpan + " " + f.resetMode)
        .text();
}

std::string defaultZoneName(std::string_view virtualNumber)
{
    return "Zone " + std::string(virtualNumber);
}

std::string defaultTopRoom(std::string_view virtualNumber)
{
    return Decimal::leadingNumber(virtualNumber).timesHundredPlus99().text();
}

} // namespace tessary
