/*
 * Opens small world files in the main window and follows their line ends through display,
 * conversion, undo, record insertion and saving. The document has one line end, the one used most
 * in the file. Line ends of the other sort, and lone CRs, appear as symbols inside a line and are
 * written back as the bytes they were. The tests compare three views of the same text: doc() for
 * the bytes, shownLines() for the display and indicator() for the line end in force.
 */
#include "document/Document.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <memory>

using namespace tessary;
using tessary::test::child;
using tessary::test::readFile;
using tessary::test::writeFile;

namespace {

} // namespace

// Documents in both line ends: how they open, show, take records and save.
class LineEndsTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    const Document& document() const { return form->document(); }
    QString path(const QString& name) const { return dir->filePath(name); }

    // Opens `bytes` as a world file through File > Open > World.
    void open(const QByteArray& bytes, const QString& name = "30.wld")
    {
        writeFile(path(name), bytes);
        dialogs->fileNames = {path(name)};
        trigger("mnuOpenWorld");
        if (document().isLoading()) {
            QSignalSpy done(&document(), &Document::loadFinished);
            QVERIFY(done.wait(30000));
        }
    }

    // The text area's lines, as the builder sees them: a paragraph may hold
    // several, joined by line separators.
    QStringList shownLines() const
    {
        // The separators are split out here, so a test need not know how lines are grouped into
        // paragraphs.
        QStringList lines;
        for (QTextBlock b = document().text()->begin(); b.isValid(); b = b.next())
            lines << b.text().split(QChar::LineSeparator);
        return lines;
    }

    // Reads the label in the window rather than the document, so the tests also notice a display
    // that was not updated.
    QString indicator() const
    {
        return child<QToolButton>(form.get(), "LineEndsIndicator")->text();
    }

private slots:
    void init()
    {
        openWindow();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { closeWindow(); }

    // An empty list of lines means that the display is not compared, as for the long all-bytes
    // file.
    void openShowsTheLinesAndSaveWritesTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("ends");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << QByteArray("#30\nZone~\n") << "LF"
                            << QStringList{"#30", "Zone~", ""};
        QTest::newRow("CR LF") << QByteArray("#30\r\nZone~\r\n") << "CR LF"
                               << QStringList{"#30", "Zone~", ""};
        // Two LF against one CR LF make it an LF document. The CR of the odd line end then shows
        // as U+240D at the end of "a".
        QTest::newRow("mostly LF")
            << QByteArray("a\r\nb\nc\n") << "LF" << QStringList{"a\u240D", "b", "c", ""};
        // The other way round: the single LF breaks no line and shows as U+240A between "b" and
        // "c".
        QTest::newRow("mostly CR LF")
            << QByteArray("a\r\nb\nc\r\n") << "CR LF" << QStringList{"a", "b\u240Ac", ""};
        // With no line end to count, the document is CR LF.
        QTest::newRow("no line end") << QByteArray("abc") << "CR LF" << QStringList{"abc"};
        // A CR without an LF is not counted as a line end either.
        QTest::newRow("lone CR") << QByteArray("a\rb") << "CR LF" << QStringList{"a\u240Db"};
        const QByteArray all = QByteArray::fromStdString(tessary::test::testData("all-bytes.WLD"));
        QTest::newRow("all bytes, CR LF") << all << "CR LF" << QStringList();
        // The same bytes with LF ends, so that both sorts of document are checked with every byte
        // the file holds.
        QByteArray allLf = all;
        allLf.replace("\r\n", "\n");
        QTest::newRow("all bytes, LF") << allLf << "LF" << QStringList();
    }
    void openShowsTheLinesAndSaveWritesTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, ends);
        QFETCH(QStringList, lines);
        open(bytes);
        QCOMPARE(indicator(), ends);
        QVERIFY(child<QAction>(form.get(), ends == "LF" ? "mnuLineEndsLf" : "mnuLineEndsCrLf")
                    ->isChecked());
        if (!lines.isEmpty())
            QCOMPARE(shownLines(), lines);
        QCOMPARE(doc(), bytes);
        trigger("mnuSave");
        QCOMPARE(readFile(path("30.wld")), bytes);
    }

    void recordsAndTheFileEndingTakeTheDocumentsLineEnd_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        // The saved bytes are the file, the record put in at the end and the "$~" that Save As
        // adds. All three parts must have the file's line end.
        QTest::newRow("LF") << QByteArray("#1\nS\n")
                            << QByteArray("#1\nS\nE\nkey~\nA key.\n~\n$~\n");
        QTest::newRow("CR LF") << QByteArray("#1\r\nS\r\n")
                               << QByteArray("#1\r\nS\r\nE\r\nkey~\r\nA key.\r\n~\r\n$~\r\n");
    }
    void recordsAndTheFileEndingTakeTheDocumentsLineEnd()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        open(file);
        form->textArea()->moveCursor(QTextCursor::End);
        // The record is passed with CR LF in both rows. In the LF row the insertion has to turn
        // it, or CRs would reach the saved file.
        form->insertRecord("E\r\nkey~\r\nA key.\r\n~\r\n");
        dialogs->fileNames = {path("30.wld")};
        trigger("mnuSaveAs");
        QCOMPARE(readFile(path("30.wld")), saved);
    }

    // An LF file is opened first to show that its line end does not carry over to the next new
    // document.
    void newDocumentsAreCrLf()
    {
        open("a\nb\n");
        trigger("mnuNewShop");
        QCOMPARE(indicator(), QString("CR LF"));
        QCOMPARE(doc(), QByteArray("CircleMUD v3.0 Shop File~\r\n"));
    }

    void conversionBothWaysIsOneUndoableEdit()
    {
        const QByteArray stock("#3001\nThe Temple~\n   You are here.\n~\n30 cd 0\nS\n$~\n");
        open(stock);
        QVERIFY(!document().changed());

        trigger("mnuLineEndsCrLf");
        QCOMPARE(indicator(), QString("CR LF"));
        QVERIFY(child<QAction>(form.get(), "mnuLineEndsCrLf")->isChecked());
        QVERIFY(document().changed());
        QByteArray crLf = stock;
        crLf.replace("\n", "\r\n");
        QCOMPARE(doc(), crLf);

        trigger("mnuLineEndsLf");
        QCOMPARE(doc(), stock);
        // Undo takes back one conversion whole, redo makes it again.
        form->textArea()->undo();
        // Two conversions are on the undo stack, so the first undo returns to CR LF and the second
        // to the opened LF text.
        QCOMPARE(doc(), crLf);
        // The line end in force must go back together with the text. If it stayed LF, the text
        // would be written with the wrong line ends.
        QCOMPARE(indicator(), QString("CR LF"));
        form->textArea()->undo();
        QCOMPARE(doc(), stock);
        QCOMPARE(indicator(), QString("LF"));
        form->textArea()->redo();
        QCOMPARE(doc(), crLf);
        QVERIFY(document().changed());
    }

    void conversionTurnsTheOtherLineEndsToo()
    {
        // A CR LF document with a lone LF: to LF, the LF is a line break too.
        open("a\r\nb\nc\r\n");
        // The symbol for the lone LF becomes a real break, so "b" and "c" are two lines
        // afterwards.
        trigger("mnuLineEndsLf");
        QCOMPARE(doc(), QByteArray("a\nb\nc\n"));
        QCOMPARE(shownLines(), (QStringList{"a", "b", "c", ""}));
        form->textArea()->undo();
        QCOMPARE(doc(), QByteArray("a\r\nb\nc\r\n"));

        // An LF document with a CR LF: to CR LF, every line end is CR LF; a
        // lone CR stays.
        dialogs->answers = {PlatformDialogs::Answer::No};
        // Two LF against one CR LF, so this opens as an LF document.
        open("a\r\nb\nc\rd\n", "31.wld");
        trigger("mnuLineEndsCrLf");
        QCOMPARE(doc(), QByteArray("a\r\nb\r\nc\rd\r\n"));
        QCOMPARE(shownLines(), (QStringList{"a", "b", "c\u240Dd", ""}));
        form->textArea()->undo();
        // The undo brings back the mixture, not a text with a single sort of line end.
        QCOMPARE(doc(), QByteArray("a\r\nb\nc\rd\n"));
    }

    void linesAreCountedAtEveryLineBreak()
    {
        // Three paragraphs, the second holding two lines joined by a line separator.
        QTextCursor c(form->textArea()->document());
        // A "\n" starts a new paragraph, while U+2028 breaks the line within one. Both are written
        // as CR LF by doc().
        c.insertText(QString("ab\ncd") + QChar(0x2028) + "ef\ng");
        QCOMPARE(doc(), QByteArray("ab\r\ncd\r\nef\r\ng"));
        QCOMPARE(document().lineCount(), 4);
        const std::pair<int, int> lineOf[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1},
                                              {6, 2}, {8, 2}, {9, 3}, {10, 3}};
        for (const auto& [position, line] : lineOf)
            QCOMPARE(document().lineOfPosition(position), line);
        // The inverse of the table above, giving the position of a line's first character. Numbers
        // out of range go to the nearest line.
        QCOMPARE(document().positionOfLine(0), 0);
        QCOMPARE(document().positionOfLine(1), 3);
        QCOMPARE(document().positionOfLine(2), 6);
        QCOMPARE(document().positionOfLine(3), 9);
        QCOMPARE(document().positionOfLine(99), 9); // beyond the end: the last line
        QCOMPARE(document().positionOfLine(-1), 0);
    }

    void typedEnterIsTheDocumentsLineEnd()
    {
        open("a\n");
        form->textArea()->moveCursor(QTextCursor::End);
        // The "\n" is typed as a key, so this covers the editor's own handling and not
        // insertRecord().
        tessary::test::typeText(form->textArea(), "b\nc");
        QCOMPARE(doc(), QByteArray("a\nb\nc"));
    }
};

QTEST_MAIN(LineEndsTest)
#include "LineEndsTest.moc"
