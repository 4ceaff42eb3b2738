/*
 * Adds the zone map dock and two menu entries to the main window, and writes the shown drawing to
 * a picture file. The constructor builds the dock first, since both entries work on it. A chosen
 * export runs through exportChosen, which asks for path and scale, and then exportMap, which
 * writes the file and hands back an error text. The drawing is read from the dock's view at the
 * time of export, so the file holds what the view was last given.
 */
#include "mapview/ZoneMapMenu.h"

#include "map/MapSvg.h"
#include "mapview/MapPicture.h"
#include "mapview/ZoneMapDock.h"
#include "mapview/ZoneMapView.h"
#include "widgets/PlatformDialogs.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QStatusBar>

namespace tessary {

namespace {

constexpr double kLargestScale = 8;

// Matches the object name, so a translated title makes no difference. The result is null when no
// action has the name or the action carries no menu, and the constructor then leaves that entry
// out.
QMenu* menuNamed(QMenuBar* bar, const char* name)
{
    for (QAction* a : bar->actions())
        if (a->objectName() == QLatin1String(name))
            return a->menu();
    return nullptr;
}

} // namespace

ZoneMapMenu::ZoneMapMenu(QMenuBar* bar, QMainWindow& window, CurrentDocument& current,
                         PlatformDialogs& dialogs)
    : QObject(&window), m_window(window), m_dialogs(dialogs)
{
    m_dock = new ZoneMapDock(current, window);
    window.addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->hide();

    if (QMenu* view = menuNamed(bar, "mnuView")) {
        QAction* shown = m_dock->toggleViewAction();
        shown->setText(tr("&Zone Map"));
        shown->setObjectName("mnuZoneMap");
        view->addSeparator();
        view->addAction(shown);
    }
    if (QMenu* file = menuNamed(bar, "mnuFile")) {
        auto* exportAction = new QAction(tr("Export &Map..."), file);
        exportAction->setObjectName("mnuExportMap");
        connect(exportAction, &QAction::triggered, this, &ZoneMapMenu::exportChosen);
        // Before the separator above Exit.
        QAction* before = nullptr;
        // insertAction appends when given a null action, so without a separator of this name the
        // entry lands at the end of the menu.
        for (QAction* a : file->actions())
            if (a->objectName() == QLatin1String("mnuFileSep"))
                before = a;
        file->insertAction(before, exportAction);
    }
}

QString ZoneMapMenu::exportMap(const QString& path, double scale) const
{
    const map::MapDrawing& drawing = m_dock->view()->drawing();
    const std::string title = m_dock->title().toStdString();
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QString::fromStdString(writeMapPng(drawing, title, scale, path.toStdString()));
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an earlier file as it was. commit() also fails after a write error, so the one
    // test below covers write() too.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    const std::string svg = map::mapSvg(drawing, title);
    out.write(svg.data(), static_cast<qint64>(svg.size()));
    if (!out.commit())
        return out.errorString();
    return {};
}

void ZoneMapMenu::exportChosen()
{
    const QString title = tr("Export Map");
    if (m_dock->view()->drawing().layers.empty()) {
        m_dialogs.reportError(&m_window, title,
                              tr("There is no map to export: show View > Zone Map with the "
                                 "caret in a room of the zone."));
        return;
    }
    QString path =
        m_dialogs.saveFileName(&m_window, title, tr("PNG picture (*.png);;SVG drawing (*.svg)"),
                               QStringLiteral("zone.png"));
    if (path.isEmpty())
        return;
    // The name's ending decides the format, not the filter picked in the dialog: "keep" becomes
    // "keep.png" and "keep.jpg" becomes "keep.jpg.png".
    const bool svg = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    if (!svg && !path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        path += QLatin1String(".png");
    double scale = 1;
    if (!svg) {
        const QString answer = m_dialogs.inputPrompt(
            &m_window, title, tr("Scale of the picture in percent (empty for 100):"));
        if (!answer.trimmed().isEmpty()) {
            bool ok = false;
            const double percent = answer.trimmed().toDouble(&ok);
            if (!ok || percent <= 0 || percent > kLargestScale * 100) {
                m_dialogs.reportError(
                    &m_window, title,
                    tr("The scale is a percentage from 1 to %1.").arg(kLargestScale * 100));
                return;
            }
            // An answer of 250 gives 2.5, and the upper limit of 800 percent gives kLargestScale.
            scale = percent / 100;
        }
    }
    if (const QString failure = exportMap(path, scale); !failure.isEmpty())
        m_dialogs.reportError(&m_window, title,
                              tr("The map could not be written to %1: %2").arg(path, failure));
    else
        m_window.statusBar()->showMessage(tr("Map written to %1.").arg(path), 10000);
}

} // namespace tessary
