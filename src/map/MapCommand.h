#pragma once

#include "map/MapDrawing.h"

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tessary::map {

// Writes `drawing` as a PNG picture at `scale` to `path`; the failure, or
// empty text. (Pictures are drawn by the windows' side.)
using PngWriter = std::function<std::string(const MapDrawing& drawing, const std::string& title,
                                            double scale, const std::string& path)>;

// What the command does, for tessary-world's list of commands.
inline constexpr std::string_view kMapSummary =
    "draw a zone's rooms and exits: SVG on standard output, or a PNG picture";

inline constexpr std::string_view kMapSynopsis =
    "usage: tessary-world map --zone N [--server 3.0|3.1] [--png FILE [--scale PERCENT]] PATH";

// The map command's help: its synopsis, its options (with `more` lines
// after them) and its exit statuses.
std::string mapCommandHelp(std::string_view more = {});

// tessary-world map --zone N [--server 3.0|3.1] [--png FILE [--scale PERCENT]] PATH
// Writes the map of zone N of the lib/world folder PATH as SVG to `out`, or
// with --png as a picture through `png`. `args` are those after "map".
// Returns the exit status: 0 drawn, 1 no such zone, 2 bad usage or a path
// that cannot be read.
int runMapCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                  const PngWriter& png);

// The same with the PNG writer a program set with setMapPngWriter (without
// one, --png is refused): the form a table of subcommands calls.
int runMapCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);
void setMapPngWriter(PngWriter png);

} // namespace tessary::map
