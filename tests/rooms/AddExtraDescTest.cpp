/*
 * Drives the dialog that adds an extra description to a world file, with typed text, keys and
 * clicks, and compares the document's bytes afterwards. A window is opened before each test and
 * closed after it; the helper triggers the menu action, hands the dialog to the test's own steps
 * and checks that they closed it. Those steps must therefore end by accepting or cancelling.
 * Openings within one test depend on each other, since the fields can carry over and the document
 * keeps growing.
 */
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/WidgetFinder.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace tessary;
using tessary::test::child;
using tessary::test::typeInto;
using tessary::test::whenModal;

class AddExtraDescTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    void addExtraDesc(std::function<void(QWidget* extra)> fill)
    {
        tessary::test::inModal(
            "AddExtraDesc", [&] { child<QAction>(form.get(), "mnuAddExtraDesc")->trigger(); },
            [&](QWidget* extra) {
                fill(extra);
                QVERIFY(!extra->isVisible());
            });
    }

private slots:
    void init() { openWindow(FileKind::World); }
    void cleanup() { closeWindow(); }

    // OK keeps the fields for the next opening; cancelling, here with Escape, empties them, so the
    // order of the four openings matters.
    void addKeepsTheFieldsAndCancelEmptiesThem()
    {
        const QByteArray altar =
            QByteArray::fromStdString(tessary::test::testData("records/extra-desc-altar.txt"));
        addExtraDesc([&](QWidget* extra) {
            QCOMPARE(extra->windowTitle(), QString("Add Extra Description"));
            typeInto(child<QLineEdit>(extra, "KeyWords"), "altar stone");
            typeInto(child<QPlainTextEdit>(extra, "ExtraDesc"), "A plain altar.");
            QTest::mouseClick(child<QPushButton>(extra, "OK"), Qt::LeftButton);
        });
        QCOMPARE(doc(), altar);
        QVERIFY(form->document().changed());

        // The same fields again: the description now ends with its line end.
        addExtraDesc([&](QWidget* extra) {
            QCOMPARE(child<QLineEdit>(extra, "KeyWords")->text(), QString("altar stone"));
            QCOMPARE(child<QPlainTextEdit>(extra, "ExtraDesc")->toPlainText(),
                     QString("A plain altar.\n"));
            QTest::mouseClick(child<QPushButton>(extra, "OK"), Qt::LeftButton);
        });
        // The line end added the first time now stands in the field, so none is added again and
        // the second block equals the first.
        QCOMPARE(doc(), altar + altar);

        addExtraDesc([&](QWidget* extra) {
            QTest::keyClick(child<QLineEdit>(extra, "KeyWords"), Qt::Key_Escape);
        });
        QCOMPARE(doc(), altar + altar);

        addExtraDesc([&](QWidget* extra) {
            QCOMPARE(child<QLineEdit>(extra, "KeyWords")->text(), QString());
            QCOMPARE(child<QPlainTextEdit>(extra, "ExtraDesc")->toPlainText(), QString());
            QTest::mouseClick(child<QPushButton>(extra, "OK"), Qt::LeftButton);
        });
        // Empty fields still make a block: no keywords before the first tilde, then an empty
        // description that gets its line end.
        QCOMPARE(doc(), altar + altar + "E\r\n~\r\n\r\n~\r\n");
    }

    void tabOrderAndLinesInTheDescription()
    {
        addExtraDesc([&](QWidget* extra) {
            auto* keywords = child<QLineEdit>(extra, "KeyWords");
            QVERIFY(keywords->hasFocus());
            QTest::keyClicks(keywords, "well");
            // Enter in the keywords adds nothing: there is no default button.
            QTest::keyClick(keywords, Qt::Key_Return);
            QVERIFY(extra->isVisible());
            QStringList order;
            // Four widgets take part, so the fifth step must be back at KeyWords. The description
            // is typed before Tab is pressed, and Tab must leave that field instead of being typed
            // into it.
            for (int i = 0; i < 5; ++i) {
                QWidget* focus = QApplication::focusWidget();
                order << focus->objectName();
                if (focus->objectName() == "ExtraDesc") {
                    QTest::keyClicks(focus, "Deep,");
                    QTest::keyClick(focus, Qt::Key_Return);
                    QTest::keyClicks(focus, "and dark.");
                    // Already ended with a line end: the block adds no second one.
                    QTest::keyClick(focus, Qt::Key_Return);
                }
                QTest::keyClick(focus, Qt::Key_Tab);
            }
            QCOMPARE(order, QStringList({"KeyWords", "ExtraDesc", "OK", "Cancel", "KeyWords"}));
            QTest::mouseClick(child<QPushButton>(extra, "OK"), Qt::LeftButton);
        });
        // The editor's text has bare line feeds; the document gets a carriage return and a line
        // feed for each.
        QCOMPARE(doc(), QByteArray("E\r\nwell~\r\nDeep,\r\nand dark.\r\n~\r\n"));
    }
};

QTEST_MAIN(AddExtraDescTest)
#include "AddExtraDescTest.moc"
