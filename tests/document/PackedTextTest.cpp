#include "document/Document.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/FindBar.h"
#include "view/ReplaceAllRun.h"
#include "view/TextArea.h"
#include "widgets/TextBytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <random>

using namespace tessary;

namespace {

// A world file of `rooms` rooms of seven lines each, with LF or CR LF ends;
// the rooms' name and description lines as given.
QByteArray roomsText(int rooms, const char* end, const char* name = "The Temple~",
                     const char* description = "   You are in the temple.")
{
    QByteArray out;
    for (int n = 0; n < rooms; ++n) {
        out += "#" + QByteArray::number(3000 + n) + end;
        for (const char* line : {name, description, "~", "30 cd 0", "D0", "S"})
            out += QByteArray(line) + end;
    }
    return out + "$~" + end;
}

} // namespace

// Documents whose lines are packed several to a paragraph: they must read,
// edit and save like one line a paragraph.
class PackedTextTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    Document& document() { return form->document(); }
    TextArea* text() const { return form->textArea(); }

    void open(const QByteArray& bytes)
    {
        const QString path = dir->filePath("30.wld");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        dialogs->fileNames = {path};
        trigger("mnuOpenWorld");
        if (document().isLoading()) {
            QSignalSpy done(&document(), &Document::loadFinished);
            QVERIFY(done.wait(30000));
        }
        // Paragraphs hold several lines.
        QVERIFY(document().text()->blockCount() < document().lineCount());
    }

    // The bytes Save writes, and the same encoded whole: the spliced save
    // must write what a full encoding of the text would.
    void expectBytes(const QByteArray& expected)
    {
        QCOMPARE(doc(), expected);
        const std::string whole = toBytes(document().text()->toRawText(), document().lineEnd());
        QCOMPARE(QByteArray::fromStdString(whole), expected);
    }

    void caretTo(int line, int column = 0)
    {
        QTextCursor c = text()->textCursor();
        c.setPosition(document().positionOfLine(line) + column);
        text()->setTextCursor(c);
    }
    int caretLine() const
    {
        return form->document().lineOfPosition(text()->textCursor().position());
    }
    int caretColumn() const
    {
        const int position = text()->textCursor().position();
        return position -
               form->document().positionOfLine(form->document().lineOfPosition(position));
    }

private slots:
    void init()
    {
        openWindow();
        dir = std::make_unique<QTemporaryDir>();
        // Lines as the builder sees them: one a row.
        text()->setLineWrapMode(QPlainTextEdit::NoWrap);
        form->resize(700, 500);
    }
    void cleanup()
    {
        ReplaceAllRun::setPacing({});
        closeWindow();
    }

    void editsUndoAndRedoKeepTheBytes_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
    }
    void editsUndoAndRedoKeepTheBytes()
    {
        QFETCH(QByteArray, end);
        const QByteArray file = roomsText(40, end.constData());
        open(file);
        expectBytes(file);

        // Typing, Enter, a line joined by Backspace, a paste, a selection
        // deleted across paragraphs.
        caretTo(100, 3);
        tessary::test::typeText(text(), "xyz");
        caretTo(150);
        QTest::keyClick(text(), Qt::Key_Return);
        caretTo(200);
        QTest::keyClick(text(), Qt::Key_Backspace);
        caretTo(10, 2);
        QApplication::clipboard()->setText("\"pasted\nlines");
        text()->paste();
        QTextCursor c = text()->textCursor();
        c.setPosition(document().positionOfLine(60));
        c.setPosition(document().positionOfLine(90), QTextCursor::KeepAnchor);
        text()->setTextCursor(c);
        QTest::keyClick(text(), Qt::Key_Delete);

        const QByteArray afterEdits = doc();
        expectBytes(afterEdits);
        QVERIFY(afterEdits.contains("   xyzYou are in the temple."));
        QVERIFY(afterEdits.contains(QByteArray("\"pasted") + end + "lines"));
        QCOMPARE(afterEdits.count('\n'), file.count('\n') + 1 + 1 - 1 - 30);
        while (text()->document()->isUndoAvailable())
            text()->undo();
        expectBytes(file);
        while (text()->document()->isRedoAvailable())
            text()->redo();
        expectBytes(afterEdits);

        // Saved and reopened: the file holds what was shown.
        trigger("mnuSave");
        QFile saved(dir->filePath("30.wld"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), afterEdits);
    }

    void savesAfterEditsAtEveryPlaceWriteWhatAFullEncodingWould()
    {
        const QByteArray file = roomsText(60, "\r\n");
        open(file);
        std::mt19937 random(11);
        for (int round = 0; round < 25; ++round) {
            const int characters = text()->document()->characterCount() - 1;
            QTextCursor c(text()->document());
            c.setPosition(static_cast<int>(random() % static_cast<unsigned>(characters)));
            switch (random() % 4) {
            case 0:
                c.insertText("ab");
                break;
            case 1:
                c.insertText("\n");
                break;
            case 2:
                c.insertText(QString(QChar::LineSeparator) + "z");
                break;
            default:
                c.setPosition(std::min(characters, c.position() + 5), QTextCursor::KeepAnchor);
                c.removeSelectedText();
            }
            const std::string whole = toBytes(document().text()->toRawText(), document().lineEnd());
            QCOMPARE(QByteArray::fromStdString(document().bytes()),
                     QByteArray::fromStdString(whole));
            if (round % 5 == 4) {
                trigger("mnuSave"); // the next saves splice onto what was written
                QCOMPARE(QByteArray::fromStdString(document().bytes()),
                         QByteArray::fromStdString(whole));
                QFile saved(dir->filePath("30.wld"));
                QVERIFY(saved.open(QIODevice::ReadOnly));
                QCOMPARE(saved.readAll(), QByteArray::fromStdString(whole));
            }
        }
    }

    // Spread edits over more text than a save splices: the whole text is
    // encoded, a paragraph at a time, into the memory of the bytes read. The
    // file keeps every byte: those above 127 (Latin-1 letters, C1 controls),
    // a tab, a lone LF of a CR LF file; a later small edit splices onto the
    // bytes so written, and after a change of line ends the text is encoded
    // whole again.
    void savesAfterSpreadEditsOverTheWholeTextKeepEveryByte_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<QByteArray>("otherEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray("\n");
        QTest::newRow("LF") << QByteArray("\n") << QByteArray("\r\n");
    }
    void savesAfterSpreadEditsOverTheWholeTextKeepEveryByte()
    {
        QFETCH(QByteArray, end);
        QFETCH(QByteArray, otherEnd);
        // A room with a lone LF in its description in a CR LF file (in an LF
        // file, the CR of a CR LF).
        auto room = [&](const char* name) {
            return "#3001" + end + name + "~" + end +
                   "   Caf\xE9 \xAB\x85\x9F\xFF\tin the temple." + otherEnd + "old." + end + "~" +
                   end + "30 cd 0" + end + "S" + end;
        };
        QByteArray file, replaced;
        // About 4.5 MB: the edits from the first room to the last reach
        // over more characters than a save splices.
        while (file.size() < 4600 * 1024) {
            file += room("The Temple \xC6gir");
            replaced += room("The shrine \xC6gir");
        }
        for (QByteArray* text : {&file, &replaced})
            *text += "$~" + end;
        replaced.replace("in the temple.", "in the shrine.");
        open(file);
        // Another thread reading the bytes as read while the save goes on.
        std::shared_ptr<const std::string> held = document().sharedBytes();
        trigger("mnuReplace");
        FindBar* bar = form->findBar();
        tessary::test::child<QLineEdit>(bar, "FindText")->setText("temple");
        tessary::test::child<QLineEdit>(bar, "ReplaceText")->setText("shrine");
        tessary::test::child<QPushButton>(bar, "ReplaceAll")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isReplacingAll(), 60000);
        trigger("mnuSave");
        QCOMPARE(tessary::test::readFile(dir->filePath("30.wld")), replaced);
        QCOMPARE(QByteArray::fromStdString(*held), file);
        QCOMPARE(QByteArray::fromStdString(document().bytes()), replaced);
        held.reset();

        // Saved again without anyone holding the bytes: the encoding goes
        // into their memory.
        text()->undo();
        trigger("mnuSave");
        QCOMPARE(tessary::test::readFile(dir->filePath("30.wld")), file);

        // One small edit: spliced onto the bytes the whole encoding wrote.
        QTextCursor c(text()->document());
        c.setPosition(document().positionOfLine(1) + 4);
        c.insertText(QStringLiteral("Great "));
        QByteArray edited = file;
        edited.insert(("#3001" + end + "The ").size(), "Great ");
        trigger("mnuSave");
        QCOMPARE(tessary::test::readFile(dir->filePath("30.wld")), edited);

        // The other line end: every line end changes, the rest stays.
        trigger(end == "\r\n" ? "mnuLineEndsLf" : "mnuLineEndsCrLf");
        trigger("mnuSave");
        // (the lone LF of a CR LF file is a line end of an LF file, and the
        // CR LF of an LF file one of a CR LF file)
        QByteArray converted = edited;
        converted.replace("\r\n", "\n");
        if (end == "\n")
            converted.replace("\n", "\r\n");
        QCOMPARE(tessary::test::readFile(dir->filePath("30.wld")), converted);
    }

    // The bytes handed to another thread are those read, not a copy, until
    // an edit; a Save after it leaves the ones still held as they were.
    void sharedBytesAreTheBytesReadUntilAnEdit()
    {
        const QByteArray file = roomsText(60, "\r\n");
        open(file);
        const std::shared_ptr<const std::string> read = document().sharedBytes();
        QCOMPARE(QByteArray::fromStdString(*read), file);
        QCOMPARE(document().sharedBytes().get(), read.get());

        QTextCursor c(text()->document());
        c.setPosition(9); // after "#3000", its line end and "The"
        c.insertText("xy");
        const std::shared_ptr<const std::string> edited = document().sharedBytes();
        QVERIFY(edited.get() != read.get());
        QCOMPARE(QByteArray::fromStdString(*edited), QByteArray(file).insert(10, "xy"));

        trigger("mnuSave");
        QCOMPARE(QByteArray::fromStdString(*read), file);
        QCOMPARE(QByteArray::fromStdString(*document().sharedBytes()),
                 QByteArray(file).insert(10, "xy"));
    }

    void linesByPositionAgreeWithCountingTheText()
    {
        open(roomsText(50, "\n"));
        QTextCursor c(text()->document());
        c.setPosition(500);
        c.insertText("new\nparagraph");
        const QString all = text()->document()->toRawText();
        int line = 0;
        for (int position = 0; position < all.size(); ++position) {
            QCOMPARE(document().lineOfPosition(position), line);
            if (position == 0 || bytecodec::isParagraphBreak(all.at(position - 1).unicode()))
                QCOMPARE(document().positionOfLine(line), position);
            if (bytecodec::isParagraphBreak(all.at(position).unicode()))
                ++line;
        }
        QCOMPARE(document().lineCount(), line + 1);
    }

    // Replacements of many spans at once, some in a paragraph with others,
    // one over a line break and one over a paragraph break: the text is the
    // same as replacing each, one undo step, and the lines still count right.
    void replacementsOfManySpansKeepTextAndLinesRight()
    {
        const QByteArray file = roomsText(40, "\n");
        open(file);
        const QString all = text()->document()->toRawText();
        std::vector<Document::Span> spans;
        for (qsizetype i = all.indexOf("temple."); i >= 0; i = all.indexOf("temple.", i + 1))
            spans.push_back({static_cast<int>(i), 7});
        // "S", its line end, "#3005": the line end one of either kind.
        const qsizetype over = all.indexOf("#3005") - 2;
        spans.push_back({static_cast<int>(over), 7});
        int paragraphBreak = -1;
        for (qsizetype i = all.indexOf("#3030"); paragraphBreak < 0 && i >= 0;
             i = all.indexOf("#30", i + 1))
            if (all.at(i - 1) == QChar(QChar::ParagraphSeparator))
                paragraphBreak = static_cast<int>(i) - 2;
        QVERIFY(paragraphBreak > 0);
        spans.push_back({paragraphBreak, 3});
        const QByteArray broken = file.mid(paragraphBreak + 0, 3);
        QCOMPARE(broken.at(0), 'S');

        document().replace(spans, "Y");
        QByteArray expected = file;
        expected.replace(paragraphBreak, 3, "Y");
        expected.replace("S\n#3005", "Y");
        expected.replace("temple.", "Y");
        QCOMPARE(QByteArray::fromStdString(document().bytes()), expected);

        const QString now = text()->document()->toRawText();
        int line = 0;
        for (int position = 0; position < now.size(); ++position) {
            QCOMPARE(document().lineOfPosition(position), line);
            if (bytecodec::isParagraphBreak(now.at(position).unicode()))
                ++line;
        }
        QCOMPARE(document().lineCount(), line + 1);
        QCOMPARE(line, static_cast<int>(expected.count('\n')));

        text()->undo();
        QCOMPARE(QByteArray::fromStdString(document().bytes()), file);
        QCOMPARE(document().lineCount(), static_cast<int>(file.count('\n')) + 1);
    }

    // Replace All through the find bar over a packed file, by steps of a few
    // paragraphs or all at once: the bytes are those of the file with every
    // match replaced, one undo step takes it all back, and the lines count
    // right.
    void replaceAllOverPackedParagraphs_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("with");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("stepCharacters");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QString>("status");
        QTest::newRow("any case, by steps")
            << QByteArray("\r\n") << "temple"
            << "shrine" << false << false << 500 << QByteArray("The shrine~")
            << QByteArray("   You are in the shrine.") << "160 replaced";
        QTest::newRow("any case, at once, LF")
            << QByteArray("\n") << "TEMPLE"
            << "shrine" << false << false << 0 << QByteArray("The shrine~")
            << QByteArray("   You are in the shrine.") << "160 replaced";
        QTest::newRow("in its case, longer")
            << QByteArray("\r\n") << "Temple"
            << "Great Hall" << true << false << 300 << QByteArray("The Great Hall~")
            << QByteArray("   You are in the temple.") << "80 replaced";
        QTest::newRow("taken away") << QByteArray("\n") << "temple"
                                    << "" << false << false << 700 << QByteArray("The ~")
                                    << QByteArray("   You are in the .") << "160 replaced";
        QTest::newRow("every letter, dense")
            << QByteArray("\r\n") << "e"
            << "ee" << false << false << 400 << QByteArray("Thee Teemplee~")
            << QByteArray("   You aree in thee teemplee.") << "560 replaced";
        QTest::newRow("whole words only")
            << QByteArray("\n") << "in"
            << "within" << false << true << 200 << QByteArray("The Temple~")
            << QByteArray("   You are within the temple.") << "80 replaced";
        QTest::newRow("nothing found") << QByteArray("\r\n") << "emp"
                                       << "x" << false << true << 200 << QByteArray("The Temple~")
                                       << QByteArray("   You are in the temple.") << "Not found";
    }
    void replaceAllOverPackedParagraphs()
    {
        QFETCH(QByteArray, end);
        QFETCH(QString, find);
        QFETCH(QString, with);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(int, stepCharacters);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, description);
        QFETCH(QString, status);
        ReplaceAllRun::setPacing({.stepCharacters = stepCharacters});
        const QByteArray file = roomsText(80, end.constData());
        open(file);
        trigger("mnuReplace");
        FindBar* bar = form->findBar();
        tessary::test::child<QLineEdit>(bar, "FindText")->setText(find);
        tessary::test::child<QLineEdit>(bar, "ReplaceText")->setText(with);
        tessary::test::child<QCheckBox>(bar, "MatchCase")->setChecked(matchCase);
        tessary::test::child<QCheckBox>(bar, "WholeWord")->setChecked(wholeWord);
        tessary::test::child<QPushButton>(bar, "ReplaceAll")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isReplacingAll(), 30000);
        QCOMPARE(tessary::test::child<QLabel>(bar, "FindStatus")->text(), status);

        const QByteArray replaced = roomsText(80, end.constData(), name, description);
        expectBytes(replaced);
        QCOMPARE(document().lineCount(), static_cast<int>(replaced.count('\n')) + 1);
        QCOMPARE(document().lineOfPosition(document().positionOfLine(500)), 500);
        if (status == "Not found") {
            QVERIFY(!text()->document()->isUndoAvailable());
            return;
        }
        text()->undo();
        expectBytes(file);
        QVERIFY(!text()->document()->isUndoAvailable());
        QCOMPARE(document().lineCount(), static_cast<int>(file.count('\n')) + 1);
        text()->redo();
        expectBytes(replaced);

        // Saved, the file holds the replaced text.
        trigger("mnuSave");
        QFile saved(dir->filePath("30.wld"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), replaced);
    }

    // A long Replace All shows its progress and a Cancel, takes no other
    // edit meanwhile, and a Cancel (the button or Esc) part way leaves the
    // text and the undo stack as they were.
    void replaceAllCancelledPartWayLeavesTheTextAsItWas_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Esc") << true;
    }
    void replaceAllCancelledPartWayLeavesTheTextAsItWas()
    {
        QFETCH(bool, escape);
        // Long from the first step on, a few paragraphs a step.
        ReplaceAllRun::setPacing({.stepCharacters = 2000, .longAfterMs = 0});
        const QByteArray file = roomsText(400, "\r\n");
        open(file);
        // An edit before it, which stays on the undo stack.
        QTextCursor c(text()->document());
        c.setPosition(1);
        text()->setTextCursor(c);
        QTest::keyClicks(text(), "9");
        const QByteArray typed = QByteArray(file).insert(1, '9');
        QCOMPARE(doc(), typed);
        trigger("mnuReplace");
        FindBar* bar = form->findBar();
        tessary::test::child<QLineEdit>(bar, "FindText")->setText("temple");
        tessary::test::child<QLineEdit>(bar, "ReplaceText")->setText("shrine");
        tessary::test::child<QPushButton>(bar, "ReplaceAll")->click();

        // Under way: part of the text replaced, its progress shown, the text
        // and the menus taking no input.
        QVERIFY(bar->isReplacingAll());
        auto* progress = tessary::test::child<QProgressBar>(form.get(), "ReplaceAllProgress");
        auto* cancel = tessary::test::child<QPushButton>(form.get(), "CancelReplaceAll");
        QVERIFY(!progress->isHidden());
        QVERIFY(!cancel->isHidden());
        QVERIFY(text()->isReadOnly());
        QVERIFY(!form->menuBar()->isEnabled());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(bar->isReplacingAll());
        const QByteArray partly = doc();
        QVERIFY(partly.contains("shrine"));
        QVERIFY(partly.contains("temple"));
        QVERIFY(progress->value() > 0);

        if (escape)
            QTest::keyClick(text(), Qt::Key_Escape);
        else
            cancel->click();
        QVERIFY(!bar->isReplacingAll());
        expectBytes(typed);
        QCOMPARE(form->statusBar()->currentMessage(),
                 QString("Replace All cancelled: the document is as it was."));
        QVERIFY(progress->isHidden());
        QVERIFY(cancel->isHidden());
        QVERIFY(!text()->isReadOnly());
        QVERIFY(form->menuBar()->isEnabled());
        QVERIFY(!text()->document()->isRedoAvailable());
        // What was to undo before it is still there, and nothing else.
        text()->undo();
        expectBytes(file);
        QVERIFY(!text()->document()->isUndoAvailable());
    }

    // Keys typed into a packed paragraph: the paragraph they edit becomes a
    // paragraph a line, a run of typed characters is one undo step, undo
    // gives back the bytes read, and Save writes the bytes typed. Rooms of seven lines
    // pack ten to a paragraph: "#3010" (line 70) starts the second, the "S"
    // of room 3019 (line 139) ends it.
    void typingInAPackedParagraphKeepsUndoStepsAndBytes_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        // The selection's other end, when there is one: a line and column.
        QTest::addColumn<int>("toLine");
        QTest::addColumn<int>("toColumn");
        // Typed one by one; "\n" is Return, "\b" Backspace, "\x7f" Delete.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The undo steps the keys make, as many as in a text of a paragraph
        // a line: a run of typed characters is one, a line break one.
        QTest::addColumn<int>("steps");
        QTest::newRow("first line of a paragraph")
            << QByteArray("\n") << 70 << 5 << -1 << 0 << "abc" << QByteArray("S\n#3010\nThe")
            << QByteArray("S\n#3010abc\nThe") << 1;
        QTest::newRow("first line of a paragraph, Backspace")
            << QByteArray("\n") << 70 << 0 << -1 << 0 << "\b" << QByteArray("D0\nS\n#3010\n")
            << QByteArray("D0\nS#3010\n") << 1;
        QTest::newRow("a run of Backspace over a paragraph's start")
            << QByteArray("\n") << 70 << 2 << -1 << 0 << "\b\b\b" << QByteArray("D0\nS\n#3010\n")
            << QByteArray("D0\nS010\n") << 1;
        QTest::newRow("a run of Delete over a paragraph's end")
            << QByteArray("\r\n") << 139 << 1 << -1 << 0 << "\x7f\x7f"
            << QByteArray("D0\r\nS\r\n#3020\r\n") << QByteArray("D0\r\nS3020\r\n") << 1;
        QTest::newRow("last line of a paragraph")
            << QByteArray("\n") << 139 << 1 << -1 << 0 << " x" << QByteArray("D0\nS\n#3020\n")
            << QByteArray("D0\nS x\n#3020\n") << 1;
        QTest::newRow("the end of a line inside a paragraph")
            << QByteArray("\n") << 134 << 11 << -1 << 0 << "yz"
            << QByteArray("#3019\nThe Temple~\n") << QByteArray("#3019\nThe Temple~yz\n") << 1;
        QTest::newRow("the start of a line inside a paragraph")
            << QByteArray("\n") << 134 << 0 << -1 << 0 << "q" << QByteArray("#3019\nThe")
            << QByteArray("#3019\nqThe") << 1;
        QTest::newRow("a CR LF file, with Return and Backspace")
            << QByteArray("\r\n") << 100 << 3 << -1 << 0 << "ab\ncd\b"
            << QByteArray("#3014\r\nThe Temple~\r\n   You are")
            << QByteArray("#3014\r\nThe Temple~\r\n   ab\r\ncYou are") << 4;
        QTest::newRow("a selection spanning two paragraphs")
            << QByteArray("\r\n") << 138 << 0 << 141 << 4 << "Z"
            << QByteArray("~\r\n30 cd 0\r\nD0\r\nS\r\n#3020\r\nThe Temple~\r\n")
            << QByteArray("~\r\n30 cd 0\r\nZTemple~\r\n") << 1;
        QTest::newRow("a selection typed over backwards")
            << QByteArray("\n") << 141 << 4 << 138 << 0 << "Z"
            << QByteArray("~\n30 cd 0\nD0\nS\n#3020\nThe Temple~\n")
            << QByteArray("~\n30 cd 0\nZTemple~\n") << 1;
    }
    void typingInAPackedParagraphKeepsUndoStepsAndBytes()
    {
        QFETCH(QByteArray, end);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, toLine);
        QFETCH(int, toColumn);
        QFETCH(QString, keys);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, steps);
        const QByteArray file = roomsText(40, end.constData());
        QCOMPARE(file.count(before), 1);
        open(file);
        QTextDocument* shown = text()->document();
        // The places named are where the rows say.
        QCOMPARE(shown->findBlock(document().positionOfLine(70)).position(),
                 document().positionOfLine(70));
        QCOMPARE(shown->findBlock(document().positionOfLine(140)).position(),
                 document().positionOfLine(140));
        QCOMPARE(shown->findBlock(document().positionOfLine(139)).position(),
                 document().positionOfLine(70));
        const int paragraphs = shown->blockCount();

        caretTo(line, column);
        if (toLine >= 0) {
            QTextCursor c = text()->textCursor();
            c.setPosition(document().positionOfLine(toLine) + toColumn, QTextCursor::KeepAnchor);
            text()->setTextCursor(c);
        }
        // Where undo brings the caret back: the selection's end it moves.
        const int caret = text()->textCursor().position();
        for (const QChar key : keys) {
            if (key == u'\b')
                QTest::keyClick(text(), Qt::Key_Backspace);
            else if (key == u'\x7f')
                QTest::keyClick(text(), Qt::Key_Delete);
            else
                tessary::test::typeText(text(), QString(key));
        }
        const QByteArray typed = QByteArray(file).replace(before, after);
        expectBytes(typed);
        // The edited lines are paragraphs of their own now.
        QVERIFY(shown->blockCount() > paragraphs);
        QVERIFY(!text()->textCursor().block().text().contains(QChar::LineSeparator));
        QCOMPARE(document().lineCount(), typed.count('\n') + 1);

        for (int step = 0; step < steps; ++step)
            text()->undo();
        expectBytes(file);
        QVERIFY(!shown->isUndoAvailable());
        QCOMPARE(text()->textCursor().position(), caret);
        QCOMPARE(document().lineCount(), file.count('\n') + 1);
        for (int step = 0; step < steps; ++step)
            text()->redo();
        expectBytes(typed);
        QVERIFY(!shown->isRedoAvailable());

        trigger("mnuSave");
        QFile saved(dir->filePath("30.wld"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), typed);
    }

    void caretKeysMoveByLines()
    {
        // Room r holds lines 7r to 7r + 6: "#30..", "The Temple~", "   You are
        // in the temple.", "~", "30 cd 0", "D0", "S".
        open(roomsText(30, "\n"));
        caretTo(24, 1);
        QTest::keyClick(text(), Qt::Key_Down);
        QCOMPARE(caretLine(), 25);
        QTest::keyClick(text(), Qt::Key_Up);
        QTest::keyClick(text(), Qt::Key_Up);
        QCOMPARE(caretLine(), 23);
        QTest::keyClick(text(), Qt::Key_End);
        QCOMPARE(caretLine(), 23);
        QCOMPARE(caretColumn(), QString("   You are in the temple.").size());
        QTest::keyClick(text(), Qt::Key_Home);
        QCOMPARE(caretLine(), 23);
        QCOMPARE(caretColumn(), 0);
        // Shift with them selects by lines.
        QTest::keyClick(text(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(text(), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(text()->textCursor().selectedText().split(QChar::LineSeparator),
                 QStringList({"   You are in the temple.", "~"}));
        QTest::keyClick(text(), Qt::Key_PageDown);
        const int after = caretLine();
        QVERIFY2(after > 30, qPrintable(QString::number(after)));
        QTest::keyClick(text(), Qt::Key_PageUp, Qt::ShiftModifier);
        QVERIFY(caretLine() < after);
        QVERIFY(text()->textCursor().hasSelection());
        // Moving the caret is no edit.
        QVERIFY(!text()->document()->isUndoAvailable());
    }

    // Page keys typed ahead of the screen (posted together, as a held key
    // or a fast typist delivers them) go as far as the same keys one at a
    // time, and the text is drawn once, where the last one left it.
    void pageKeysTypedAheadGoAsFarAsOneAtATimeAndDrawOnce()
    {
        open(roomsText(400, "\r\n"));
        QCoreApplication::processEvents();
        struct PaintCount : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } count;
        text()->viewport()->installEventFilter(&count);
        auto fromTheTop = [&] {
            QTest::keyClick(text(), Qt::Key_Home, Qt::ControlModifier);
            QTest::qWait(10);
            count.paints = 0;
        };
        for (const Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            fromTheTop();
            for (int i = 0; i < 5; ++i) {
                QTest::keyClick(text(), Qt::Key_PageDown, mods);
                QTest::qWait(10);
            }
            QTest::keyClick(text(), Qt::Key_PageUp, mods);
            QTest::qWait(10);
            const int caret = text()->textCursor().position();
            const int anchor = text()->textCursor().anchor();
            const int scrolled = text()->verticalScrollBar()->value();
            QVERIFY(caretLine() > 100);
            QVERIFY(count.paints >= 6);

            fromTheTop();
            for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown,
                                      Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
                QCoreApplication::postEvent(text(), new QKeyEvent(QEvent::KeyPress, key, mods));
                QCoreApplication::postEvent(text(), new QKeyEvent(QEvent::KeyRelease, key, mods));
            }
            QTRY_VERIFY(text()->viewport()->updatesEnabled());
            QTest::qWait(50);
            QCOMPARE(text()->textCursor().position(), caret);
            QCOMPARE(text()->textCursor().anchor(), anchor);
            QCOMPARE(text()->verticalScrollBar()->value(), scrolled);
            QCOMPARE(count.paints, 1);
        }
        text()->viewport()->removeEventFilter(&count);
    }

    void tripleClickSelectsOneLineAndCopyGivesLines()
    {
        open(roomsText(30, "\n"));
        caretTo(30, 4);
        text()->ensureCursorVisible();
        QCoreApplication::processEvents();
        const QPoint at = text()->cursorRect().center();
        QWidget* viewport = text()->viewport();
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        // Line 30 is the "   You are in the temple." of the fifth room, and its line end.
        QCOMPARE(text()->textCursor().selectedText(),
                 QString("   You are in the temple.") + QChar::LineSeparator);

        caretTo(28);
        QTextCursor c = text()->textCursor();
        c.setPosition(document().positionOfLine(31), QTextCursor::KeepAnchor);
        text()->setTextCursor(c);
        text()->copy();
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("#3004\nThe Temple~\n   You are in the temple.\n"));
    }

    void insertRecordIsOneUndoStep()
    {
        const QByteArray file = roomsText(30, "\n");
        open(file);
        // Line 70 starts room 3010: a room goes in there.
        caretTo(70);
        form->insertRecord("#3100\r\nA Hall~\r\n~\r\n30 0 0\r\nS\r\n");
        QVERIFY(doc().contains("D0\nS\n#3100\nA Hall~\n~\n30 0 0\nS\n#3010\n"));
        QCOMPARE(caretLine(), 75);
        text()->undo();
        expectBytes(file);
    }
};

QTEST_MAIN(PackedTextTest)
#include "PackedTextTest.moc"
