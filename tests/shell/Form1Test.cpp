/*
 * Drives the main window as a user would, by menu commands, typed keys, drops and clicks, and
 * compares the resulting document bytes, saved files, menus, titles and messages with exact
 * expected values. Each test gets a fresh window and temporary folder. File dialogs and questions
 * are answered from lists the test fills before it triggers a command, and the requests, questions
 * and errors recorded there are compared afterwards. Document content is compared as bytes, while
 * caret positions count characters in the text area, where a line end is one character rather than
 * the two bytes of CR LF. A file that may still be loading has to be waited for before its content
 * is read.
 */
#include "shell/Form1.h"
#include "shell/DocumentTab.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"
#include "widgets/Settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QUrl>

#include <memory>
#include <utility>

using namespace tessary;
using tessary::test::child;
using tessary::test::readFile;
using tessary::test::ScriptedDialogs;
using tessary::test::writeFile;
using Answer = PlatformDialogs::Answer;

namespace {

// Two rooms of 16 characters each ("#1", "A~", "~", "0 0 0", "S" and
// their line ends), a third room to add between them.
constexpr const char* kRoom1 = "#1\r\nA~\r\n~\r\n0 0 0\r\nS\r\n";
// In bytes each room is 21 long, because its five CR LF pairs count double. Caret positions in the
// tests use the 16: room 2 put in after room 1 covers positions 16 to 32.
constexpr const char* kRoom2 = "#2\r\nB~\r\n~\r\n0 0 0\r\nS\r\n";
// Has the same length as the other two, so it begins at 16 directly after room 1 and at 32 once
// room 2 stands between them.
constexpr const char* kRoom3 = "#3\r\nC~\r\n~\r\n0 0 0\r\nS\r\n";

} // namespace

// QObject has to be the first base for moc to accept the class. Qt Test runs the private slots as
// tests in the order of their declaration, with init() before and cleanup() after each one, and
// calls a slot whose name ends in _data to supply rows to its namesake. The helpers above the
// slots section are therefore not run as tests.
class Form1Test : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // Asks the window anew on each call, so the result follows the current tab. After a drop opens
    // a second tab this is the dropped file's document, and the earlier one is reached through
    // form->tab(0).
    const Document& document() const { return form->document(); }
    // Only builds the name inside this test's folder and creates nothing there, so it also serves
    // for files that are meant to be missing.
    QString path(const QString& name) const { return dir->filePath(name); }
    void type(const QString& text) { tessary::test::typeText(form->textArea(), text); }
    // Lists the object names of the visible entries in menu order. A visible separator is included
    // under its own name, mnuAddSep, so counts and lists taken from here contain it.
    QStringList shownAddEntries() const
    {
        QStringList names;
        for (QAction* a : child<QAction>(form.get(), "mnuAdd")->menu()->actions())
            if (a->isVisible())
                names << a->objectName();
        return names;
    }
    // The signal is waited for only while a load is running: after a load that has already ended,
    // no further loadFinished would come and the wait would run its full 60 seconds. wait() runs
    // the event loop, which lets the load go on.
    void waitForLoad()
    {
        if (document().isLoading()) {
            QSignalSpy done(&document(), &Document::loadFinished);
            QVERIFY(done.wait(60000));
        }
    }

    // Puts the caret at position and, if an anchor is given, selects from the anchor to it. The
    // anchor is set first because the second call moves only the caret: caretTo(18, 16) selects
    // the two characters from 16 to 18 with the caret at 18. Without an anchor both calls use the
    // same position and nothing is selected.
    void caretTo(int position, int anchor = -1)
    {
        QTextCursor c = form->textArea()->textCursor();
        c.setPosition(anchor < 0 ? position : anchor);
        c.setPosition(position, QTextCursor::KeepAnchor);
        form->textArea()->setTextCursor(c);
    }

private slots:
    // Assigning the new folder destroys the one of the test before, and QTemporaryDir removes its
    // files with it. By then cleanup() has closed the window that worked on them.
    void init()
    {
        openWindow();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { closeWindow(); }

    // Compares whole lists, so a missing, added, renamed or reordered entry fails, and so does a
    // moved mnemonic, since the "&" is part of the text. The object names matter beyond this test:
    // the other tests find their commands by them.
    void menuBarAsTabled()
    {
        QStringList bar;
        for (QAction* a : form->menuBar()->actions())
            bar << a->objectName() + "=" + a->text();
        QCOMPARE(bar, QStringList({"mnuFile=&File", "mnuEdit=&Edit", "mnuView=&View", "mnuAdd=&Add",
                                   "mnuCheck=&Check", "mnuGo=&Go", "mnuAbout=A&bout..."}));
        // About is a plain command in the bar, so it must not carry a menu that would open
        // instead.
        QVERIFY(!child<QAction>(form.get(), "mnuAbout")->menu());

        QStringList file;
        for (QAction* a : child<QAction>(form.get(), "mnuFile")->menu()->actions())
            file << (a->isSeparator() ? "-" : a->objectName() + "=" + a->text());
        QCOMPARE(file,
                 QStringList({"mnuNew=&New", "mnuOpen=&Open", "mnuOpenInNewTab=Open in New &Tab...",
                              "mnuOpenZoneFiles=Open &Zone...", "mnuRecent=&Recent Files",
                              "mnuSave=&Save", "mnuSaveAs=Save &As...", "mnuSaveAll=Save A&ll", "mnuLineEnds=Line &Ends",
                              "mnuCloseTab=&Close Tab", "mnuExportMap=Export &Map...", "-",
                              "mnuExit=E&xit"}));
        QStringList lineEnds;
        for (QAction* a : child<QAction>(form.get(), "mnuLineEnds")->menu()->actions())
            lineEnds << a->objectName() + "=" + a->text();
        // The lone "=" is the separator. This loop does not turn separators into "-", and an empty
        // object name joined to an empty text leaves just the sign between them.
        QCOMPARE(lineEnds,
                 QStringList({"mnuLineEndsCrLf=CR LF (Windows)", "mnuLineEndsLf=LF (Unix)", "=",
                              "mnuNewFileLineEnds=For New Files"}));

        QStringList news;
        for (QAction* a : child<QAction>(form.get(), "mnuNew")->menu()->actions())
            news << a->objectName() + "=" + a->text();
        QCOMPARE(news, QStringList({"mnuNewWorld=&World", "mnuNewMob=&Mob", "mnuNewObj=&Object",
                                    "mnuNewShop=&Shop", "mnuNewZone=&Zone"}));
        QStringList opens;
        for (QAction* a : child<QAction>(form.get(), "mnuOpen")->menu()->actions())
            opens << a->objectName() + "=" + a->text();
        QCOMPARE(opens, QStringList({"mnuOpenWorld=&World...", "mnuOpenMob=&Mob...",
                                     "mnuOpenObject=&Object...", "mnuOpenShop=&Shop...",
                                     "mnuOpenZone=&Zone..."}));

        QStringList add;
        for (QAction* a : child<QAction>(form.get(), "mnuAdd")->menu()->actions())
            add << (a->isSeparator() ? "-" : a->objectName() + "=" + a->text());
        QCOMPARE(add, QStringList({"mnuAddRoom=&Room...", "mnuAddMob=&Mobile",
                                   "mnuAddObject=&Object...", "mnuAddZoneCmd=&Zone Command...",
                                   "mnuAddShop=&Shop...", "-", "mnuAddExtraDesc=&Extra Desc..."}));
        QStringList mob;
        for (QAction* a : child<QAction>(form.get(), "mnuAddMob")->menu()->actions())
            mob << a->objectName() + "=" + a->text();
        QCOMPARE(mob, QStringList({"mnuAddSMob=Type &S...", "mnuAddEMob=Type &E..."}));
    }

    // Before the first New or Open the document has no kind, so nothing can be added or saved from
    // the menu although the Add entries are still all visible.
    void startsEmptyWithAddAndSaveDisabled()
    {
        QCOMPARE(form->windowTitle(), QString("Tessary"));
        QVERIFY(!child<QAction>(form.get(), "mnuAdd")->isEnabled());
        QVERIFY(!child<QAction>(form.get(), "mnuSave")->isEnabled());
        QVERIFY(!child<QAction>(form.get(), "mnuSaveAs")->isEnabled());
        // Six commands and the separator before Extra Desc.
        QCOMPARE(shownAddEntries().size(), 7);
        QVERIFY(!document().changed());
        QVERIFY(document().fileName().isEmpty());
        QVERIFY(!document().kind());
        QVERIFY(form->textArea()->lineWrapMode() == QPlainTextEdit::WidgetWidth);
        QCOMPARE(form->textArea()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    // The entry stays visible for each of the three kinds and is only disabled for mobiles, with
    // the reason as its tool tip. Mobile comes first in the table so that the two later rows also
    // show that the entry is enabled again and the reason is taken out of the tool tip.
    void extraDescIsNotOfferedInAMobileDocument()
    {
        auto* extraDesc = child<QAction>(form.get(), "mnuAddExtraDesc");
        const std::pair<const char*, bool> kinds[] = {
            {"mnuNewMob", false}, {"mnuNewWorld", true}, {"mnuNewObj", true}};
        for (const auto& [command, offered] : kinds) {
            trigger(command);
            // The command name is the failure message, since a loop in one test does not otherwise
            // say which kind failed.
            QVERIFY2(extraDesc->isVisible(), command);
            QCOMPARE(extraDesc->isEnabled(), offered);
            if (!offered)
                QCOMPARE(extraDesc->toolTip(),
                         QString("Mobiles have no extra descriptions: one in a mobile file "
                                 "stops the server's boot."));
            else
                QVERIFY(!extraDesc->toolTip().contains("Mobiles"));
        }
    }

    // One row for each of four kinds. An empty document column means that New leaves no text; only
    // the shop row expects a header line.
    void newShowsTheKindsAddEntries_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("world") << "mnuNewWorld"
                               << "Tessary: (Untitled.WLD)"
                               << QStringList{"mnuAddRoom", "mnuAddSep", "mnuAddExtraDesc"}
                               << QByteArray();
        QTest::newRow("mobile") << "mnuNewMob"
                                << "Tessary: (Untitled.MOB)"
                                << QStringList{"mnuAddMob", "mnuAddSep", "mnuAddExtraDesc"}
                                << QByteArray();
        QTest::newRow("object") << "mnuNewObj"
                                << "Tessary: (Untitled.OBJ)"
                                << QStringList{"mnuAddObject", "mnuAddSep", "mnuAddExtraDesc"}
                                << QByteArray();
        QTest::newRow("shop") << "mnuNewShop"
                              << "Tessary: (Untitled.SHP)" << QStringList{"mnuAddShop"}
                              << QByteArray("CircleMUD v3.0 Shop File~\r\n");
    }

    void newShowsTheKindsAddEntries()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, document);
        trigger(qPrintable(command));
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(shownAddEntries(), entries);
        QCOMPARE(doc(), document);
        QVERIFY(child<QAction>(form.get(), "mnuAdd")->isEnabled());
        QVERIFY(child<QAction>(form.get(), "mnuSave")->isEnabled());
        QVERIFY(child<QAction>(form.get(), "mnuSaveAs")->isEnabled());
        // A new empty document over an empty one is no change; the shop header is.
        QCOMPARE(form->document().changed(), !document.isEmpty());
        // characterCount() includes the closing paragraph mark that a QTextDocument holds even
        // when empty, so the last caret position is one less. An empty document gives 1 - 1 = 0;
        // the shop header gives 25 characters, a line end and the mark, 27 - 1 = 26.
        QCOMPARE(form->textArea()->textCursor().position(),
                 form->textArea()->document()->characterCount() - 1);
    }

    // Works without moving the caret because New leaves it behind the header line, which is where
    // the first record belongs.
    void newShopThenRecordGoesUnderTheHeader()
    {
        trigger("mnuNewShop");
        form->insertRecord("#3001~\r\n");
        QCOMPARE(doc(), QByteArray("CircleMUD v3.0 Shop File~\r\n#3001~\r\n"));
    }

    // Answering No drops the text but not the changed state, so the next New has to ask again. The
    // second answer is Cancel, which leaves the world document and its title in place.
    void newFromAChangedDocumentAsksAndStaysChanged()
    {
        trigger("mnuNewWorld");
        type("text");
        dialogs->answers = {Answer::No};
        trigger("mnuNewWorld");
        QCOMPARE(dialogs->questions,
                 QStringList{"File Changed: The file has been changed.  Save before continuing?"});
        QCOMPARE(doc(), QByteArray());
        QVERIFY(document().changed());
        dialogs->answers = {Answer::Cancel};
        trigger("mnuNewMob");
        // The recorded questions add up over the test: one from each New after the typing. The
        // first New ran on an unchanged document and asked nothing.
        QCOMPARE(dialogs->questions.size(), 2);
        QCOMPARE(form->windowTitle(), QString("Tessary: (Untitled.WLD)"));
    }

    // Position 16 is the end of room 1. The 16 characters of room 2 go in there and move the caret
    // to 32, the start of room 3.
    void insertRecordGoesInAtTheCaretAsOneEdit()
    {
        trigger("mnuNewWorld");
        form->replaceDocument(std::string(kRoom1) + kRoom3 + "$~\r\n");
        // Between the two rooms the server reads a room: it goes in there.
        caretTo(16);
        form->insertRecord(kRoom2);
        QCOMPARE(doc(), QByteArray(kRoom1) + kRoom2 + kRoom3 + "$~\r\n");
        // The caret stands after the record.
        QCOMPARE(form->textArea()->textCursor().position(), 32);
        QVERIFY(document().changed());
        // An empty message is the sign that the record went in where the caret stood; a moved
        // record is announced, as the next tests show.
        QCOMPARE(form->statusBar()->currentMessage(), QString());

        // One undo has to take out the whole record, so the insertion may not be split into
        // several undo steps.
        form->textArea()->undo();
        QCOMPARE(doc(), QByteArray(kRoom1) + kRoom3 + "$~\r\n");
    }

    // The caret is only a wish: a record goes to the nearest place that fits the file's structure,
    // and the message names that place. The steps build on each other, each insertion starting
    // from where the one before left the caret.
    void insertRecordElsewhereGoesWhereTheServerReadsIt()
    {
        trigger("mnuNewWorld");
        form->replaceDocument(std::string(kRoom1) + "$~\r\n");
        // After the end line: before it, and the status bar says so.
        form->textArea()->moveCursor(QTextCursor::End);
        form->insertRecord(kRoom2);
        QCOMPARE(doc(), QByteArray(kRoom1) + kRoom2 + "$~\r\n");
        QCOMPARE(form->statusBar()->currentMessage(),
                 QString("Added after room 1, before the end of the file"));
        // An extra description right after its room goes into that room,
        // before its S; the next room follows it.
        form->insertRecord("E\r\nsign~\r\nA sign.\r\n~\r\n");
        form->insertRecord(kRoom3);
        QCOMPARE(doc(), QByteArray(kRoom1) +
                            "#2\r\nB~\r\n~\r\n0 0 0\r\nE\r\nsign~\r\nA sign.\r\n~\r\nS\r\n" +
                            kRoom3 + "$~\r\n");
        QCOMPARE(form->statusBar()->currentMessage(),
                 QString("Added after room 2, before the end of the file"));
    }

    // A record number of 99999 or more ends the file for the server: with
    // the caret past that line the room goes in before it, as it would with
    // the caret at the end line.
    void insertRecordPastTheRecordThatEndsTheFile()
    {
        trigger("mnuNewWorld");
        const std::string rooms = std::string(kRoom1) + kRoom2 + kRoom3 +
                                  "#4\r\nD~\r\n~\r\n0 0 0\r\nS\r\n#5\r\nE~\r\n~\r\n0 0 0\r\nS\r\n";
        const std::string unread =
            "#99999\r\nZ~\r\n~\r\n0 0 0\r\nS\r\n#7\r\nG~\r\n~\r\n0 0 0\r\nS\r\n";
        form->replaceDocument(rooms + unread + "$~\r\n");
        // The text ends in a line end, so End lands on the empty line after "$~" and Up moves to
        // the "$~" line itself. That is behind both #99999 and #7, yet room 6 must go in after
        // room 5.
        form->textArea()->moveCursor(QTextCursor::End);
        form->textArea()->moveCursor(QTextCursor::Up);
        form->insertRecord("#6\r\nF~\r\n~\r\n0 0 0\r\nS\r\n");
        QCOMPARE(doc(), QByteArray::fromStdString(rooms + "#6\r\nF~\r\n~\r\n0 0 0\r\nS\r\n" +
                                                  unread + "$~\r\n"));
        QCOMPARE(form->statusBar()->currentMessage(),
                 QString("Added after room 5, before the end of the file"));
    }

    // The file has LF line ends while the inserted commands end in CR LF. The expected bytes hold
    // LF throughout, so an inserted record takes on the line end of the document.
    void zoneCommandAfterTheSGoesBeforeIt()
    {
        writeFile(path("12.zon"), "#12\nThe Keep~\n1299 30 2\nS\n$\n");
        dialogs->fileNames = {path("12.zon")};
        trigger("mnuOpenZone");
        waitForLoad();
        form->textArea()->moveCursor(QTextCursor::End);
        form->insertRecord("M 0 1200 1 1201\r\n");
        QCOMPARE(form->statusBar()->currentMessage(),
                 QString("Added after the zone's header, before the \"S\" that ends the "
                         "commands"));
        // The caret stands before the S now: the next command goes in there.
        form->statusBar()->clearMessage();
        form->insertRecord("G 1 1210 1\r\n");
        QCOMPARE(doc(),
                 QByteArray("#12\nThe Keep~\n1299 30 2\nM 0 1200 1 1201\nG 1 1210 1\nS\n$\n"));
        QCOMPARE(form->statusBar()->currentMessage(), QString());
    }

    // The caret is at the far end of the selection, at 18, but the insertion counts from its start
    // at 16. Inserting at 18 would split "#3" from its line end, and replacing the selection would
    // lose the room's number.
    void insertRecordKeepsTheSelectionAfterIt()
    {
        trigger("mnuNewWorld");
        form->replaceDocument(std::string(kRoom1) + kRoom3);
        // "#3" selected from its start: the record goes in front of it.
        caretTo(18, 16);
        form->insertRecord(kRoom2);
        QCOMPARE(doc(), QByteArray(kRoom1) + kRoom2 + kRoom3);
        QCOMPARE(form->textArea()->textCursor().position(), 32);
        // The selection is dropped rather than kept, so the next typed key does not overwrite
        // "#3".
        QVERIFY(!form->textArea()->textCursor().hasSelection());
    }

    // Save As completes the name and the text: "30" becomes "30.WLD", and the terminator goes in
    // on a line of its own. An empty text does not end in a line end, so one is put first, which
    // gives "\r\n$~\r\n".
    void saveAsOfANewWorldWritesTheTerminatorLine()
    {
        trigger("mnuNewWorld");
        dialogs->fileNames = {path("30")};
        trigger("mnuSaveAs");
        QCOMPARE(dialogs->saveRequests.size(), 1);
        QCOMPARE(dialogs->saveRequests[0].title, QString("Save World File"));
        QCOMPARE(dialogs->saveRequests[0].filter, QString("World (*.wld *.WLD)"));
        QCOMPARE(readFile(path("30.WLD")), QByteArray("\r\n$~\r\n"));
        QCOMPARE(document().fileName(), path("30.WLD"));
        QCOMPARE(form->windowTitle(), "Tessary: (" + path("30.WLD") + ")");
        QVERIFY(!document().changed());

        // A second Save As changes nothing; a plain Save writes the document as it is.
        dialogs->fileNames = {path("30.WLD")};
        trigger("mnuSaveAs");
        QCOMPARE(dialogs->saveRequests[1].initialName, path("30.WLD"));
        QCOMPARE(readFile(path("30.WLD")), QByteArray("\r\n$~\r\n"));
        form->textArea()->moveCursor(QTextCursor::End);
        // Typed behind the terminator, so the text no longer ends in it. Plain Save must still
        // write it byte for byte, without a second terminator or a closing line end.
        type("x");
        trigger("mnuSave");
        QCOMPARE(readFile(path("30.WLD")), QByteArray("\r\n$~\r\nx"));
        QVERIFY(!document().changed());
    }

    // Mobile files end in "$", not "$~", so the "$~" line in the text does not count and a "$"
    // line follows it. The text already ends in a line end, so no further one is put between them.
    void saveAsAddsTheMobileAndZoneTerminators()
    {
        trigger("mnuNewMob");
        form->insertRecord("#1\r\n$~\r\n");
        dialogs->fileNames = {path("m.MOB")};
        trigger("mnuSaveAs");
        QCOMPARE(readFile(path("m.MOB")), QByteArray("#1\r\n$~\r\n$\r\n"));

        // A zone whose last word ends in a capital S counts as terminated.
        writeFile(path("z.ZON"), "#1\r\nZone 1~\r\n199 10 2\r\n* GUARDS");
        // One name for the Open and one for the Save As, taken in that order. The saved file gains
        // only a line end, not a further S line.
        dialogs->fileNames = {path("z.ZON"), path("z.ZON")};
        trigger("mnuOpenZone");
        trigger("mnuSaveAs");
        QCOMPARE(readFile(path("z.ZON")), QByteArray("#1\r\nZone 1~\r\n199 10 2\r\n* GUARDS\r\n"));
    }

    // The terminator may go into the document only once a file name has been chosen. Adding it
    // before the dialog would leave text, a changed state or an undo step behind after a cancel,
    // and each of these is checked.
    void cancelledSaveAsChangesNothing()
    {
        trigger("mnuNewObj");
        dialogs->fileNames = {QString()};
        trigger("mnuSaveAs");
        QCOMPARE(doc(), QByteArray());
        QVERIFY(!document().changed());
        QVERIFY(!form->textArea()->document()->isUndoAvailable());
        QVERIFY(document().fileName().isEmpty());

        // An opened file without its terminator stays as it was read.
        writeFile(path("o.OBJ"), "#1\r\nsword~\r\n");
        // The empty name stands for a cancelled dialog, here the Save As that follows the Open.
        dialogs->fileNames = {path("o.OBJ"), QString()};
        trigger("mnuOpenObject");
        trigger("mnuSaveAs");
        QCOMPARE(doc(), QByteArray("#1\r\nsword~\r\n"));
        QVERIFY(!document().changed());
        QCOMPARE(dialogs->saveRequests.size(), 2);
    }

    // Saving as "30" in the folder "MUD.3" keeps the bare name, whereas "30" directly in the
    // test's folder gets ".WLD" in the other tests.
    void aDotInAFolderNameMeansNoExtension()
    {
        QVERIFY(QDir(dir->path()).mkpath("MUD.3"));
        trigger("mnuNewWorld");
        dialogs->fileNames = {path("MUD.3/30")};
        trigger("mnuSaveAs");
        QVERIFY(QFile::exists(path("MUD.3/30")));
        QCOMPARE(document().fileName(), path("MUD.3/30"));
    }

    void openReadsEveryByteAndSaveWritesThemBack()
    {
        const QString fixture = QStringLiteral(TESSARY_TEST_DATA "/all-bytes.WLD");
        const QByteArray original = readFile(fixture);
        // Catches a missing or cut-off fixture, with which the byte comparisons below would pass
        // without having covered each byte value.
        QVERIFY(original.size() > 256);
        const QString copy = path("copy.WLD");
        // Works on a copy because the test ends in a Save, which would otherwise write over the
        // fixture.
        writeFile(copy, original);

        dialogs->fileNames = {copy};
        trigger("mnuOpenWorld");
        waitForLoad();
        QCOMPARE(dialogs->openRequests[0].title, QString("Open World File"));
        QCOMPARE(dialogs->openRequests[0].filter, QString("World (*.wld *.WLD);;All files (*)"));
        QCOMPARE(doc(), original);
        QCOMPARE(form->windowTitle(), "Tessary: (" + copy + ")");
        QVERIFY(!document().changed());
        QCOMPARE(shownAddEntries(), (QStringList{"mnuAddRoom", "mnuAddSep", "mnuAddExtraDesc"}));

        // Typing marks the document changed; taking the typing back and saving
        // writes the bytes that were read.
        type("z");
        QVERIFY(document().changed());
        QTest::keyClick(form->textArea(), Qt::Key_Backspace);
        trigger("mnuSave");
        QCOMPARE(readFile(copy), original);
    }

    void openOfAFileWithoutExtensionKeepsItsName()
    {
        // An index file has no extension: it opens under its own name.
        writeFile(path("30.ZON"), "#30\r\n");
        // The index is opened with the zone command and names a zone file, and a zone file lies
        // beside it. The document must still hold the bytes of the index itself, and no extension
        // may be added to its name.
        writeFile(path("index"), "30.zon\n$\n");
        dialogs->fileNames = {path("index")};
        trigger("mnuOpenZone");
        waitForLoad();
        QCOMPARE(document().fileName(), path("index"));
        QCOMPARE(doc(), QByteArray("30.zon\n$\n"));
        QCOMPARE(dialogs->errors, QStringList());
    }

    void saveAsNamesFollowTheFoldersLowerCase()
    {
        // A folder of a Unix server's files: lower-case names.
        QVERIFY(QDir(dir->path()).mkpath("lib/world/wld"));
        QVERIFY(QDir(dir->path()).mkpath("lib/world/zon"));
        const QString wld = path("lib/world/wld");
        writeFile(wld + "/30.wld", "#3000\nA~\n~\n30 0 0\nS\n$~\n");
        writeFile(wld + "/index", "30.wld\n$\n");
        dialogs->fileNames = {wld + "/30.wld"};
        trigger("mnuOpenWorld");
        waitForLoad();

        // A new document is first offered under a name in the folder's style,
        // and a name typed without extension gets the kind's in lower case.
        trigger("mnuNewWorld");
        dialogs->fileNames = {wld + "/31"};
        trigger("mnuSaveAs");
        // value() gives an empty request when there are fewer than expected, so a dialog that was
        // not shown fails the comparison instead of indexing past the end of the list.
        QCOMPARE(dialogs->saveRequests.value(0).initialName, wld + "/untitled.wld");
        QCOMPARE(document().fileName(), wld + "/31.wld");
        QVERIFY(QFile::exists(wld + "/31.wld"));

        // A kind's folder that holds no file yet follows the folders beside
        // it; a new document of another kind is offered its kind's folder.
        trigger("mnuNewObj");
        // The zon folder is empty, so the lower-case ".obj" can only be learned from its neighbour
        // wld. There is no obj folder, which is why the name offered is still in wld.
        dialogs->fileNames = {path("lib/world/zon") + "/31"};
        trigger("mnuSaveAs");
        QCOMPARE(dialogs->saveRequests.value(1).initialName, wld + "/untitled.obj");
        QCOMPARE(document().fileName(), path("lib/world/zon") + "/31.obj");
        // Made only now, so that the same tree shows both cases: without a folder for the kind the
        // last document's folder is offered, with one the kind's own folder is.
        QVERIFY(QDir(dir->path()).mkpath("lib/world/mob"));
        trigger("mnuNewMob");
        dialogs->fileNames = {QString()};
        trigger("mnuSaveAs");
        QCOMPARE(dialogs->saveRequests.value(2).initialName,
                 path("lib/world/mob") + "/untitled.mob");

        // A folder of upper-case names keeps the format's upper case.
        writeFile(path("40.WLD"), "$~\r\n");
        // Needed because New Mob emptied the saved object file, whose terminator line is thereby
        // gone. That counts as a change, the cancelled Save As did not clear it, and the next New
        // asks.
        dialogs->answers = {Answer::No};
        trigger("mnuNewWorld");
        dialogs->fileNames = {path("41")};
        trigger("mnuSaveAs");
        QCOMPARE(document().fileName(), path("41.WLD"));
    }

    // Follows one window through several documents, because the line end of a new document depends
    // on the file that was open before it.
    void newDocumentTakesTheLineEndOfTheLastOnesWorldFolder()
    {
        QVERIFY(QDir(dir->path()).mkpath("lib/world/wld"));
        const QString wld = path("lib/world/wld");
        writeFile(wld + "/30.wld", "#3000\nA~\n~\n30 0 0\nS\n$~\n");
        writeFile(wld + "/index", "30.wld\n$\n");
        writeFile(path("loose.WLD"), "#1\nA~\n~\n0 0 0\nS\n$~\n");
        // Set to CR LF so that an LF in the first part can only come from the world folder and not
        // from this setting.
        programSettings().setValue(settingsKey::kNewFileLineEnd, "CRLF");

        // After a file of an LF world folder: LF.
        dialogs->fileNames = {wld + "/30.wld"};
        trigger("mnuOpenWorld");
        waitForLoad();
        trigger("mnuNewObj");
        QCOMPARE(document().lineEnd(), LineEnd::Lf);
        // A second New still follows that folder (the emptied document has
        // changed: its changes are not kept).
        dialogs->answers = {Answer::No};
        trigger("mnuNewShop");
        QCOMPARE(document().lineEnd(), LineEnd::Lf);

        // After a file from no world folder: File > Line Ends > For New Files,
        // even when the file itself is LF.
        dialogs->answers = {Answer::No};
        dialogs->fileNames = {path("loose.WLD")};
        trigger("mnuOpenWorld");
        waitForLoad();
        QCOMPARE(document().lineEnd(), LineEnd::Lf);
        // No answer is scripted here: the file has just been opened and is unchanged, so New asks
        // nothing. The result is CR LF although the file just left behind was LF.
        trigger("mnuNewWorld");
        QCOMPARE(document().lineEnd(), LineEnd::CrLf);
        trigger("mnuNewFileLineEndsLf");
        QCOMPARE(programSettings().value(settingsKey::kNewFileLineEnd).toString(), QString("LF"));
        dialogs->answers = {Answer::No};
        trigger("mnuNewWorld");
        QCOMPARE(document().lineEnd(), LineEnd::Lf);
        // Puts the setting back to the value the test began with.
        trigger("mnuNewFileLineEndsCrLf");
    }

    // Each room is 99 bytes, so the loop stops at 31776 rooms, just over 3 MB. That is too much
    // for one step, so the load is still running when the command returns, and the window's locked
    // state can be checked before the event loop runs again.
    void largeFileGoesInAStepAtATime()
    {
        QByteArray big;
        const QByteArray room = "#3001\r\nThe Temple Of Midgaard~\r\n   You are in the southern "
                                "end of the temple hall.\r\n~\r\n30 cd 0\r\nS\r\n";
        while (big.size() < 3 * 1024 * 1024)
            big += room;
        writeFile(path("big.WLD"), big);
        dialogs->fileNames = {path("big.WLD")};
        trigger("mnuOpenWorld");
        QVERIFY(document().isLoading());
        QVERIFY(form->textArea()->isReadOnly());
        QVERIFY(!form->menuBar()->isEnabled());
        waitForLoad();
        QVERIFY(!form->textArea()->isReadOnly());
        QVERIFY(form->menuBar()->isEnabled());
        QVERIFY(!document().changed());
        // Undo must not be able to take the loaded text out again step by step.
        QVERIFY(!form->textArea()->document()->isUndoAvailable());
        // Comparing the full content shows that no step lost or doubled text where two pieces
        // meet.
        QCOMPARE(doc(), big);
    }

    // The margin is as wide as its line numbers need. The old document has 3 lines, one digit; the
    // big file has 66931 rooms of 5 lines each, 334655 lines, six digits. Cancelling must bring
    // back both the old text and the old width.
    void cancelledOpenGivesTheMarginBackItsWidth()
    {
        trigger("mnuNewWorld");
        form->insertRecord("#3001\r\nTemple~\r\n");
        auto* margin = child<QWidget>(form.get(), "LineNumbers");
        const int before = margin->width();
        const int textLeft = form->textArea()->viewport()->x();
        QByteArray big;
        while (big.size() < 3 * 1024 * 1024)
            big += "#3001\r\nThe Temple Of Midgaard~\r\n~\r\n30 cd 0\r\nS\r\n";
        writeFile(path("big.WLD"), big);
        dialogs->fileNames = {path("big.WLD")};
        // Discards the changes before the Open. Even so, the old text has to stay at hand until
        // the load is complete, since the cancel below brings it back.
        dialogs->answers = {Answer::No};
        trigger("mnuOpenWorld");
        QVERIFY(document().isLoading());
        // Room for the big file's line numbers while it goes in.
        QTRY_VERIFY(margin->width() > before);
        child<QPushButton>(form.get(), "CancelOpen")->click();
        QVERIFY(!document().isLoading());
        QCOMPARE(doc(), QByteArray("#3001\r\nTemple~\r\n"));
        QCOMPARE(margin->width(), before);
        // The text area makes room for the margin at its left edge, so the text's own position is
        // checked as well as the margin's width.
        QCOMPARE(form->textArea()->viewport()->x(), textLeft);
    }

    // The world document is opened over with the mobile command on purpose: a kind switched before
    // the file was read would show as Mobile here. No has been answered to the question about
    // changes, and the text must survive that too.
    void failedOpenKeepsDocumentNameAndKind()
    {
        trigger("mnuNewWorld");
        type("keep me");
        dialogs->fileNames = {path("x.WLD")};
        dialogs->answers = {Answer::No};
        trigger("mnuOpenMob"); // no such file
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY(dialogs->errors[0].contains(path("x.WLD")));
        QCOMPARE(doc(), QByteArray("keep me"));
        QCOMPARE(document().kind(), FileKind::World);
        QCOMPARE(shownAddEntries(), (QStringList{"mnuAddRoom", "mnuAddSep", "mnuAddExtraDesc"}));
        QCOMPARE(form->windowTitle(), QString("Tessary: (Untitled.WLD)"));

        // A cancelled Open switches nothing either.
        dialogs->fileNames = {QString()};
        dialogs->answers = {Answer::No};
        trigger("mnuOpenShop");
        QCOMPARE(document().kind(), FileKind::World);
    }

    void failedWriteKeepsTheOldFileAndTheChanges()
    {
        trigger("mnuNewWorld");
        type("new text");
        // A missing folder.
        dialogs->fileNames = {path("missing/30.WLD")};
        trigger("mnuSaveAs");
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY(dialogs->errors[0].contains(path("missing/30.WLD")));
        QVERIFY(document().changed());
        QVERIFY(document().fileName().isEmpty());
        QCOMPARE(form->windowTitle(), QString("Tessary: (Untitled.WLD)"));

        // An existing file that cannot be replaced (its folder takes no new file).
        const QString fixed = QStringLiteral("/proc/version");
        const QByteArray before = readFile(fixed);
        dialogs->fileNames = {fixed};
        trigger("mnuSaveAs");
        QCOMPARE(dialogs->errors.size(), 2);
        QCOMPARE(readFile(fixed), before);
        QVERIFY(document().changed());
        QVERIFY(document().fileName().isEmpty());
        // Neither write added the terminator line to the document.
        QCOMPARE(doc(), QByteArray("new text"));
        // A single undo empties the document, so the typed text is the only undo step: no
        // terminator was added and then taken out again.
        form->textArea()->undo();
        QCOMPARE(doc(), QByteArray());
    }

    // Yes means save first and then go on. When the save does not happen, going on would lose the
    // text, so New Object must be dropped and the world document kept.
    void yesThatWritesNothingAbandonsTheCommand()
    {
        trigger("mnuNewWorld");
        type("unsaved");
        dialogs->answers = {Answer::Yes};
        dialogs->fileNames = {QString()}; // the save dialog is cancelled
        trigger("mnuNewObj");
        QCOMPARE(document().kind(), FileKind::World);
        QVERIFY(doc().startsWith("unsaved"));
        QVERIFY(document().changed());
    }

    // The save behind a Yes is a full Save As for a document without a name: the extension is
    // added to "30" and the terminator line to the text before New Object empties the document.
    void yesSavesAndGoesOn()
    {
        trigger("mnuNewWorld");
        type("saved");
        dialogs->answers = {Answer::Yes};
        dialogs->fileNames = {path("30")};
        trigger("mnuNewObj");
        QCOMPARE(readFile(path("30.WLD")), QByteArray("saved\r\n$~\r\n"));
        QCOMPARE(document().kind(), FileKind::Object);
        QCOMPARE(doc(), QByteArray());
    }

    // Without a kind there is nothing to derive a dialog title, a filter, an extension or a
    // terminator from, so the file is "notes" with exactly the typed bytes. Closing the window
    // asks the same question as New does.
    void typingBeforeAnyNewSavesWithoutKind()
    {
        type("free text");
        QVERIFY(document().changed());
        dialogs->answers = {Answer::Yes};
        dialogs->fileNames = {path("notes")};
        form->close();
        QCOMPARE(dialogs->saveRequests[0].title, QString());
        QCOMPARE(dialogs->saveRequests[0].filter, QString());
        QCOMPARE(readFile(path("notes")), QByteArray("free text"));
    }

    void exitAsksAndCancelKeepsTheWindow()
    {
        trigger("mnuNewWorld");
        type("x");
        // Counts the signal over both attempts: it must not be sent for an exit that was
        // cancelled, and only once for the one that goes through.
        QSignalSpy ending(form.get(), &Form1::programEnding);
        dialogs->answers = {Answer::Cancel};
        trigger("mnuExit");
        QVERIFY(form->isVisible());
        QCOMPARE(ending.count(), 0);
        dialogs->answers = {Answer::No};
        trigger("mnuExit");
        QVERIFY(!form->isVisible());
        QCOMPARE(ending.count(), 1);
    }

    void filtersShowTheServersLowerCaseNames_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("lower");
        QTest::newRow("world") << "mnuOpenWorld"
                               << "30.wld";
        QTest::newRow("mobile") << "mnuOpenMob"
                                << "30.mob";
        QTest::newRow("object") << "mnuOpenObject"
                                << "30.obj";
        QTest::newRow("shop") << "mnuOpenShop"
                              << "30.shp";
        QTest::newRow("zone") << "mnuOpenZone"
                              << "30.zon";
    }
    void filtersShowTheServersLowerCaseNames()
    {
        QFETCH(QString, command);
        QFETCH(QString, lower);
        // Cancels the dialog, since only the filter it was asked for matters here.
        dialogs->fileNames = {QString()};
        trigger(qPrintable(command));
        // The kind's own filter, the first one offered.
        const QString filter = dialogs->openRequests.value(0).filter.section(";;", 0, 0);
        // Takes the patterns from between the parentheses: "World (*.wld *.WLD)" becomes "*.wld
        // *.WLD)" after the opening one, loses its last character, and splits into two patterns.
        const QStringList patterns =
            filter.mid(filter.indexOf('(') + 1).chopped(1).split(' ', Qt::SkipEmptyParts);
        // As the platform compares names here: with regard to case.
        auto listed = [&](const QString& name) {
            // One matching pattern is enough. The expression made from a wildcard covers the whole
            // name, so "*.wld" does not match a name that merely contains ".wld".
            for (const QString& p : patterns)
                if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p))
                        .match(name)
                        .hasMatch())
                    return true;
            return false;
        };
        QVERIFY2(listed(lower), qPrintable(filter));
        QVERIFY2(listed(lower.toUpper()), qPrintable(filter));
        // Guards against a filter that passes the two checks above by letting everything through.
        QVERIFY(!listed("30.txt"));
    }

    // The kind comes from the extension in either case of letters. Both ways in are covered with a
    // known extension and with a name that gives no kind.
    void aFileFromOutsideOpensWithTheKindOfItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dropped");
        // Passed as a plain number, because a row has to be able to say "no kind", which FileKind
        // itself has no value for.
        QTest::addColumn<int>("kind"); // -1: none
        QTest::newRow("argument 30.wld") << "30.wld" << false << int(FileKind::World);
        QTest::newRow("argument 25.MOB") << "25.MOB" << false << int(FileKind::Mobile);
        QTest::newRow("argument notes.txt") << "notes.txt" << false << -1;
        QTest::newRow("dropped 30.zon") << "30.zon" << true << int(FileKind::Zone);
        QTest::newRow("dropped index") << "index" << true << -1;
    }
    void aFileFromOutsideOpensWithTheKindOfItsName()
    {
        QFETCH(QString, name);
        QFETCH(bool, dropped);
        QFETCH(int, kind);
        writeFile(path(name), "#30\n");
        trigger("mnuNewWorld");
        type("unsaved");
        // An Open asks about the changed document first; a dropped file
        // opens in a tab of its own, the changed document staying in its tab.
        if (!dropped)
            dialogs->answers = {Answer::No};
        if (dropped) {
            QMimeData data;
            // The drop carries the file both as a URL and as text, as file managers do. A text
            // area left to its own handling would insert the text, which the check of the
            // document's content below rules out.
            data.setUrls({QUrl::fromLocalFile(path(name))});
            data.setText(path(name));
            QWidget* target = form->textArea()->viewport();
            const QPoint at(10, 10);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            // Retries while running the event loop, because the file need not be open yet when
            // sendEvent() returns. Comparing through document() also shows that the new tab has
            // become the current one.
            QTRY_COMPARE(document().fileName(), path(name));
        } else {
            form->openFile(path(name));
            waitForLoad();
        }
        QCOMPARE(dialogs->questions.size(), dropped ? 0 : 1);
        QCOMPARE(form->tabCount(), dropped ? 2 : 1);
        if (dropped)
            QCOMPARE(form->tab(0)->document().bytes(), "unsaved");
        QCOMPARE(document().fileName(), path(name));
        QCOMPARE(doc(), QByteArray("#30\n")); // not the dropped path typed in
        QCOMPARE(document().kind() ? int(*document().kind()) : -1, kind);
        QCOMPARE(child<QAction>(form.get(), "mnuAdd")->isEnabled(), kind != -1);
        QVERIFY(child<QAction>(form.get(), "mnuSave")->isEnabled());
        if (kind == -1)
            QCOMPARE(shownAddEntries().size(), 7); // as before the first New
    }

    // Closing the window and making a second one on the same scripted dialogs stands for a
    // restart, so the list can only come from the stored settings.
    void recentFilesAcrossTwoRuns()
    {
        writeFile(path("a.wld"), "#1\n");
        dialogs->fileNames = {path("a.wld")};
        trigger("mnuOpenWorld");
        trigger("mnuNewMob");
        dialogs->fileNames = {path("b")};
        trigger("mnuSaveAs");
        // The folder's world file is named in lower case: so is the extension.
        QVERIFY(QFile::exists(path("b.mob")));
        form->close();

        // The next run lists both, the last one used first.
        form = std::make_unique<Form1>(*dialogs);
        form->show();
        QMenu* recent = child<QAction>(form.get(), "mnuRecent")->menu();
        QStringList entries;
        for (QAction* a : recent->actions())
            entries << a->text();
        QCOMPARE(entries, QStringList({"&1 " + path("b.mob"), "&2 " + path("a.wld")}));

        // Choosing one opens it with the kind of its name.
        child<QAction>(form.get(), "mnuRecent2")->trigger();
        waitForLoad();
        QCOMPARE(document().fileName(), path("a.wld"));
        QCOMPARE(document().kind(), FileKind::World);
        QCOMPARE(child<QAction>(form.get(), "mnuRecent1")->text(), "&1 " + path("a.wld"));

        // A file that has gone is reported and leaves the list.
        QFile::remove(path("b.mob"));
        child<QAction>(form.get(), "mnuRecent2")->trigger();
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY(dialogs->errors[0].contains(path("b.mob")));
        // Only a.wld is left, and the failed open has not replaced the document either.
        QCOMPARE(recent->actions().size(), 1);
        QCOMPARE(document().fileName(), path("a.wld"));
    }

    void settingsFileIsReadableByItsOwnerOnly()
    {
        const QString settings = programSettings().fileName();
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // The tests below mask single bits because permissions() also reports the rights of the
        // current user, so its full value would not equal the owner's bits alone.
        const auto owner = QFile::ReadOwner | QFile::WriteOwner;
        // Made so at its first write, and a file left readable by others by an
        // earlier run is made so at the next.
        for (const bool earlierFile : {false, true}) {
            QFile::remove(settings);
            if (earlierFile) {
                writeFile(settings, "[General]\n");
                QVERIFY(
                    QFile::setPermissions(settings, owner | QFile::ReadGroup | QFile::ReadOther));
            }
            // A different file in each pass gives the recent list a new entry, so the settings
            // have something to write in the second pass too.
            writeFile(path(earlierFile ? "b.wld" : "a.wld"), "#1\n");
            form->openFile(path(earlierFile ? "b.wld" : "a.wld"));
            waitForLoad();
            QVERIFY(QFile::exists(settings));
            QCOMPARE(QFile::permissions(settings) & others, QFile::Permissions());
            QCOMPARE(QFile::permissions(settings) & owner, owner);
            // Shows that the file with the right permissions is also the one that received this
            // pass's entry.
            QVERIFY(programSettings()
                        .value("recentFiles")
                        .toStringList()
                        .contains(path(earlierFile ? "b.wld" : "a.wld")));
        }
    }

    // The size is stored when the window closes and read when the next one is made, so it is
    // compared without showing the second window.
    void theWindowKeepsItsPlaceBetweenRuns()
    {
        form->resize(700, 500);
        form->close();
        form = std::make_unique<Form1>(*dialogs);
        QCOMPARE(form->size(), QSize(700, 500));
    }

    // Each character is stored as one byte: U+00E9 becomes the byte E9, while U+20AC has none and
    // is stored as "?". The user is told of the loss in the status bar.
    void typedEnterIsCrLfAndCharactersWithNoByteBecomeQuestionMarks()
    {
        trigger("mnuNewWorld");
        type("a");
        QTest::keyClick(form->textArea(), Qt::Key_Return);
        type(QString::fromUtf8("5 \u20AC \u00E9"));
        QCOMPARE(doc(), QByteArray("a\r\n5 ? \xE9"));
        QVERIFY(form->statusBar()->currentMessage().contains("replaced"));
    }
};

// Supplies main() with the application object that widgets need and runs the slots of the class.
// The moc output has to be included here, after the class, because a class with Q_OBJECT in a
// source file has no header through which it would be compiled.
QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
