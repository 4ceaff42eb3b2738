// tessary-world: works on a world folder as a whole (renumbering a zone or a
// record with every reference to it, drawing a zone's map).
#include "command/WorldCommand.h"
#include "map/MapCommand.h"
#include "mapview/MapPicture.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A map's picture is drawn with Qt's painter (the map picture library), on no screen.
    tessary::map::setMapPngWriter(tessary::writeMapPng);
    return tessary::command::runWorldCommand(args, std::cout, std::cerr);
}
