// tessary-world: changes a world folder as a whole (renumbering a zone or a
// record with every reference to it).
#include "command/WorldCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tessary::command::runWorldCommand(args, std::cout, std::cerr);
}
