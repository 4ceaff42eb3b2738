#pragma once

#include "world/FileFacts.h"
#include "world/LineReader.h"

#include <string_view>

namespace tessary::world {

// Reads a trigger file (".trg"): each trigger's name, its "attach_type flags
// [numeric_argument]" line, its argument list and its script.
void readTriggerFile(LineReader& reader, std::string_view fileName, FileFacts& facts);

// Reads a quest file (".qst"): each quest's five strings, its three numeric
// lines and the lines up to its "S".
void readQuestFile(LineReader& reader, std::string_view fileName, FileFacts& facts);

} // namespace tessary::world
