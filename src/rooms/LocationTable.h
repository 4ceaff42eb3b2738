#pragma once

#include "common/PickTables.h"

namespace tessary {

// Location: the equip positions of an equip command ("E"), as the server
// numbers the places a mobile wears or holds an object.
const PickListTable& locationTable();

} // namespace tessary
