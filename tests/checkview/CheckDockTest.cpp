// Check and Check World in the main window: the list of problems, the jump to
// a problem, the marks in the text as it is edited, the worker thread's
// results, the server chosen.
#include "checkview/CheckDock.h"
#include "checkview/DiagnosticModel.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeView>

using namespace tessary;
using tessary::test::child;
using tessary::test::testData;
using Answer = PlatformDialogs::Answer;

namespace {

const QString kData = QStringLiteral(TESSARY_TEST_DATA);

// The lines of an expected-diagnostics file, without the notes and the verdict.
QStringList expectedDiagnostics(const std::string& file)
{
    QStringList lines;
    for (const QString& line : QString::fromStdString(testData(file)).split('\n'))
        if (line.contains(QLatin1String(": error: ")) ||
            line.contains(QLatin1String(": warning: ")))
            lines << line;
    return lines;
}

} // namespace

class CheckDockTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    CheckDock* dock() const { return child<CheckDock>(form.get(), "CheckDock"); }
    QTreeView* list() const { return child<QTreeView>(form.get(), "CheckList"); }
    QString summary() const { return child<QLabel>(form.get(), "CheckSummary")->text(); }
    QTextDocument* text() const { return form->textArea()->document(); }
    QList<QTextEdit::ExtraSelection> marks() const
    {
        return form->textArea()->extraSelections(QStringLiteral("check"));
    }

    void open(const QString& path)
    {
        form->openFile(path);
        QTRY_VERIFY(!form->document().isLoading());
    }
    // Runs the menu entry and waits until the check is in the list, marks made.
    void check(const char* action = "mnuCheckDocument")
    {
        QSignalSpy shown(dock(), &CheckDock::checkShown);
        trigger(action);
        QVERIFY(shown.wait(10000));
    }
    // Each row as the tool's text line: "file:line:column: severity: message [code]".
    QStringList rows() const
    {
        QStringList lines;
        const QAbstractItemModel* model = list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            lines << model->index(r, 0).data(Qt::ToolTipRole).toString().section('\n', 0, 0);
        return lines;
    }
    void doubleClickRow(int row) const
    {
        // A press and release, then the second press, as the window system
        // sends them (the test's double click for a widget is the last alone).
        const QPoint at = list()->visualRect(list()->model()->index(row, 1)).center();
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, at);
    }
    int lineStart(int line) const { return form->document().positionOfLine(line - 1); }
    void insertAt(int position, const QString& s) const
    {
        QTextCursor c(text());
        c.setPosition(position);
        c.insertText(s);
    }

private slots:
    void init()
    {
        openWindow();
        form->resize(1000, 800); // room for the rows clicked
    }
    void cleanup() { closeWindow(); }

    void aMarkLandsOnItsProblemAfterALoneLineFeed()
    {
        // In a CR LF document a lone LF is no line end of the text (it shows
        // as a symbol), though the checker counts it as one: the marks follow
        // the bytes, not the line numbers.
        trigger("mnuNewWorld");
        form->replaceDocument("#1\r\nA~\r\n~\r\n0 0 0\r\nS\r\n#2\nB~\r\n~\r\n0 0 0\r\nX\r\n$~\r\n");
        check();
        QVERIFY(rows().join('\n').contains("room-expect-des"));
        const QTextCursor mark = marks().last().cursor;
        QCOMPARE(mark.selectedText(), QString("X"));
    }

    void checkListsEveryProblemAndADoubleClickSelectsIt()
    {
        open(kData + "/checker/room-exits/rooms.wld");
        QVERIFY(!dock()->isVisible());
        QSignalSpy shown(dock(), &CheckDock::checkShown);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form->textArea(), Qt::Key_F7);
        QVERIFY(shown.wait(10000));

        QVERIFY(dock()->isVisible());
        QCOMPARE(rows(), expectedDiagnostics("checker/room-exits/expected-3.0.txt"));
        QVERIFY(summary().contains("stops booting at line 21"));
        // A tinted line and an underlined span for each problem.
        QCOMPARE(marks().size(), 8);

        // Line 14 reads "D0": the second D0 block of the room.
        doubleClickRow(2);
        const QTextCursor caret = form->textArea()->textCursor();
        QCOMPARE(caret.selectionStart(), lineStart(14));
        QCOMPARE(caret.selectedText(), QString("D0"));
        QCOMPARE(form->document().lineOfPosition(caret.position()), 13);
    }

    void editsMoveTheMarksAndAnEditOnAMarkedLineDropsIt()
    {
        open(kData + "/checker/room-exits/rooms.wld");
        check();
        QCOMPARE(marks().size(), 8);

        // A line above every problem: the marks go down with their text.
        insertAt(0, "*\n");
        QCOMPARE(marks().size(), 8);
        QVERIFY(summary().contains("edited since the check"));
        doubleClickRow(0); // D7, line 6 at the check
        QCOMPARE(form->textArea()->textCursor().selectionStart(), lineStart(7));
        QCOMPARE(form->textArea()->textCursor().selectedText(), QString("D7"));

        // An edit on the line of the second problem (now line 14): its marks
        // go, its row dims, the others stay.
        insertAt(lineStart(14) + 1, "0");
        QCOMPARE(marks().size(), 6);
        const QAbstractItemModel* model = list()->model();
        QVERIFY(model->index(1, 1).data(Qt::ForegroundRole).isValid());
        QVERIFY(!model->index(0, 1).data(Qt::ForegroundRole).isValid());

        // A new document: the check was of another text.
        dialogs->answers.push_back(Answer::No);
        trigger("mnuNewWorld");
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(marks().isEmpty());
    }

    void otherLineEndsOrAnOpenedFileAreNoLongerTheTextChecked()
    {
        const QString rooms = kData + "/checker/room-exits/rooms.wld";
        open(rooms);
        check();
        QCOMPARE(marks().size(), 8);
        // The same text in other line ends is other bytes.
        trigger(form->document().lineEnd() == LineEnd::Lf ? "mnuLineEndsCrLf" : "mnuLineEndsLf");
        QVERIFY(summary().contains("edited since the check"));

        check();
        dialogs->answers.push_back(Answer::No);
        open(rooms);
        QCOMPARE(summary(), QString("The document has been replaced since the last check."));
        QVERIFY(marks().isEmpty());
        QCOMPARE(list()->model()->rowCount(), 0);
    }

    void aCheckStartedWhileAnotherRunsDropsTheOlderResult()
    {
        open(kData + "/checker/room-exits/rooms.wld");
        QSignalSpy shown(dock(), &CheckDock::checkShown);
        trigger("mnuCheckDocument");
        // Before the first check's result can come back: two lines more.
        insertAt(0, "*\n*\n");
        trigger("mnuCheckDocument");
        QVERIFY(shown.wait(10000));
        QTRY_VERIFY(!dock()->isChecking());
        QCoreApplication::processEvents();

        QCOMPARE(shown.size(), 1);
        QStringList shifted;
        for (const QString& line : expectedDiagnostics("checker/room-exits/expected-3.0.txt")) {
            QStringList parts = line.split(':');
            parts[1] = QString::number(parts[1].toInt() + 2);
            shifted << parts.join(':');
        }
        QCOMPARE(rows(), shifted);
        QVERIFY(!summary().contains("edited"));
    }

    void aTextEditedDuringItsCheckIsListedButNotMarked()
    {
        open(kData + "/checker/room-exits/rooms.wld");
        QSignalSpy shown(dock(), &CheckDock::checkShown);
        trigger("mnuCheckDocument");
        insertAt(0, "*\n");
        QVERIFY(shown.wait(10000));

        QCOMPARE(rows(), expectedDiagnostics("checker/room-exits/expected-3.0.txt"));
        QVERIFY(marks().isEmpty());
        QVERIFY(summary().contains("edited while it was being checked"));
        // A row goes to its line by number in the text as it is now.
        doubleClickRow(0);
        QCOMPARE(form->document().lineOfPosition(form->textArea()->textCursor().position()), 5);
    }

    void checkWorldReadsTheDocumentInPlaceOfItsFile()
    {
        const QString world = kData + "/checker/world-good/world";
        const QString file = world + "/wld/30.wld";
        open(file);
        insertAt(0, "x"); // "x#3001": no room record starts there
        // The folder holding the world folder, as a lib folder does.
        dialogs->folderNames.push_back(kData + "/checker/world-good");
        check("mnuCheckWorld");

        QCOMPARE(dialogs->folderRequests.size(), 1);
        QCOMPARE(dialogs->folderRequests[0].initialName, world);
        // Room 3001 is lost, and with it the start room and what leads there.
        QCOMPARE(rows(),
                 QStringList({
                     "shp/30.shp:22:1: warning: the shop's room #3001 does not exist "
                     "[shp-room-missing]",
                     "wld/30.wld:1:1: error: a room record must start here with \"#\" "
                     "[room-expect-record]",
                     "wld/30.wld:19:8: warning: the exit leads to room #3001, which does not "
                     "exist: the server makes it lead nowhere [room-exit-missing]",
                     "wld/index:1:1: error: the world has no room #3001, the mortal start room "
                     "[world-start-room]",
                     "zon/30.zon:4:12: warning: room #3001 does not exist: the server logs "
                     "\"Invalid vnum 3001, cmd disabled\" [zon-vnum-missing]",
                     "zon/30.zon:8:5: warning: room #3001 does not exist: the server logs "
                     "\"Invalid vnum 3001, cmd disabled\" [zon-vnum-missing]",
                 }));
        QVERIFY(summary().contains("with the document in place of wld/30.wld"));
        QVERIFY(!list()->isColumnHidden(DiagnosticModel::FileColumn));
        // The saved file is as it was.
        QCOMPARE(testData("checker/world-good/world/wld/30.wld").substr(0, 5),
                 std::string("#3001"));

        // Only the document's problems are marked; a double click on another
        // file's (listed once "Only my files" is unticked) leaves the caret.
        QCOMPARE(marks().size(), 2 * 2);
        child<QCheckBox>(form.get(), "OnlyMyFiles")->setChecked(false);
        form->textArea()->setTextCursor(QTextCursor(text()));
        doubleClickRow(4);
        QCOMPARE(form->textArea()->textCursor().position(), 0);
        QVERIFY(!form->textArea()->textCursor().hasSelection());
    }

    // The rows the list shows, by their line and file columns.
    QStringList shownRows() const
    {
        QStringList shown;
        const QAbstractItemModel* model = list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (!list()->isRowHidden(r, {}))
                shown << model->index(r, DiagnosticModel::FileColumn).data().toString() + ":" +
                             model->index(r, DiagnosticModel::LineColumn).data().toString();
        return shown;
    }

    void onlyMyFilesListsTheDocumentsProblemsOfAWorld()
    {
        auto* onlyMine = child<QCheckBox>(form.get(), "OnlyMyFiles");
        QCOMPARE(onlyMine->text(), QString("Only my files"));
        QVERIFY(onlyMine->isChecked());
        open(kData + "/checker/world-good/world/wld/30.wld");
        // A check of the document alone has nothing to filter.
        check();
        QVERIFY(!onlyMine->isEnabled());

        insertAt(0, "x");
        dialogs->folderNames.push_back(kData + "/checker/world-good");
        check("mnuCheckWorld");
        QVERIFY(onlyMine->isEnabled());
        QCOMPARE(rows().size(), 6);
        QCOMPARE(shownRows(), QStringList({"wld/30.wld:1", "wld/30.wld:19"}));
        QVERIFY(summary().contains("4 problems in other files are not listed (Only my files)."));

        onlyMine->setChecked(false);
        QCOMPARE(shownRows(), QStringList({"shp/30.shp:22", "wld/30.wld:1", "wld/30.wld:19",
                                           "wld/index:1", "zon/30.zon:4", "zon/30.zon:8"}));
        QVERIFY(!summary().contains("not listed"));
        onlyMine->setChecked(true);
        QCOMPARE(shownRows().size(), 2);
    }

    void theListOpensTallEnoughForTenRows()
    {
        form->resize(1000, 300);
        open(kData + "/checker/room-exits/rooms.wld");
        check();
        QVERIFY(rows().size() >= 2);
        const int row = list()->visualRect(list()->model()->index(0, 0)).height();
        QVERIFY(row > 0);
        QVERIFY2(
            list()->viewport()->height() >= 10 * row,
            qPrintable(
                QString("%1 px for rows of %2 px").arg(list()->viewport()->height()).arg(row)));
    }

    void theSummaryNamesTheDocumentAsSaveAsNamedIt()
    {
        trigger("mnuNewWorld");
        form->replaceDocument("#4500\r\nThe Gate~\r\n~\r\n45 0 0\r\nS\r\n$~\r\n");
        check();
        QVERIFY2(summary().startsWith("Untitled.WLD, 3.0 server: no problem found."),
                 qPrintable(summary()));
        QTemporaryDir folder;
        dialogs->fileNames = {folder.filePath("45.wld")};
        trigger("mnuSaveAs");
        QVERIFY2(summary().startsWith("45.wld, 3.0 server: no problem found."),
                 qPrintable(summary()));
    }

    void checkWorldOfADocumentTheWorldDoesNotListChecksTheWorldAsSaved()
    {
        form->newDocument(FileKind::World);
        dialogs->folderNames.push_back(kData + "/records");
        trigger("mnuCheckWorld");
        QVERIFY(summary().contains("is not a lib/world folder"));

        dialogs->folderNames.push_back(kData + "/checker/world-good/world");
        check("mnuCheckWorld");
        QCOMPARE(rows(), QStringList());
        QVERIFY(summary().contains("no problem found. The document is not one of the files"));
    }

    void theServerChosenIsTheOneCheckedForAndIsKeptBetweenRuns()
    {
        // A blank CR LF line stops a 3.0 server; 3.1 strips the CR.
        open(kData + "/checker/room-crlf-blank-line/rooms.wld");
        QVERIFY(child<QAction>(form.get(), "mnuCheckServer30")->isChecked());
        check();
        QCOMPARE(rows(), expectedDiagnostics("checker/room-crlf-blank-line/expected-3.0.txt"));

        trigger("mnuCheckServer31");
        check();
        QCOMPARE(rows(), QStringList());
        QVERIFY(summary().contains("3.1 server: no problem found"));

        Form1 again(*dialogs);
        QVERIFY(child<QAction>(&again, "mnuCheckServer31")->isChecked());
    }

    void aDocumentOfNoKindHasNothingToCheck()
    {
        trigger("mnuCheckDocument");
        QVERIFY(dock()->isVisible());
        QVERIFY(summary().startsWith("There is nothing to check"));
        QVERIFY(!dock()->isChecking());
    }
};

QTEST_MAIN(CheckDockTest)
#include "CheckDockTest.moc"
