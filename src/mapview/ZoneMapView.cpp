/*
 * Shows one layer of a map drawing in a widget and turns mouse, wheel and keys into panning,
 * zooming, layer changes and click signals. Everything on screen follows from m_scale and
 * m_offset: a map point times the scale plus the offset is its widget position, and mapPoint
 * undoes this for clicks and hovering. The handlers change these two and call update(), and
 * paintEvent applies them as the painter's transform. m_fitted records that the position came from
 * fitZone, so code that pans or zooms must clear it or the next resize discards the change.
 */
#include "mapview/ZoneMapView.h"

#include "mapview/ZoneMapPainter.h"
#include "world/FormatTables.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 4;
constexpr double kZoomStep = 1.25;
constexpr int kPanStep = 40;
constexpr int kDragDistance = 4;
// How near a line a click takes it, in pixels.
constexpr double kLineReach = 5;

QString latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A number the table lacks still gets a readable name: 12 would show as "D12".
QString nameOf(std::span<const world::Direction> table, int number)
{
    for (const world::Direction& d : table)
        if (d.number == number)
            return QString::fromUtf8(d.name.data(), static_cast<qsizetype>(d.name.size()));
    return QStringLiteral("D%1").arg(number);
}

} // namespace

ZoneMapView::ZoneMapView(QWidget* parent) : QWidget(parent)
{
    setObjectName("ZoneMapView");
    // The key handler needs keyboard focus, which StrongFocus lets the widget take by click as
    // well as by Tab.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(160, 120);
    setAutoFillBackground(true);
    // White is set in the palette because autoFillBackground paints the Window colour before
    // paintEvent runs.
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    setPalette(look);
}

void ZoneMapView::setMap(map::MapDrawing drawing, std::map<int, map::MapRoom> rooms, bool fit)
{
    m_drawing = std::move(drawing);
    m_rooms = std::move(rooms);
    // An empty drawing keeps m_layer, so a later drawing that has that layer again opens on it.
    if (!m_drawing.layer(m_layer) && !m_drawing.layers.empty()) {
        // The layer shown is gone: the one nearest it.
        int nearest = m_drawing.layers.front().layer;
        // The strict comparison keeps the earlier entry on a tie: with layer 3 gone and 0, 2 and 4
        // left, the distances are 3, 1 and 1, and 2 is chosen.
        for (const map::MapLayer& l : m_drawing.layers)
            if (std::abs(l.layer - m_layer) < std::abs(nearest - m_layer))
                nearest = l.layer;
        m_layer = nearest;
        emit layerChanged(m_layer);
    }
    if (fit)
        fitZone();
    update();
}

// A vnum found on no layer leaves the shown layer alone. The update() at the end is still needed
// when the room is on the current layer, because setLayer then returns without repainting.
void ZoneMapView::setHighlighted(int vnum)
{
    m_highlighted = vnum;
    for (const map::MapLayer& l : m_drawing.layers)
        if (l.box(vnum))
            setLayer(l.layer);
    update();
}

// Returning early for the same layer also keeps a listener that answers layerChanged by calling
// setLayer from starting a loop. The number isn't checked against the drawing; for a layer it
// lacks, paintEvent shows the hint text.
void ZoneMapView::setLayer(int layer)
{
    if (layer == m_layer)
        return;
    m_layer = layer;
    emit layerChanged(layer);
    update();
}

// Moves to the neighbour in the list rather than to the next number, so gaps are skipped: from 0
// in a drawing with layers 0 and 3, a step up goes to 3. This relies on the layers being in
// ascending order. Only the sign of step counts, and at either end nothing happens.
void ZoneMapView::stepLayer(int step)
{
    const auto& layers = m_drawing.layers;
    const auto here = std::find_if(layers.begin(), layers.end(),
                                   [&](const map::MapLayer& l) { return l.layer == m_layer; });
    if (here == layers.end())
        return;
    if (step > 0 && here + 1 != layers.end())
        setLayer((here + 1)->layer);
    else if (step < 0 && here != layers.begin())
        setLayer((here - 1)->layer);
}

void ZoneMapView::zoom(double factor, QPointF at)
{
    const double scale = std::clamp(m_scale * factor, kMinScale, kMaxScale);
    // The map point under the cursor must be taken before m_scale changes. Example: at scale 1 and
    // offset (0, 0), zooming by 1.25 at (100, 50) gives the offset (-25, -12.5), and 100 * 1.25 -
    // 25 is 100 again.
    const map::Point fixed = mapPoint(at);
    m_scale = scale;
    m_offset = at - QPointF(fixed.x * scale, fixed.y * scale);
    m_fitted = false;
    update();
}

void ZoneMapView::fitZone()
{
    // An empty drawing has no size to divide by.
    if (m_drawing.width <= 0 || m_drawing.height <= 0)
        return;
    // The smaller ratio makes both sides fit, and the cap of 1 keeps a small zone from being
    // enlarged. A view of 800 by 600 and a drawing of 1600 by 900 give min(0.5, 0.667) = 0.5 and
    // the offset (0, 75). A drawing that would need less than kMinScale stays centred but runs
    // over the edges.
    m_scale = std::clamp(std::min(width() / m_drawing.width, height() / m_drawing.height),
                         kMinScale, 1.0);
    m_offset = QPointF((width() - m_drawing.width * m_scale) / 2,
                       (height() - m_drawing.height * m_scale) / 2);
    m_fitted = true;
    update();
}

map::Point ZoneMapView::mapPoint(QPointF widgetPoint) const
{
    return {(widgetPoint.x() - m_offset.x()) / m_scale, (widgetPoint.y() - m_offset.y()) / m_scale};
}

QPointF ZoneMapView::widgetPoint(const map::Point& mapPoint) const
{
    return m_offset + QPointF(mapPoint.x * m_scale, mapPoint.y * m_scale);
}

const map::MapLayer* ZoneMapView::shownLayer() const
{
    return m_drawing.layer(m_layer);
}

QString ZoneMapView::describe(int vnum) const
{
    const auto found = m_rooms.find(vnum);
    if (found == m_rooms.end())
        return {};
    const map::MapRoom& room = found->second;
    QStringList lines;
    // The tooltip is rich text, so the room's name is escaped; a "<" in it would otherwise be read
    // as markup.
    lines << QStringLiteral("<b>%1</b> %2").arg(vnum).arg(latin1(room.name).toHtmlEscaped());
    // The bare number stands when the sector table has no entry for it.
    QString sector = QString::number(room.sector);
    for (const world::Sector& s : world::sectors())
        if (s.number == room.sector)
            sector = QString::fromUtf8(s.name.data(), static_cast<qsizetype>(s.name.size()));
    lines << tr("Sector: %1").arg(sector);
    QStringList flags;
    // The shift binds tighter than the &, so this tests one bit: flags 12 with bit 2 gives 12 >> 2
    // = 3, and 3 & 1 is set.
    for (const world::RoomFlag& flag : world::circleVocabulary().roomFlags)
        if (room.flags >> flag.bit & 1)
            flags << QString::fromUtf8(flag.name.data(), static_cast<qsizetype>(flag.name.size()));
    if (!flags.isEmpty())
        lines << tr("Flags: %1").arg(flags.join(QStringLiteral(", ")));
    for (const map::MapExit& exit : room.exits) {
        QString text = nameOf(world::directions(), exit.direction) + QStringLiteral(" to ") +
                       QString::number(exit.target);
        if (exit.locked())
            text += tr(", door locked with key %1").arg(exit.key);
        else if (exit.hasDoor())
            text += tr(", door");
        lines << text;
    }
    if (room.exits.empty())
        lines << tr("No exits");
    for (const map::MapLayer& layer : m_drawing.layers)
        if (const map::MapBox* box = layer.box(vnum); box && box->apart) {
            const auto note = m_notes.find(vnum);
            lines << (note != m_notes.end()
                          ? tr("<i>Outside every zone's range. The check: %1</i>")
                                .arg(note->second.toHtmlEscaped())
                          : tr("<i>Outside every zone's range: Check &gt; Check World says how "
                               "the server reads it.</i>"));
        }
    return lines.join(QStringLiteral("<br>"));
}

QString ZoneMapView::legend() const
{
    QStringList lines;
    lines << tr("<b>Sectors</b>");
    for (const world::Sector& s : world::sectors()) {
        const std::string_view tint = map::sectorTint(s.number);
        lines << QStringLiteral(
                     "<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> %2")
                     .arg(QString::fromLatin1(tint.data(), static_cast<qsizetype>(tint.size())),
                          QString::fromUtf8(s.name.data(), static_cast<qsizetype>(s.name.size())));
    }
    lines << tr("An orange edge: no exit of the zone leads to the room; a thick edge: the room "
                "the layout starts from.");
    return lines.join(QStringLiteral("<br>"));
}

void ZoneMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const map::MapLayer* layer = shownLayer();
    if (!layer) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("No rooms: place the caret in a room of a zone."));
        return;
    }
    // Translate comes before scale so that the offset stays in widget pixels; the other way round
    // it would be multiplied by the scale.
    painter.translate(m_offset);
    painter.scale(m_scale, m_scale);
    zoneMapPainter::paintLayer(painter, *layer, m_highlighted);
}

void ZoneMapView::wheelEvent(QWheelEvent* event)
{
    const QPoint steps = event->angleDelta();
    // One wheel notch is 120, so two notches zoom by 1.25 squared, about 1.56. Dividing by 120.0
    // keeps the fractions that finer devices send.
    if (event->modifiers() & Qt::ControlModifier) {
        if (steps.y() != 0)
            zoom(std::pow(kZoomStep, steps.y() / 120.0), event->position());
    } else {
        // One notch of 120 pans by 60 pixels.
        m_offset += QPointF(steps.x(), steps.y()) / 2;
        m_fitted = false;
        update();
    }
    event->accept();
}

void ZoneMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // An engaged m_pressedAt means the left button is down. The offset at the press is kept so
    // that each move is worked out from the start of the drag and no error builds up.
    m_pressedAt = event->position();
    m_offsetAtPress = m_offset;
    m_dragged = false;
}

void ZoneMapView::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is on, so moves arrive without a button held as well.
    if (!m_pressedAt)
        return;
    const QPointF moved = event->position() - *m_pressedAt;
    // A small wobble still counts as a click: a move of (2, 1) has length 3 and is ignored, one of
    // (2, 2) reaches 4 and starts the drag. Once dragging, m_dragged keeps the pan going even back
    // near the starting point.
    if (!m_dragged && moved.manhattanLength() < kDragDistance)
        return;
    m_dragged = true;
    m_fitted = false;
    setCursor(Qt::ClosedHandCursor);
    m_offset = m_offsetAtPress + moved;
    update();
}

void ZoneMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressedAt)
        return QWidget::mouseReleaseEvent(event);
    m_pressedAt.reset();
    unsetCursor();
    // The end of a drag isn't a click, so no signal goes out.
    if (m_dragged)
        return;
    const map::MapLayer* layer = shownLayer();
    if (!layer)
        return;
    const map::Point at = mapPoint(event->position());
    // Boxes are tried before lines, as they are painted on top. The reach is divided by the scale
    // because lineAt works in map units: at scale 0.5, 5 pixels are 10 units.
    if (const map::MapBox* box = layer->boxAt(at)) {
        emit roomClicked(box->vnum);
    } else if (const map::MapLine* line = layer->lineAt(at, kLineReach / m_scale)) {
        const auto [vnum, direction] = map::exitAt(*line, at);
        emit exitClicked(vnum, direction);
    }
}

void ZoneMapView::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_PageUp:
        stepLayer(1);
        break;
    case Qt::Key_PageDown:
        stepLayer(-1);
        break;
    // Key_Equal lets the plus key zoom without Shift on layouts where both signs share a key.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom(kZoomStep, middle);
        break;
    case Qt::Key_Minus:
        zoom(1 / kZoomStep, middle);
        break;
    case Qt::Key_Home:
        fitZone();
        break;
    // The arrows move the viewpoint, so the map itself shifts the opposite way: Left raises the x
    // offset.
    case Qt::Key_Left:
        m_offset.rx() += kPanStep;
        m_fitted = false;
        update();
        break;
    case Qt::Key_Right:
        m_offset.rx() -= kPanStep;
        m_fitted = false;
        update();
        break;
    case Qt::Key_Up:
        m_offset.ry() += kPanStep;
        m_fitted = false;
        update();
        break;
    case Qt::Key_Down:
        m_offset.ry() -= kPanStep;
        m_fitted = false;
        update();
        break;
    // Other keys go to the base class, which leaves them unaccepted so that the parent can have
    // them.
    default:
        QWidget::keyPressEvent(event);
    }
}

void ZoneMapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_fitted)
        fitZone();
}

bool ZoneMapView::event(QEvent* event)
{
    // Only tooltip requests are taken here; other events must reach QWidget::event, which calls
    // the paint, mouse and key handlers above.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const map::MapLayer* layer = shownLayer();
        const map::Point at = mapPoint(help->pos());
        const map::MapBox* box = layer ? layer->boxAt(at) : nullptr;
        const map::MapLine* line = layer && !box ? layer->lineAt(at, 6) : nullptr;
        // Over a room: the room; over a look-only exit: its keywords;
        // elsewhere the legend of the tints.
        if (line && line->look == map::LineLook::LookOnly)
            QToolTip::showText(help->globalPos(), QString::fromLatin1(map::describeLookOnly(*line)),
                               this);
        else
            QToolTip::showText(help->globalPos(), box ? describe(box->vnum) : legend(), this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace tessary
