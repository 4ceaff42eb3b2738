#pragma once

#include "common/PickTables.h"

namespace tessary {

// The flag windows of the shop dialog, both in numeric form; their boxes
// stay as the last Ok left them.
const FlagTable& shopFlagsTable();    // ShopBitV: what the shopkeeper does
const FlagTable& withWhoFlagsTable(); // WWhoBitV: whom the shop will not trade with

} // namespace tessary
