/*
 * Checks the splash window step by step, from everything hidden, through the reveal, to the
 * hand-over to the main window. Each test starts with a fresh splash built around a plain widget
 * in the main window's place, so that widget's visibility tells whether the hand-over has
 * happened. The splash's parts are fetched by object name, and those visible are compared with a
 * list of names in reveal order. Ticks, clicks and keys are sent directly, which makes the exact
 * tick of each change testable.
 */
#include "shell/StartUp.h"
#include "support/MainWindowFixture.h"
#include "support/WidgetFinder.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tessary;
using tessary::test::child;

namespace {

// The elements in the order the splash reveals them.
const QStringList kOrder = {"Draw1",  "Draw2",  "Draw3",  "Draw4",  "Draw5",  "Draw6",  "Draw7",
                            "Draw8",  "Draw9",  "Draw10", "Draw11", "Draw12", "Label1", "Label2",
                            "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9"};

} // namespace

// The timer is never left to fire here: each test drives the tick handler
// itself without returning to the event loop.
class StartUpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> mainWindow;
    // Constructed with a reference to mainWindow and declared after it, so that it is destroyed
    // first even without cleanup().
    std::unique_ptr<StartUp> splash;

    QTimer* timer() { return child<QTimer>(splash.get(), "Timer1"); }
    QWidget* element(const QString& name) { return child<QWidget>(splash.get(), name); }
    // The names of the elements shown, in reveal order.
    QStringList shown()
    {
        QStringList names;
        // isVisible() is also false for a child of a hidden window, so this list means something
        // only while the splash itself is on screen. After the hand-over it would be empty.
        for (const QString& name : kOrder)
            if (element(name)->isVisible())
                names << name;
        return names;
    }

private slots:
    void init()
    {
        mainWindow = std::make_unique<QWidget>();
        splash = std::make_unique<StartUp>(*mainWindow);
        // Needed before any test calls shown(). The main window is left hidden, so only the splash
        // can bring it up.
        splash->show();
    }
    void cleanup()
    {
        // The splash goes before the window it was given a reference to.
        splash.reset();
        mainWindow.reset();
    }

    void startsWithEveryElementHiddenAndTheTimerRunning()
    {
        QCOMPARE(splash->objectName(), QString("StartUp"));
        QVERIFY(splash->isVisible());
        QVERIFY(!mainWindow->isVisible());
        QVERIFY(timer()->isActive());
        QCOMPARE(timer()->interval(), 500);
        QCOMPARE(shown(), QStringList());
        // No title bar, and a fixed size round a client area of 4575 x 4815 twips.
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(splash->minimumSize(), splash->maximumSize());
        // At 15 twips to the pixel, 4575 / 15 = 305 and 4815 / 15 = 321.
        QCOMPARE(child<QWidget>(splash.get(), "client")->size(), QSize(305, 321));
    }

    void elementsStandAtTheirPlaces()
    {
        // Boxes and labels: the rectangle in pixels of the client area.
        const QList<std::pair<QString, QRect>> boxes = {
            {"Draw1", QRect(136, 176, 33, 33)},  {"Draw3", QRect(136, 224, 33, 33)},
            {"Draw5", QRect(88, 224, 33, 33)},   {"Draw10", QRect(184, 176, 33, 33)},
            {"Draw12", QRect(64, 80, 177, 81)},  {"Label1", QRect(72, 88, 23, 37)},
            {"Label4", QRect(141, 88, 23, 37)},  {"Label7", QRect(210, 88, 23, 37)},
            {"Label8", QRect(69, 120, 167, 15)},
        };
        for (const auto& [name, place] : boxes)
            QVERIFY2(element(name)->geometry() == place, qPrintable(name));
        // Lines: the widget is the bounding box of the two ends plus a pixel
        // on each side.
        const QList<std::tuple<QString, QPoint, QPoint>> lines = {
            {"Draw2", {152, 208}, {152, 224}},  {"Draw4", {120, 240}, {136, 240}},
            {"Draw6", {104, 224}, {104, 208}},  {"Draw7", {104, 208}, {121, 191}},
            {"Draw8", {136, 192}, {120, 192}},  {"Draw9", {168, 192}, {184, 192}},
            {"Draw11", {200, 160}, {200, 176}},
        };
        // Draw2 runs from (152, 208) to (152, 224), so its widget is at (151, 207), 3 wide and 19
        // high; taking a pixel off each side leaves 1 by 17, both ends included. Draw6, Draw7 and
        // Draw8 run upwards or to the left, so the rectangle of their ends has a negative extent
        // until normalized() turns it round.
        for (const auto& [name, from, to] : lines)
            QVERIFY2(element(name)->geometry().adjusted(1, 1, -1, -1) ==
                         QRect(from, to).normalized(),
                     qPrintable(name));
        // Only the corner is fixed here; the label's extent is checked against its text and the
        // frame in the next test.
        QCOMPARE(element("Label9")->pos(), QPoint(118, 136));
    }

    void labelsSpellTheNameAndTheTarget()
    {
        QString letters;
        for (int i = 1; i <= 7; ++i) {
            auto* letter = child<QLabel>(splash.get(), QStringLiteral("Label%1").arg(i));
            QCOMPARE(letter->font().pointSize(), 24);
            letters += letter->text();
        }
        QCOMPARE(letters, QString("Tessary"));
        auto* target = child<QLabel>(splash.get(), "Label8");
        QCOMPARE(target->text(), QString("----< For CircleMUD 3.00 >----"));
        QVERIFY(target->alignment() & Qt::AlignHCenter);
        auto* credit = child<QLabel>(splash.get(), "Label9");
        QVERIFY(!credit->text().isEmpty());
        // The width check below measures the text as a single line, so a line break would make it
        // meaningless.
        QVERIFY(!credit->text().contains('\n'));
        // Both lines are read whole, the credit inside the frame round the name.
        for (QLabel* label : {target, credit})
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        // The frame ends at x 240 and y 160, so from (118, 136) the credit can be at most 123 wide
        // and 25 high.
        QVERIFY(element("Draw12")->geometry().contains(credit->geometry()));
    }

    void eachTickRevealsTheNextElementAndTick26HandsOver()
    {
        for (int tick = 1; tick <= 25; ++tick) {
            splash->tick();
            // The 21 elements are all out at tick 21; ticks 22 to 25 change nothing, and the
            // hand-over comes five ticks after the last element. At 500 ms a tick, the 26 ticks
            // make 13 seconds.
            QCOMPARE(shown(), kOrder.mid(0, std::min(tick, 21)));
            QVERIFY(splash->isVisible());
            QVERIFY(!mainWindow->isVisible());
            QVERIFY(timer()->isActive());
        }
        splash->tick();
        QVERIFY(mainWindow->isVisible());
        QVERIFY(!splash->isVisible());
        QVERIFY(!timer()->isActive());
    }

    void aClickRevealsAllAndTheMainWindowComesFiveTicksLater()
    {
        splash->tick();
        splash->tick();
        QCOMPARE(shown(), kOrder.mid(0, 2));
        // A click on the drawing reaches the window.
        QWidget* client = child<QWidget>(splash.get(), "client");
        QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(150, 150));
        QCOMPARE(shown(), kOrder);
        QVERIFY(timer()->isActive());
        // The wait counts from the click: the hand-over falls on the seventh tick in all, not the
        // twenty-sixth.
        for (int tick = 1; tick <= 4; ++tick) {
            splash->tick();
            QVERIFY(!mainWindow->isVisible());
            QVERIFY(splash->isVisible());
        }
        splash->tick();
        QVERIFY(mainWindow->isVisible());
        QVERIFY(!splash->isVisible());
        QVERIFY(!timer()->isActive());
    }

    void aKeyRevealsAllLikeAClick()
    {
        splash->tick();
        QCOMPARE(shown(), kOrder.mid(0, 1));
        // Sent to the splash window itself, with 20 elements still hidden.
        QTest::keyClick(splash.get(), Qt::Key_Space);
        QCOMPARE(shown(), kOrder);
        for (int tick = 1; tick <= 4; ++tick)
            splash->tick();
        QVERIFY(!mainWindow->isVisible());
        splash->tick();
        QVERIFY(mainWindow->isVisible());
    }

    void theSplashSettingIsKept()
    {
        // Comes before the first wanted(), which must be true with nothing yet set by this test.
        tessary::test::useTestSettings();
        QVERIFY(StartUp::wanted());
        StartUp::setWanted(false);
        QVERIFY(!StartUp::wanted());
        StartUp::setWanted(true);
        QVERIFY(StartUp::wanted());
    }

    void aSecondClickDoesNotPutTheHandOverOff()
    {
        splash->revealAll();
        splash->tick();
        // One of the five ticks has passed already. If this click restarted the count, the main
        // window would still be hidden at the last check, which is the fifth tick after
        // revealAll() but only the fourth after the click.
        QTest::mouseClick(splash.get(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(shown(), kOrder);
        for (int tick = 2; tick <= 4; ++tick)
            splash->tick();
        QVERIFY(!mainWindow->isVisible());
        splash->tick();
        QVERIFY(mainWindow->isVisible());
    }

    void closingTheSplashIsRefused()
    {
        // close() returns false when the window ignores its close event. The timer must go on
        // running, or the hand-over would never come.
        QVERIFY(!splash->close());
        QVERIFY(splash->isVisible());
        QVERIFY(timer()->isActive());
    }
};

// Runs the private slots in turn, with init() before and cleanup() after each test. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
