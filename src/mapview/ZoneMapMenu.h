#pragma once

#include <QObject>
#include <QString>

class QMainWindow;
class QMenuBar;

namespace tessary {

class CurrentDocument;
class PlatformDialogs;
class ZoneMapDock;

// The zone map's entries: View > Zone Map shows or hides its dock, File >
// Export Map... writes the map shown as a PNG picture (at a scale the
// builder gives) or an SVG drawing.
class ZoneMapMenu : public QObject {
    Q_OBJECT
public:
    ZoneMapMenu(QMenuBar* bar, QMainWindow& window, CurrentDocument& current,
                PlatformDialogs& dialogs);

    ZoneMapDock* dock() const { return m_dock; }
    // Writes the map to `path`: SVG for a name ending in ".svg", else PNG
    // at `scale`. The failure, or empty text.
    QString exportMap(const QString& path, double scale) const;

private:
    void exportChosen();

    QMainWindow& m_window;
    PlatformDialogs& m_dialogs;
    ZoneMapDock* m_dock = nullptr;
};

} // namespace tessary
