#include "highlight/WorldHighlighter.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

using namespace tessary;

namespace {

using world::TextPart;

constexpr TextPart kClasses[] = {
    TextPart::RecordNumber, TextPart::Text,    TextPart::Tilde,
    TextPart::Numbers,      TextPart::Marker,  TextPart::Command,
    TextPart::Comment,      TextPart::ListEnd, TextPart::Keyword,
};
constexpr char kLetters[] = "Rt~nMCcLK";

// What each character of a block is drawn as, in the letters of the parts'
// table test ("." for the text's own format).
QString maskOf(const QTextBlock& block, bool dark = false)
{
    QString mask(block.text().size(), u'.');
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        QChar letter = u'?';
        for (std::size_t i = 0; i < std::size(kClasses); ++i)
            if (range.format == WorldHighlighter::format(kClasses[i], dark))
                letter = QLatin1Char(kLetters[i]);
        for (int i = range.start; i < range.start + range.length && i < mask.size(); ++i)
            mask[i] = letter;
    }
    return mask;
}

// Counts the timers that fire (QTimer's, whoever owns them) while it lives.
class TimerCount : public QObject {
public:
    TimerCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    int fired() const { return m_fired; }
    QStringList owners() const { return m_owners; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched)) {
            ++m_fired;
            if (m_owners.size() < 5)
                m_owners << QString::fromLatin1(
                    watched->parent() ? watched->parent()->metaObject()->className() : "no parent");
        }
        return false;
    }

private:
    int m_fired = 0;
    QStringList m_owners;
};

} // namespace

class WorldHighlighterTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    TextArea* text() const { return form->textArea(); }
    QTextBlock block(int number) const { return text()->document()->findBlockByNumber(number); }
    QStringList masks(int from, int to, bool dark = false) const
    {
        QStringList all;
        for (int n = from; n <= to; ++n)
            all << maskOf(block(n), dark);
        return all;
    }
    // The same, a line at a time: a record added goes into one paragraph.
    QStringList lineMasks(int from, int to, bool dark = false) const
    {
        QStringList all;
        const Document& document = form->document();
        for (int n = from; n <= to; ++n) {
            const int position = document.positionOfLine(n);
            const QTextBlock b = text()->document()->findBlock(position);
            const int start = position - b.position();
            const qsizetype end = b.text().indexOf(QChar::LineSeparator, start);
            all << maskOf(b, dark).mid(start, end < 0 ? -1 : end - start);
        }
        return all;
    }
    void settle() const
    {
        QTRY_VERIFY(form->highlighter()->isUpToDate());
        QCoreApplication::processEvents();
    }

private slots:
    void init() { openWindow(FileKind::World); }
    void cleanup() { closeWindow(); }

    void coloursTheLinesAndFollowsAnEdit()
    {
        form->insertRecord("#3001\r\nTemple~\r\nA temple.\r\nS\r\n~\r\n30 d 0\r\nS\r\n");
        settle();
        const QStringList room{"RRRRR", "tttttt~", "ttttttttt", "t", "~", "nnnnnn", "M"};
        QCOMPARE(lineMasks(0, 6), room);

        // A "~" typed at the start of the description ends it there: what
        // follows is read as the rest of the room, and "S" is no flags line,
        // where the server stops (the rest of the room is not read).
        QTextCursor caret(text()->document());
        caret.setPosition(form->document().positionOfLine(2));
        text()->setTextCursor(caret);
        tessary::test::typeText(text(), "~");
        settle();
        QCOMPARE(lineMasks(2, 6), QStringList({"~ccccccccc", ".", ".", "......", "."}));
        text()->undo();
        settle();
        QCOMPARE(lineMasks(0, 6), room);

        // On a dark background the same classes take their lighter colours.
        QPalette dark = text()->palette();
        dark.setColor(QPalette::Base, Qt::black);
        dark.setColor(QPalette::Text, Qt::white);
        text()->setPalette(dark);
        settle();
        QCOMPARE(lineMasks(0, 6, true), room);
    }

    void followsAStringOverTheLinesOfAParagraph()
    {
        // One paragraph holding several lines, then a paragraph of its own:
        // the string state goes from line to line and on to the next one.
        // (Text on two lines in a row is one range, over the separator.)
        QTextCursor c(text()->document());
        c.insertText(QStringLiteral("#3001\u2028Temple\u2028~\u2028A temple.\u2028S"));
        c.insertBlock();
        c.insertText(QStringLiteral("~\u202830 d 0"));
        c.insertBlock();
        c.insertText(QStringLiteral("S"));
        // (The last line ends: 3.0 loses a last line with no line end.)
        c.insertBlock();
        settle();
        QCOMPARE(masks(0, 2), QStringList({"RRRRR.tttttt.~.ttttttttttt", "~.nnnnnn", "M"}));
    }

    void anOpenedFileIsColouredByTheKindItIsOpenedAs()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("30.zon");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#30\r\nMidgaard~\r\n3099 15 2\r\nM 0 3060 1 3001 the guard\r\nS\r\n$\r\n");
        file.close();
        dialogs->fileNames = {path};
        QSignalSpy loaded(&form->document(), &Document::loadFinished);
        trigger("mnuOpenZone");
        QVERIFY(loaded.count() == 1 || loaded.wait(10000));
        settle();
        // The file's lines go into paragraphs of several lines; the last
        // line, after the final line end, is empty.
        QStringList all;
        for (QTextBlock b = text()->document()->begin(); b.isValid(); b = b.next())
            all << maskOf(b);
        QCOMPARE(all.join('|'), QString("RRR.tttttttt~.nnnnnnnnn.C.nnnnnnnnnnnnn.ccccccccc.MMM."));
    }

    void theLinesShownAfterGoToLineAreColouredAtOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("12.wld");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int vnum = 1000; vnum < 1241; ++vnum)
            file.write("#" + QByteArray::number(vnum) +
                       "\r\nHall~\r\nA hall.\r\n~\r\n30 d 0\r\nS\r\n");
        file.write("$~\r\n");
        file.close();
        dialogs->fileNames = {path};
        QSignalSpy loaded(&form->document(), &Document::loadFinished);
        trigger("mnuOpenWorld");
        QVERIFY(loaded.count() == 1 || loaded.wait(10000));
        settle();

        // A line a little into a paragraph of its own, far down: the view
        // then shows the end of the paragraph before it too.
        const Document& document = form->document();
        const QTextBlock before = text()->document()->findBlock(document.positionOfLine(1000));
        const int target = document.lineOfPosition(before.next().position()) + 3;
        QVERIFY(target > 1000 && target < 1440);
        inDialog("mnuGoToLine", "GoToLine", [&](QWidget* d) {
            tessary::test::typeInto(tessary::test::child<QLineEdit>(d, "LineNumber"),
                                    QString::number(target + 1));
            tessary::test::child<QPushButton>(d, "OK")->click();
        });
        QCoreApplication::processEvents();

        const int height = text()->viewport()->height();
        const int first = document.lineOfPosition(text()->cursorForPosition({0, 0}).position());
        const int last =
            document.lineOfPosition(text()->cursorForPosition({0, height - 1}).position());
        QVERIFY(first < document.lineOfPosition(before.next().position()));
        QVERIFY(last >= target);
        const QStringList room{"RRRRR", "tttt~", "ttttttt", "~", "nnnnnn", "M"};
        QStringList expected;
        for (int line = first; line <= last; ++line)
            expected << room[line % 6];
        QCOMPARE(lineMasks(first, last), expected);
    }

    void aFileFillingColoursTheLinesShownAndTheRestOnceWhole()
    {
        // A file read in several steps, too large for its records to be
        // read at once; its rooms' descriptions end with an "S" line, text
        // only for a reader who has read the lines above it.
        QTemporaryDir folder;
        const QString path = folder.filePath("big.wld");
        QByteArray bytes;
        for (int vnum = 10000; bytes.size() < 3 * 1024 * 1024; ++vnum)
            bytes += "#" + QByteArray::number(vnum) +
                     "\r\nHall~\r\nA hall.\r\nS\r\n~\r\n30 d 0\r\nS\r\n";
        bytes += "$~\r\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        dialogs->fileNames = {path};
        QStringList shownWhenWhole;
        bool upToDateWhenWhole = true;
        QObject whileOpen;
        connect(&form->document(), &Document::loadFinished, &whileOpen, [&] {
            // Coloured while the text filled, read from its start.
            shownWhenWhole = lineMasks(0, 6);
            // The records of the whole text are read after it is whole.
            upToDateWhenWhole = form->highlighter()->isUpToDate();
        });
        QSignalSpy loaded(&form->document(), &Document::loadFinished);
        trigger("mnuOpenWorld");
        QVERIFY(loaded.wait(20000));
        const QStringList room{"RRRRRR", "tttt~", "ttttttt", "t", "~", "nnnnnn", "M"};
        QCOMPARE(shownWhenWhole, room);
        QVERIFY(!upToDateWhenWhole);

        settle();
        text()->moveCursor(QTextCursor::End);
        QCoreApplication::processEvents();
        const int lines = form->document().lineCount();
        // The last room, above the "$~" line and the empty one after it.
        QCOMPARE(lineMasks(lines - 9, lines - 3), room);
    }

    // A key typed in a coloured line: the text area draws that line again,
    // not the whole view, unless the colours after it change; and what it
    // shows is what it shows when all the text is laid out again.
    void aKeystrokeDrawsWhatItChanged_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("key");
        // The most lines the paint after the key may cover (0: any).
        QTest::addColumn<int>("lines");
        QTest::newRow("a letter at a description's start") << 9 << 0 << "x" << 1;
        QTest::newRow("a letter in a number line") << 12 << 3 << "5" << 1;
        QTest::newRow("a tilde that ends a description") << 9 << 0 << "~" << 0;
        QTest::newRow("Return") << 9 << 2 << "\n" << 0;
    }
    void aKeystrokeDrawsWhatItChanged()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, key);
        QFETCH(int, lines);
        QString rooms;
        for (int room = 0; room < 6; ++room)
            rooms += QString("#300%1\r\nTemple~\r\nA temple.\r\n~\r\n30 d 0\r\nS\r\n").arg(room);
        form->insertRecord(rooms.toStdString());
        form->resize(600, 400);
        const int flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0); // the caret the same in every picture
        QTextCursor caret(text()->document());
        caret.setPosition(form->document().positionOfLine(line) + column);
        text()->setTextCursor(caret);
        // A first key: the lines packed in the paragraph become paragraphs.
        QTest::keyClick(text(), Qt::Key_Space);
        QTest::keyClick(text(), Qt::Key_Backspace);
        settle();
        // What is to be drawn of that (and of what the edits left to run) is
        // drawn now.
        QTest::qWait(200);
        form->repaint();
        QCoreApplication::processEvents();

        QRegion painted;
        struct PaintWatch : QObject {
            QRegion* painted;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    *painted += static_cast<QPaintEvent*>(event)->region();
                return false;
            }
        } watch;
        watch.painted = &painted;
        text()->viewport()->installEventFilter(&watch);
        tessary::test::typeText(text(), key);
        settle();
        text()->viewport()->removeEventFilter(&watch);
        QVERIFY(!painted.isEmpty());
        const int lineHeight = text()->fontMetrics().lineSpacing();
        if (lines > 0)
            QVERIFY2(painted.boundingRect().height() <= (lines + 1) * lineHeight,
                     qPrintable(QString::number(painted.boundingRect().height())));

        const QImage shown = text()->viewport()->grab().toImage();
        text()->document()->markContentsDirty(0, text()->document()->characterCount());
        settle();
        QCOMPARE(text()->viewport()->grab().toImage(), shown);
        QApplication::setCursorFlashTime(flashTime);
    }

    void aReadingSupersededLeavesNoTimer()
    {
        // A long text's records are read in the background; a short one that
        // comes meanwhile (File > New) is read at once, and nothing of the
        // long one's reading is left to run.
        std::string lines;
        for (int i = 0; i < 400000; ++i)
            lines += "#3001\r\n";
        form->document().replaceAll(lines);
        QCoreApplication::processEvents();
        QVERIFY(!form->highlighter()->isUpToDate());
        form->document().startNew(FileKind::World);
        settle();
        TimerCount timers;
        QTest::qWait(300);
        QVERIFY2(timers.fired() == 0, qPrintable(timers.owners().join(", ")));
    }

    void noTimerFiresWhileTheEditorIsIdle()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("big.wld");
        QByteArray bytes;
        while (bytes.size() < 2 * 1024 * 1024)
            bytes += "#3001\r\nThe Temple~\r\nA temple.\r\n~\r\n30 cd 0\r\nS\r\n";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        dialogs->fileNames = {path};
        QSignalSpy loaded(&form->document(), &Document::loadFinished);
        trigger("mnuOpenWorld");
        QVERIFY(loaded.count() == 1 || loaded.wait(20000));
        settle();
        QTest::qWait(100);
        TimerCount timers;
        QTest::qWait(500);
        QVERIFY2(timers.fired() == 0, qPrintable(timers.owners().join(", ")));
    }

    void aLongDocumentIsColouredWhereverItIsShown()
    {
        QByteArray bytes;
        for (int vnum = 1000; vnum < 21000; ++vnum)
            bytes += "#" + QByteArray::number(vnum) +
                     "\r\nHall~\r\nA hall.\r\nS\r\n~\r\n30 d 0\r\nD0\r\n~\r\n~\r\n0 -1 1\r\nS\r\n";
        bytes += "$~\r\n";
        form->replaceDocument(bytes.toStdString());
        QSignalSpy done(form->highlighter(), &WorldHighlighter::upToDate);
        QVERIFY(done.wait(20000));

        // A description's "S" line far down, shown at the top of the view: it
        // is coloured as text only when every line above it has been read.
        const int far = 11 * 15000 + 3;
        text()->verticalScrollBar()->setValue(far);
        QCoreApplication::processEvents();
        QCOMPARE(text()->firstShownBlock().blockNumber(), far);
        QCOMPARE(masks(far, far + 8),
                 QStringList({"t", "~", "nnnnnn", "MM", "~", "~", "nnnnnn", "M", "RRRRRR"}));
    }
};

QTEST_MAIN(WorldHighlighterTest)
#include "WorldHighlighterTest.moc"
