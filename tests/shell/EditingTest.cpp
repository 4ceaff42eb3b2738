/*
 * Drives the main window's text editing through its menu actions, its find bar and key events, and
 * checks the resulting bytes, caret, selection and status texts. A fresh window is opened before
 * each test and closed after it; the answers and file names for the dialogs a command will raise
 * have to be set before the command is triggered. Positions in the text count a line break as one
 * character, while the document's bytes hold CR LF, so the two kinds of offset differ from the
 * second line on. Table-driven tests take their rows from the function of the same name ending in
 * _data.
 */
#include "shell/Form1.h"
#include "shell/StartUp.h"
#include "shell/ViewSettings.h"
#include "support/MainWindowFixture.h"
#include "support/WidgetFinder.h"
#include "view/FindBar.h"
#include "view/TextArea.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <map>
#include <memory>

using namespace tessary;
using tessary::test::child;
using tessary::test::typeInto;
using tessary::test::whenModal;

namespace {

// The access key of a caption ("Save &As..." has "a"), or none.
QChar accessKey(const QString& caption)
{
    // The loop stops one short of the end, so caption[i + 1] can be read each time; an empty
    // caption or a lone "&" at the end gives no key.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toLower();
        // "&&" shows a plain ampersand, so its second half is skipped and not read as the start of
        // a key. In "Fish && &Chips" the pair at 5 and 6 is passed over and the "&" at 8 gives
        // "c".
        ++i;
    }
    // A null QChar, which callers test with isNull().
    return {};
}

// Every menu under the menu bar, submenus included.
QList<QMenu*> menusUnder(const QList<QAction*>& actions)
{
    QList<QMenu*> menus;
    for (QAction* a : actions)
        if (QMenu* m = a->menu()) {
            // The menu goes in before its own submenus, whose entries come from the recursive
            // call; an action without a menu adds nothing.
            menus << m;
            menus << menusUnder(m->actions());
        }
    return menus;
}

// The text area's own handling of incoming data, reached from outside.
class OpenTextArea : public TextArea {
public:
    // Behaves as its base does: the using declarations below only make two inherited functions
    // public, so that a test can hand them a null pointer directly.
    explicit OpenTextArea(Document& document) : TextArea(document) {}
    using TextArea::canInsertFromMimeData;
    using TextArea::insertFromMimeData;
};

} // namespace

// Most tests set the text, place the caret, trigger a command by its object name and then read the
// result. Commands are reached as actions, so a disabled one does nothing when triggered, just as
// in the menu.
class EditingTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    TextArea* text() const { return form->textArea(); }
    QAction* action(const char* name) const { return child<QAction>(form.get(), name); }
    QLineEdit* findField(const char* name) const { return child<QLineEdit>(form->findBar(), name); }
    void setText(const QByteArray& bytes) { form->replaceDocument(bytes.toStdString()); }
    void placeCaret(int position)
    {
        // textCursor() gives a copy, so moving it changes nothing on screen until it is set back.
        // Moving without KeepAnchor also drops any selection.
        QTextCursor c = text()->textCursor();
        c.setPosition(position);
        text()->setTextCursor(c);
    }
    void setOption(const char* name, bool on)
    {
        // Sets the state outright instead of clicking, so the result does not depend on how the
        // box stood before.
        child<QCheckBox>(form->findBar(), name)->setChecked(on);
    }
    QString findStatus() const { return child<QLabel>(form->findBar(), "FindStatus")->text(); }

private slots:
    void init() { openWindow(FileKind::World); }
    void cleanup() { closeWindow(); }

    void commandsHaveTheStandardKeys_data()
    {
        // The keys are written as QKeySequence::toString() gives them in its default, portable
        // form: "Del", not "Delete".
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("keys");
        QTest::newRow("save") << "mnuSave"
                              << "Ctrl+S";
        QTest::newRow("save as") << "mnuSaveAs"
                                 << "Ctrl+Shift+S";
        QTest::newRow("exit") << "mnuExit"
                              << "Ctrl+Q";
        QTest::newRow("undo") << "mnuUndo"
                              << "Ctrl+Z";
        QTest::newRow("cut") << "mnuCut"
                             << "Ctrl+X";
        QTest::newRow("copy") << "mnuCopy"
                              << "Ctrl+C";
        QTest::newRow("paste") << "mnuPaste"
                               << "Ctrl+V";
        QTest::newRow("delete") << "mnuDelete"
                                << "Del";
        QTest::newRow("select all") << "mnuSelectAll"
                                    << "Ctrl+A";
        QTest::newRow("find") << "mnuFind"
                              << "Ctrl+F";
        QTest::newRow("find next") << "mnuFindNext"
                                   << "F3";
        QTest::newRow("find previous") << "mnuFindPrevious"
                                       << "Shift+F3";
        QTest::newRow("replace") << "mnuReplace"
                                 << "Ctrl+H";
        QTest::newRow("go to line") << "mnuGoToLine"
                                    << "Ctrl+L";
        QTest::newRow("edit record") << "mnuEditRecord"
                                     << "Ctrl+E";
        QTest::newRow("clone record") << "mnuCloneRecord"
                                      << "Ctrl+Shift+E";
        QTest::newRow("renumber") << "mnuRenumber"
                                  << "Ctrl+Shift+R";
        QTest::newRow("delete record") << "mnuDeleteRecord"
                                       << "Ctrl+Shift+Del";
    }

    void commandsHaveTheStandardKeys()
    {
        QFETCH(QString, command);
        QFETCH(QString, keys);
        QCOMPARE(action(qPrintable(command))->shortcut().toString(), keys);
        // Redo has no row in the table, because the usual key for it differs between platforms
        // (Ctrl+Y or Ctrl+Shift+Z); it only has to have one.
        QVERIFY(!action("mnuRedo")->shortcut().isEmpty());
    }

    // The text area leaves the record commands' keys to the menu (it takes
    // those of its own editing, such as Ctrl+Z, first).
    void theTextLeavesTheRecordKeysToTheMenu()
    {
        for (const char* command :
             {"mnuEditRecord", "mnuCloneRecord", "mnuRenumber", "mnuDeleteRecord"}) {
            const QKeySequence sequence = action(command)->shortcut();
            // Qt sends a ShortcutOverride to the focused widget before it looks for a matching
            // shortcut. A widget that accepts it gets the key itself, and the menu command would
            // never run; the event starts out ignored, so being accepted means the text area took
            // it.
            QKeyEvent key(QEvent::ShortcutOverride, sequence[0].key(),
                          sequence[0].keyboardModifiers());
            QCoreApplication::sendEvent(form->textArea(), &key);
            QVERIFY2(!key.isAccepted(), command);
        }
    }

    void editMenuInOrderWithKeysAndAccessKeysUsedOnce()
    {
        // Each entry becomes "name=caption" and each separator "-", so one comparison covers
        // order, grouping, captions and access keys.
        QStringList edit;
        for (QAction* a : action("mnuEdit")->menu()->actions())
            edit << (a->isSeparator() ? "-" : a->objectName() + "=" + a->text());
        QCOMPARE(edit, QStringList({"mnuUndo=&Undo",
                                    "mnuRedo=&Redo",
                                    "-",
                                    "mnuCut=Cu&t",
                                    "mnuCopy=&Copy",
                                    "mnuPaste=&Paste",
                                    "mnuDelete=&Delete",
                                    "mnuSelectAll=Select &All",
                                    "-",
                                    "mnuFind=&Find...",
                                    "mnuFindNext=Find &Next",
                                    "mnuFindPrevious=Find Pre&vious",
                                    "mnuReplace=R&eplace...",
                                    "-",
                                    "mnuGoToLine=&Go to Line...",
                                    "-",
                                    "mnuRenumber=Renum&ber...",
                                    "mnuUndoRenumber=Undo Renu&mber",
                                    "mnuRedoRenumber=Redo Renumber",
                                    "-",
                                    "mnuEditRecord=Ed&it Record...",
                                    "mnuCloneRecord=C&lone Record...",
                                    "mnuDeleteRecord=Delete Rec&ord...",
                                    "mnuChangedFlagsAsLetters=C&hanged Flags as Letters"}));

        // No key is given to two commands, and no menu has an access key twice.
        std::map<QString, QString> keys;
        QList<QMenu*> menus = menusUnder(form->menuBar()->actions());
        for (QMenu* menu : menus)
            for (QAction* a : menu->actions())
                for (const QKeySequence& key : a->shortcuts()) {
                    // emplace() does not overwrite: for a key already in the map, `added` is false
                    // and `it` points to the first command that has it, which the message names.
                    // An action placed in two menus would fail here too.
                    const auto [it, added] = keys.emplace(key.toString(), a->objectName());
                    QVERIFY2(added, qPrintable(key.toString() + " is the key of " + it->second +
                                               " and " + a->objectName()));
                }
        // Access keys need to differ only among entries shown together, so the menu bar is one
        // level and every menu or submenu another. "R&eplace..." may use the same letter as a
        // title on the bar.
        QList<QList<QAction*>> levels{form->menuBar()->actions()};
        for (QMenu* menu : menus)
            levels << menu->actions();
        for (const QList<QAction*>& level : levels) {
            std::map<QChar, QString> used;
            for (QAction* a : level) {
                // Separators and captions without "&", such as "Redo Renumber", have no access key
                // and are passed over; otherwise their null characters would count as duplicates
                // of each other.
                const QChar key = accessKey(a->text());
                if (key.isNull())
                    continue;
                const auto [it, added] = used.emplace(key, a->text());
                QVERIFY2(added, qPrintable(it->second + " and " + a->text()));
            }
        }
    }

    void editEntriesAreEnabledWhenTheyCanAct()
    {
        // Text on the clipboard is what makes Paste available even in an empty document. The
        // entries in the list below need text, a selection, an edit to undo or something to find,
        // and none of these is there yet.
        QGuiApplication::clipboard()->setText("pasted");
        for (const char* name : {"mnuUndo", "mnuRedo", "mnuCut", "mnuCopy", "mnuDelete",
                                 "mnuSelectAll", "mnuFindNext", "mnuFindPrevious"})
            QVERIFY2(!action(name)->isEnabled(), name);
        QVERIFY(action("mnuPaste")->isEnabled());
        QVERIFY(action("mnuFind")->isEnabled());

        // Typing gives something to undo but selects nothing, so Cut stays disabled until Select
        // All.
        tessary::test::typeText(text(), "abc");
        QVERIFY(action("mnuUndo")->isEnabled());
        QVERIFY(!action("mnuCut")->isEnabled());
        action("mnuSelectAll")->trigger();
        for (const char* name : {"mnuCut", "mnuCopy", "mnuDelete"})
            QVERIFY2(action(name)->isEnabled(), name);
        action("mnuDelete")->trigger();
        QCOMPARE(doc(), QByteArray());
        action("mnuUndo")->trigger();
        QCOMPARE(doc(), QByteArray("abc"));
        QVERIFY(action("mnuRedo")->isEnabled());

        action("mnuFind")->trigger();
        QCOMPARE(form->focusWidget(), findField("FindText"));
        // Find Next and Find Previous were disabled for want of a text to find; filling in the
        // field is enough to enable them.
        typeInto(findField("FindText"), "b");
        QVERIFY(action("mnuFindNext")->isEnabled());
        QVERIFY(action("mnuFindPrevious")->isEnabled());
    }

    void pasteAndDropsTakeOnlyText()
    {
        setText("ab");
        // Between the two letters, so that anything wrongly put in would show up in the middle.
        placeCaret(1);
        // A clipboard holding no text: an image, or another program's format.
        for (const char* format : {"image/png", "application/x-other-program"}) {
            // Allocated with new and never deleted here, because setMimeData() takes ownership.
            auto* data = new QMimeData;
            data->setData(format, QByteArray("\x89PNG\r\n", 6));
            QGuiApplication::clipboard()->setMimeData(data);
            QVERIFY(!action("mnuPaste")->isEnabled());
            // Two ways in are tried: the menu entry, which is disabled and so does nothing, and
            // Ctrl+V sent straight to the text area, which does not depend on the entry's state.
            action("mnuPaste")->trigger();
            QTest::keyClick(text(), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(doc(), QByteArray("ab"));
        }
        // An emptied clipboard.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(text(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(doc(), QByteArray("ab"));
        // A drop of data with no text goes in as nothing either.
        QMimeData image;
        image.setData("image/png", "png");
        // The event only points to the data, which therefore can live on the stack. It goes to the
        // viewport, the child widget on which a scroll area receives its mouse and drop events.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text()->viewport(), &drop);
        QCOMPARE(doc(), QByteArray("ab"));

        // Text goes in, as text, whatever else the clipboard holds beside it.
        auto* both = new QMimeData;
        both->setData("image/png", "png");
        both->setHtml("<b>bold</b>");
        both->setText(QString::fromUtf8("x\u20ACy"));
        QGuiApplication::clipboard()->setMimeData(both);
        QVERIFY(action("mnuPaste")->isEnabled());
        action("mnuPaste")->trigger();
        QCOMPARE(doc(), QByteArray("ax?yb"));
        QTest::keyClick(text(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(doc(), QByteArray("ax?yx?yb"));
    }

    void clipboardDataWithNoOwnerPastesNothing()
    {
        // A clipboard whose owner has gone hands the text area no data at
        // all: the context menu's and the drop's way in take it as nothing.
        Document document;
        // Declared after the document it refers to, and so destroyed before it.
        OpenTextArea area(document);
        QVERIFY(!area.canInsertFromMimeData(nullptr));
        area.insertFromMimeData(nullptr);
        QVERIFY(area.document()->isEmpty());
        // This local hides the class's text() for the rest of the test.
        QMimeData text;
        text.setText("ok");
        QVERIFY(area.canInsertFromMimeData(&text));
        area.insertFromMimeData(&text);
        QCOMPARE(area.toPlainText(), QString("ok"));
    }

    // What the editor takes in it can open again: no line over 65536 bytes.
    void aLineLongerThanOpenTakesIsRefused()
    {
        setText("ab\r\ncd");
        // Start and one step right put the caret between "a" and "b", so both letters count
        // towards the lines that the pasted text makes.
        text()->moveCursor(QTextCursor::Start);
        text()->moveCursor(QTextCursor::Right);
        // 200 KB on one line: refused whole, with a word in the status bar.
        QGuiApplication::clipboard()->setText(QString(200 * 1024, u'x'));
        action("mnuPaste")->trigger();
        QCOMPARE(doc(), QByteArray("ab\r\ncd"));
        // 200 * 1024 is 204800 pasted characters, and the "a" before and "b" after them make
        // 204802.
        QCOMPARE(form->statusBar()->currentMessage(),
                 QString("Not put in: it would make a line of 204802 characters, and a line may "
                         "have at most 65536 (a file with a longer one is not opened)."));
        // Lines of 65535 and 65536 with the text around them: taken.
        QGuiApplication::clipboard()->setText(QString(65534, u'y') + "\n" + QString(65535, u'z'));
        action("mnuPaste")->trigger();
        // The "a" and 65534 "y" make a line of 65535; 65535 "z" and the "b" make one of 65536,
        // exactly the limit. The CR LF between them is not counted.
        const QByteArray pasted =
            "a" + QByteArray(65534, 'y') + "\r\n" + QByteArray(65535, 'z') + "b\r\ncd";
        QCOMPARE(doc(), pasted);
        // A key on the full line types nothing; on the line below the limit
        // it does.
        QTest::keyClicks(text(), "q");
        QCOMPARE(doc(), pasted);
        // The caret was on the full second line. The first has room for one more character, so
        // this "q" brings it to 65536 and is taken.
        text()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(text(), "q");
        QCOMPARE(doc(), "q" + pasted);
    }

    void aLongLinePastedTurnsWrapOff()
    {
        QCOMPARE(text()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // A line of 4096 characters leaves wrapping on, while the one of 5000 pasted next turns it
        // off. The line breaks around the 5000 keep it apart from the 4096 already there.
        QGuiApplication::clipboard()->setText("short\n" + QString(4096, u'a'));
        action("mnuPaste")->trigger();
        QCOMPARE(text()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QGuiApplication::clipboard()->setText("\n" + QString(5000, u'b') + "\n");
        action("mnuPaste")->trigger();
        QCOMPARE(text()->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(form->statusBar()->currentMessage(),
                 QString("Word wrap is off for this document: it has a line of 5000 characters."));
        QCOMPARE(doc(),
                 "short\r\n" + QByteArray(4096, 'a') + "\r\n" + QByteArray(5000, 'b') + "\r\n");
        // The menu entry shows the user's choice, which stays on; wrapping is off for this
        // document only.
        QVERIFY(action("mnuWordWrap")->isChecked());

        // An open that fails leaves the text, and its wrap, as they were.
        QTemporaryDir folder;
        const QString longer = folder.filePath("longer.wld");
        QFile file(longer);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 70000 bytes is over the limit of 65536 for a line, so the open must fail.
        file.write("#1\r\n" + QByteArray(70000, 'c') + "\r\n");
        file.close();
        // The pasted text has not been saved, so the answer No is made ready before a command that
        // would replace it.
        dialogs->answers = {tessary::PlatformDialogs::Answer::No};
        dialogs->fileNames = {longer};
        action("mnuOpenWorld")->trigger();
        QCOMPARE(dialogs->errors.size(), 1);
        QCOMPARE(text()->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    void findNextAndPrevious_data()
    {
        // "An altar." at 0, "ALTAR altars" at 10, "altar" at 23.
        QTest::addColumn<bool>("matchCase");
        // A line break counts as one, so "altar" in some case begins at 3, 10, 16 and 23. The one
        // at 10 is in capitals and the one at 16 is part of "altars", so the two options together
        // leave only 3 and 23.
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<int>("found"); // -1: not found
        QTest::newRow("next") << false << false << true << 0 << false << 3;
        // With the caret at 4 the match at 3 has already begun, so the search goes on to 10, or
        // past it when case or whole words rule it out.
        QTest::newRow("next in any case") << false << false << true << 4 << false << 10;
        QTest::newRow("next in its case") << true << false << true << 4 << false << 16;
        QTest::newRow("next whole word") << false << true << true << 4 << false << 10;
        QTest::newRow("next whole word in its case") << true << true << true << 4 << false << 23;
        QTest::newRow("next wraps to the start") << false << false << true << 24 << false << 3;
        QTest::newRow("next does not wrap") << false << false << false << 24 << false << -1;
        // Searching back from 23 must not return the match that begins at the caret itself: the
        // nearest one before it is at 16, and as a whole word at 10.
        QTest::newRow("previous") << false << false << true << 23 << true << 16;
        QTest::newRow("previous whole word") << false << true << true << 23 << true << 10;
        QTest::newRow("previous wraps to the end") << false << false << true << 2 << true << 23;
        QTest::newRow("previous does not wrap") << false << false << false << 2 << true << -1;
    }

    void findNextAndPrevious()
    {
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, wrap);
        QFETCH(int, caret);
        QFETCH(bool, backward);
        QFETCH(int, found);
        setText("An altar.\r\nALTAR altars\r\naltar");
        placeCaret(caret);
        action("mnuFind")->trigger();
        typeInto(findField("FindText"), "altar");
        setOption("MatchCase", matchCase);
        setOption("WholeWord", wholeWord);
        setOption("WrapAround", wrap);
        action(backward ? "mnuFindPrevious" : "mnuFindNext")->trigger();
        const QTextCursor selection = text()->textCursor();
        if (found < 0) {
            QCOMPARE(findStatus(), QString("Not found"));
            // A failed search leaves the caret where it was, with nothing selected.
            QCOMPARE(selection.position(), caret);
            QVERIFY(!selection.hasSelection());
        } else {
            QCOMPARE(selection.selectionStart(), found);
            // Lowered first, because a search in any case may have selected "ALTAR".
            QCOMPARE(selection.selectedText().toLower(), QString("altar"));
        }
    }

    void replaceThenReplaceAllAsOneUndoStep()
    {
        setText("altar altars ALTAR\r\naltar~\r\naltar");
        placeCaret(0);
        action("mnuReplace")->trigger();
        typeInto(findField("FindText"), "altar");
        typeInto(findField("ReplaceText"), "shrine");
        // "altars" is to be left alone, while "altar~" still matches, as "~" ends a word.
        setOption("WholeWord", true);
        auto* replace = child<QPushButton>(form->findBar(), "Replace");
        // The first press finds the match, the second replaces it and goes on.
        replace->click();
        QCOMPARE(doc(), QByteArray("altar altars ALTAR\r\naltar~\r\naltar"));
        replace->click();
        QCOMPARE(doc(), QByteArray("shrine altars ALTAR\r\naltar~\r\naltar"));
        // "shrine" is one character longer than "altar", so the next whole word, "ALTAR", has
        // moved from 13 to 14; "altars" at 7 is passed over.
        QCOMPARE(text()->textCursor().selectionStart(), 14);

        child<QPushButton>(form->findBar(), "ReplaceAll")->click();
        QCOMPARE(doc(), QByteArray("shrine altars shrine\r\nshrine~\r\nshrine"));
        // Counts this press only: "ALTAR", "altar~" and the last "altar". The word replaced singly
        // before is not included, and the one undo below leaves it replaced.
        QCOMPARE(findStatus(), QString("3 replaced"));
        action("mnuUndo")->trigger();
        QCOMPARE(doc(), QByteArray("shrine altars ALTAR\r\naltar~\r\naltar"));
        action("mnuRedo")->trigger();
        QCOMPARE(doc(), QByteArray("shrine altars shrine\r\nshrine~\r\nshrine"));

        // Esc closes the bar and gives the text the keyboard back.
        QTest::keyClick(findField("FindText"), Qt::Key_Escape);
        QVERIFY(!form->findBar()->isVisible());
        QCOMPARE(form->focusWidget(), text());
    }

    // The text's characters are its bytes (Latin-1): letters of either case
    // match as Qt folds them, and are letters to the whole-word rule.
    void replaceAllMatchesLatin1LettersOfEitherCase_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QByteArray>("replaced");
        // \xc0 and \xe0 are the capital and small form of the same accented letter, so a search in
        // small letters finds both.
        QTest::newRow("any case") << QByteArray("\xc0 LA carte, \xe0 la carte") << "\u00e0 la"
                                  << false << false << QByteArray("# carte, # carte");
        QTest::newRow("its case") << QByteArray("\xc0 LA carte, \xe0 la carte") << "\u00c0 LA"
                                  << true << false << QByteArray("# carte, \xe0 la carte");
        // Unicode folds the micro sign to a Greek letter outside Latin-1, yet it still has to
        // match itself.
        QTest::newRow("micro sign")
            << QByteArray("\xb5m 5\xb5") << "\u00b5" << false << false << QByteArray("#m 5#");
        // The sharp s must match only itself, not the two letters "SS". The literal is split
        // because \x takes in every hex digit after it, and the "e" would otherwise become part of
        // the escape.
        QTest::newRow("sharp s is not SS")
            << QByteArray("STRASSE stra\xdf"
                          "e")
            << "STRA\u00df" << false << false << QByteArray("STRASSE #e");
        // The accented letter after "caf" is a letter, so that word is a longer one and stays; the
        // space and the ";" end the other two.
        QTest::newRow("accented letter ends no word")
            << QByteArray("caf\xe9 caf; CAF") << "caf" << false << true
            << QByteArray("caf\xe9 #; #");
        // The degree sign is no letter, so "1" stands as a whole word before it. The split keeps
        // the "C" out of the hex escape.
        QTest::newRow("sign ends a word") << QByteArray("1\xb0"
                                                        "C 1\xb0")
                                          << "1" << false << true
                                          << QByteArray("#\xb0"
                                                        "C #\xb0");
    }

    void replaceAllMatchesLatin1LettersOfEitherCase()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QByteArray, replaced);
        setText(bytes);
        action("mnuReplace")->trigger();
        findField("FindText")->setText(find);
        findField("ReplaceText")->setText("#");
        setOption("MatchCase", matchCase);
        setOption("WholeWord", wholeWord);
        child<QPushButton>(form->findBar(), "ReplaceAll")->click();
        // The replacing may still be going on when the click returns, so the text is read only
        // after it has ended.
        QTRY_VERIFY(!form->findBar()->isReplacingAll());
        QCOMPARE(doc(), replaced);
    }

    void findsTextOnEveryLineOfAParagraph()
    {
        // A paragraph may hold several lines, separated by line separators.
        QTextCursor c(text()->document());
        c.insertText(QStringLiteral("one\u2028two altar\u2028three"));
        placeCaret(0);
        action("mnuFind")->trigger();
        typeInto(findField("FindText"), "altar");
        action("mnuFindNext")->trigger();
        QCOMPARE(text()->textCursor().selectionStart(), 8);
        QTRY_COMPARE(child<QLabel>(form.get(), "CaretPosition")->text(),
                     QString("Line 2, Column 10"));
    }

    void newDocumentShowsLineOneColumnOne()
    {
        auto* shown = child<QLabel>(form.get(), "CaretPosition");
        for (const char* entry : {"mnuNewMob", "mnuNewZone"}) {
            setText("one\r\ntwo\r\nthree");
            placeCaret(11);
            // Waiting for the old position to be shown first makes sure that the later check sees
            // a new text and not one left from before. "three" begins at 8, so 11 is its fourth
            // column.
            QTRY_COMPARE(shown->text(), QString("Line 3, Column 4"));
            dialogs->answers = {PlatformDialogs::Answer::No};
            if (QString(entry) == "mnuNewZone")
                whenModal("NewZone",
                          [](QWidget* zone) { child<QPushButton>(zone, "Ok")->click(); });
            action(entry)->trigger();
            // The new zone's header leaves the caret at its end.
            const QString expected =
                QString(entry) == "mnuNewZone" ? "Line 4, Column 1" : "Line 1, Column 1";
            QTRY_COMPARE(shown->text(), expected);
        }
    }

    void goToLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("shown");
        QTest::newRow("second line") << "2" << 4 << "Line 2, Column 1";
        // Numbers outside 1 to 3 go to the nearest line: 99 to the third, which begins at 8, and 0
        // to the first.
        QTest::newRow("beyond the end") << "99" << 8 << "Line 3, Column 1";
        QTest::newRow("before the start") << "0" << 0 << "Line 1, Column 1";
    }

    void goToLine()
    {
        QFETCH(QString, typed);
        QFETCH(int, caret);
        QFETCH(QString, shown);
        setText("one\r\ntwo\r\nthree");
        placeCaret(7);
        inDialog("mnuGoToLine", "GoToLine", [&](QWidget* d) {
            QCOMPARE(child<QLabel>(d, "LineCaption")->text(), QString("&Line number (1 - 3):"));
            QCOMPARE(child<QLineEdit>(d, "LineNumber")->text(), QString("2"));
            typeInto(child<QLineEdit>(d, "LineNumber"), typed);
            child<QPushButton>(d, "OK")->click();
        });
        QCOMPARE(text()->textCursor().position(), caret);
        QTRY_COMPARE(child<QLabel>(form.get(), "CaretPosition")->text(), shown);

        inDialog("mnuGoToLine", "GoToLine", [&](QWidget* d) {
            typeInto(child<QLineEdit>(d, "LineNumber"), "1");
            // Escape must drop the number typed just before, leaving the caret where the first
            // dialog put it.
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QCOMPARE(text()->textCursor().position(), caret);
    }

    // The text is drawn in a font of one width for every character.
    static bool drawnFixed(const TextArea* area)
    {
        // Looks at the document's default font, and QFontInfo tells what the system really uses
        // for it, which may differ from the font asked for. Comparing a narrow letter with a wide
        // one confirms it by measure.
        const QFont drawn = area->document()->defaultFont();
        const QFontMetricsF metrics(drawn);
        return QFontInfo(drawn).fixedPitch() && metrics.horizontalAdvance(QLatin1Char('i')) ==
                                                    metrics.horizontalAdvance(QLatin1Char('W'));
    }

    void fixedFontDrawsTheTextAtOnceAndAfterOpenAndTheGuideAtColumn80()
    {
        // Several actions may share this object name, one for each fixed-width font, so all of
        // them are looked up and the first is taken.
        const QList<QAction*> fixed = form->findChildren<QAction*>("mnuFontFixed");
        QVERIFY2(!fixed.isEmpty(), "a fixed-width font is installed");
        QVERIFY(!drawnFixed(text()));
        fixed.first()->trigger();
        QVERIFY(drawnFixed(text()));
        action("mnuColumnGuide")->trigger();

        // A file opened gets the same font.
        QTemporaryDir dir;
        const QString file = dir.filePath("45.WLD");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(100, 'x') + "\r\n$~\r\n");
        out.close();
        dialogs->fileNames = {file};
        trigger("mnuOpenWorld");
        QTRY_VERIFY(!form->document().isLoading());
        QVERIFY(drawnFixed(text()));

        // The guide stands where the 81st character begins.
        action("mnuWordWrap")->setChecked(false);
        // Position 80 lies behind 80 characters, at the left edge of the 81st; the line of 100 is
        // long enough to have one. With wrapping on, it could fall on a second row, where its left
        // edge says nothing about column 80. This cursor is separate from the visible caret.
        QTextCursor at80(text()->document());
        at80.setPosition(80);
        QVERIFY(text()->guideX().has_value());
        QCOMPARE(*text()->guideX(), text()->cursorRect(at80).left());

        // The standard font is not one of fixed width: no guide.
        action("mnuFontStandard")->trigger();
        QVERIFY(!drawnFixed(text()));
        QVERIFY(!text()->guideX().has_value());
    }

    void viewChoicesAreKeptBetweenRuns()
    {
        QVERIFY(text()->lineWrapMode() == QPlainTextEdit::WidgetWidth);
        QVERIFY(!action("mnuColumnGuide")->isEnabled());
        const QList<QAction*> fixed = form->findChildren<QAction*>("mnuFontFixed");
        QVERIFY2(!fixed.isEmpty(), "a fixed-width font is installed");

        action("mnuWordWrap")->trigger();
        QVERIFY(text()->lineWrapMode() == QPlainTextEdit::NoWrap);
        QCOMPARE(text()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        fixed.first()->trigger();
        // A menu caption doubles an ampersand to show it, so the pair is turned back into one to
        // get the family's name.
        const QString family = fixed.first()->text().replace("&&", "&");
        QCOMPARE(text()->font().family(), family);
        QVERIFY(action("mnuColumnGuide")->isEnabled());
        action("mnuColumnGuide")->trigger();
        QCOMPARE(text()->guideColumn(), 80);

        form->close();
        // A second window in the same process stands for the next run, so the choices can reach it
        // only through what is kept outside the window. The new one is built before the assignment
        // destroys the old.
        form = std::make_unique<Form1>(*dialogs);
        form->show();
        QVERIFY(!action("mnuWordWrap")->isChecked());
        QVERIFY(text()->lineWrapMode() == QPlainTextEdit::NoWrap);
        QCOMPARE(text()->font().family(), family);
        QVERIFY(drawnFixed(text()));
        QVERIFY(action("mnuColumnGuide")->isChecked());
        QCOMPARE(text()->guideColumn(), 80);

        // The standard font has no columns: no guide.
        action("mnuFontStandard")->trigger();
        // Column 0 means that there is no guide. The choice of a guide depends on a fixed-width
        // font, so its entry is disabled along with it.
        QCOMPARE(text()->guideColumn(), 0);
        QVERIFY(!action("mnuColumnGuide")->isEnabled());
    }

    void theSplashCanBeLeftOutOfTheStart()
    {
        QVERIFY(action("mnuSplash")->isChecked());
        QVERIFY(StartUp::wanted());
        action("mnuSplash")->trigger();
        // The static function has to follow the menu entry at once, without a new window. The
        // entry of the next window must then show the same choice.
        QVERIFY(!StartUp::wanted());
        form->close();
        form = std::make_unique<Form1>(*dialogs);
        QVERIFY(!action("mnuSplash")->isChecked());
        action("mnuSplash")->trigger();
        QVERIFY(StartUp::wanted());
    }
};

QTEST_MAIN(EditingTest)
#include "EditingTest.moc"
