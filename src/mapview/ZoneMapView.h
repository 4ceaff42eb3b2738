#pragma once

#include "map/MapDrawing.h"
#include "map/MapRoom.h"

#include <QPointF>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

namespace tessary {

// Draws one layer of a zone map: zoom with Ctrl and the wheel (or + and -),
// pan by dragging (or with the wheel and the arrow keys), PgUp and PgDn to
// the layer above and below, Home to fit the zone. A click on a room's box
// tells its vnum, one on an exit's line that exit; hovering over one shows its name, sector, flags
// and exits.
class ZoneMapView : public QWidget {
    Q_OBJECT
public:
    explicit ZoneMapView(QWidget* parent = nullptr);

    // A new drawing of the zone's `rooms` (by vnum, for what hovering shows).
    // The view stays where it was unless `fit` asks for the whole zone.
    void setMap(map::MapDrawing drawing, std::map<int, map::MapRoom> rooms, bool fit);
    const map::MapDrawing& drawing() const { return m_drawing; }
    const std::map<int, map::MapRoom>& rooms() const { return m_rooms; }

    // The room drawn highlighted (0 for none); the view shows its layer.
    void setHighlighted(int vnum);
    int highlighted() const { return m_highlighted; }

    int layer() const { return m_layer; }
    void setLayer(int layer);
    // To the next layer with rooms above (+1) or below (-1).
    void stepLayer(int step);

    double scale() const { return m_scale; }
    // Zooms by `factor` keeping the map's point under `at` (widget coordinates) still.
    void zoom(double factor, QPointF at);
    // The whole layer shown, as large as it fits.
    void fitZone();

    // Where a point of the widget falls on the map, and back.
    map::Point mapPoint(QPointF widgetPoint) const;
    QPointF widgetPoint(const map::Point& mapPoint) const;

    // What hovering over the room shows.
    QString describe(int vnum) const;
    // What the last check said of rooms (outside every zone's range), by
    // vnum: their hover shows it.
    void setRoomNotes(std::map<int, QString> notes) { m_notes = std::move(notes); }
    // What hovering elsewhere shows: the sectors' tints.
    QString legend() const;

signals:
    void roomClicked(int vnum);
    // A click on an exit's line: the room whose exit it is and its direction.
    void exitClicked(int vnum, int direction);
    void layerChanged(int layer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    const map::MapLayer* shownLayer() const;

    map::MapDrawing m_drawing;
    std::map<int, QString> m_notes;
    std::map<int, map::MapRoom> m_rooms;
    int m_highlighted = 0;
    int m_layer = 0;
    double m_scale = 1;
    QPointF m_offset; // where the map's origin is drawn
    std::optional<QPointF> m_pressedAt;
    QPointF m_offsetAtPress;
    bool m_dragged = false;
    // The zone is fitted to the view, and stays so as the view's size
    // changes, until the builder zooms or pans.
    bool m_fitted = false;
};

} // namespace tessary
