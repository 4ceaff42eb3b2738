#pragma once

#include "common/PickTables.h"

namespace tessary {

const PickListTable& exitsTable();     // Exits: direction numbers of a door command
const PickListTable& doorStateTable(); // DoorState: door states of a door command

} // namespace tessary
