#pragma once

#include "map/MapDrawing.h"

#include <string>

namespace tessary::map {

// The zone map as an SVG document: each layer (the highest first, one under
// the other, captioned when there are several) with its rooms as boxes
// holding their vnum and name, its exits as lines or paths.
std::string mapSvg(const MapDrawing& drawing, std::string_view title = {});

} // namespace tessary::map
