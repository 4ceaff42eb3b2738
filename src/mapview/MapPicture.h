#pragma once

#include "map/MapDrawing.h"

#include <string>

namespace tessary {

// Writes the map as a PNG picture at `scale` to `path` (every layer, see
// zoneMapPainter::image), in one go: the file is replaced only once the
// picture is whole. Without a running application (a command-line program)
// it starts one on no screen. The failure, or empty text. It is the
// map::PngWriter of the programs that draw pictures.
std::string writeMapPng(const map::MapDrawing& drawing, const std::string& title, double scale,
                        const std::string& path);

} // namespace tessary
