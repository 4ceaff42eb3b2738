/*
 * Opens the About window from its menu entry and checks its looks, its ways out and the program's
 * icon. The window is modal, so opening it does not return until it is left: each test first hands
 * whenModal a function, then triggers the entry, and the function does its checks and closes the
 * window from inside. The main window keeps one About window, which is hidden on leaving and shown
 * again at the next opening.
 */
#include "shell/About.h"
#include "shell/Form1.h"
#include "shell/ProgramLook.h"
#include "support/MainWindowFixture.h"
#include "support/WidgetFinder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tessary;
using tessary::test::child;
using tessary::test::whenModal;

class AboutTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    void openAbout() { child<QAction>(form.get(), "mnuAbout")->trigger(); }

private slots:
    // Qt Test calls init and cleanup around each test function, so no test sees a window another
    // has used.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void showsIconNameAndCredit()
    {
        // A failed check inside the function below leaves just that function. The flag, set on its
        // last line, tells whether all of it was run.
        bool ran = false;
        whenModal("About", [&](QWidget* about) {
            QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
            // Equal smallest and largest sizes mean the window cannot be resized.
            QCOMPARE(about->minimumSize(), about->maximumSize());
            // 2955 x 4035 twips inside a two-pixel border.
            QCOMPARE(about->size(), QSize(197 + 4, 269 + 4));

            auto* picture = child<QLabel>(about, "Picture1");
            QCOMPARE(picture->pixmap().size(), QSize(32, 32));
            // Both images are brought to one pixel format first, since images in different formats
            // can differ although they look the same.
            QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                     QImage(":/icons/tessary-32.png").convertToFormat(QImage::Format_ARGB32));
            // Positions count from the window's outer corner, so the two-pixel border is added to
            // each coordinate.
            QCOMPARE(picture->pos(), QPoint(2 + 12, 2 + 15));

            auto* name = child<QLabel>(about, "Label1");
            QCOMPARE(name->text(), QString("Tessary"));
            QCOMPARE(name->font().pointSize(), 24);
            QCOMPARE(name->pos(), QPoint(2 + 52, 2 + 16));

            auto* credit = child<QLabel>(about, "Label2");
            // The credit begins with the project's version.
            QVERIFY2(credit->text().startsWith("Version " TESSARY_PROJECT_VERSION "\n"),
                     qPrintable(credit->text()));
            QVERIFY(credit->wordWrap());
            QVERIFY(credit->alignment() & Qt::AlignHCenter);
            // The width of 145 matters for the next check: the wrapped credit's height is worked
            // out for it and must not pass 185.
            QCOMPARE(credit->geometry(), QRect(2 + 28, 2 + 52, 145, 185));
            // The whole credit fits its label.
            QVERIFY(credit->heightForWidth(credit->width()) <= credit->height());

            auto* exit = child<QPushButton>(about, "Command1");
            QCOMPARE(exit->text(), QString("E&xit"));
            QCOMPARE(exit->pos(), QPoint(2 + 69, 2 + 243));
            // Exit is the sole button, so there is no other one to leave by.
            QCOMPARE(about->findChildren<QPushButton*>().size(), 1);
            // Ends the modal window; without it openAbout() below would not return.
            exit->click();
            ran = true;
        });
        openAbout();
        QVERIFY(ran);
        // The window is still there as a child of the main window, just hidden.
        QVERIFY(!child<About>(form.get(), "About")->isVisible());
    }

    void exitOrEscLeavesIt()
    {
        // Counts the calls of both functions, so that an opening which never reached its checks is
        // noticed.
        int openings = 0;
        auto leaveByExit = [&](QWidget* about) {
            ++openings;
            // The main window waits while it is up.
            QCOMPARE(QApplication::activeModalWidget(), about);
            // An ordinary close request is refused, and the window stays up; Exit and Esc are the
            // ways out tried here.
            QVERIFY(!about->close());
            QVERIFY(about->isVisible());
            QTest::mouseClick(child<QPushButton>(about, "Command1"), Qt::LeftButton);
            QVERIFY(!about->isVisible());
        };
        auto leaveByEsc = [&](QWidget* about) {
            ++openings;
            QTest::keyClick(about, Qt::Key_Escape);
            QVERIFY(!about->isVisible());
        };
        whenModal("About", leaveByExit);
        openAbout();
        // The same window comes back at the next opening.
        whenModal("About", leaveByEsc);
        openAbout();
        QCOMPARE(openings, 2);
        // Two openings, yet one About object: it is reused and not built anew.
        QCOMPARE(form->findChildren<About*>().size(), 1);
        QVERIFY(!child<About>(form.get(), "About")->isVisible());
    }

    void theIconComesInEverySize()
    {
        const QIcon icon = programIcon();
        QCOMPARE(icon.availableSizes(),
                 QList<QSize>({{32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
        // QIcon does not enlarge a pixmap beyond what it has, so getting the full size back shows
        // that a picture of that size is there.
        for (const QSize& size : icon.availableSizes())
            QCOMPARE(icon.pixmap(size).size(), size);
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// below it.
QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
