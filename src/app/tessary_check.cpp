// tessary-check: checks world files the way the CircleMUD server loads them.
#include "checker/CheckCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tessary::check::runCheckCommand(args, std::cout, std::cerr);
}
