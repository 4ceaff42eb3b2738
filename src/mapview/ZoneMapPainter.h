#pragma once

#include "map/MapDrawing.h"

#include <QImage>
#include <QString>

class QPainter;

namespace tessary {

// Paints the zone map's shapes, the same ones its SVG holds.
namespace zoneMapPainter {

// One layer in the map's units; the room `highlighted` (0 for none) stands out.
void paintLayer(QPainter& painter, const map::MapLayer& layer, int highlighted = 0);

// Every layer, the highest first, one under the other (captioned when there
// are several or a title is given), at `scale` (1: a pixel a unit).
QImage image(const map::MapDrawing& drawing, double scale, const QString& title);

} // namespace zoneMapPainter

} // namespace tessary
