/*
 * Draws map shapes with QPainter, for the view on screen and for a picture to be saved. paintLayer
 * works in map units under whatever transform the painter already has, so its caller sets zoom and
 * position beforehand. image does this itself: it measures the layers, then stacks them from the
 * last in the list to the first. Pens, brushes and fonts are set before a shape rather than
 * restored after it, so a newly added shape must set its own.
 */
#include "mapview/ZoneMapPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace tessary::zoneMapPainter {

namespace {

using map::mapSize::kCaption;

QColor colourOf(std::string_view svgColour)
{
    return QColor(QString::fromLatin1(svgColour.data(), static_cast<qsizetype>(svgColour.size())));
}

const QColor kLine = colourOf(map::mapColour::kLine);
const QColor kMissing = colourOf(map::mapColour::kMissing);
const QColor kOutside = colourOf(map::mapColour::kOutside);
const QColor kLookOnly = colourOf(map::mapColour::kLookOnly);
const QColor kBoxEdge = colourOf(map::mapColour::kBoxEdge);
const QColor kUnreached = colourOf(map::mapColour::kUnreached);
const QColor kDoor = colourOf(map::mapColour::kDoor);
const QColor kMarks = colourOf(map::mapColour::kMarks);
const QColor kHighlight = colourOf(map::mapColour::kHighlight);

QPointF pointOf(const map::Point& p)
{
    return {p.x, p.y};
}

QString textOf(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Sizes are in map units: the painter's scale enlarges text along with the shapes, so size 11 at
// scale 2 is drawn as 22 pixels. The cast drops a fraction, as setPixelSize takes an int.
QFont fontOf(double size, bool bold = false)
{
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bold);
    return font;
}

void paintLine(QPainter& painter, const map::MapLine& line)
{
    const QColor colour = line.look == map::LineLook::Missing    ? kMissing
                          : line.look == map::LineLook::Outside  ? kOutside
                          : line.look == map::LineLook::LookOnly ? kLookOnly
                                                                 : kLine;
    QPen pen(colour, 2);
    // Dash lengths count in pen widths: at width 2 the dashes are 5 units long with gaps of 3.
    if (line.look == map::LineLook::Missing || line.look == map::LineLook::Outside)
        pen.setDashPattern({2.5, 1.5});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPolygonF path;
    for (const map::Point& p : line.points)
        path << pointOf(p);
    painter.drawPolyline(path);
    if (!line.arrow.empty()) {
        QPolygonF arrow;
        for (const map::Point& p : line.arrow)
            arrow << pointOf(p);
        // Filled without a pen, since the line's pen, dashed for some looks, would otherwise
        // outline the arrowhead too.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(arrow);
    }
    if (!line.label.empty()) {
        painter.setPen(colour);
        painter.setFont(fontOf(11));
        painter.drawText(pointOf(line.labelAt), textOf(line.label));
    }
    for (const map::MapDoor& door : line.doors) {
        painter.setPen(QPen(kDoor, 4));
        painter.drawLine(pointOf(door.a), pointOf(door.b));
        if (door.locked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kDoor);
            painter.drawEllipse(pointOf(door.keyAt), 3, 3);
        }
    }
}

void paintBox(QPainter& painter, const map::MapBox& box, bool highlighted)
{
    const QRectF rect(box.x, box.y, box.width, box.height);
    // The ring lies 4 units outside the box and its pen is 4 wide, so it covers 2 to 6 units from
    // the edge. The thickest box edge reaches out 1.5 units, which leaves the ring clear of it.
    if (highlighted) {
        painter.setPen(QPen(kHighlight, 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect.adjusted(-4, -4, 4, 4), 6, 6);
    }
    // Unreached and apart rooms share an edge colour; the dashes mark only the apart ones.
    QPen edge(box.unreached || box.apart ? kUnreached : kBoxEdge, box.start ? 3 : 1.5);
    if (box.apart)
        edge.setDashPattern({4, 2});
    painter.setPen(edge);
    painter.setBrush(colourOf(map::sectorTint(box.sector)));
    painter.drawRoundedRect(rect, 4, 4);

    painter.setPen(Qt::black);
    painter.setFont(fontOf(12, true));
    // The y offsets here and below are text baselines, not tops. drawText at a point neither wraps
    // nor clips to the box.
    painter.drawText(QPointF(box.x + 6, box.y + 15), QString::number(box.vnum));
    if (box.up || box.down) {
        painter.setPen(kMarks);
        painter.setFont(fontOf(10));
        QString marks = box.up ? QStringLiteral("up") : QString();
        if (box.down)
            marks += marks.isEmpty() ? QStringLiteral("dn") : QStringLiteral(" dn");
        painter.drawText(QPointF(box.x + box.width - 30, box.y + 15), marks);
    }
    painter.setPen(Qt::black);
    painter.setFont(fontOf(11));
    painter.drawText(QPointF(box.x + 6, box.y + 32), textOf(box.name));
    if (!box.marks.empty()) {
        painter.setPen(kMarks);
        painter.setFont(fontOf(9));
        painter.drawText(QPointF(box.x + 6, box.y + 48), textOf(box.marks));
    }
}

} // namespace

void paintLayer(QPainter& painter, const map::MapLayer& layer, int highlighted)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Lines go first so that the filled boxes cover whatever part of a line runs beneath them.
    for (const map::MapLine& line : layer.lines)
        paintLine(painter, line);
    for (const map::MapBox& box : layer.boxes)
        paintBox(painter, box, box.vnum == highlighted);
}

QImage image(const map::MapDrawing& drawing, double scale, const QString& title)
{
    // Each layer is as large as its own rooms need, the highest first.
    const bool captions = drawing.layers.size() > 1 || !title.isEmpty();
    // A caption height of 0 lets the sums below serve pictures with and without captions alike.
    const double caption = captions ? kCaption : 0;
    double width = 0;
    double height = 0;
    for (const map::MapLayer& layer : drawing.layers) {
        width = std::max(width, layer.width);
        height += layer.height + caption;
    }
    // Adding 0.5 before the cast rounds to the nearest pixel: 100.5 units at scale 1.5 are 150.75,
    // hence 151. The lower bound of 1 keeps an empty drawing from giving a null QImage, on which
    // no painter can begin.
    QImage picture(std::max(1, static_cast<int>(width * scale + 0.5)),
                   std::max(1, static_cast<int>(height * scale + 0.5)), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before any painting.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    double top = 0;
    for (auto layer = drawing.layers.rbegin(); layer != drawing.layers.rend(); ++layer) {
        if (captions) {
            // With the title "Keep" and two layers a caption reads "Keep, layer 1", without a
            // title "layer 1", and with a single layer just "Keep".
            QString text = title;
            if (drawing.layers.size() > 1)
                text += (text.isEmpty() ? QString() : QStringLiteral(", ")) +
                        QStringLiteral("layer %1").arg(layer->layer);
            painter.setPen(Qt::black);
            painter.setFont(fontOf(14, true));
            painter.drawText(QPointF(12, top + 20), text);
        }
        // The shift brings the layer's own left and top to the picture's left edge and to just
        // under the caption. save and restore confine it to this layer; without them the shifts
        // would add up.
        painter.save();
        painter.translate(-layer->left, top + caption - layer->top);
        paintLayer(painter, *layer);
        painter.restore();
        top += layer->height + caption;
    }
    return picture;
}

} // namespace tessary::zoneMapPainter
