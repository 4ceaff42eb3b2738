// The room dialog's "Also add the way back": the reverse exit goes into the
// target room of the document with the room, as one edit, with the exit's
// door and key; its description and keywords only when the box asking for
// them is ticked.
#include "checker/Checker.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>

using namespace tessary;
using namespace tessary::check;
using tessary::test::child;
using tessary::test::typeInto;
using tessary::test::whenModal;
using tessary::world::Server;

namespace {

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// Room 100 with no exit, before the file's end line.
const QByteArray kYard = "#100\r\nYard~\r\n\r\n~\r\n1 0 0\r\nS\r\n$~\r\n";

} // namespace

// Tests that change the document compare every byte of it, so the place of an exit, its line ends
// and the untouched rooms are all checked at once. The dialog is filled in inside callbacks: a
// QVERIFY or QCOMPARE that fails there leaves only the callback, and the test body goes on after
// inDialog.
class WayBackTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    // Adds room `vnum` named `name` with its exit `direction` ("South") to
    // `target`, its door with keywords "door" and door flag 1, and the way
    // back ticked (its texts copied when `copyTexts`); checks the box is
    // enabled first.
    void addRoomWithWayBack(const QString& vnum, const QString& name, const QString& direction,
                            const QString& target, bool copyTexts = false)
    {
        inDialog("mnuAddRoom", "FormAddRoom", [&](QWidget* room) {
            typeInto(child<QLineEdit>(room, "VirtualNumber"), vnum);
            typeInto(child<QLineEdit>(room, "ShortDesc"), name);
            typeInto(child<QLineEdit>(room, direction + "Room"), target);
            bool detailed = false;
            // Set up before the click on the exit's X button: that click opens DirX modally, and
            // by the time it returns this callback must have run.
            whenModal("DirX", [&](QWidget* dirX) {
                typeInto(child<QLineEdit>(dirX, "KeyWd"), "door");
                typeInto(child<QLineEdit>(dirX, "Flag"), "1");
                typeInto(child<QLineEdit>(dirX, "Key"), "-1");
                click(child<QPushButton>(dirX, "Ok"));
                // The room dialog takes the details on the next turn of the event loop.
                QCoreApplication::processEvents();
                QVERIFY(!dirX->isVisible());
                QCOMPARE(child<QLabel>(dirX, "Done")->text(), QString("No"));
                // Reached only when the checks above hold. A failed one returns from this callback
                // alone, so the flag staying false is what stops the outer callback.
                detailed = true;
            });
            click(child<QPushButton>(room, direction + "X"));
            QVERIFY(detailed);
            auto* wayBack = child<QCheckBox>(room, direction + "WayBack");
            QVERIFY(!wayBack->isChecked());
            // Enabled because the target typed above is a room of this document.
            QVERIFY(wayBack->isEnabled());
            click(wayBack);
            QVERIFY(wayBack->isChecked());
            auto* texts = child<QCheckBox>(room, "WayBackCopiesTexts");
            QVERIFY(!texts->isChecked());
            if (copyTexts)
                click(texts);
            click(child<QPushButton>(room, "OK"));
        });
    }

private slots:
    void init()
    {
        openWindow(FileKind::World);
        // The end line alone: the room added next has to go in before it, as kYard has it.
        form->replaceDocument("$~\r\n");
        inDialog("mnuAddRoom", "FormAddRoom", [&](QWidget* room) {
            typeInto(child<QLineEdit>(room, "VirtualNumber"), "100");
            typeInto(child<QLineEdit>(room, "ShortDesc"), "Yard");
            click(child<QPushButton>(room, "OK"));
        });
        QCOMPARE(doc(), kYard);
    }
    void cleanup() { closeWindow(); }

    // Tab goes from an exit's destination to its way back once that can be
    // ticked, then on to the next destination; Shift+Tab the other way.
    void theWayBackFollowsItsDestinationInTheKeyboardOrder()
    {
        inDialog("mnuAddRoom", "FormAddRoom", [&](QWidget* room) {
            typeInto(child<QLineEdit>(room, "SouthRoom"), "100");
            auto* cancel = child<QPushButton>(room, "Cancel");
            cancel->setFocus();
            QStringList order;
            // From Cancel the first Tab lands on NorthRoom. Only South has a destination, so
            // SouthWayBack is the one way-back box among the nine stops: those of the empty exits
            // are disabled, and Tab passes them by.
            for (int i = 0; i < 9; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << QApplication::focusWidget()->objectName();
            }
            QCOMPARE(order.join(' '), QString("NorthRoom SouthRoom SouthWayBack EastRoom WestRoom "
                                              "UpRoom DownRoom WayBackCopiesTexts VirtualNumber"));
            // Space ticks the box the keys reached.
            child<QLineEdit>(room, "SouthRoom")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(child<QCheckBox>(room, "SouthWayBack")->isChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString("SouthRoom"));
            click(cancel);
        });
    }

    // South from 101 to 100 is written as D2 in the new room, and its reverse, north, as D0 in
    // room 100. Both carry door flag 1 and key -1, but the keywords "door" stand only in D2, as
    // the texts box is left unticked; D0 has two bare "~" lines for its empty description and
    // keywords.
    void twoNewRoomsGetAnExitEachWayInOneEdit()
    {
        addRoomWithWayBack("101", "Hall", "South", "100");
        const QByteArray written = "#100\r\nYard~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D0\r\n~\r\n~\r\n1 -1 101\r\n"
                                   "S\r\n"
                                   "#101\r\nHall~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D2\r\n~\r\ndoor~\r\n1 -1 100\r\n"
                                   "S\r\n$~\r\n";
        QCOMPARE(doc(), written);
        // Clean as the built records are: no diagnostic with LF line ends
        // under either server, no error with the CR LF ends under 3.0.
        const std::string crLf = written.toStdString();
        const std::string lf = QByteArray(written).replace("\r", "").toStdString();
        for (const Server server : {Server::V30, Server::V31}) {
            // The diagnostics are gathered into one text so that a failure prints their codes and
            // messages, not just a count.
            QString found;
            for (const Diagnostic& d :
                 checkFile({"1.wld", FileKind::World, lf}, server).diagnostics)
                found += QString::fromStdString(d.code + " " + d.message + "\n");
            QCOMPARE(found, QString());
        }
        QCOMPARE(checkFile({"1.wld", FileKind::World, crLf}, Server::V30).errors, 0);

        // One undo takes the room and its way back away together.
        trigger("mnuUndo");
        // Were the two rooms separate edits, this single undo would leave either the new exit or
        // the new room standing.
        QCOMPARE(doc(), kYard);
        trigger("mnuRedo");
        QCOMPARE(doc(), written);

        // The way back goes after the target room's exits, before its "S".
        addRoomWithWayBack("102", "Shed", "Down", "100");
        // Down is D5 and its reverse, up, is D4. Room 100 now holds D0 and then D4, and room 102
        // follows 101 before the end line.
        const QByteArray three = "#100\r\nYard~\r\n\r\n~\r\n1 0 0\r\n"
                                 "D0\r\n~\r\n~\r\n1 -1 101\r\n"
                                 "D4\r\n~\r\n~\r\n1 -1 102\r\n"
                                 "S\r\n"
                                 "#101\r\nHall~\r\n\r\n~\r\n1 0 0\r\n"
                                 "D2\r\n~\r\ndoor~\r\n1 -1 100\r\n"
                                 "S\r\n"
                                 "#102\r\nShed~\r\n\r\n~\r\n1 0 0\r\n"
                                 "D5\r\n~\r\ndoor~\r\n1 -1 100\r\n"
                                 "S\r\n$~\r\n";
        QCOMPARE(doc(), three);
    }

    // One line differs from the unticked case: D0 in room 100 has "door~" where it had "~". The
    // description is empty in this exit, so its "~" stays bare in both rooms.
    void theWayBackCopiesTheKeywordsWhenAsked()
    {
        addRoomWithWayBack("101", "Hall", "South", "100", true);
        QCOMPARE(doc(), QByteArray("#100\r\nYard~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D0\r\n~\r\ndoor~\r\n1 -1 101\r\n"
                                   "S\r\n"
                                   "#101\r\nHall~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D2\r\n~\r\ndoor~\r\n1 -1 100\r\n"
                                   "S\r\n$~\r\n"));
    }

    // The way back of room 102 would be a D0 in room 100, which already has one to room 101. The
    // box can still be ticked, and OK still adds room 102 with its own D2; only the reverse exit
    // is left out, and the status bar says why.
    void aTargetWithAnExitThatWayToAnotherRoomIsLeftAsItIs()
    {
        addRoomWithWayBack("101", "Hall", "South", "100");
        const QByteArray before = doc();
        addRoomWithWayBack("102", "Porch", "South", "100");
        QCOMPARE(doc(), QByteArray("#100\r\nYard~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D0\r\n~\r\n~\r\n1 -1 101\r\n"
                                   "S\r\n"
                                   "#101\r\nHall~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D2\r\n~\r\ndoor~\r\n1 -1 100\r\n"
                                   "S\r\n"
                                   "#102\r\nPorch~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D2\r\n~\r\ndoor~\r\n1 -1 100\r\n"
                                   "S\r\n$~\r\n"));
        QCOMPARE(form->statusBar()->currentMessage(),
                 QString("Room 100 already has an exit north to room 101; its way back was not "
                         "added."));
        trigger("mnuUndo");
        QCOMPARE(doc(), before);
    }

    // The dialog is opened on an existing room here. The new text of room 101 and the exit added
    // to room 100 must be one undo step, though room 100 lies outside the replaced record.
    void replacingARoomAddsItsWayBackInTheSameEdit()
    {
        inDialog("mnuAddRoom", "FormAddRoom", [&](QWidget* room) {
            typeInto(child<QLineEdit>(room, "VirtualNumber"), "101");
            typeInto(child<QLineEdit>(room, "ShortDesc"), "Hall");
            click(child<QPushButton>(room, "OK"));
        });
        const QByteArray before = doc();
        QTextCursor caret = form->textArea()->textCursor();
        // The position is looked up in toPlainText(), where a line break is one character; an
        // index into the CR LF bytes of doc() would come out too far on. The caret's place decides
        // which record mnuEditRecord opens.
        caret.setPosition(static_cast<int>(form->textArea()->toPlainText().indexOf("#101")));
        form->textArea()->setTextCursor(caret);
        inDialog("mnuEditRecord", "FormAddRoom", [&](QWidget* room) {
            QCOMPARE(child<QPushButton>(room, "OK")->text(), QString("&Replace"));
            // No door details are given, so both exits get door flag 0 and key -1: west is D3 in
            // room 101, and its reverse, east, is D1 in room 100.
            typeInto(child<QLineEdit>(room, "WestRoom"), "100");
            auto* wayBack = child<QCheckBox>(room, "WestWayBack");
            QVERIFY(wayBack->isEnabled());
            click(wayBack);
            click(child<QPushButton>(room, "OK"));
        });
        QCOMPARE(doc(), QByteArray("#100\r\nYard~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D1\r\n~\r\n~\r\n0 -1 101\r\n"
                                   "S\r\n"
                                   "#101\r\nHall~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D3\r\n~\r\n~\r\n0 -1 100\r\n"
                                   "S\r\n$~\r\n"));
        trigger("mnuUndo");
        QCOMPARE(doc(), before);
    }

    // The box follows the destination as it is typed: empty and 300 keep it disabled, each with
    // its own tool tip, while 100, the one room here, enables it and clears the tip.
    void theBoxIsDisabledWithoutTheTargetRoomInTheDocument()
    {
        inDialog("mnuAddRoom", "FormAddRoom", [&](QWidget* room) {
            auto* east = child<QLineEdit>(room, "EastRoom");
            auto* wayBack = child<QCheckBox>(room, "EastWayBack");
            QCOMPARE(wayBack->text(), QString("Also add the way back"));
            QVERIFY(!wayBack->isEnabled());
            QCOMPARE(wayBack->toolTip(), QString("This exit leads to no room."));
            typeInto(east, "300");
            QVERIFY(!wayBack->isEnabled());
            QVERIFY(!wayBack->isChecked());
            QCOMPARE(wayBack->toolTip(),
                     QString("Room 300 is not in this document: its way back cannot be added "
                             "here."));
            typeInto(east, "100");
            QVERIFY(wayBack->isEnabled());
            QCOMPARE(wayBack->toolTip(), QString());
            click(child<QPushButton>(room, "Cancel"));
        });
        QCOMPARE(doc(), kYard);
    }
};

QTEST_MAIN(WayBackTest)
#include "WayBackTest.moc"
