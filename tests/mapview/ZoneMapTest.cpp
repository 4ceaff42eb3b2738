// View > Zone Map in the window: the zone of the caret drawn from the world
// model, an exit typed in the text drawn at once, the room under the caret
// highlighted, a click on a room going to its "#" line (or telling where a
// room of another file is), layers, zoom, and File > Export Map... writing a
// PNG and an SVG.
#include "map/MapDrawing.h"
#include "mapview/ZoneMapDock.h"
#include "mapview/ZoneMapView.h"
#include "model/WorldModel.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QDockWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

using namespace tessary;
using namespace tessary::test;

namespace {

// Drives the zone map through the main window: menu actions, typing, clicks and keys go in, and
// the view's drawing, the caret, the status bar or an exported file is checked. Qt Test calls
// init() before and cleanup() after each test slot, so each test has its own window and works on a
// copy of the world in a temporary folder. Most tests begin with showZone30(), which opens the
// file, sets the caret and then shows the map. Loading, parsing and drawing may finish later than
// the call that starts them, hence the waits with QTRY_VERIFY.
const QString kWorld = QStringLiteral(TESSARY_TEST_DATA "/world/lib/world");

// Returns null when the layer has no such line. A two-way pair is one line filed under one of its
// rooms, so asking for it from the other room finds nothing.
const map::MapLine* lineOf(const map::MapLayer& layer, int from, int direction)
{
    for (const map::MapLine& line : layer.lines)
        if (line.from == from && line.direction == direction)
            return &line;
    return nullptr;
}

} // namespace

class ZoneMapTest : public QObject, public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;

    // Looked up on each call instead of kept, because the window is opened and closed around each
    // test.
    ZoneMapDock* dock() const { return child<ZoneMapDock>(form.get(), "ZoneMapDock"); }
    ZoneMapView* view() const { return dock()->view(); }

    void open(const QString& path)
    {
        form->openFile(path);
        // The spy waits for a signal still to come. If loading had already finished, that signal
        // would be past and the wait would run into its timeout.
        if (form->document().isLoading()) {
            QSignalSpy done(&form->document(), &Document::loadFinished);
            QVERIFY(done.wait(30000));
        }
        // The map is drawn from the world model, which may be ready later than the document. A
        // failed check here leaves just this helper, not the test that called it.
        QTRY_VERIFY(form->worldModel().world() != nullptr);
    }
    // Shows the map of 30.wld with the caret in room 3001.
    void showZone30()
    {
        open(dir.path() + "/lib/world/wld/30.wld");
        // The caret is set before the map is shown, since the caret's place decides which zone is
        // drawn and which room is highlighted.
        caretAt("Flour dust");
        trigger("mnuZoneMap");
        QVERIFY(dock()->isVisible());
        QTRY_VERIFY(!view()->drawing().layers.empty());
    }
    // Refers into the view's current drawing and does not check that layer 0 exists, so call it
    // after showZone30() and call it again after an edit.
    const map::MapLayer& ground() const { return *view()->drawing().layer(0); }
    // Looks for the room on the layer now shown, so a room on another layer fails the check. The
    // middle of the box is in map units and has to be turned into widget pixels for the click.
    void clickRoom(int vnum)
    {
        const map::MapBox* box = view()->drawing().layer(view()->layer())->box(vnum);
        QVERIFY(box);
        const QPointF middle =
            view()->widgetPoint({box->x + box->width / 2, box->y + box->height / 2});
        QTest::mouseClick(view(), Qt::LeftButton, {}, middle.toPoint());
    }

private slots:
    void init()
    {
        openWindow();
        // Tests type into these files and export beside them, so they get a copy and the shared
        // test data stays as it is.
        copyWorld(kWorld, dir.path() + "/lib/world");
    }
    void cleanup() { closeWindow(); }

    void theTextKeepsItsWidthBesideTheDocks()
    {
        showZone30();
        trigger("mnuFindReferences");
        auto* references = child<QDockWidget>(form.get(), "ReferencesDock");
        QTRY_VERIFY(references->isVisible());
        QTest::qWait(50);
        // At the window's first size, the text still shows a line of 40
        // characters beside the map.
        QVERIFY2(form->textArea()->width() >=
                     40 * form->textArea()->fontMetrics().averageCharWidth(),
                 qPrintable(QString::number(form->textArea()->width())));
    }

    void drawsTheZoneOfTheCaret()
    {
        showZone30();
        QCOMPARE(dock()->title(), QStringLiteral("Zone 30: Millbrook"));
        const map::MapLayer& layer = ground();
        QVERIFY(layer.box(3001));
        QVERIFY(layer.box(3002));
        // 3001 east and 3002 west: one plain line between the boxes.
        const map::MapLine* pair = lineOf(layer, 3001, 1);
        QVERIFY(pair);
        QCOMPARE(pair->look, map::LineLook::TwoWay);
        // The line runs from the right edge of 3001 to the left edge of 3002, so it touches both
        // boxes without entering them.
        QCOMPARE(pair->points.front().x, layer.box(3001)->x + layer.box(3001)->width);
        QCOMPARE(pair->points.back().x, layer.box(3002)->x);
        // Down from 3001 to zone 12's 1204: a labelled stub.
        const map::MapLine* out = lineOf(layer, 3001, 5);
        QVERIFY(out);
        QCOMPARE(out->look, map::LineLook::Outside);
        QCOMPARE(QString::fromStdString(out->label), QStringLiteral("1204 (zone 12)"));
        // The cellar is a layer below, behind a locked trapdoor.
        QVERIFY(view()->drawing().layer(-1)->box(3003));
        QVERIFY(ground().box(3002)->down);
        QVERIFY(view()->describe(3002).contains("Down to 3003, door locked with key 3022"));
        QCOMPARE(view()->highlighted(), 3001);
    }

    void anExitTypedInTheTextIsDrawn()
    {
        showZone30();
        // Makes sure the exit is absent at first, or the wait after typing would prove nothing.
        QVERIFY(!lineOf(ground(), 3002, 0));
        caretAt("D3\n~\n~\n0 -1 3001");
        // The block goes in ahead of the D3 line and ends with a newline, so D3 keeps a line of
        // its own.
        typeText(form->textArea(), "D0\n~\n~\n0 -1 3001\n");
        // North from 3002 back to 3001: one way (3001's east exit pairs
        // with 3002's west one), bent since 3001 lies west, an arrow.
        QTRY_VERIFY(lineOf(ground(), 3002, 0));
        const map::MapLine* typed = lineOf(ground(), 3002, 0);
        QCOMPARE(typed->look, map::LineLook::OneWay);
        QVERIFY(typed->bent);
        QCOMPARE(typed->arrow.size(), 3u);
        QCOMPARE(lineOf(ground(), 3001, 1)->look, map::LineLook::TwoWay);
        // A room typed into the text joins the map; no room moves.
        const map::MapBox before = *ground().box(3002);
        form->textArea()->moveCursor(QTextCursor::End);
        // The new record must stand before the "$" that ends the file.
        caretAt("$");
        typeText(form->textArea(), "#3004\nThe Barn~\nHay.\n~\n30 0 2\nD3\n~\n~\n0 -1 3099\nS\n");
        QTRY_VERIFY(ground().box(3004));
        // Compared with a copy of the box taken before typing, not a pointer, because the drawing
        // is made anew after the edit.
        QCOMPARE(ground().box(3002)->x, before.x);
        QCOMPARE(ground().box(3002)->y, before.y);
        const map::MapLine* missing = lineOf(ground(), 3004, 3);
        QVERIFY(missing);
        QCOMPARE(missing->look, map::LineLook::Missing);
        QVERIFY(dock()->lastRefreshMilliseconds() < 1000);
    }

    void followsTheCaretAndGoesToAClickedRoom()
    {
        showZone30();
        caretAt("Sacks of grain");
        QCOMPARE(view()->highlighted(), 3003);
        QCOMPARE(view()->layer(), -1);
        QVERIFY(child<QLabel>(dock(), "lblMapLayer")->text().contains("layer -1"));
        // Brings back layer 0. 3002 is there, and clickRoom() searches the shown layer.
        QTest::keyClick(view(), Qt::Key_PageUp);
        QCOMPARE(view()->layer(), 0);
        clickRoom(3002);
        const QString text = form->textArea()->document()->toPlainText();
        // Cursor positions and indexes into the plain text both count UTF-16 units, with one for
        // each line break, so they can be compared directly.
        QCOMPARE(form->textArea()->textCursor().position(),
                 static_cast<int>(text.indexOf("#3002")));
        QCOMPARE(view()->highlighted(), 3002);
        QTest::keyClick(view(), Qt::Key_PageDown);
        QCOMPARE(view()->layer(), -1);
    }

    // A click on a room is a jump: Go > Back puts the caret where it was.
    void backReturnsFromARoomClicked()
    {
        showZone30();
        caretAt("Flour dust");
        const int before = form->textArea()->textCursor().position();
        clickRoom(3002);
        QVERIFY(form->textArea()->textCursor().position() != before);
        trigger("mnuGoBack");
        QCOMPARE(form->textArea()->textCursor().position(), before);
    }

    // An exit typed to room -1 is a grey look-only stub whose hover gives
    // its keywords; a room typed beyond the zone's range (3000-3099) joins
    // the map apart, and its hover says so.
    void lookOnlyExitsAndRoomsBeyondTheRange()
    {
        showZone30();
        caretAt("D3\n~\n~\n0 -1 3001");
        typeText(form->textArea(), "D0\nA barred window.\n~\nwindow bars~\n0 -1 -1\n");
        QTRY_VERIFY(lineOf(ground(), 3002, 0));
        const map::MapLine* window = lineOf(ground(), 3002, 0);
        QCOMPARE(window->look, map::LineLook::LookOnly);
        QVERIFY(window->label.empty());
        const map::Point a = window->points.front();
        const map::Point b = window->points.back();
        QHelpEvent help(QEvent::ToolTip,
                        view()->widgetPoint({(a.x + b.x) / 2, (a.y + b.y) / 2}).toPoint(),
                        view()->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(view(), &help);
        QTRY_VERIFY(QToolTip::text().startsWith("Look-only exit north from 3002 (window bars)"));

        form->textArea()->moveCursor(QTextCursor::End);
        caretAt("$");
        typeText(form->textArea(), "#3150\nThe Far Shed~\nHay.\n~\n30 0 2\nS\n");
        QTRY_VERIFY(ground().box(3150));
        QVERIFY(ground().box(3150)->apart);
        QVERIFY(!ground().box(3001)->apart);
        QVERIFY(ground().box(3150)->x > ground().box(3002)->x + map::mapSize::kCellWidth);
        QVERIFY(view()->describe(3150).contains("Outside every zone's range"));
        // After a check of the world, its words on the room.
        QSignalSpy checked(&form->worldModel(), &WorldModel::checked);
        dialogs->folderNames.push_back(dir.path() + "/lib/world");
        trigger("mnuCheckWorld");
        QVERIFY(checked.wait(30000));
        QVERIFY2(view()->describe(3150).contains(
                     "The check: room #3150 is above the top room of every zone"),
                 qPrintable(view()->describe(3150)));
    }

    // The line between 3001 and 3002: its half at 3001 is 3001's east
    // exit, its half at 3002 the west exit back.
    void aClickOnAnExitGoesToItsDLine()
    {
        showZone30();
        const map::MapLine* pair = lineOf(ground(), 3001, 1);
        QVERIFY(pair);
        const map::Point a = pair->points.front();
        const map::Point b = pair->points.back();
        const QString text = form->textArea()->document()->toPlainText();
        // A quarter of the way along falls in the half at 3001, three quarters in the half at
        // 3002: on a line from 0 to 40 the clicks land at 10 and 30.
        QTest::mouseClick(view(), Qt::LeftButton, {},
                          view()->widgetPoint({a.x + (b.x - a.x) / 4, a.y}).toPoint());
        // The search text goes on into the next line, because a bare "D1" could match an exit of
        // another room.
        QCOMPARE(form->textArea()->textCursor().position(),
                 static_cast<int>(text.indexOf("D1\nThe well")));
        QTest::mouseClick(view(), Qt::LeftButton, {},
                          view()->widgetPoint({a.x + (b.x - a.x) * 3 / 4, a.y}).toPoint());
        QCOMPARE(form->textArea()->textCursor().position(),
                 static_cast<int>(text.indexOf("D3\n~\n~\n0 -1 3001")));
    }

    void aRoomOfAnotherFileIsFoundInTheStatusBar()
    {
        // The open file is the zone file, which holds no room records. A click therefore has no
        // line here to go to, and the status bar names the file and line instead.
        open(dir.path() + "/lib/world/zon/30.zon");
        caretAt("#30");
        trigger("mnuZoneMap");
        QTRY_VERIFY(!view()->drawing().layers.empty());
        clickRoom(3002);
        QCOMPARE(form->statusBar()->currentMessage(),
                 QStringLiteral("Room 3002 is in wld/30.wld, line 16."));
        const map::MapLine* pair = lineOf(ground(), 3001, 1);
        QVERIFY(pair);
        const map::Point a = pair->points.front();
        // Eight map units from the end at 3001 is well inside that room's half, so the message is
        // about its D1 exit.
        QTest::mouseClick(view(), Qt::LeftButton, {},
                          view()->widgetPoint({a.x + 8, a.y}).toPoint());
        QCOMPARE(form->statusBar()->currentMessage(),
                 QStringLiteral("The D1 exit of room 3001 is in wld/30.wld, line 6."));
    }

    void zoomsAndFits()
    {
        showZone30();
        const double fitted = view()->scale();
        QTest::keyClick(view(), Qt::Key_Plus);
        QVERIFY(view()->scale() > fitted);
        // Ctrl and the wheel zoom around the pointer: the point under it stays.
        const QPointF at(40, 50);
        const map::Point under = view()->mapPoint(at);
        // An angle delta of -120 is one wheel notch backwards, which zooms out. The event is built
        // by hand to carry the Ctrl key.
        QWheelEvent wheel(at, view()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &wheel);
        QVERIFY(view()->scale() < fitted * 1.25);
        QCOMPARE(view()->mapPoint(at).x, under.x);
        // A drag pans.
        const map::Point before = view()->mapPoint({10, 10});
        QTest::mousePress(view(), Qt::LeftButton, {}, {100, 100});
        // Built by hand so that it reports the left button as held, which tells a drag from a
        // plain move.
        QMouseEvent move(QEvent::MouseMove, QPointF(140, 120),
                         view()->mapToGlobal(QPointF(140, 120)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view(), &move);
        QTest::mouseRelease(view(), Qt::LeftButton, {}, {140, 120});
        // The pointer went 40 pixels to the right and took the map with it, so the fixed widget
        // point 10, 10 now shows a part further left.
        QVERIFY(view()->mapPoint({10, 10}).x < before.x);
        child<QToolButton>(dock(), "btnFitZone")->click();
        QCOMPARE(view()->scale(), fitted);
    }

    void exportsAPngAndAnSvg()
    {
        showZone30();
        const QString png = dir.path() + "/zone30.png";
        dialogs->fileNames.push_back(png);
        dialogs->inputs.push_back("50");
        trigger("mnuExportMap");
        QImage picture(png);
        QVERIFY(!picture.isNull());
        const QImage full = dock()->view()->grab().toImage();
        QVERIFY(full.width() > 0);
        // At 50 percent: half the width of the widest layer, each layer as
        // large as its rooms need (less than the whole map).
        double widest = 0;
        for (const map::MapLayer& layer : view()->drawing().layers)
            widest = std::max(widest, layer.width);
        QVERIFY(widest < view()->drawing().width);
        QCOMPARE(picture.width(), static_cast<int>(widest * 0.5 + 0.5));

        const QString svg = dir.path() + "/zone30.svg";
        dialogs->fileNames.push_back(svg);
        trigger("mnuExportMap");
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
        QVERIFY(bytes.contains(">Zone 30: Millbrook, layer 0</text>"));
        QVERIFY(bytes.contains(">The Mill Yard</text>"));
        QCOMPARE(dialogs->saveRequests.size(), 2);
        QCOMPARE(dialogs->saveRequests[0].title, QStringLiteral("Export Map"));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(ZoneMapTest)
#include "ZoneMapTest.moc"
