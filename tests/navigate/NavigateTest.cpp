// Go to Definition, Find References and the tooltip over a number in the
// window, over the test world: the caret goes to the record in the open
// file, or the record's file is opened (after the changed-document
// question) with the caret on it; what names nothing is said in the status
// bar.
#include "checkview/CheckDock.h"
#include "model/WorldModel.h"
#include "navigate/NavigateMenu.h"
#include "navigate/Navigator.h"
#include "navigate/ReferencesDock.h"
#include "navigate/WorldBrowser.h"
#include "shell/DocumentTab.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHelpEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>

using namespace tessary;
using namespace tessary::test;

namespace {

// The tests open these files in place and save none of them; the one test that needs a changed
// file on disk copies the world first.
const QString kWorld = QStringLiteral(TESSARY_TEST_DATA "/world/lib/world");

} // namespace

// QObject has to stay the first base, as moc requires it of a class with more than one.
class NavigateTest : public QObject, public MainWindowFixture {
    Q_OBJECT

    void open(const QString& name)
    {
        form->openFile(kWorld + "/" + name);
        waitForWorld();
    }
    // Returns once the document is loaded and the world is read. Jumps and descriptions need both,
    // so a test calls this after a jump that opened a file and before it does anything more there.
    void waitForWorld()
    {
        // loadFinished is waited for only while a load is under way: after one that has already
        // ended the signal would not come again and the wait would run out.
        if (form->document().isLoading()) {
            QSignalSpy done(&form->document(), &Document::loadFinished);
            QVERIFY(done.wait(30000));
        }
        // A world that is there may still be in the middle of another reading, and a model that is
        // not reading may have no world yet, so both are waited for.
        QTRY_VERIFY(form->worldModel().world() != nullptr);
        QTRY_VERIFY(!form->worldModel().isReading());
    }
    // Puts the caret `into` characters into the first `text` after `after`.
    void caretAt(const QString& after, const QString& text, int into = 1)
    {
        // An index into the plain text serves as a cursor position, as a line break counts as one
        // character in both. The search for `text` starts where `after` starts, not behind it, so
        // `text` may be a part of `after`: "0 -1 1204" and "1204" give the number in that very
        // line. With the default `into` the caret stands inside the word, as in 1|204.
        const QString all = form->textArea()->document()->toPlainText();
        const qsizetype from = all.indexOf(after);
        QVERIFY2(from >= 0, qPrintable(after));
        const qsizetype at = all.indexOf(text, from);
        QVERIFY2(at >= 0, qPrintable(text));
        QTextCursor cursor = form->textArea()->textCursor();
        cursor.setPosition(static_cast<int>(at) + into);
        form->textArea()->setTextCursor(cursor);
    }
    // The last two parts of the path, which tell files of the same name apart:
    // ".../world/wld/30.wld" gives "wld/30.wld".
    QString fileName() const { return form->document().fileName().section('/', -2); }
    int caretLineNumber() const
    {
        // The document counts its lines from 0, the tests from 1 as the lists in the window do.
        return form->document().lineOfPosition(form->textArea()->textCursor().position()) + 1;
    }
    QString caretLine() const
    {
        // value() gives an empty string for a line number out of range, where an index would stop
        // the program.
        return form->textArea()->document()->toPlainText().split('\n').value(caretLineNumber() - 1);
    }
    Navigator& navigator() const { return form->navigateMenu()->navigator(); }

private slots:
    // Each test gets a window of its own, so tabs, jumps and docks of one test do not reach the
    // next.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void definitionInTheOpenFile()
    {
        open("wld/30.wld");
        // The first 3002 after the head of room 3001 is the number in its exit, not the head
        // "#3002" the jump has to reach.
        caretAt("#3001", "3002");
        trigger("mnuGoToDefinition");
        QCOMPARE(fileName(), QStringLiteral("wld/30.wld"));
        QCOMPARE(caretLine(), QStringLiteral("#3002"));
        // F12 itself.
        caretAt("#3003", "3002");
        QTest::keyClick(form->textArea(), Qt::Key_F12);
        QCOMPARE(caretLine(), QStringLiteral("#3002"));
        // A room added by typing is found before the file is saved.
        caretAt("#3003", "$", 0); // the file's end line
        // The room has an exit to itself, so its number stands in the text twice: the caret is put
        // on the exit's and has to end on the head. The file on disk has neither, so only the text
        // being edited can give the answer.
        typeText(form->textArea(), "#3040\nNew~\n~\n30 0 0\nD0\n~\n~\n0 -1 3040\nS\n");
        caretAt("0 -1 3040", "3040");
        trigger("mnuGoToDefinition");
        QCOMPARE(caretLine(), QStringLiteral("#3040"));
    }

    void ctrlClickOnANumberGoesToItsRecord()
    {
        open("wld/30.wld");
        TextArea* text = form->textArea();
        const QString all = text->document()->toPlainText();
        QTextCursor at(text->document());
        // "0 -1 " is five characters long, so 6 lies behind the first digit: 0 -1 3|002. The
        // middle of the caret's rectangle there is a point on the number.
        at.setPosition(static_cast<int>(all.indexOf("0 -1 3002")) + 6);
        // cursorRect() counts from the corner of the viewport, so the clicks are sent to the
        // viewport and not to the text area around it.
        const QPoint point = text->cursorRect(at).center();
        // A plain click only puts the caret there.
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        // Gives a jump that was put off to the event loop the time to happen, so that the line
        // below would notice one after the plain click.
        QCoreApplication::processEvents();
        QCOMPARE(caretLine(), QStringLiteral("0 -1 3002"));
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::ControlModifier, point);
        QTRY_COMPARE(caretLine(), QStringLiteral("#3002"));
    }

    void definitionInAnotherFileOpensIt()
    {
        open("zon/30.zon");
        caretAt("M 0", "3010");
        trigger("mnuGoToDefinition");
        // The other file is loaded through the event loop, so its name is waited for; the caret is
        // then expected on the record without a further wait.
        QTRY_COMPARE(fileName(), QStringLiteral("mob/30.mob"));
        QCOMPARE(caretLine(), QStringLiteral("#3010"));
        QVERIFY(dialogs->questions.isEmpty());
        // The next open() starts from a settled window, not from one still taking in the mobile
        // file.
        waitForWorld();
        // An exit to a room of another zone's file.
        open("wld/30.wld");
        caretAt("0 -1 1204", "1204");
        trigger("mnuGoToDefinition");
        QTRY_COMPARE(fileName(), QStringLiteral("wld/12.wld"));
        QCOMPARE(caretLine(), QStringLiteral("#1204"));
    }

    void aChangedDocumentStaysInItsTab()
    {
        open("wld/30.wld");
        caretAt("#3001", "Flour");
        QTest::keyClicks(form->textArea(), "x");
        // Looked up again after the typing, as the "x" has moved everything behind it by one
        // character.
        caretAt("0 -1 1204", "1204");
        trigger("mnuGoToDefinition");
        // No question: the other file opens in a tab of its own.
        QTRY_COMPARE(fileName(), QStringLiteral("wld/12.wld"));
        QCOMPARE(caretLine(), QStringLiteral("#1204"));
        QVERIFY(dialogs->questions.isEmpty());
        QCOMPARE(form->tabCount(), 2);
        QVERIFY(form->tab(0)->document().changed());
        // The caret stood one character into "Flour" when the "x" was typed, hence "Fxlour". The
        // edit is still in the first tab after the jump.
        QVERIFY(form->tab(0)->document().bytes().find("Fxlour") != std::string::npos);
    }

    void aNumberThatNamesNothingIsSaid()
    {
        open("zon/30.zon");
        // 3099 is the last room number of the zone's range, from the line "3099 15 2". It is
        // looked up as a room, and the test world has no room of that number, so the caret must
        // stay where it is.
        caretAt("#30", "3099");
        trigger("mnuGoToDefinition");
        QCOMPARE(form->statusBar()->currentMessage(), QStringLiteral("No room 3099 in this world"));
        QCOMPARE(caretLine(), QStringLiteral("3099 15 2"));
        QCOMPARE(navigator().describeNumberAt(form->textArea()->textCursor().position()),
                 QStringLiteral("No room 3099 in this world"));
    }

    void tooltipSaysWhatTheNumberNames()
    {
        open("zon/30.zon");
        // Each case puts the caret on the first `number` from `after` on. The first two lie in one
        // zone command, where 3010 names a mobile and 3001 a room: the place in the command
        // decides the kind of record, not the number alone.
        const struct {
            const char* after;
            const char* number;
            const char* tip;
        } cases[] = {
            {"M 0", "3010", "Mobile 3010: the old miller"},
            {"M 0 3010", "3001", "Room 3001: The Mill Yard\nExits: east 3002, down 1204"},
            {"P 1", "3020", "Object 3020: an oak chest"},
        };
        for (const auto& c : cases) {
            caretAt(c.after, c.number);
            QCOMPARE(navigator().describeNumberAt(form->textArea()->textCursor().position()),
                     QString::fromUtf8(c.tip));
        }
        // On the command's letter there is no number, and the answer is an empty string, not a
        // message that nothing was found.
        caretAt("M 0", "M", 0);
        QCOMPARE(navigator().describeNumberAt(form->textArea()->textCursor().position()),
                 QString());
        // Over the text: the tooltip shows it.
        TextArea* text = form->textArea();
        caretAt("M 0", "3010");
        // The caret stands between the first two digits of 3010. Two pixels to the left of it the
        // point is on the first digit and not on the border between them.
        const QPoint point = text->cursorRect().center() - QPoint(2, 0);
        // The event is made by hand and sent to the viewport, so the test does not depend on how
        // long a real pointer has to rest before a tooltip is asked for.
        QHelpEvent help(QEvent::ToolTip, point, text->viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(text->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Mobile 3010: the old miller"));
    }

    void goToRecordFindsItAsOneTypes()
    {
        open("zon/30.zon");
        inDialog("mnuGoToRecord", "GoToRecord", [](QWidget* box) {
            auto* query = child<QLineEdit>(box, "RecordQuery");
            auto* list = child<QTreeWidget>(box, "RecordMatches");
            typeText(query, "mill");
            // Millbrook, The Mill Yard and the old miller: the letters may stand anywhere in a
            // name and in either case.
            QCOMPARE(list->topLevelItemCount(), 3);
            const QStringList first{list->topLevelItem(0)->text(0), list->topLevelItem(0)->text(1),
                                    list->topLevelItem(0)->text(2), list->topLevelItem(0)->text(3)};
            QCOMPARE(first, (QStringList{"Zone", "30", "Millbrook", "zon/30.zon"}));
            // A shop is named by its keeper.
            query->clear();
            typeText(query, "3010");
            // The mobile 3010 itself and shop 3030, which is found by the number of its keeper
            // though its own number does not match.
            QCOMPARE(list->topLevelItemCount(), 2);
            QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("keeper 3010"));
            query->clear();
            typeText(query, "mill y");
            QCOMPARE(list->topLevelItemCount(), 1);
            QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("wld/30.wld"));
            QTest::keyClick(query, Qt::Key_Return);
        });
        QTRY_COMPARE(fileName(), QStringLiteral("wld/30.wld"));
        QCOMPARE(caretLine(), QStringLiteral("#3001"));
        // Down in the box chooses the next match.
        waitForWorld();
        // The matches for "300" begin with rooms 3001 and 3002. The caret is on 3001 from the jump
        // before, so ending on 3002 shows that Down was taken into account.
        inDialog("mnuGoToRecord", "GoToRecord", [](QWidget* box) {
            auto* query = child<QLineEdit>(box, "RecordQuery");
            typeText(query, "300");
            QTest::keyClick(query, Qt::Key_Down);
            QTest::keyClick(query, Qt::Key_Return);
        });
        QCOMPARE(caretLine(), QStringLiteral("#3002"));
    }

    void theReferencesFollowTheEdits()
    {
        open("wld/30.wld");
        // The caret is in the description of room 3001 and on no number, so the references asked
        // for are those of the record around it.
        caretAt("#3001", "Flour");
        trigger("mnuFindReferences");
        ReferencesDock* dock = form->navigateMenu()->referencesDock();
        QCOMPARE(dock->summary(), QStringLiteral("Room 3001: 5 references in 4 files"));
        // A new exit of room 3003 to 3001.
        caretAt("#3003", "E\nsacks", 0);
        // Typed in front of the extra description of room 3003, where an exit is still part of
        // that room: direction 2 is south, the two "~" end empty texts, and the last line leads to
        // 3001.
        typeText(form->textArea(), "D2\n~\n~\n0 -1 3001\n");
        QTRY_COMPARE(dock->summary(), QStringLiteral("Room 3001: 6 references in 4 files"));
        auto* list = child<QTreeWidget>(dock, "ReferenceList");
        QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("exit south from 3003"));
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("43"));
    }

    void worldBrowserShowsTheWorldAndFollows()
    {
        open("wld/30.wld");
        WorldBrowser* browser = form->navigateMenu()->worldBrowser();
        // wait() counts only signals that come during the wait. The spy is set up before the
        // browser opens, and nothing between an action and its wait may run the event loop for
        // long, or the signal would be missed.
        QSignalSpy shown(browser, &WorldBrowser::treeShown);
        trigger("mnuWorldBrowser");
        QVERIFY(browser->isVisible());
        QVERIFY(shown.wait(10000));
        auto* view = child<QTreeView>(browser, "WorldTree");
        QAbstractItemModel* tree = view->model();
        // The texts of the rows directly under `parent`; an empty index stands for the top of the
        // tree, where the zones are.
        const auto rows = [tree](const QModelIndex& parent) {
            QStringList texts;
            for (int i = 0; i < tree->rowCount(parent); ++i)
                texts << tree->index(i, 0, parent).data().toString();
            return texts;
        };
        QCOMPARE(rows({}),
                 (QStringList{"12 The Quiet Rooms (1200-1299)", "30 Millbrook (3000-3099)"}));
        const QModelIndex zone30 = tree->index(1, 0);
        QCOMPARE(rows(zone30),
                 (QStringList{"Rooms (3)", "Mobiles (1)", "Objects (3)", "Shops (1)"}));
        QCOMPARE(rows(tree->index(0, 0, zone30)),
                 (QStringList{"3001 The Mill Yard", "3002 The Old Well", "3003 The Cellar"}));
        QCOMPARE(rows(tree->index(3, 0, zone30)), QStringList{"3030, keeper 3010"});
        // The record under the caret is the current row.
        caretAt("#3002", "Old");
        // No wait here: the row has to follow the caret in the same turn.
        QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("3002 The Old Well"));
        // An edit of the open file shows once the typing pauses.
        caretAt("#3003", "Cellar", 0);
        QTest::keyClicks(form->textArea(), "Wine ");
        QVERIFY(shown.wait(10000));
        QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("3003 The Wine Cellar"));
        // The filter; Enter on a record of another file opens it there.
        typeText(child<QLineEdit>(browser, "BrowserFilter"), "lamp");
        QVERIFY(shown.wait(10000));
        QCOMPARE(rows({}), QStringList{"30 Millbrook (3000-3099)"});
        // Asked for again from the top, as the filter has changed the rows: zone 30 is now the
        // first zone, Objects its first kind and the lamp the first object. The indexes taken
        // before the filter no longer fit.
        const QModelIndex lamp = tree->index(0, 0, tree->index(0, 0, tree->index(0, 0)));
        QCOMPARE(lamp.data().toString(), QStringLiteral("3021 a tin lamp"));
        view->setFocus();
        view->setCurrentIndex(lamp);
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_COMPARE(fileName(), QStringLiteral("obj/30.obj"));
        QCOMPARE(caretLine(), QStringLiteral("#3021"));
        // In a tab of its own: the edited room file stays in its tab, unasked.
        QVERIFY(dialogs->questions.isEmpty());
        QCOMPARE(form->tabCount(), 2);
        QVERIFY(form->tab(0)->document().changed());
    }

    // A check's problems show on the browser's rows of their records, those
    // of the open document and those of the world's other files.
    void worldBrowserMarksTheRecordsWithProblems()
    {
        QTemporaryDir dir;
        const QString world = dir.path() + "/lib/world";
        copyWorld(kWorld, world);
        QByteArray mobiles = readFile(world + "/mob/30.mob");
        // The line of the two positions and the sex: the last number becomes 7, a value the check
        // warns about. This change is on disk, in a file that is not open.
        mobiles.replace("8 8 1", "8 8 7");
        writeFile(world + "/mob/30.mob", mobiles);
        form->openFile(world + "/wld/30.wld");
        waitForWorld();
        WorldBrowser* browser = form->navigateMenu()->worldBrowser();
        QSignalSpy shown(browser, &WorldBrowser::treeShown);
        trigger("mnuWorldBrowser");
        QVERIFY(shown.wait(10000));
        // "0 -1 3001" has nine characters, so the caret stands at its end. Two Backspaces leave
        // "30" and "77" makes it 3077, a room that does not exist. This change is only in the open
        // document, so the check has to read the text and not its file.
        caretAt("#3002", "0 -1 3001", 9);
        QTest::keyClick(form->textArea(), Qt::Key_Backspace);
        QTest::keyClick(form->textArea(), Qt::Key_Backspace);
        QTest::keyClicks(form->textArea(), "77");
        auto* checks = form->findChild<CheckDock*>();
        QVERIFY(checks);
        QSignalSpy checked(checks, &CheckDock::checkShown);
        // The answer for the folder dialog of the check; it has to be in the queue before the menu
        // item opens that dialog.
        dialogs->folderNames.push_back(world);
        trigger("mnuCheckWorld");
        QVERIFY(checked.wait(10000));
        QAbstractItemModel* tree = child<QTreeView>(browser, "WorldTree")->model();
        // The indexes are taken after the check is shown, and no event is processed until the rows
        // are compared, so the tree cannot change under them.
        const QModelIndex zone30 = tree->index(1, 0);
        const QModelIndex rooms = tree->index(0, 0, zone30);
        const QModelIndex mobiles30 = tree->index(1, 0, zone30);
        // A zone's and a kind's rows are marked for the records under
        // them; their tooltip names their own problems only.
        struct Row {
            QModelIndex index;
            bool marked;
            QString tip;
        };
        const Row rows[] = {
            {tree->index(0, 0, rooms), false, "3001 The Mill Yard"},
            {tree->index(1, 0, rooms), true,
             "3002 The Old Well\n1 warning: the exit leads to room #3077, which does not exist: "
             "the server makes it lead nowhere"},
            {tree->index(0, 0, mobiles30), true,
             "3010 the old miller\n1 warning: sex 7 is neither 0 (neutral), 1 (male) nor 2 "
             "(female)"},
            {zone30, true, "30 Millbrook (3000-3099)"},
            {rooms, true, "Rooms (3)"},
            {tree->index(2, 0, zone30), false, "Objects (3)"},
            {tree->index(0, 0), false, "12 The Quiet Rooms (1200-1299)"},
        };
        for (const Row& row : rows) {
            // A mark is any valid decoration; the test does not look at the picture itself.
            QCOMPARE(row.index.data(Qt::DecorationRole).isValid(), row.marked);
            QCOMPARE(row.index.data(Qt::ToolTipRole).toString(), row.tip);
        }
    }

    // Shift+F12 leaves the keys in the list: Down and Enter go through it
    // and to the place, not into the text; Esc goes back to the text as it was.
    void theReferencesTakeTheKeysUntilEsc()
    {
        open("wld/30.wld");
        caretAt("#3001", "Flour");
        const QString before = form->textArea()->document()->toPlainText();
        const int caret = form->textArea()->textCursor().position();
        QTest::keyClick(form->textArea(), Qt::Key_F12, Qt::ShiftModifier);
        auto* list = child<QTreeWidget>(form->navigateMenu()->referencesDock(), "ReferenceList");
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentItem(), list->topLevelItem(0));
        // Sent to whichever widget has the focus, as a keyboard would. Had the focus stayed in the
        // text, Down would move its caret and Enter would change it, and the comparisons with
        // `caret` and `before` would fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(list->currentItem(), list->topLevelItem(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), form->textArea());
        QCOMPARE(form->textArea()->textCursor().position(), caret);
        QVERIFY(list->isVisible());
        // Back in the list, Up and Enter go to the first reference.
        QTest::keyClick(form->textArea(), Qt::Key_F12, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->textArea());
        QCOMPARE(caretLineNumber(), 24);
        QCOMPARE(form->textArea()->document()->toPlainText(), before);
    }

    // In the browser's filter, Down goes into the tree at the first record
    // it shows, and Enter opens that record.
    void theBrowserFilterLeadsIntoTheTree()
    {
        open("wld/30.wld");
        WorldBrowser* browser = form->navigateMenu()->worldBrowser();
        QSignalSpy shown(browser, &WorldBrowser::treeShown);
        trigger("mnuWorldBrowser");
        QVERIFY(shown.wait(10000));
        auto* filter = child<QLineEdit>(browser, "BrowserFilter");
        auto* view = child<QTreeView>(browser, "WorldTree");
        filter->setFocus();
        typeText(filter, "well");
        QVERIFY(shown.wait(10000));
        QTest::keyClick(filter, Qt::Key_Down);
        // The focus moves into the tree, and the current row is a record, not the zone or the kind
        // above it.
        QCOMPARE(QApplication::focusWidget(), view);
        QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("3002 The Old Well"));
        // Enter at once after the typing: the tree of the whole filter is
        // built first, then its first record opened.
        filter->setFocus();
        filter->clear();
        typeText(filter, "cellar");
        // No wait for the tree between the typing and Enter, on purpose: the rows still shown at
        // this moment may be those of an older filter, and opening the first of them would miss
        // 3003.
        QTest::keyClick(filter, Qt::Key_Return);
        QTRY_COMPARE(caretLine(), QStringLiteral("#3003"));
        QCOMPARE(QApplication::focusWidget(), form->textArea());
        // Opening a record leaves the filter as typed, so the same rows are there to go on from.
        QCOMPARE(filter->text(), QStringLiteral("cellar"));
    }

    // Alt+Left goes back through the places jumps left, across files;
    // Alt+Right forward again.
    void backAndForwardRetraceTheJumps()
    {
        open("zon/30.zon");
        caretAt("M 0", "3010");
        // The place inside the number, not the start of its line: going back has to restore the
        // very character.
        const int start = form->textArea()->textCursor().position();
        auto* back = child<QAction>(form.get(), "mnuGoBack");
        auto* forward = child<QAction>(form.get(), "mnuGoForward");
        QCOMPARE(back->shortcut().toString(), QStringLiteral("Alt+Left"));
        QCOMPARE(forward->shortcut().toString(), QStringLiteral("Alt+Right"));
        // A new window has made no jump, so there is nothing to go back to. Opening the file and
        // placing the caret did not count as one.
        QVERIFY(!back->isEnabled());
        QTest::keyClick(form->textArea(), Qt::Key_F12);
        QTRY_COMPARE(fileName(), QStringLiteral("mob/30.mob"));
        QCOMPARE(caretLine(), QStringLiteral("#3010"));
        waitForWorld();
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        QTest::keyClick(form->textArea(), Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(fileName(), QStringLiteral("zon/30.zon"));
        QCOMPARE(form->textArea()->textCursor().position(), start);
        // One jump was made and one step taken back, so this is the first place: only the way
        // forward is left.
        QVERIFY(!back->isEnabled());
        QVERIFY(forward->isEnabled());
        QTest::keyClick(form->textArea(), Qt::Key_Right, Qt::AltModifier);
        QTRY_COMPARE(fileName(), QStringLiteral("mob/30.mob"));
        QCOMPARE(caretLine(), QStringLiteral("#3010"));
        // Each file stayed in its tab.
        QCOMPARE(form->tabCount(), 2);
        // A second jump, from the mobile file: Go to Record.
        inDialog("mnuGoToRecord", "GoToRecord", [](QWidget* box) {
            typeText(child<QLineEdit>(box, "RecordQuery"), "3001");
            QTest::keyClick(child<QLineEdit>(box, "RecordQuery"), Qt::Key_Return);
        });
        QTRY_COMPARE(fileName(), QStringLiteral("wld/30.wld"));
        QCOMPARE(caretLine(), QStringLiteral("#3001"));
        waitForWorld();
        // The offscreen platform gives the keys back to no window once the
        // dialog is gone (a desktop gives them to the main window): the menu.
        trigger("mnuGoBack");
        // The places are now the zone command, mobile 3010 and room 3001, in this order. Two steps
        // back pass the mobile and end at the zone command, and two steps forward lead to the room
        // again.
        QTRY_COMPARE(fileName(), QStringLiteral("mob/30.mob"));
        QCOMPARE(caretLine(), QStringLiteral("#3010"));
        trigger("mnuGoBack");
        QTRY_COMPARE(fileName(), QStringLiteral("zon/30.zon"));
        QCOMPARE(form->textArea()->textCursor().position(), start);
        trigger("mnuGoForward");
        trigger("mnuGoForward");
        QTRY_COMPARE(fileName(), QStringLiteral("wld/30.wld"));
        QCOMPARE(caretLine(), QStringLiteral("#3001"));
        QVERIFY(!forward->isEnabled());
        // One tab for each of the three files: the steps back and forward went to the tabs already
        // there and opened no file twice.
        QCOMPARE(form->tabCount(), 3);
        // A reference's place is a jump too.
        caretAt("#3001", "Flour");
        const int flour = form->textArea()->textCursor().position();
        trigger("mnuFindReferences");
        auto* list = child<QTreeWidget>(form->navigateMenu()->referencesDock(), "ReferenceList");
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(caretLineNumber(), 24);
        trigger("mnuGoBack");
        QCOMPARE(form->textArea()->textCursor().position(), flour);
    }

    // The references open under the check's list, which keeps its size;
    // the text gives way.
    void theCheckKeepsItsSizeWhenTheReferencesOpen()
    {
        open("wld/30.wld");
        form->resize(1200, 800);
        trigger("mnuCheckDocument");
        auto* check = child<QDockWidget>(form.get(), "CheckDock");
        QTRY_VERIFY(check->isVisible());
        // Gives the check's dock a known height in a window large enough for both docks; the short
        // waits let the layout settle before a size is read.
        form->resizeDocks({check}, {260}, Qt::Vertical);
        QTest::qWait(50);
        const QSize before = check->size();
        // Makes sure that the height asked for was really given. A dock that had stayed small
        // could keep its size below without showing anything.
        QVERIFY2(before.height() > 240, qPrintable(QString::number(before.height())));
        caretAt("#3001", "Flour");
        trigger("mnuFindReferences");
        ReferencesDock* references = form->navigateMenu()->referencesDock();
        QTRY_VERIFY(references->isVisible());
        QTest::qWait(50);
        QCOMPARE(check->width(), before.width());
        // Two pixels of difference are allowed for the layout's rounding: 260 then 258 passes, 260
        // then 257 does not.
        QVERIFY2(
            std::abs(check->height() - before.height()) <= 2,
            qPrintable(QStringLiteral("%1 then %2").arg(before.height()).arg(check->height())));
        // The same width and a larger y mean that the references lie under the check, neither
        // beside it nor in a tab with it.
        QCOMPARE(references->width(), before.width());
        QVERIFY(references->y() > check->y());
    }

    void findReferencesListsThemAndGoesThere()
    {
        open("wld/30.wld");
        caretAt("#3001", "Flour");
        QTest::keyClick(form->textArea(), Qt::Key_F12, Qt::ShiftModifier);
        ReferencesDock* dock = form->navigateMenu()->referencesDock();
        QVERIFY(dock->isVisible());
        QCOMPARE(dock->summary(), QStringLiteral("Room 3001: 5 references in 4 files"));
        auto* list = child<QTreeWidget>(dock, "ReferenceList");
        // One row for each reference, with its file, its line and what refers to the room. The
        // five rows name four files, as zon/30.zon has two of them, which is what the summary
        // counts.
        const QStringList rows[] = {
            {"wld/30.wld", "24", "exit west from 3002"},
            {"zon/30.zon", "5", "reset by zone 30, line 5"},
            {"zon/30.zon", "13", "reset by zone 30, line 13"},
            {"wld/12.wld", "15", "exit up from 1204"},
            {"shp/30.shp", "21", "room of shop 3030"},
        };
        QCOMPARE(list->topLevelItemCount(), 5);
        for (int i = 0; i < 5; ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            QCOMPARE((QStringList{item->text(0), item->text(1), item->text(2)}), rows[i]);
        }
        // Enter on a row of the open file, then on one of another file.
        list->setFocus();
        // The current row is set by hand, as Enter goes to the place of the current row.
        list->setCurrentItem(list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(caretLineNumber(), 24);
        QCOMPARE(caretLine(), QStringLiteral("0 -1 3001"));
        list->setCurrentItem(list->topLevelItem(2));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(fileName(), QStringLiteral("zon/30.zon"));
        QCOMPARE(caretLine(), QStringLiteral("R 0 3001 3021"));
        const int caret = form->textArea()->textCursor().position();
        // The caret's distance from the start of its line: "R 0 " has four characters, so it
        // stands right before 3001, the number that refers to the room. positionOfLine() counts
        // lines from 0, hence the -1.
        QCOMPARE(caret - form->document().positionOfLine(caretLineNumber() - 1), 4);
    }
};

// The window and its docks are widgets, so the test needs the QApplication this macro makes.
QTEST_MAIN(NavigateTest)
#include "NavigateTest.moc"
