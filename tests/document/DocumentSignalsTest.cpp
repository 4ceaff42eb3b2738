/*
 * Drives the main window through its menus, keys, clipboard and find bar, and checks which signals
 * its Document sends and what text results. Three spies, set once the window is open, record
 * edits, resets and kind changes for the length of one test. The take helpers return what was
 * recorded and empty the spy, so each comparison covers the steps since the last take. Reset
 * counts are not emptied and add up through a test. Positions count a line break as one character,
 * although doc() gives CR LF as two bytes.
 */
#include "document/Document.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/FindBar.h"
#include "view/TextArea.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <optional>

using namespace tessary;
using tessary::test::child;
using tessary::test::typeInto;
using tessary::test::writeFile;

namespace {

// An edit as the document tells it: position, removed, added.
using Edit = QList<int>;

} // namespace

// What the document tells the observers connected to it once, from the
// window's start: the edits of its text, the resets of an Open or a New, its
// kind; and how it keeps the text to characters of one byte.
class DocumentSignalsTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The spies are made anew for each test and watch the one document of that test's window.
    std::unique_ptr<QSignalSpy> edits;
    std::unique_ptr<QSignalSpy> resets;
    std::unique_ptr<QSignalSpy> kinds;

    Document& document() { return form->document(); }
    TextArea* text() const { return form->textArea(); }
    QString path(const QString& name) const { return dir->filePath(name); }

    // Returns the edits since the last call and forgets them. Call it after the setup of a test
    // too, or the setup's edits show up in the first comparison.
    QList<Edit> takeEdits()
    {
        QList<Edit> all;
        for (const QList<QVariant>& e : *edits)
            all.append({e[0].toInt(), e[1].toInt(), e[2].toInt()});
        edits->clear();
        return all;
    }
    QList<std::optional<FileKind>> takeKinds()
    {
        QList<std::optional<FileKind>> all;
        for (const QList<QVariant>& k : *kinds)
            all.append(k[0].value<std::optional<FileKind>>());
        kinds->clear();
        return all;
    }
    // Answers the file dialog with a freshly written file. A small file may be in when trigger()
    // returns. For one still loading, wait() runs the event loop that the reading needs, for up to
    // 30 seconds.
    void open(const char* action, const QString& name, const QByteArray& bytes)
    {
        writeFile(path(name), bytes);
        dialogs->fileNames = {path(name)};
        trigger(action);
        if (document().isLoading()) {
            QSignalSpy done(&document(), &Document::loadFinished);
            QVERIFY(done.wait(30000));
        }
    }
    void placeCaret(int position)
    {
        QTextCursor c = text()->textCursor();
        c.setPosition(position);
        text()->setTextCursor(c);
    }

private slots:
    // The window comes first because the spies need its document, so signals sent while it opens
    // are not counted.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        openWindow();
        edits = std::make_unique<QSignalSpy>(&document(), &Document::edited);
        resets = std::make_unique<QSignalSpy>(&document(), &Document::reset);
        kinds = std::make_unique<QSignalSpy>(&document(), &Document::kindChanged);
    }
    // The spies go before the window closes, and the folder with the opened files is removed last.
    void cleanup()
    {
        edits.reset();
        resets.reset();
        kinds.reset();
        closeWindow();
        dir.reset();
    }

    void newOpenTypingAndUndoAreToldOnce()
    {
        quint64 revision = document().revision();
        trigger("mnuNewShop");
        QCOMPARE(resets->count(), 1);
        QCOMPARE(takeKinds(), (QList<std::optional<FileKind>>{FileKind::Shop}));
        QVERIFY(takeEdits().isEmpty()); // the new text is a reset, not an edit
        QVERIFY(document().revision() > revision);

        revision = document().revision();
        placeCaret(0);
        QTest::keyClicks(text(), "ab");
        // Two keys are two edits, each adding one character at the caret.
        QCOMPARE(takeEdits(), (QList<Edit>{{0, 0, 1}, {1, 0, 1}}));
        // At least one step for each edit. The exact count is left open, so callers may rely on
        // the revision growing but not on by how much.
        QVERIFY(document().revision() >= revision + 2);
        trigger("mnuUndo"); // the two characters typed are one step
        // The undo is told as one edit that takes two characters away at 0.
        QCOMPARE(takeEdits(), (QList<Edit>{{0, 2, 0}}));
        QCOMPARE(doc(), QByteArray("CircleMUD v3.0 Shop File~\r\n"));

        // A small file and one read in steps: one reset each, no edit while
        // the text goes in, the kind told only when it is another.
        revision = document().revision();
        dialogs->answers = {PlatformDialogs::Answer::No};
        open("mnuOpenShop", "30.shp", "#3001~\r\n$~\r\n");
        QCOMPARE(resets->count(), 2);
        // The document was a shop file already, so no change of kind is told.
        QVERIFY(takeKinds().isEmpty());
        QVERIFY(takeEdits().isEmpty());
        QVERIFY(document().revision() > revision);

        // Three MiB, enough to be read in steps, so that open() has to wait for loadFinished.
        QByteArray big;
        while (big.size() < 3 * 1024 * 1024)
            big += "#3001\r\nThe Temple~\r\nA hall.\r\n~\r\n30 cd 0\r\nS\r\n";
        open("mnuOpenWorld", "big.wld", big);
        QCOMPARE(resets->count(), 3);
        QCOMPARE(takeKinds(), (QList<std::optional<FileKind>>{FileKind::World}));
        QVERIFY(takeEdits().isEmpty());
        QCOMPARE(doc(), big);

        // After an Open the observers hear the opened text's edits.
        placeCaret(1);
        QTest::keyClicks(text(), "9");
        QCOMPARE(takeEdits(), (QList<Edit>{{1, 0, 1}}));
        // Typed at position 1, the 9 lands between "#" and "3001".
        QCOMPARE(doc().left(8), QByteArray("#93001\r\n"));
    }

    void replaceAllAndLineEndsAreOneEditEach()
    {
        trigger("mnuNewWorld");
        document().replaceAll("one two one\r\nx\ny\r\n");
        // Drops what the setup recorded, so the comparisons below start from nothing.
        takeEdits();
        const quint64 revision = document().revision();

        trigger("mnuReplace");
        typeInto(child<QLineEdit>(form->findBar(), "FindText"), "one");
        typeInto(child<QLineEdit>(form->findBar(), "ReplaceText"), "1");
        child<QPushButton>(form->findBar(), "ReplaceAll")->click();
        QCOMPARE(doc(), QByteArray("1 two 1\r\nx\ny\r\n"));
        // From the first match's start to the last one's end: "one two one".
        QCOMPARE(takeEdits(), (QList<Edit>{{0, 11, 7}}));

        // The lone LF (a symbol in a CR LF document) becomes a line break.
        trigger("mnuLineEndsLf");
        QCOMPARE(doc(), QByteArray("1 two 1\nx\ny\n"));
        // "1 two 1" takes positions 0 to 6, its line break 7 and "x" 8, so the symbol is at 9. The
        // CR LF breaks are breaks already and change no character, which is why the edit covers
        // one position and not the whole text.
        QCOMPARE(takeEdits(), (QList<Edit>{{9, 1, 1}}));
        trigger("mnuUndo");
        QCOMPARE(doc(), QByteArray("1 two 1\r\nx\ny\r\n"));
        QCOMPARE(takeEdits(), (QList<Edit>{{9, 1, 1}}));
        // Three changes since the revision was taken: the replacement, the conversion and its
        // undo.
        QVERIFY(document().revision() >= revision + 3);
        QCOMPARE(resets->count(), 1); // the New's
    }

    void replaceOfSpansIsOneUndoStep()
    {
        trigger("mnuNewWorld");
        document().replaceAll("a-bb-a-c");
        takeEdits();
        // The setup leaves nothing to undo, so below, an empty undo stack after one undo proves
        // that the replacement was a single step.
        QVERIFY(!document().text()->isUndoAvailable());
        // In any order; the position returned is after the last span's text.
        const int end = document().replace({{5, 1}, {0, 1}, {2, 2}}, "XYZ");
        QCOMPARE(doc(), QByteArray("XYZ-XYZ-XYZ-c"));
        QCOMPARE(end, 11);
        // The spans reach from 0 to 6, "a-bb-a", and become the 11 characters "XYZ-XYZ-XYZ". One
        // edit covers them all, with the untouched dashes between.
        QCOMPARE(takeEdits(), (QList<Edit>{{0, 6, 11}}));
        trigger("mnuUndo");
        QCOMPARE(doc(), QByteArray("a-bb-a-c"));
        QVERIFY(!document().text()->isUndoAvailable());
        trigger("mnuRedo");
        QCOMPARE(doc(), QByteArray("XYZ-XYZ-XYZ-c"));

        // A replacement right after typing is a step of its own.
        placeCaret(13);
        QTest::keyClicks(text(), "de");
        // The text is 15 characters long after "de", so the empty span inserts at its end and the
        // position returned is 15 + 2.
        QCOMPARE(document().replace({{15, 0}}, "fg"), 17);
        QCOMPARE(doc(), QByteArray("XYZ-XYZ-XYZ-cdefg"));
        // Takes back "fg" alone. Had the replacement merged with the typing, "de" would go with
        // it.
        trigger("mnuUndo");
        QCOMPARE(doc(), QByteArray("XYZ-XYZ-XYZ-cde"));
        trigger("mnuUndo");
        QCOMPARE(doc(), QByteArray("XYZ-XYZ-XYZ-c"));
    }

    void replaceEachPutsItsOwnTextAtEachPlaceAsOneUndoStep()
    {
        trigger("mnuNewWorld");
        document().replaceAll("a-bb-a-c");
        takeEdits();
        // In any order; a span may be empty (an insertion) or take characters away.
        document().replaceEach({{{7, 0}, "Z"}, {{0, 1}, "X"}, {{2, 2}, ""}, {{5, 0}, "YY"}});
        // The spans mean positions in the text before the call: "a" at 0 becomes "X", "bb" at 2
        // goes, "YY" goes in before the "a" at 5 and "Z" before the "c" at 7. Positions shifted by
        // the earlier replacements would give another text.
        QCOMPARE(doc(), QByteArray("X--YYa-Zc"));
        trigger("mnuUndo");
        QCOMPARE(doc(), QByteArray("a-bb-a-c"));
        QVERIFY(!document().text()->isUndoAvailable());
        trigger("mnuRedo");
        QCOMPARE(doc(), QByteArray("X--YYa-Zc"));
    }

    // Qt Test runs the function of the same name without "_data" once for each row, with init()
    // and cleanup() around each, so no row sees another's text.
    void everyCharacterGoesInAsOneByte_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("message");
        const QString one = "1 character has no single byte in a world file and was "
                            "replaced by \"?\".";
        const QString two = "2 characters have no single byte in a world file and were "
                            "replaced by \"?\".";
        // Each key typed is a character of its own.
        QTest::newRow("typing") << "type" << QString("x\u2603") << QByteArray("x?") << one;
        // U+00E9 has a byte of its own, 0xE9, so nothing is replaced and no message is expected.
        QTest::newRow("typing, one byte")
            << "type" << QString("x\u00e9") << QByteArray("x\xe9") << QString();
        // A character beyond the basic plane counts once.
        QTest::newRow("paste") << "paste" << QString("a\u2603b\U0001F600") << QByteArray("a?b?")
                               << two;
        QTest::newRow("drop") << "drop" << QString("\u03a9-\u2603") << QByteArray("?-?") << two;
        // The message counts the characters of the replacement text, two, and not the four
        // question marks that the two matches leave in the document.
        QTest::newRow("find bar's replace")
            << "replace" << QString("\u03a9\u2603") << QByteArray("?? two ??") << two;
    }

    void everyCharacterGoesInAsOneByte()
    {
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QByteArray, written);
        QFETCH(QString, message);
        trigger("mnuNewWorld");
        // Otherwise an older message could be taken for the input's, above all in the row that
        // expects none.
        form->statusBar()->clearMessage();
        QSignalSpy replaced(&document(), &Document::charactersReplaced);
        if (how == "type") {
            tessary::test::typeText(text(), input);
        } else if (how == "paste") {
            QGuiApplication::clipboard()->setText(input);
            text()->paste();
        } else if (how == "drop") {
            // The events are sent in the order of a real drag: enter, move, drop. They go to the
            // viewport, where a scroll area receives them, and sendEvent() returns once they are
            // handled, so the data may live on the stack.
            QMimeData data;
            data.setText(input);
            QWidget* target = text()->viewport();
            const QPoint at(10, 10);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        } else {
            document().replaceAll("one two one");
            trigger("mnuReplace");
            typeInto(child<QLineEdit>(form->findBar(), "FindText"), "one");
            typeInto(child<QLineEdit>(form->findBar(), "ReplaceText"), input);
            child<QPushButton>(form->findBar(), "ReplaceAll")->click();
        }
        QCOMPARE(doc(), written);
        QCOMPARE(form->statusBar()->currentMessage(), message);
        // One signal for the whole input, however many characters were replaced.
        QCOMPARE(replaced.count(), message.isEmpty() ? 0 : 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated .moc must be included
// after it.
QTEST_MAIN(DocumentSignalsTest)
#include "DocumentSignalsTest.moc"
