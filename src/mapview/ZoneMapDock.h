#pragma once

#include "map/MapRoom.h"
#include "map/ZoneLayout.h"
#include "world/ParsedWorld.h"

#include <QDockWidget>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class QLabel;
class QMainWindow;

namespace tessary {

struct CheckOutcome;

class CurrentDocument;
class Document;
class TextArea;
class WorldModel;
class ZoneMapView;

// View > Zone Map: the rooms of the zone the caret is in and their exits,
// drawn from the world model: the open document's rooms as they stand in
// its text, the zone's rooms in other files as they are on disk. It follows
// every edit (a changed room is read again, the others are kept), keeps the
// rooms where they were placed, and highlights the room under the caret. A
// click on a room's box puts the caret on its "#" line, or for a room of
// another file tells in the status bar where it is.
class ZoneMapDock : public QDockWidget {
    Q_OBJECT
public:
    ZoneMapDock(CurrentDocument& current, QMainWindow& window);

    ZoneMapView* view() const { return m_view; }
    // The map's title: "Zone 30: Millbrook"; empty while it shows no zone.
    QString title() const { return m_title; }
    // Draws the map again now (it is drawn again on its own a moment after
    // a change).
    void refresh();
    // The layout starts from this room (0: the zone's lowest).
    void pinStart(int vnum);
    // How long the last drawing took on the event-loop thread, in milliseconds.
    double lastRefreshMilliseconds() const { return m_lastRefreshMilliseconds; }

signals:
    // The map was drawn again.
    void refreshed();
    // A click on the map is about to move the caret from where it stands.
    void jumping();

private:
    // Where a room's record stands.
    struct Place {
        bool inDocument = false;
        int position = 0; // its "#" line: in the document's characters, else in its file's bytes
        QString file;     // not in the document: its file, as the world folder names it
        std::size_t fileId = 0; // and the index's number of it
    };
    struct Zone {
        int bottom = 0;
        int top = 0;
        int key = 0; // the zone's number; without a world folder, bottom's hundred
        QString title;
        std::optional<world::ZoneRange> range;
    };

    void schedule();
    void followCaret();
    void noteRoomsOutsideZones(const std::shared_ptr<const CheckOutcome>& outcome);
    void goToRoom(int vnum);
    void goToExit(int vnum, int direction);
    // Puts the caret at `position` of the document's text, or tells where
    // the place `offset` of a file of the world is.
    void goTo(const Place& place, std::size_t offset, const QString& what);
    void showLayer(int layer);
    std::optional<Zone> zoneOfCaret() const;

    CurrentDocument& m_current;
    QMainWindow& m_window;
    ZoneMapView* m_view = nullptr;
    QLabel* m_layerLabel = nullptr;
    QTimer m_refresh;

    std::optional<Zone> m_zone;
    QString m_title;
    std::optional<map::ZoneLayout> m_layout; // of m_zone
    int m_pinned = 0;
    std::map<int, Place> m_places;
    std::shared_ptr<const world::ParsedWorld> m_shownWorld; // the files m_places name
    // The document's rooms read from their text, by that text.
    std::unordered_map<std::string, map::MapRoom> m_read;
    double m_lastRefreshMilliseconds = 0;
};

} // namespace tessary
