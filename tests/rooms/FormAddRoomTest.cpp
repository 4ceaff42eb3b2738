/*
 * Drives the room dialog through simulated keys and clicks and checks what reaches the document or
 * its fields. Tests of the written record go through a real main window, which is opened before
 * and closed after each test function; tests of focus, number rules and field filling build the
 * dialog alone on a stub document. Exit details pass through a second modal window, whose values
 * the room dialog collects on a later turn of the event loop. Expected records are spelled out
 * with CRLF line ends, so a change in blanks or line order fails here.
 */
#include "rooms/FormAddRoom.h"
#include "recorddialog/DocumentHost.h"
#include "rooms/DirX.h"
#include "shell/Form1.h"
#include "support/FieldRules.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"
#include "widgets/NumberField.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace tessary;
using tessary::test::checkNormalisedOnLeave;
using tessary::test::child;
using tessary::test::typeInto;
using tessary::test::typeText;
using tessary::test::whenModal;

namespace {

// A document that only counts what is inserted, for the dialog on its own.
class NoDocument final : public DocumentHost {
public:
    // Stays 0 unless the dialog hands over a record, so a test can prove that moving the focus
    // alone inserts nothing.
    int inserted = 0;
    void insertRecord(std::string_view) override { ++inserted; }
    void replaceDocument(std::string_view) override {}
    void setDocumentTitle(const QString&) override {}
    void moveCaretToEnd() override {}
};

// The click lands in the middle of the widget, as mouseClick does when given no position.
void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

// Focus and key handling depend on the window being active, and activation can arrive late, so
// this waits for it before the test sends keys.
void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

} // namespace

// QObject comes first among the bases because moc requires it. The window fixture is a private
// base, used only from inside the tests.
class FormAddRoomTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    // Opens Add > Room... and runs `fill` in the dialog; `fill` ends it.
    void addRoom(const std::function<void(QWidget* room)>& fill)
    {
        // The callback must close the dialog itself, by OK, Cancel or Esc. It runs while the
        // dialog is modal, so the document is compared after this call, not inside it.
        inDialog("mnuAddRoom", "FormAddRoom", fill);
    }

    // From inside the room dialog: opens the exit detail window with `opener`
    // (an "X" button, or Enter in an exit field), checks it comes up empty
    // with `title`, runs `fill`, presses Ok and checks the hand-off.
    void exitDetails(std::function<void()> opener, const QString& title,
                     std::function<void(QWidget* dirX)> fill)
    {
        // A failed QVERIFY or QCOMPARE inside the callback returns only from the callback. This
        // flag is set on its last line, so the check after the opener catches both a window that
        // never came up and a callback that stopped halfway.
        bool ran = false;
        // The callback has to be armed before the opener runs, because the opener is what brings
        // the modal window up.
        whenModal("DirX", [&](QWidget* dirX) {
            QCOMPARE(dirX->windowTitle(), title);
            // Empty fields at this point prove that nothing is left from the direction opened
            // before.
            for (const char* name : {"KeyWd", "Key", "Flag"})
                QCOMPARE(child<QLineEdit>(dirX, name)->text(), QString());
            QCOMPARE(child<QPlainTextEdit>(dirX, "Desc")->toPlainText(), QString());
            fill(dirX);
            click(child<QPushButton>(dirX, "Ok"));
            // Ok only marks the details done; the room dialog takes them on
            // the next turn of the event loop.
            QVERIFY(dirX->isVisible());
            // "Done" is the signal between the two windows: "Yes" after Ok, back to "No" once the
            // room dialog has taken the details.
            QCOMPARE(child<QLabel>(dirX, "Done")->text(), QString("Yes"));
            QCoreApplication::processEvents();
            QVERIFY(!dirX->isVisible());
            QCOMPARE(child<QLabel>(dirX, "Done")->text(), QString("No"));
            // The window is hidden and cleared, not destroyed, which is why its fields can still
            // be read here.
            QCOMPARE(child<QLineEdit>(dirX, "Key")->text(), QString());
            ran = true;
        });
        opener();
        QVERIFY(ran);
    }

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so the document and dialogs start fresh every time.
    void init() { openWindow(FileKind::World); }
    void cleanup() { closeWindow(); }

    void hallWithTwoExitsIsWrittenByteForByte()
    {
        addRoom([&](QWidget* room) {
            QCOMPARE(room->windowTitle(), QString("Add Room"));
            auto* vnum = child<QLineEdit>(room, "VirtualNumber");
            typeInto(vnum, "101");
            // Leaving the virtual number fills in the zone: 101 divided by 100, rounded down, is
            // 1.
            QTest::keyClick(vnum, Qt::Key_Tab);
            QCOMPARE(child<QLineEdit>(room, "ZoneNumber")->text(), QString("1"));
            typeInto(child<QLineEdit>(room, "ShortDesc"), "Hall");
            typeInto(child<QPlainTextEdit>(room, "LongDesc"), "A bare hall.");
            // Box n stands for flag n - 1, and flag 0 is written as "a". Flag1 and Flag4 therefore
            // give "ad" in the flags line.
            click(child<QCheckBox>(room, "Flag1"));
            click(child<QCheckBox>(room, "Flag4"));
            QVERIFY(child<QRadioButton>(room, "Sector0")->isChecked());
            // The detail window is never opened for North, so its exit gets the start values: door
            // flag 0 and key -1.
            typeInto(child<QLineEdit>(room, "NorthRoom"), "102");
            auto* down = child<QLineEdit>(room, "DownRoom");
            // -1 is the lowest destination the field keeps. It is not 0, so the exit is written.
            typeInto(down, "-1");
            // Enter in an exit field opens the details just as its "X" button does.
            exitDetails([&] { QTest::keyClick(down, Qt::Key_Return); }, "Down Exit Description",
                        [&](QWidget* dirX) {
                            typeInto(child<QPlainTextEdit>(dirX, "Desc"), "A deep pit.");
                            typeInto(child<QLineEdit>(dirX, "KeyWd"), "pit");
                            typeInto(child<QLineEdit>(dirX, "Key"), "-1");
                            typeInto(child<QLineEdit>(dirX, "Flag"), "0");
                        });
            // The Return key must open the details without also triggering OK and closing the
            // room.
            QVERIFY(room->isVisible());
            click(child<QPushButton>(room, "OK"));
            QVERIFY(!room->isVisible());
        });
        QCOMPARE(doc(),
                 QByteArray::fromStdString(tessary::test::testData("records/room-hall.txt")));
        QVERIFY(form->document().changed());

        // The next opening starts from the reset: also the Down exit's details.
        form->replaceDocument("");
        // The document was emptied first, so the comparison at the end sees only this second room.
        addRoom([&](QWidget* room) {
            for (const char* name : {"VirtualNumber", "ZoneNumber", "ShortDesc"})
                QCOMPARE(child<QLineEdit>(room, name)->text(), QString());
            QCOMPARE(child<QPlainTextEdit>(room, "LongDesc")->toPlainText(), QString());
            for (QCheckBox* flag : room->findChildren<QCheckBox*>())
                QVERIFY(!flag->isChecked());
            QVERIFY(child<QRadioButton>(room, "Sector0")->isChecked());
            for (const char* name :
                 {"NorthRoom", "SouthRoom", "EastRoom", "WestRoom", "UpRoom", "DownRoom"})
                QCOMPARE(child<QLineEdit>(room, name)->text(), QString("0"));
            QVERIFY(child<QLineEdit>(room, "VirtualNumber")->hasFocus());
            // Down had the pit's texts in the first room. Using it again shows that they are gone:
            // the record below has bare "~" lines where they would stand.
            typeInto(child<QLineEdit>(room, "DownRoom"), "7");
            click(child<QPushButton>(room, "OK"));
        });
        // Leaving the empty virtual number (where the opening put the focus) made it 0.
        QCOMPARE(doc(), QByteArray("#0\r\n~\r\n\r\n~\r\n0 0 0\r\nD5\r\n~\r\n~\r\n0 -1 7\r\nS\r\n"));
    }

    // Opens details for four directions in mixed order, some before and some after their
    // destination is typed, and checks that each set ends up under its own "D" line.
    void exitDetailsGoToTheDirectionTheyWereOpenedFor()
    {
        addRoom([&](QWidget* room) {
            typeInto(child<QLineEdit>(room, "VirtualNumber"), "3001");
            typeInto(child<QLineEdit>(room, "ShortDesc"), "Gate");
            auto* longDesc = child<QPlainTextEdit>(room, "LongDesc");
            // The line feed typed here comes out as CRLF in the record.
            typeInto(longDesc, "Two\nlines.");
            // No Tab was sent: moving the focus by typing into the next fields is enough to set
            // the zone, 3001 / 100 = 30.
            QCOMPARE(child<QLineEdit>(room, "ZoneNumber")->text(), QString("30"));
            click(child<QRadioButton>(room, "Sector1"));
            // Flag11 is flag 10, the letter "k". With zone 30 and Sector1 the line reads "30 k 1".
            click(child<QCheckBox>(room, "Flag11"));
            // East is entered before North, yet D0 comes before D1 in the record, as the order is
            // fixed and not that of typing.
            typeInto(child<QLineEdit>(room, "EastRoom"), "3002");
            typeInto(child<QLineEdit>(room, "NorthRoom"), "3000");

            exitDetails([&] { click(child<QPushButton>(room, "EastX")); }, "East Exit Description",
                        [&](QWidget* dirX) {
                            typeText(child<QPlainTextEdit>(dirX, "Desc"), "A gate.\nIt is shut.");
                            typeInto(child<QLineEdit>(dirX, "KeyWd"), "gate iron");
                            typeInto(child<QLineEdit>(dirX, "Key"), "3010");
                            // Clicking the caption puts its number into the door flag field, so
                            // nothing has to be typed there.
                            click(child<QWidget>(dirX, "Label7")); // "2 - Pickproof"
                            QCOMPARE(child<QLineEdit>(dirX, "Flag")->text(), QString("2"));
                        });
            // Ok before the key and the door flag ever had the focus: the start values go over.
            exitDetails(
                [&] { click(child<QPushButton>(room, "NorthX")); }, "North Exit Description",
                [&](QWidget* dirX) { typeText(child<QPlainTextEdit>(dirX, "Desc"), "Dark."); });
            // Details of a direction without a destination are kept but not written.
            exitDetails([&] { click(child<QPushButton>(room, "WestX")); }, "West Exit Description",
                        [&](QWidget* dirX) { typeInto(child<QLineEdit>(dirX, "KeyWd"), "wall"); });
            // The details go to the direction the window was opened for,
            // whatever its hidden direction label says by then.
            exitDetails([&] { click(child<QPushButton>(room, "UpX")); }, "Up Exit Description",
                        [&](QWidget* dirX) {
                            typeInto(child<QLineEdit>(dirX, "KeyWd"), "hatch");
                            child<QLabel>(dirX, "Which")->setText("Down");
                        });
            // The destination is typed after the details were handed over; they must wait with the
            // direction until OK.
            typeInto(child<QLineEdit>(room, "UpRoom"), "3003");
            click(child<QPushButton>(room, "OK"));
        });
        // There is no D3 block, because West has details but no destination. The hatch is under
        // D4, Up, and not under D5, although the label said "Down".
        QCOMPARE(doc(), QByteArray("#3001\r\n"
                                   "Gate~\r\n"
                                   "Two\r\n"
                                   "lines.\r\n"
                                   "~\r\n"
                                   "30 k 1\r\n"
                                   "D0\r\n"
                                   "Dark.\r\n"
                                   "~\r\n"
                                   "~\r\n"
                                   "0 -1 3000\r\n"
                                   "D1\r\n"
                                   "A gate.\r\n"
                                   "It is shut.\r\n"
                                   "~\r\n"
                                   "gate iron~\r\n"
                                   "2 3010 3002\r\n"
                                   "D4\r\n"
                                   "~\r\n"
                                   "hatch~\r\n"
                                   "0 -1 3003\r\n"
                                   "S\r\n"));
    }

    // Each round opens the dialog again on the same document, so this covers both where a record
    // goes and what the dialog carries over.
    void roomsAddedOneAfterAnotherStayInTheirOrder()
    {
        for (const char* vnum : {"101", "102", "103"}) {
            addRoom([&](QWidget* room) {
                typeInto(child<QLineEdit>(room, "VirtualNumber"), vnum);
                typeInto(child<QLineEdit>(room, "ShortDesc"), QString("Room ") + vnum);
                // The QString makes this a comparison of text; comparing the two char pointers
                // directly would compare addresses.
                if (QString(vnum) == "102")
                    typeInto(child<QLineEdit>(room, "EastRoom"), "103");
                click(child<QPushButton>(room, "OK"));
            });
            // The caret has to be behind the new room, so that the next one follows it.
            QVERIFY(form->textArea()->textCursor().atEnd());
        }
        // Only room 102 has a D1 block. Its absence from 103 shows that the East exit did not
        // carry over.
        QCOMPARE(doc(), QByteArray("#101\r\nRoom 101~\r\n\r\n~\r\n1 0 0\r\nS\r\n"
                                   "#102\r\nRoom 102~\r\n\r\n~\r\n1 0 0\r\n"
                                   "D1\r\n~\r\n~\r\n0 -1 103\r\nS\r\n"
                                   "#103\r\nRoom 103~\r\n\r\n~\r\n1 0 0\r\nS\r\n"));
    }

    void cancelAndEscInsertNothingAndReset()
    {
        // Both ways out run through the same steps, and the second round also starts from what the
        // first left behind.
        for (const bool byEsc : {false, true}) {
            addRoom([&](QWidget* room) {
                typeInto(child<QLineEdit>(room, "VirtualNumber"), "5");
                click(child<QCheckBox>(room, "Flag2"));
                click(child<QRadioButton>(room, "Sector9"));
                // The details are handed over before the room is given up, so the reset has to
                // drop them as well as the visible fields.
                exitDetails(
                    [&] { click(child<QPushButton>(room, "SouthX")); }, "South Exit Description",
                    [&](QWidget* dirX) { typeInto(child<QLineEdit>(dirX, "KeyWd"), "door"); });
                auto* south = child<QLineEdit>(room, "SouthRoom");
                typeInto(south, "6");
                // Enter in an ordinary field adds nothing.
                QTest::keyClick(child<QLineEdit>(room, "VirtualNumber"), Qt::Key_Return);
                // Return was pressed in a field that has no details to open, and it must not act
                // as OK either.
                QVERIFY(room->isVisible());
                if (byEsc)
                    QTest::keyClick(south, Qt::Key_Escape);
                else
                    click(child<QPushButton>(room, "Cancel"));
                QVERIFY(!room->isVisible());
            });
            QCOMPARE(doc(), QByteArray());
        }
        // South is used again on purpose: a leftover keyword "door" would show up in its D2 block,
        // which is expected to hold two bare "~" lines.
        addRoom([&](QWidget* room) {
            QCOMPARE(child<QLineEdit>(room, "VirtualNumber")->text(), QString());
            QVERIFY(!child<QCheckBox>(room, "Flag2")->isChecked());
            QVERIFY(child<QRadioButton>(room, "Sector0")->isChecked());
            typeInto(child<QLineEdit>(room, "SouthRoom"), "6");
            click(child<QPushButton>(room, "OK"));
        });
        QCOMPARE(doc(), QByteArray("#0\r\n~\r\n\r\n~\r\n0 0 0\r\nD2\r\n~\r\n~\r\n0 -1 6\r\nS\r\n"));
    }

    void tabGoesThroughTheDialogInItsOrder()
    {
        // Declared before the dialog that receives it, so it is destroyed after it.
        NoDocument document;
        FormAddRoom room(document);
        showActive(&room);
        auto* longDesc = child<QPlainTextEdit>(&room, "LongDesc");
        // Enter in the long description starts a new line; Tab leaves it.
        typeInto(longDesc, "One\nTwo");
        QCOMPARE(longDesc->toPlainText(), QString("One\nTwo"));
        // Sets a known starting point, since typing the long description left the focus there.
        child<QLineEdit>(&room, "VirtualNumber")->setFocus(Qt::TabFocusReason);
        QStringList order;
        // The ring has 31 stops, so 35 steps go once round and 4 stops into the second lap, which
        // proves that the order closes on itself.
        for (int i = 0; i < 35; ++i) {
            // The name is noted before Tab is pressed, so the list begins with the starting field.
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Tab was pressed in this field twice, once per lap, and must not have put a tab character
        // into the text.
        QCOMPARE(longDesc->toPlainText(), QString("One\nTwo"));
        QStringList expected{"VirtualNumber", "ZoneNumber", "ShortDesc", "LongDesc"};
        for (int i = 1; i <= 11; ++i)
            expected << QStringLiteral("Flag%1").arg(i);
        expected << "Sector0"; // the option group is one stop, at the selected option
        expected << "NorthX"
                 << "SouthX"
                 << "EastX"
                 << "WestX"
                 << "UpX"
                 << "DownX"
                 << "OK"
                 << "Cancel"
                 << "NorthRoom"
                 << "SouthRoom"
                 << "EastRoom"
                 << "WestRoom"
                 << "UpRoom"
                 << "DownRoom"
                 << "WayBackCopiesTexts";
        // The size is read before anything is appended: 35 - 31 = 4, so the first four names are
        // repeated for the second lap.
        expected << expected.mid(0, 35 - expected.size());
        QCOMPARE(order, expected);
        // The focus passed over OK, which must not count as pressing it.
        QCOMPARE(document.inserted, 0);
    }

    void numberFieldsFollowTheirRulesOnLeaving()
    {
        NoDocument document;
        FormAddRoom room(document);
        showActive(&room);
        const RoomNumberBounds& bounds = roomNumberBounds();
        // All six destinations share one rule, so a change of the exit bounds reaches them
        // together.
        const TextRule exit = numberRule(bounds.exitRoom);
        checkNormalisedOnLeave(&room, {{"VirtualNumber", numberRule(bounds.virtualNumber)},
                                       {"ZoneNumber", numberRule(bounds.zoneNumber)},
                                       {"NorthRoom", exit},
                                       {"SouthRoom", exit},
                                       {"EastRoom", exit},
                                       {"WestRoom", exit},
                                       {"UpRoom", exit},
                                       {"DownRoom", exit}});

        DirX dirX;
        // The detail window must become the active one now, or its fields would not get and lose
        // the focus.
        showActive(&dirX);
        // The door flag is checked against bounds, while the key goes by the whole-number rule
        // with kNoKey.
        checkNormalisedOnLeave(&dirX, {{"Flag", numberRule(bounds.doorFlag)},
                                       {"Key", wholeNumberRule(std::string(kNoKey))}});
    }

    void leavingTheVirtualNumberSetsTheZone_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("zone");
        // The text is normalised before it is divided: "3001abc" reads as 3001 and gives 30.
        QTest::newRow("3001 and letters") << "3001abc"
                                          << "30";
        QTest::newRow("below 0") << "-5"
                                 << "0";
        QTest::newRow("below 100") << "99"
                                   << "0";
        // Leading blanks and the fraction both drop out: 250 / 100 gives 2.
        QTest::newRow("a fraction") << "  250.75"
                                    << "2";
    }
    void leavingTheVirtualNumberSetsTheZone()
    {
        QFETCH(QString, typed);
        QFETCH(QString, zone);
        NoDocument document;
        FormAddRoom room(document);
        showActive(&room);
        auto* zoneNumber = child<QLineEdit>(&room, "ZoneNumber");
        // A value that no row expects, so an unchanged zone cannot pass for a computed one.
        zoneNumber->setText("-3");
        auto* vnum = child<QLineEdit>(&room, "VirtualNumber");
        typeInto(vnum, typed);
        // Typing alone must leave the zone as it is; only leaving the field replaces it.
        QCOMPARE(zoneNumber->text(), QString("-3"));
        QTest::keyClick(vnum, Qt::Key_Tab);
        QCOMPARE(zoneNumber->text(), zone);
    }

    void captionsReachTheirFields()
    {
        NoDocument document;
        FormAddRoom room(document);
        showActive(&room);
        // South answers to Alt+O because Alt+S belongs to the short description. A new caption
        // needs a letter not in this list.
        const std::pair<Qt::Key, const char*> keys[] = {
            {Qt::Key_V, "VirtualNumber"}, {Qt::Key_Z, "ZoneNumber"}, {Qt::Key_S, "ShortDesc"},
            {Qt::Key_L, "LongDesc"},      {Qt::Key_N, "NorthRoom"},  {Qt::Key_O, "SouthRoom"},
            {Qt::Key_E, "EastRoom"},      {Qt::Key_W, "WestRoom"},   {Qt::Key_U, "UpRoom"},
            {Qt::Key_D, "DownRoom"}};
        for (const auto& [key, name] : keys) {
            // The key goes to the window, not to a field, so the caption's shortcut has to move
            // the focus.
            QTest::keyClick(&room, key, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(name));
        }
    }

    void setFieldsIsTheMirrorOfFields()
    {
        NoDocument document;
        FormAddRoom dialog(document);
        RoomFields f;
        f.virtualNumber = "3003";
        f.zoneNumber = "30";
        f.shortDesc = "The Cellar";
        f.longDesc = "Sacks of grain\r\nline the walls.";
        // Flags 0 and 3 have boxes, while the kept flag 12 has none. Together they are written as
        // "adm".
        f.flags = {0, 3};
        f.keptFlags = {12};
        f.sector = 5;
        // Slot 4 is Up. The details are description, keywords, door flag and key, so the last line
        // of the D4 block is "1 3022 3002", with the destination at the end.
        f.exits[4] = {"3002", {"A ladder.", "trapdoor", "1", "3022"}};
        // Kept blocks are written after the exits and before "S"; the text in `after` follows the
        // "S" line.
        f.keptBlocks = "E\r\nsacks~\r\nFull of rye.\r\n~\r\n";
        f.after = "\r\n";
        dialog.setFields(f);
        QCOMPARE(child<QLineEdit>(&dialog, "ShortDesc")->text(), QStringLiteral("The Cellar"));
        // The widget holds plain line feeds, and fields() turns them back into CRLF.
        QCOMPARE(child<QPlainTextEdit>(&dialog, "LongDesc")->toPlainText(),
                 QStringLiteral("Sacks of grain\nline the walls."));
        QCOMPARE(child<QLineEdit>(&dialog, "UpRoom")->text(), QStringLiteral("3002"));
        QVERIFY(child<QCheckBox>(&dialog, "Flag4")->isChecked());
        QVERIFY(!child<QCheckBox>(&dialog, "Flag2")->isChecked());
        QCOMPARE(QString::fromStdString(roomRecord(dialog.fields())),
                 QStringLiteral("#3003\r\nThe Cellar~\r\nSacks of grain\r\nline the walls.\r\n~\r\n"
                                "30 adm 5\r\nD4\r\nA ladder.\r\n~\r\ntrapdoor~\r\n1 3022 3002\r\n"
                                "E\r\nsacks~\r\nFull of rye.\r\n~\r\nS\r\n\r\n"));
        // The start values are setFields of no fields: nothing kept stays.
        dialog.ClearFields();
        // The dialog was never shown, so no field was left and normalised: number and zone stay
        // empty instead of becoming 0. The flags line therefore starts with a blank.
        QCOMPARE(QString::fromStdString(roomRecord(dialog.fields())),
                 QStringLiteral("#\r\n~\r\n\r\n~\r\n 0 0\r\nS\r\n"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include has to follow the
// class, because a Q_OBJECT class in a .cpp file gets its meta-object code that way.
QTEST_MAIN(FormAddRoomTest)
#include "FormAddRoomTest.moc"
