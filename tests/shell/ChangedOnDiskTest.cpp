#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/ChangedOnDiskBar.h"
#include "view/TextArea.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <cstdio>
#include <memory>

using namespace tessary;
using tessary::test::child;
using tessary::test::readFile;
using tessary::test::writeFile;
using Answer = PlatformDialogs::Answer;

namespace {

} // namespace

// Another program changes, replaces or deletes the open file: the window
// says so, and a Save does not overwrite the other program's file unasked.
class ChangedOnDiskTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // The full path of the watched file, made anew in its own folder for each test.
    QString file;

    const Document& document() const { return form->document(); }
    ChangedOnDiskBar* bar() const
    {
        return child<ChangedOnDiskBar>(form.get(), "ChangedOnDiskBar");
    }
    QString message() const { return child<QLabel>(bar(), "ChangedOnDiskMessage")->text(); }
    QPushButton* button(const char* name) const { return child<QPushButton>(bar(), name); }

    // Another program's new version put in place by a rename over the file.
    void replaceByRename(const QByteArray& bytes)
    {
        // In the same folder, so that the rename stays within one file system and replaces the
        // file in one step.
        const QString other = dir->filePath("other.wld");
        writeFile(other, bytes);
        // std::rename is used because QFile::rename does not replace a file that exists.
        QCOMPARE(
            std::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()),
            0);
    }
    void openAndType(const QString& typed)
    {
        // The answer for the file dialog, which must be there before the entry is triggered.
        dialogs->fileNames = {file};
        trigger("mnuOpenWorld");
        // Loading goes on after the command returns; typing earlier would not meet the file's
        // text.
        QTRY_VERIFY(!document().isLoading());
        QCOMPARE(document().fileName(), file);
        // The caret is at the start after loading, so "x" gives "x#1".
        tessary::test::typeText(form->textArea(), typed);
        QVERIFY(document().changed());
    }

private slots:
    void init()
    {
        openWindow();
        dir = std::make_unique<QTemporaryDir>();
        file = dir->filePath("f.wld");
        writeFile(file, "#1\r\nmine~\r\n");
    }
    void cleanup() { closeWindow(); }

    void aReplacedFileIsReportedAndReloadIsOneEdit()
    {
        openAndType("x");
        QVERIFY(!bar()->isVisible());
        replaceByRename("#2\r\ntheirs~\r\n");
        QTRY_VERIFY(bar()->isVisible());
        QCOMPARE(message(), QString("f.wld changed on disk."));
        QVERIFY(button("ChangedOnDiskReload")->isVisible());
        QCOMPARE(button("ChangedOnDiskReload")->text(), QString("Reloa&d"));
        QCOMPARE(button("ChangedOnDiskKeep")->text(), QString("&Keep my version"));

        button("ChangedOnDiskReload")->click();
        QVERIFY(!bar()->isVisible());
        QCOMPARE(doc(), QByteArray("#2\r\ntheirs~\r\n"));
        QVERIFY(!document().changed());
        // One undo brings the builder's version back, changed.
        form->textArea()->undo();
        QCOMPARE(doc(), QByteArray("x#1\r\nmine~\r\n"));
        QVERIFY(document().changed());
        form->textArea()->redo();
        QCOMPARE(doc(), QByteArray("#2\r\ntheirs~\r\n"));

        // The watch goes on after the rename: the next replacement is seen.
        replaceByRename("#3\nLF now~\n");
        QTRY_VERIFY(bar()->isVisible());
        button("ChangedOnDiskReload")->click();
        QCOMPARE(doc(), QByteArray("#3\nLF now~\n"));
        QCOMPARE(document().lineEnd(), LineEnd::Lf);
    }

    void aLargeReloadGoesInByStepsAsOneEdit()
    {
        openAndType("x");
        // Over a megabyte, in LF: read and put in over several turns.
        QByteArray theirs;
        for (int i = 0; theirs.size() < 3 * 1024 * 1024; ++i)
            theirs += "#" + QByteArray::number(i) + "\nroom " + QByteArray::number(i) + "~\n";
        replaceByRename(theirs);
        QTRY_VERIFY(bar()->isVisible());
        button("ChangedOnDiskReload")->click();
        // Under way: the text is not to be typed into, nor saved.
        QVERIFY(form->textArea()->isReadOnly());
        QCOMPARE(doc(), QByteArray("x#1\r\nmine~\r\n"));
        trigger("mnuSave");
        QCOMPARE(readFile(file), theirs);
        QTRY_VERIFY(!form->textArea()->isReadOnly());
        QCOMPARE(doc(), theirs);
        QCOMPARE(document().lineEnd(), LineEnd::Lf);
        QVERIFY(!document().changed());
        QVERIFY(!bar()->isVisible());
        // One undo: the builder's version and its line end.
        form->textArea()->undo();
        QCOMPARE(doc(), QByteArray("x#1\r\nmine~\r\n"));
        QCOMPARE(document().lineEnd(), LineEnd::CrLf);
        QVERIFY(document().changed());
        // A Save writes that version now, the file being as it was reloaded.
        trigger("mnuSave");
        QCOMPARE(readFile(file), QByteArray("x#1\r\nmine~\r\n"));
    }

    void saveAsAnsweredNoLeavesTheDocumentAsItWas()
    {
        openAndType("x");
        replaceByRename("#2\r\ntheirs~\r\n");
        QTRY_VERIFY(bar()->isVisible());
        button("ChangedOnDiskKeep")->click();

        dialogs->answers = {Answer::No};
        dialogs->fileNames = {file};
        trigger("mnuSaveAs");
        QCOMPARE(dialogs->questions.size(), 1);
        QCOMPARE(readFile(file), QByteArray("#2\r\ntheirs~\r\n"));
        QCOMPARE(doc(), QByteArray("x#1\r\nmine~\r\n"));
        QVERIFY(document().changed());

        // Yes: the terminator line is written, then joins the document, which
        // one undo takes back out.
        dialogs->answers = {Answer::Yes};
        dialogs->fileNames = {file};
        trigger("mnuSaveAs");
        QCOMPARE(readFile(file), QByteArray("x#1\r\nmine~\r\n$~\r\n"));
        QCOMPARE(doc(), QByteArray("x#1\r\nmine~\r\n$~\r\n"));
        QVERIFY(!document().changed());
        form->textArea()->undo();
        QCOMPARE(doc(), QByteArray("x#1\r\nmine~\r\n"));
        QVERIFY(document().changed());
    }

    void saveAsksBeforeOverwritingAChangedFile()
    {
        openAndType("x");
        replaceByRename("#2\r\ntheirs~\r\n");
        QTRY_VERIFY(bar()->isVisible());
        // Keep puts the bar away but does not settle the matter: the next Save still asks.
        button("ChangedOnDiskKeep")->click();
        QVERIFY(!bar()->isVisible());

        // No: the other program's file stays.
        dialogs->answers = {Answer::No};
        trigger("mnuSave");
        QCOMPARE(dialogs->questions.size(), 1);
        QVERIFY2(dialogs->questions[0].contains("f.wld has changed on disk since it was read or "
                                                "saved."),
                 qPrintable(dialogs->questions[0]));
        QCOMPARE(readFile(file), QByteArray("#2\r\ntheirs~\r\n"));
        // A refused Save leaves the text unsaved, so it must still be marked as changed.
        QVERIFY(document().changed());

        // Yes: overwritten; the next Save asks nothing.
        dialogs->answers = {Answer::Yes};
        trigger("mnuSave");
        QCOMPARE(readFile(file), QByteArray("x#1\r\nmine~\r\n"));
        QVERIFY(!document().changed());
        // Typed at the caret, which stands after the x, hence "xy".
        tessary::test::typeText(form->textArea(), "y");
        trigger("mnuSave");
        // Still two: the saved file has become the version that later changes are measured
        // against.
        QCOMPARE(dialogs->questions.size(), 2);
        QCOMPARE(readFile(file), QByteArray("xy#1\r\nmine~\r\n"));
        // The editor's own saves are not reported as changes.
        QTest::qWait(200);
        // A wait of 200 ms gives a late notice time to arrive before the bar's absence is checked.
        QVERIFY(!bar()->isVisible());
    }

    void aFileRewrittenInPlaceIsSeenByItsSize()
    {
        // Without any bar shown yet (the check runs again just before writing).
        openAndType("x");
        {
            // The inner block closes the file, so its new bytes are on disk before Save looks at
            // it.
            QFile same(file);
            QVERIFY(same.open(QIODevice::WriteOnly | QIODevice::Append));
            same.write("#2\r\n");
        }
        // Cancel, like No, must write nothing.
        dialogs->answers = {Answer::Cancel};
        trigger("mnuSave");
        QCOMPARE(dialogs->questions.size(), 1);
        // The file has grown from 11 to 15 bytes, and the builder's x is not in it.
        QCOMPARE(readFile(file), QByteArray("#1\r\nmine~\r\n#2\r\n"));
        QTRY_VERIFY(bar()->isVisible());
        QCOMPARE(message(), QString("f.wld changed on disk."));
    }

    void aTouchOrTheSameBytesWrittenAgainIsNoChange()
    {
        openAndType("x");
        {
            QFile touched(file);
            QVERIFY(touched.open(QIODevice::ReadWrite));
            QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                        QFileDevice::FileModificationTime));
        }
        replaceByRename("#1\r\nmine~\r\n");
        // A change seen meanwhile, then the same bytes back: the bar goes.
        QTest::qWait(300);
        QVERIFY(!bar()->isVisible());
        trigger("mnuSave");
        QVERIFY(dialogs->questions.isEmpty());
        QCOMPARE(readFile(file), QByteArray("x#1\r\nmine~\r\n"));
        // The same length, other bytes: a change.
        replaceByRename("x#1\r\nMINE~\r\n");
        QTRY_VERIFY(bar()->isVisible());
    }

    void theBarIsReachedFromTheKeyboard()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        openAndType("x");
        replaceByRename("#2\r\ntheirs~\r\n");
        QTRY_VERIFY(bar()->isVisible());
        // A button's access key clicks it a moment later.
        QTest::keyClick(form->textArea(), Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(!bar()->isVisible());
        QCOMPARE(doc(), QByteArray("x#1\r\nmine~\r\n"));
        replaceByRename("#3\r\nmore~\r\n");
        QTRY_VERIFY(bar()->isVisible());
        QTest::keyClick(form->textArea(), Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(doc(), QByteArray("#3\r\nmore~\r\n"));
    }

    void aDeletedFileIsReportedAndSaveWritesItAgain()
    {
        openAndType("x");
        QVERIFY(QFile::remove(file));
        QTRY_VERIFY(bar()->isVisible());
        QCOMPARE(message(), QString("f.wld was deleted on disk. Save writes it again."));
        // There is nothing left to read, so Reload is not offered.
        QVERIFY(!button("ChangedOnDiskReload")->isVisible());
        trigger("mnuSave");
        // No question here: a deleted file leaves nothing to overwrite.
        QVERIFY(dialogs->questions.isEmpty());
        QCOMPARE(readFile(file), QByteArray("x#1\r\nmine~\r\n"));
        QVERIFY(!bar()->isVisible());
        // Watched again once written.
        replaceByRename("#9\r\n");
        QTRY_VERIFY(bar()->isVisible());
        QCOMPARE(message(), QString("f.wld changed on disk."));
    }

    void aNewDocumentWatchesNothing()
    {
        openAndType("x");
        // Answers the question about the unsaved x, so that the new document can take its place.
        dialogs->answers = {Answer::No};
        trigger("mnuNewWorld");
        // The old file changes after the new document has replaced it; its watch must have ended
        // by then.
        replaceByRename("#2\r\n");
        QTest::qWait(200);
        QVERIFY(!bar()->isVisible());
    }
};

QTEST_MAIN(ChangedOnDiskTest)
#include "ChangedOnDiskTest.moc"
