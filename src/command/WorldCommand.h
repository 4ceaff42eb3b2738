#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tessary::command {

// tessary-world COMMAND [OPTIONS] PATH: the commands that change a world
// folder, each named by its first word. Returns the command's exit status
// (2 for a command that does not exist).
int runWorldCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace tessary::command
