#include "rooms/ExtraDescRecord.h"

#include "common/RecordText.h"

namespace tessary {

std::string extraDescRecord(const ExtraDescFields& f)
{
    return RecordText{}.line("E").textField(f.keywords).description(f.description).text();
}

} // namespace tessary
