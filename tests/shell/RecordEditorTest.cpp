// Edit > Edit Record... and Clone Record... in the window: the room under the
// caret opens in the room dialog filled from its text, titled after it;
// Replace changes only the bytes of the fields the builder changed, as one
// edit that one Undo takes back, asking nothing of a record the dialog holds
// whole; what the dialog does not show stays; a room of which the dialog
// cannot hold a part is shown line by line first; a room with an error is
// not opened; Clone adds a copy with the next free vnum above the room's,
// where that number belongs.
#include "widgets/PlatformDialogs.h"
#include "model/WorldModel.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tessary;
using namespace tessary::test;

namespace {

// The macro must expand to a string literal, as it is joined to the path at compile time. This is
// the source world that init() hands to copyWorld(); the tests open and save files under their own
// directory instead.
const QString kWorld = QStringLiteral(TESSARY_TEST_DATA "/world/lib/world");

// Read without QIODevice::Text, so line ends come back as the very bytes on disk. A file that
// cannot be opened gives an empty array, the same as an empty file, which the comparisons with a
// filled record then report as a difference.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// Qt Test runs each private slot as a test, except init() and cleanup(), which it calls around
// each one. A test opens a file, puts the caret on a text of a record, starts a menu action and
// works in the dialog it opens, then compares the whole document with the bytes it expects.
// QObject must stay the first base class, as moc requires. The temporary directory belongs to the
// object, so one directory serves the whole run.
class RecordEditorTest : public QObject, public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;

    QString worldFile() const { return dir.path() + "/lib/world/wld/30.wld"; }

    // currentMessage() gives what was last put up as a temporary message, and an empty string once
    // that is cleared, so read it straight after the action that reports.
    QString status() const { return form->statusBar()->currentMessage(); }

private slots:
    void init()
    {
        openWindow();
        copyWorld(kWorld, dir.path() + "/lib/world");
    }
    // Qt Test calls this after a failed test as well, so a check that leaves a test early still
    // gets its window closed.
    void cleanup() { closeWindow(); }

    void replaceChangesOnlyTheNameLineAndUndoTakesItBack()
    {
        open(worldFile());
        const QByteArray before = doc();
        caretAt("Flour dust");
        // The function runs while the dialog is open and has to end with a click that closes it. A
        // failing QCOMPARE in it returns from the function only, not from the test: the click is
        // then not reached, and the test goes on after this call already marked as failed.
        inDialog("mnuEditRecord", "FormAddRoom", [](QWidget* room) {
            QCOMPARE(child<QPushButton>(room, "OK")->text(), QStringLiteral("&Replace"));
            QCOMPARE(room->windowTitle(), QStringLiteral("Edit Room #3001"));
            QCOMPARE(child<QLineEdit>(room, "VirtualNumber")->text(), QStringLiteral("3001"));
            QCOMPARE(child<QLineEdit>(room, "ZoneNumber")->text(), QStringLiteral("30"));
            QCOMPARE(child<QLineEdit>(room, "EastRoom")->text(), QStringLiteral("3002"));
            QCOMPARE(child<QLineEdit>(room, "DownRoom")->text(), QStringLiteral("1204"));
            // A direction without an exit shows 0, and setting a direction to 0 is also how an
            // exit is taken away.
            QCOMPARE(child<QLineEdit>(room, "NorthRoom")->text(), QStringLiteral("0"));
            child<QLineEdit>(room, "ShortDesc")->setText(QStringLiteral("The Flour Yard"));
            child<QPushButton>(room, "OK")->click();
        });
        QByteArray expected = before;
        // The number line is part of the search text, to tie the name to room 3001 and not to
        // another line that might read the same.
        expected.replace("#3001\nThe Mill Yard~\n", "#3001\nThe Flour Yard~\n");
        // replace() leaves the text alone when it finds nothing. Without this check, a change in
        // the test data would make the expected text equal to the old one, and an edit that did
        // nothing would pass.
        QVERIFY(expected != before);
        QCOMPARE(doc(), expected);

        // Saved, only that line differs from the file read.
        QVERIFY(form->save());
        QCOMPARE(fileBytes(worldFile()), expected);

        // One call is the point here: had Replace been made as two edits, a single undo would
        // leave one of them in the text and the next comparison would fail.
        form->textArea()->undo();
        QCOMPARE(doc(), before);
    }

    void extraDescriptionsAndNumericFlagsStayAsTheyWere()
    {
        // The cellar's flags are written as a number: a rename asks nothing
        // and leaves them so; ticking a flag writes the number it becomes.
        open(worldFile());
        const QByteArray before = doc();
        caretAt("Sacks of grain");
        inDialog("mnuEditRecord", "FormAddRoom", [](QWidget* room) {
            child<QLineEdit>(room, "ShortDesc")->setText(QStringLiteral("The Grain Cellar"));
            child<QPushButton>(room, "OK")->click();
        });
        // The questions put to the user are gathered in this list, so an empty list shows that the
        // rename went through without one.
        QVERIFY(dialogs->questions.isEmpty());
        QByteArray expected = before;
        expected.replace("#3003\nThe Cellar~\n", "#3003\nThe Grain Cellar~\n");
        QVERIFY(expected != before);
        // These two checks look at the expected text, not at the document: they make sure the data
        // really holds a numeric flag field and an extra description, so that the comparison below
        // proves both were kept.
        QVERIFY(expected.contains("\n~\n30 8 0\n"));
        QVERIFY(expected.contains("E\nsacks grain~\nThe sacks are full of rye.\n~\nS\n$\n"));
        QCOMPARE(doc(), expected);

        caretAt("Sacks of grain");
        inDialog("mnuEditRecord", "FormAddRoom", [](QWidget* room) {
            // The flag has the value 1, so the field goes from 8 to 8 + 1 = 9 and is still written
            // as a number.
            child<QCheckBox>(room, "Flag1")->setChecked(true); // Dark
            child<QPushButton>(room, "OK")->click();
        });
        // The expected text is carried on from step to step, so it still holds the new name: each
        // comparison also shows that the earlier edits were left alone.
        expected.replace("\n~\n30 8 0\n", "\n~\n30 9 0\n");
        QCOMPARE(doc(), expected);

        // Asked for letters, a changed flag field is written in letters.
        child<QAction>(form.get(), "mnuChangedFlagsAsLetters")->setChecked(true);
        caretAt("Sacks of grain");
        inDialog("mnuEditRecord", "FormAddRoom", [](QWidget* room) {
            child<QCheckBox>(room, "Flag1")->setChecked(false);
            child<QPushButton>(room, "OK")->click();
        });
        child<QAction>(form.get(), "mnuChangedFlagsAsLetters")->setChecked(false);
        // Clearing the flag takes 9 back to 8. Letters stand for bits from a = 1, so b = 2, c = 4
        // and d = 8, and the field becomes "d". The zone number before it and the sector after it
        // stay numbers.
        expected.replace("\n~\n30 9 0\n", "\n~\n30 d 0\n");
        QCOMPARE(doc(), expected);
    }

    void aStockRoomIsRenamedInItsNameLineAlone()
    {
        // Exits in the order of their numbers, D0 to D5, and a door whose
        // description ends the line of its "~": a rename asks nothing and
        // changes the name line alone, on saving too.
        const QByteArray room =
            "#3050\nThe Crossing~\nRoads meet here.\n~\n30 0 2\nD0\nNorth.\n~\n~\n0 -1 3001\n"
            "D1\n~\n~\n0 -1 3002\nD2\nSouth lies the mill.~\nmill~\n0 -1 3003\nD3\n~\n~\n"
            "0 -1 3001\nD5\nA trapdoor.\n~\ntrapdoor~\n1 -1 3002\nE\nroads~\nDusty.\n~\nS\n$\n";
        QFile file(dir.path() + "/lib/world/wld/31.wld");
        // WriteOnly empties a file that is already there. Several tests write their own 31.wld in
        // the shared directory, and each must begin with its own record alone.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(room);
        // QFile buffers what is written, so the file has to be closed before the window reads it;
        // otherwise the window could see it short or empty.
        file.close();
        open(file.fileName());
        caretAt("Roads meet");
        inDialog("mnuEditRecord", "FormAddRoom", [](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Room #3050"));
            // The room an exit leads to is the third number of its last line: D2 ends with "0 -1
            // 3003", so South shows 3003.
            QCOMPARE(child<QLineEdit>(dialog, "SouthRoom")->text(), QStringLiteral("3003"));
            child<QLineEdit>(dialog, "ShortDesc")->setText(QStringLiteral("The Old Crossing"));
            child<QPushButton>(dialog, "OK")->click();
        });
        QVERIFY(dialogs->questions.isEmpty());
        QByteArray expected = room;
        expected.replace("#3050\nThe Crossing~\n", "#3050\nThe Old Crossing~\n");
        // The whole record is compared, so the test would also catch the "~" after "South lies the
        // mill." moving to a line of its own, or the door keywords and the "E" block being written
        // anew.
        QCOMPARE(doc(), expected);
        QVERIFY(form->save());
        QCOMPARE(fileBytes(file.fileName()), expected);
    }

    void exitsComeAndGoInThePlaceOfTheirBlocks()
    {
        // A new exit goes after the last exit block; one set to 0 takes
        // only its lines; the others stay as they stood.
        const QByteArray room = "#3050\nThe Crossing~\nRoads.\n~\n30 0 2\nD1\n~\n~\n0 -1 3002\n"
                                "D0\n~\n~\n0 -1 3001\nE\nroads~\nDusty.\n~\nS\n$\n";
        QFile file(dir.path() + "/lib/world/wld/31.wld");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(room);
        file.close();
        open(file.fileName());
        caretAt("Roads.");
        // One Replace makes three kinds of change: East goes to 0 and its block is removed, North
        // has a block whose room number changes, and West has no block yet and gets one.
        inDialog("mnuEditRecord", "FormAddRoom", [](QWidget* dialog) {
            child<QLineEdit>(dialog, "EastRoom")->setText(QStringLiteral("0"));
            child<QLineEdit>(dialog, "WestRoom")->setText(QStringLiteral("3003"));
            child<QLineEdit>(dialog, "NorthRoom")->setText(QStringLiteral("3004"));
            child<QPushButton>(dialog, "OK")->click();
        });
        // D1 loses its four lines, D0 keeps its place and only its last line goes from 3001 to
        // 3004, and the new D3 stands after D0 and before the "E" block. An exit block put after
        // the "E" would fail here.
        QCOMPARE(doc(), QByteArray("#3050\nThe Crossing~\nRoads.\n~\n30 0 2\n"
                                   "D0\n~\n~\n0 -1 3004\nD3\n~\n~\n0 -1 3003\n"
                                   "E\nroads~\nDusty.\n~\nS\n$\n"));
        caretAt("Roads.");
        inDialog("mnuEditRecord", "FormAddRoom", [](QWidget* dialog) {
            // The dialog is filled again from the edited text: with the D1 block gone, East reads
            // 0.
            QCOMPARE(child<QLineEdit>(dialog, "EastRoom")->text(), QStringLiteral("0"));
            child<QLineEdit>(dialog, "NorthRoom")->setText(QStringLiteral("0"));
            child<QPushButton>(dialog, "OK")->click();
        });
        // With D0 taken out too, the D3 block added by the first edit is the only exit left,
        // unchanged by the second.
        QCOMPARE(doc(), QByteArray("#3050\nThe Crossing~\nRoads.\n~\n30 0 2\n"
                                   "D3\n~\n~\n0 -1 3003\nE\nroads~\nDusty.\n~\nS\n$\n"));
    }

    void aRoomOfWhichTheDialogCannotHoldAPartIsShownFirst()
    {
        // Sector 12 has no button: the dialog would write the room as
        // Inside (0), which the builder sees before it opens.
        QFile file(dir.path() + "/lib/world/wld/31.wld");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#3100\nVault~\nDark.\n~\n31 0 12\nS\n$\n");
        file.close();
        open(file.fileName());
        const QByteArray before = doc();
        caretAt("Dark.");
        // The answer must be waiting before the action starts, as the question is asked while
        // trigger() is still running.
        dialogs->answers.push_back(PlatformDialogs::Answer::No);
        trigger("mnuEditRecord");
        // Checked before the first question is read: on a mismatch QCOMPARE leaves the test, so
        // the index below is not used on an empty list.
        QCOMPARE(dialogs->questions.size(), 1);
        QVERIFY2(dialogs->questions[0].contains("line 5: - 31 0 12\nline 5: + 31 0 0"),
                 qPrintable(dialogs->questions[0]));
        // Answering No ends the action with the text untouched.
        QCOMPARE(doc(), before);
    }

    void aRoomWithAnErrorIsRefused()
    {
        QFile bad(dir.path() + "/bad.wld");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // The "X" is the sixth line, counted from "#100", which is the line the message must name.
        // The CR LF line ends must not change that count.
        bad.write("#100\r\nRoom~\r\nText.\r\n~\r\n1 0 0\r\nX\r\nS\r\n$\r\n");
        bad.close();
        open(bad.fileName());
        caretAt("Text.");
        // No dialog is waited for here: the refusal is given in the status bar alone.
        trigger("mnuEditRecord");
        QCOMPARE(status(), QStringLiteral("Edit Record: room #100 has an error on line 6: a room "
                                          "goes on with a D (exit), E (extra description) or S "
                                          "(end) line"));
    }

    void cloneTakesTheNextFreeVnumAboveAndGoesWhereItsNumberBelongs()
    {
        // Rooms 3001, 3002 and 3003: a copy of 3002 takes 3004 and goes
        // after 3003, for the server's binary search to find every room.
        open(worldFile());
        const QByteArray before = doc();
        caretAt("The Old Well~");
        inDialog("mnuCloneRecord", "FormAddRoom", [](QWidget* room) {
            QCOMPARE(child<QPushButton>(room, "OK")->text(), QStringLiteral("&Add"));
            QCOMPARE(room->windowTitle(), QStringLiteral("Add Room"));
            QCOMPARE(child<QLineEdit>(room, "VirtualNumber")->text(), QStringLiteral("3004"));
            child<QPushButton>(room, "OK")->click();
        });
        // The record of room 3002 without its number line, so that it can stand behind either
        // number: the copy has to repeat every other byte, the trapdoor with its key 3022
        // included.
        const QByteArray well = "The Old Well~\nA stone well with a cellar door beside it.\n~\n"
                                "30 0 1\nD3\n~\n~\n0 -1 3001\nD5\nA heavy trapdoor.\n~\n"
                                "trapdoor cellar~\n1 3022 3003\nS\n";
        QByteArray expected = before;
        // The insertion below counts two bytes back from the end, which is the start of "$\n" only
        // if the file ends this way.
        QVERIFY(expected.endsWith("S\n$\n"));
        expected.insert(expected.size() - 2, "#3004\n" + well);
        QCOMPARE(doc(), expected);

        // A number the builder gives below the others puts the copy first.
        form->textArea()->undo();
        // One undo takes out the whole copy, and the second clone starts from the same text as the
        // first.
        QCOMPARE(doc(), before);
        caretAt("The Old Well~");
        inDialog("mnuCloneRecord", "FormAddRoom", [](QWidget* room) {
            child<QLineEdit>(room, "VirtualNumber")->setText(QStringLiteral("3000"));
            child<QPushButton>(room, "OK")->click();
        });
        // 3000 is lower than 3001, the first room of the file, so the copy stands before
        // everything else and the old text follows it unchanged.
        QCOMPARE(doc(), "#3000\n" + well + before);
    }

    void anObjectIsEditedInTheObjectDialog()
    {
        // The key's long description ends on a line of its own, which the
        // dialog would write otherwise: it stays, and nothing is asked.
        open(dir.path() + "/lib/world/obj/30.obj");
        const QByteArray before = doc();
        caretAt("key iron mill~");
        inDialog("mnuEditRecord", "AddObject", [](QWidget* object) {
            QCOMPARE(child<QPushButton>(object, "OK")->text(), QStringLiteral("&Replace"));
            QCOMPARE(object->windowTitle(), QStringLiteral("Edit Object #3022"));
            QCOMPARE(child<QLineEdit>(object, "ShortDesc")->text(), QStringLiteral("an iron key"));
            QCOMPARE(child<QLineEdit>(object, "Weight")->text(), QStringLiteral("1"));
            child<QLineEdit>(object, "Cost")->setText(QStringLiteral("25"));
            child<QPushButton>(object, "OK")->click();
        });
        QVERIFY(dialogs->questions.isEmpty());
        QByteArray expected = before;
        // The cost is the second number of the last line, so 2 becomes 25 while the weight before
        // it stays 1. The search text starts at the long description, which ties it to the key and
        // also shows that the "~" on its own line is kept.
        expected.replace("An iron key lies in the dust.\n~\n~\n18 0 ao\n0 0 0 0\n1 2 0\n",
                         "An iron key lies in the dust.\n~\n~\n18 0 ao\n0 0 0 0\n1 25 0\n");
        QVERIFY(expected != before);
        QCOMPARE(doc(), expected);
        form->textArea()->undo();
        QCOMPARE(doc(), before);
    }

    void anObjectWithNumericFlagsIsRenamedInItsNameLineAlone()
    {
        // Wear flags 8193 (take, wield): a rename leaves the number; a new
        // affect goes after the last one, a removed one takes its lines.
        const QByteArray object = "#3090\nsword long~\na long sword~\nA long sword lies here.~\n~\n"
                                  "5 0 8193\n0 2 6 3\n12 100 10\nA\n18 1\nE\nsword~\nSharp.\n~\n"
                                  "A\n19 2\n$\n";
        QFile file(dir.path() + "/lib/world/obj/31.obj");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(object);
        file.close();
        open(file.fileName());
        caretAt("a long sword~");
        inDialog("mnuEditRecord", "AddObject", [](QWidget* dialog) {
            child<QLineEdit>(dialog, "ShortDesc")->setText(QStringLiteral("a longsword"));
            child<QPushButton>(dialog, "OK")->click();
        });
        QVERIFY(dialogs->questions.isEmpty());
        QByteArray expected = object;
        // The search is by exact bytes: "A long sword lies here." begins with a capital and is
        // followed by other words, so only the name line is replaced.
        expected.replace("\na long sword~\n", "\na longsword~\n");
        // One affect stands before the "E" block and one after it. Writing the record anew in a
        // fixed order would bring them together and fail this comparison.
        QCOMPARE(doc(), expected);
        QVERIFY(form->save());
        QCOMPARE(fileBytes(file.fileName()), expected);
    }

    void aMobileOfTypeSIsEditedInItsDialog()
    {
        open(dir.path() + "/lib/world/mob/30.mob");
        const QByteArray before = doc();
        caretAt("miller old~");
        inDialog("mnuEditRecord", "AddMobS", [](QWidget* mobile) {
            // The button is named "Ok" in the mobile, shop, zone command and zone dialogs, but
            // "OK" in those for rooms, objects and extra descriptions. A lookup needs the spelling
            // of its own dialog.
            QCOMPARE(child<QPushButton>(mobile, "Ok")->text(), QStringLiteral("&Replace"));
            QCOMPARE(child<QLineEdit>(mobile, "Level")->text(), QStringLiteral("5"));
            child<QLineEdit>(mobile, "Level")->setText(QStringLiteral("7"));
            child<QPushButton>(mobile, "Ok")->click();
        });
        QByteArray expected = before;
        // The level is the first number of the line after the one that ends in "S"; the search
        // takes in both lines to fix on the miller.
        expected.replace("b 0 350 S\n5 18 6 2d8+20 1d4+1\n", "b 0 350 S\n7 18 6 2d8+20 1d4+1\n");
        QVERIFY(expected != before);
        QCOMPARE(doc(), expected);
    }

    void aMobileOfTypeEKeepsTheESectionLinesItsDialogDoesNotKnow()
    {
        // A Str line, then a keyword the dialog does not know: the line
        // stays after the fields the dialog writes, as it stood.
        QFile file(dir.path() + "/lib/world/mob/31.mob");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#3100\nrat~\na rat~\nA rat.\n~\nGrey.\n~\n0 0 0 E\n1 20 9 1d4+1 1d2+0\n"
                   "0 10\n8 8 0\nStr: 12\nGlow: 3\nE\n$\n");
        file.close();
        open(file.fileName());
        caretAt("a rat~");
        inDialog("mnuEditRecord", "AddMobE", [](QWidget* mobile) {
            // Shows that the E section was read at all: the 12 comes from the "Str: 12" line, so
            // the unknown keyword after it did not keep the known one from the dialog.
            QCOMPARE(child<QLineEdit>(mobile, "Strength")->text(), QStringLiteral("12"));
            child<QLineEdit>(mobile, "ShortDesc")->setText(QStringLiteral("a grey rat"));
            child<QPushButton>(mobile, "Ok")->click();
        });
        // Only the short description differs. "Glow: 3" still stands between the "Str" line and
        // the closing "E".
        QCOMPARE(doc(), QByteArray("#3100\nrat~\na grey rat~\nA rat.\n~\nGrey.\n~\n0 0 0 E\n"
                                   "1 20 9 1d4+1 1d2+0\n0 10\n8 8 0\nStr: 12\nGlow: 3\nE\n$\n"));
    }

    void aShopIsEditedInTheShopDialog()
    {
        open(dir.path() + "/lib/world/shp/30.shp");
        const QByteArray before = doc();
        // The caret is in one of the shop's messages, far from its number line: any place inside a
        // record is enough to pick it.
        caretAt("I do not buy that");
        inDialog("mnuEditRecord", "AddShop", [](QWidget* shop) {
            QCOMPARE(child<QPushButton>(shop, "Ok")->text(), QStringLiteral("&Replace"));
            QCOMPARE(child<QLineEdit>(shop, "ShopNo")->text(), QStringLiteral("3030"));
            QCOMPARE(child<QLineEdit>(shop, "Keeper")->text(), QStringLiteral("3010"));
            child<QLineEdit>(shop, "SellProfit")->setText(QStringLiteral("1.5"));
            child<QPushButton>(shop, "Ok")->click();
        });
        QByteArray expected = before;
        // The list's closing -1 and the lines after the price are part of the search, since a
        // number such as 1.2 alone could match elsewhere.
        expected.replace("-1\n1.2\n0.8\nLIGHT\n", "-1\n1.5\n0.8\nLIGHT\n");
        QVERIFY(expected != before);
        QCOMPARE(doc(), expected);
    }

    void aShopOfTheOldLayoutKeepsTheLengthsOfItsLists()
    {
        // No "v3.0" line: five product lines, -1 where there is none. A
        // value changes in place; a product added is refused, as the list
        // would grow a line.
        QFile file(dir.path() + "/lib/world/shp/31.shp");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The array copies the characters, up to the first zero byte, so it stays valid after the
        // temporary it is made from is gone.
        const QByteArray shop = test::testData("checker/shp-old-layout/30.shp").c_str();
        file.write(shop);
        file.close();
        open(file.fileName());
        // The record checked alone reads as the new layout: Add anyway.
        dialogs->addAnyway = {true, true};
        caretAt("3011");
        inDialog("mnuEditRecord", "AddShop", [](QWidget* dialog) {
            child<QLineEdit>(dialog, "SellProfit")->setText(QStringLiteral("1.5"));
            child<QPushButton>(dialog, "Ok")->click();
        });
        QByteArray expected = shop;
        expected.replace("3011\n-1\n-1\n-1\n1.1\n", "3011\n-1\n-1\n-1\n1.5\n");
        QVERIFY(expected != shop);
        QCOMPARE(doc(), expected);

        caretAt("3011");
        inDialog("mnuEditRecord", "AddShop", [](QWidget* dialog) {
            typeInto(child<QLineEdit>(dialog, "NewItem"), QStringLiteral("3012"));
            // The number is typed and entered with Return, as a builder would do it, so the
            // product has to be in the list before Ok is clicked.
            QTest::keyClick(child<QLineEdit>(dialog, "NewItem"), Qt::Key_Return);
            child<QPushButton>(dialog, "Ok")->click();
        });
        // The expected text is the one from the first edit: the refused product leaves the price
        // change of 1.5 in place and adds nothing.
        QCOMPARE(doc(), expected);
        QVERIFY2(status().contains("old layout"), qPrintable(status()));
    }

    void aZoneCommandIsEditedAndClonedInTheZoneCommandDialog()
    {
        open(dir.path() + "/lib/world/zon/30.zon");
        const QByteArray before = doc();
        caretAt("G 1 3021 5");
        inDialog("mnuEditRecord", "AddZoneCmd", [](QWidget* command) {
            QCOMPARE(child<QPushButton>(command, "Ok")->text(), QStringLiteral("&Replace"));
            // Text0, Text1 and Text2 hold the numbers after the command letter in order: for "G 1
            // 3021 5" they are 1, 3021 and 5.
            QCOMPARE(child<QLineEdit>(command, "Text0")->text(), QStringLiteral("1"));
            QCOMPARE(child<QLineEdit>(command, "Text1")->text(), QStringLiteral("3021"));
            child<QLineEdit>(command, "Text2")->setText(QStringLiteral("3"));
            child<QPushButton>(command, "Ok")->click();
        });
        QByteArray expected = before;
        expected.replace("\nG 1 3021 5\n", "\nG 1 3021 3\n");
        QVERIFY(expected != before);
        QCOMPARE(doc(), expected);

        // The last command's copy goes in before the zone's "S".
        caretAt("R 0 3001 3021");
        // The copy is added without a change, so the same line then stands twice.
        inDialog("mnuCloneRecord", "AddZoneCmd", [](QWidget* command) {
            QCOMPARE(child<QPushButton>(command, "Ok")->text(), QStringLiteral("&Add"));
            child<QPushButton>(command, "Ok")->click();
        });
        // The "S" and "$" lines in the search text fix it to the end of the zone, and the copy
        // must come right after the line it was made from. The G command changed above is still in
        // the expected text.
        expected.replace("R 0 3001 3021\nS\n$\n", "R 0 3001 3021\nR 0 3001 3021\nS\n$\n");
        QCOMPARE(doc(), expected);
    }

    void anExtraDescriptionIsEditedInItsOwnDialog()
    {
        // The caret in the cellar's "E" block: only the block is rebuilt
        // (the room's flags, written as a number, stay as they are).
        open(worldFile());
        const QByteArray before = doc();
        // This is the keyword line of the "E" block. A caret in the room's own text, at "Sacks of
        // grain", opens the room dialog instead, so the place of the caret decides which dialog
        // comes up.
        caretAt("sacks grain~");
        inDialog("mnuEditRecord", "AddExtraDesc", [](QWidget* extra) {
            QCOMPARE(child<QPushButton>(extra, "OK")->text(), QStringLiteral("&Replace"));
            QCOMPARE(child<QLineEdit>(extra, "KeyWords")->text(), QStringLiteral("sacks grain"));
            // The dialog shows the text without the line break before the closing "~"; the break
            // must be there again when the block is written back.
            QCOMPARE(child<QPlainTextEdit>(extra, "ExtraDesc")->toPlainText(),
                     QStringLiteral("The sacks are full of rye."));
            child<QLineEdit>(extra, "KeyWords")->setText(QStringLiteral("sacks grain rye"));
            child<QPushButton>(extra, "OK")->click();
        });
        QVERIFY(dialogs->questions.isEmpty());
        QByteArray expected = before;
        expected.replace("E\nsacks grain~\n", "E\nsacks grain rye~\n");
        QVERIFY(expected != before);
        QCOMPARE(doc(), expected);
        form->textArea()->undo();
        QCOMPARE(doc(), before);
    }

    void aZoneHeaderIsEditedInTheNewZoneDialog()
    {
        open(dir.path() + "/lib/world/zon/30.zon");
        const QByteArray before = doc();
        caretAt("Millbrook~");
        inDialog("mnuEditRecord", "NewZone", [](QWidget* zone) {
            QCOMPARE(child<QPushButton>(zone, "Ok")->text(), QStringLiteral("&Replace"));
            QCOMPARE(child<QLineEdit>(zone, "LifeSpan")->text(), QStringLiteral("15"));
            child<QLineEdit>(zone, "ZoneName")->setText(QStringLiteral("Millbrook Mill"));
            child<QPushButton>(zone, "Ok")->click();
        });
        QByteArray expected = before;
        expected.replace("#30\nMillbrook~\n", "#30\nMillbrook Mill~\n");
        QVERIFY(expected != before);
        QCOMPARE(doc(), expected);

        // The caret has not been moved since the header was edited, so Clone acts on the zone
        // header. It answers in the status bar and opens no dialog.
        trigger("mnuCloneRecord");
        QCOMPARE(doc(), expected);
        QCOMPARE(status(), QStringLiteral("Clone Record: a zone file holds one zone header; zone "
                                          "#30 is not copied."));
    }

    void deleteRecordListsWhatRefersToItFirst()
    {
        open(worldFile());
        const QByteArray before = doc();
        caretAt("The Old Well~");
        // The reply to the coming question, put in place beforehand: false refuses the deletion,
        // and the text must then stay as it was.
        dialogs->deletes.push_back(false);
        trigger("mnuDeleteRecord");
        QCOMPARE(doc(), before);
        QCOMPARE(dialogs->deleteQuestions.size(), 1);
        QCOMPARE(dialogs->deleteQuestions[0].text,
                 QStringLiteral("room #3002 is referred to by these 4 numbers. Delete it all the "
                                "same?"));
        // Each entry gives the file below the world folder, the line and the record that holds the
        // number. The extra parentheses keep the commas inside the braces from being read as
        // further arguments of the macro.
        QCOMPARE(dialogs->deleteQuestions[0].items,
                 (QStringList{"wld/30.wld line 10: room #3001", "wld/30.wld line 39: room #3003",
                              "zon/30.zon line 9: zone command #30",
                              "zon/30.zon line 12: zone command #30"}));

        dialogs->deletes.push_back(true);
        trigger("mnuDeleteRecord");
        QByteArray expected = before;
        // Cuts from the number line of 3002 up to that of 3003. Both positions are worked out
        // before remove() runs, so the cut does not shift the second one.
        expected.remove(expected.indexOf("#3002\n"),
                        expected.indexOf("#3003\n") - expected.indexOf("#3002\n"));
        QVERIFY(!expected.contains("The Old Well"));
        // Nothing but the record goes: the numbers in other records that refer to room 3002 stay
        // as they were, which is why they are listed first.
        QCOMPARE(doc(), expected);
        form->textArea()->undo();
        QCOMPARE(doc(), before);
    }

    // Every number naming the key, as renumbering finds them: the chest it
    // locks (in the document) among them.
    void deleteRecordListsTheContainersAKeyLocks()
    {
        open(dir.path() + "/lib/world/obj/30.obj");
        caretAt("key iron mill~");
        dialogs->deletes.push_back(false);
        trigger("mnuDeleteRecord");
        QCOMPARE(dialogs->deleteQuestions.size(), 1);
        // The order counts too: the open object file comes first, then zone, world and shop files.
        // Room 3002 is in the list for its trapdoor, whose exit line "1 3022 3003" has the key as
        // its second number.
        QCOMPARE(
            dialogs->deleteQuestions[0].items,
            (QStringList{"obj/30.obj line 8: object #3020", "zon/30.zon line 7: zone command #30",
                         "wld/30.wld line 29: room #3002", "wld/30.wld line 39: room #3003",
                         "shp/30.shp line 4: shop #3030"}));
    }

    // The dialog the program shows: a list that scrolls, within the screen,
    // whatever the number of references; Cancel is the default.
    void deleteDialogFitsTheScreen()
    {
        QtPlatformDialogs platform;
        QStringList many;
        for (int i = 1; i <= 120; ++i)
            many << QStringLiteral("obj/30.obj line %1: object #30%2").arg(i * 9).arg(i);
        bool seen = false;
        // The timer has to be set before the call below, which blocks until the dialog is closed.
        // The function then runs from the dialog's own event loop, when the dialog is the active
        // modal widget.
        QTimer::singleShot(0, [&seen] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("DeleteListed"));
            const QRect screen = dialog->screen()->availableGeometry();
            QVERIFY(dialog->height() <= screen.height());
            QVERIFY(dialog->width() <= screen.width());
            QCOMPARE(child<QListWidget>(dialog, "lstReferences")->count(), 120);
            QCOMPARE(child<QPushButton>(dialog, "cmdDelete")->text(), QStringLiteral("Delete"));
            QPushButton* cancel = child<QPushButton>(dialog, "cmdCancel");
            // As the default button, Cancel is what Enter presses, so a hasty key does not delete.
            QVERIFY(cancel->isDefault());
            // Set only after the checks above: a failing one returns early and leaves it false.
            seen = true;
            cancel->click();
        });
        // Cancel must come back as false, meaning that nothing is to be deleted.
        QVERIFY(!platform.askDeleteListed(form.get(), "Delete Record",
                                          "object #3022 is referred to.", many));
        QVERIFY(seen);
    }

    void aDoubleClickOnARecordsNumberLineEditsIt()
    {
        open(worldFile());
        TextArea* area = form->textArea();
        // Gives a point in viewport coordinates, just after the first character of the text, so a
        // click there falls inside the word and not at its edge. A text that is not found gives
        // position -1 + 1 = 0, the start of the document. The text has to be in view for the point
        // to be clickable.
        const auto pointAt = [area](const QString& text) {
            QTextCursor at(area->document());
            at.setPosition(static_cast<int>(area->document()->toPlainText().indexOf(text)) + 1);
            return area->cursorRect(at).center();
        };
        QPoint hash = pointAt("#3002");
        QVERIFY(!hash.isNull());
        // No menu action is involved, so the step that opens the dialog is passed in as a function
        // of its own. The click goes to the viewport, the widget that receives the mouse in a
        // scrolling text area.
        inModal(
            "FormAddRoom", [&] { QTest::mouseDClick(area->viewport(), Qt::LeftButton, {}, hash); },
            [](QWidget* room) {
                QCOMPARE(child<QLineEdit>(room, "VirtualNumber")->text(), QStringLiteral("3002"));
                // Cancel closes the dialog without an edit, leaving the text as opened for the
                // second half of the test.
                child<QPushButton>(room, "Cancel")->click();
            });
        // Elsewhere a double click selects a word, as in any editor.
        const QByteArray before = doc();
        // The point lies between "F" and "l", so the word selected is "Flour", and the comparison
        // after it shows that no edit was made.
        QTest::mouseDClick(area->viewport(), Qt::LeftButton, {}, pointAt("Flour dust"));
        QCOMPARE(area->textCursor().selectedText(), QStringLiteral("Flour"));
        QCOMPARE(doc(), before);
    }
};

// Makes the QApplication that the widgets need and runs the slots of the class. As the class is
// declared in a source file, the moc output has to be included below it.
QTEST_MAIN(RecordEditorTest)
#include "RecordEditorTest.moc"
