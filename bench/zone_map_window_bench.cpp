// Measures the zone map in the main window on a generated world folder whose
// zone 10 has 300 rooms (a grid with two-way exits, some one-way ones and
// stairs): with View > Zone Map shown, a character is typed into a room's
// description and an exit into another room, and the benchmark prints the
// time the map's drawing takes on the event-loop thread after each (the
// rooms read again, the layout, the shapes) and the longest turn of the
// event loop until the map is drawn. Target: under 16 ms of event-loop time.
//
// Then the same key in a 16 MB document of some 50 000 rooms without a world
// folder, for what the size of the document adds.
//
//   zone_map_window_bench
#include "mapview/ZoneMapDock.h"
#include "mapview/ZoneMapView.h"
#include "model/WorldModel.h"
#include "shell/Form1.h"
#include "support/WindowBench.h"
#include "view/TextArea.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessary;
using namespace tessary::bench;

namespace {

constexpr int kRooms = 300;
constexpr int kWidth = 20;
constexpr double kTargetMs = 16;

QByteArray exitText(int direction, int target)
{
    return QStringLiteral("D%1\n~\n~\n0 -1 %2\n").arg(direction).arg(target).toLatin1();
}

QByteArray zoneRooms()
{
    QByteArray text;
    for (int i = 0; i < kRooms; ++i) {
        const int vnum = 1000 + i;
        text += QStringLiteral("#%1\nRoom %1~\nA room of the generated zone.\n~\n10 0 %2\n")
                    .arg(vnum)
                    .arg(i % 10)
                    .toLatin1();
        const int column = i % kWidth;
        if (column > 0)
            text += exitText(3, vnum - 1);
        if (column + 1 < kWidth && i + 1 < kRooms && i % 7 != 3)
            text += exitText(1, vnum + 1);
        if (i >= kWidth)
            text += exitText(0, vnum - kWidth);
        if (i + kWidth < kRooms)
            text += exitText(2, vnum + kWidth);
        if (i % 11 == 5 && i + 2 * kWidth < kRooms)
            text += exitText(4, vnum + 2 * kWidth);
        text += "S\n";
    }
    return text + "$~\n";
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void typeKeys(QWidget* text, const QString& keys)
{
    for (const QChar c : keys) {
        const int key = c == QLatin1Char(10) ? int(Qt::Key_Return) : int(c.unicode());
        const QString t = c == '\n' ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(text, &press);
        QApplication::sendEvent(text, &release);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString world = folder.path() + "/lib/world";
    write(world + "/wld/index", "10.wld\n$\n");
    write(world + "/wld/10.wld", zoneRooms());
    write(world + "/zon/index", "10.zon\n$\n");
    write(world + "/zon/10.zon", "#10\nGenerated~\n1299 15 2\nS\n$\n");

    FixedDialogs dialogs;
    dialogs.path = world + "/wld/10.wld";
    Form1 form(dialogs);
    form.resize(1400, 900);
    form.show();
    form.openDocument(FileKind::World);
    WorldModel& model = form.worldModel();
    while (form.document().isLoading() || model.isReading() || !model.world())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    auto* dock = form.findChild<ZoneMapDock*>("ZoneMapDock");
    TextArea* text = form.textArea();
    QTextCursor c = text->textCursor();
    c.setPosition(static_cast<int>(text->document()->toPlainText().indexOf("A room", 4000)));
    text->setTextCursor(c);
    form.findChild<QAction*>("mnuZoneMap")->trigger();
    dock->refresh();

    bool drawn = false;
    QObject::connect(dock, &ZoneMapDock::refreshed, [&] { drawn = true; });
    std::vector<double> keyDraws;
    std::vector<double> keyTurns;
    for (int i = 0; i < 15; ++i) {
        drawn = false;
        keyTurns.push_back(
            longestTurnWhile([&] { typeKeys(text, QStringLiteral("x")); }, [&] { return drawn; }));
        keyDraws.push_back(dock->lastRefreshMilliseconds());
    }
    // An exit typed line by line into room 1150, before its "S".
    c.setPosition(static_cast<int>(text->document()->toPlainText().indexOf(
        "S\n", text->document()->toPlainText().indexOf("#1150"))));
    text->setTextCursor(c);
    std::vector<double> exitDraws;
    std::vector<double> exitTurns;
    for (const QString& line : {QStringLiteral("D5\n"), QStringLiteral("~\n"),
                                QStringLiteral("~\n"), QStringLiteral("0 -1 1003\n")}) {
        drawn = false;
        exitTurns.push_back(longestTurnWhile([&] { typeKeys(text, line); }, [&] { return drawn; }));
        exitDraws.push_back(dock->lastRefreshMilliseconds());
    }
    const double keyDraw = median(keyDraws);
    const double keyTurn = *std::max_element(keyTurns.begin(), keyTurns.end());
    const double exitDraw = *std::max_element(exitDraws.begin(), exitDraws.end());
    const double exitTurn = *std::max_element(exitTurns.begin(), exitTurns.end());
    std::size_t boxes = 0;
    for (const map::MapLayer& layer : dock->view()->drawing().layers)
        boxes += layer.boxes.size();
    std::printf("zone map of a %d-room zone in the window (%zu rooms drawn)\n", kRooms, boxes);
    std::printf("  a key typed: map drawn in %6.2f ms (median), longest turn %6.2f ms\n", keyDraw,
                keyTurn);
    std::printf("  an exit typed: map drawn in %6.2f ms (slowest line), longest turn %6.2f ms\n",
                exitDraw, exitTurn);

    // A large document with no world folder: the rooms of the caret's
    // hundred among some 50 000.
    const QString large = folder.path() + "/large.wld";
    write(large, templeRooms(16 << 20));
    dialogs.path = large;
    form.openDocument(FileKind::World);
    while (form.document().isLoading() || model.isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    c = text->textCursor();
    c.setPosition(text->document()->characterCount() / 2);
    text->setTextCursor(c);
    dock->refresh();
    std::vector<double> largeDraws;
    double largeTurn = 0;
    for (int i = 0; i < 5; ++i) {
        drawn = false;
        largeTurn =
            std::max(largeTurn, longestTurnWhile([&] { typeKeys(text, QStringLiteral("x")); },
                                                 [&] { return drawn; }));
        largeDraws.push_back(dock->lastRefreshMilliseconds());
    }
    std::printf("  a key typed in a 16 MB document (%zu records): map drawn in %6.2f ms (median), "
                "longest turn %6.2f ms\n",
                model.documentRecords().size(), median(largeDraws), largeTurn);

    const bool met = std::max(keyDraw, exitDraw) < kTargetMs;
    std::printf("target: the map's drawing after an edit < %.0f ms of event-loop time: %s\n",
                kTargetMs, met ? "met" : "NOT met");
    return 0;
}
