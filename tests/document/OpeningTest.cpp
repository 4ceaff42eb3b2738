/*
 * Opens files that must be refused, or whose reading is broken off, and checks that the document
 * in the window stays as it was. Most tests begin with startWithAChangedDocument(), queue answers
 * for the dialogs, trigger the Open and finish with expectTheDocumentKept(). Small files may be in
 * when the trigger returns. Large ones are read in the event loop, so those tests wait for a
 * signal or poll isLoading(). The dialogs collect their errors in a list, which is checked for the
 * path and the reason.
 */
#include "document/Document.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tessary;
using tessary::test::writeFile;
using Answer = PlatformDialogs::Answer;

namespace {

// A file big enough to be read over several turns of the event loop.
QByteArray bigWorld()
{
    QByteArray room = "#3001\nThe Temple~\n   You are in the temple.\n~\n30 cd 0\nS\n";
    QByteArray out;
    while (out.size() < 24 * 1024 * 1024)
        out += room;
    return out;
}

} // namespace

// Opening what is not a world file, a file that changes while it is read,
// and a long Open stopped half way: the document stays as it was.
class OpeningTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    const Document& document() const { return form->document(); }
    QString path(const QString& name) const { return dir->filePath(name); }

    // A changed world document under a name, to be kept through what follows.
    void startWithAChangedDocument()
    {
        // An LF file, so doc() gives back "\n". The typing goes in at the start, which makes
        // "typed #1".
        writeFile(path("kept.wld"), "#1\n");
        dialogs->fileNames = {path("kept.wld")};
        trigger("mnuOpenWorld");
        tessary::test::typeText(form->textArea(), "typed ");
        QVERIFY(document().changed());
    }
    void expectTheDocumentKept()
    {
        // Beyond the text, the name, kind, title and changed mark must not have moved to the
        // refused file, and the text area must take typing again.
        QCOMPARE(doc(), QByteArray("typed #1\n"));
        QCOMPARE(document().fileName(), path("kept.wld"));
        QCOMPARE(document().kind(), FileKind::World);
        QVERIFY(document().changed());
        QVERIFY(!document().isLoading());
        QVERIFY(!form->textArea()->isReadOnly());
        QCOMPARE(form->windowTitle(), "Tessary: (" + path("kept.wld") + ")");
    }

private slots:
    void init()
    {
        openWindow();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() { closeWindow(); }

    void whatIsNotARegularFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("FIFO") << "fifo"
                              << "not a regular file: it is a FIFO";
        QTest::newRow("device") << "device"
                                << "not a regular file: it is a device";
        QTest::newRow("socket") << "socket"
                                << "not a regular file: it is a socket";
        QTest::newRow("folder") << "folder"
                                << "It is a folder.";
    }
    void whatIsNotARegularFileIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        // The name has a world file's extension even for the folder, so the refusal comes from
        // what the target is and not from its name.
        QString target = path("x.wld");
        int socketHandle = -1;
        if (kind == "fifo") {
            QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
        } else if (kind == "device") {
            // A name for /dev/zero, which would fill memory without end.
            QVERIFY(QFile::link("/dev/zero", target));
        } else if (kind == "socket") {
            // Binding is what creates the socket's entry in the folder.
            socketHandle = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(target);
            // The path must be shorter than sun_path, because the zeroed byte after it ends the
            // string.
            QVERIFY(static_cast<std::size_t>(name.size()) < sizeof(address.sun_path));
            std::copy(name.begin(), name.end(), address.sun_path);
            QCOMPARE(bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        } else {
            QVERIFY(QDir(dir->path()).mkdir("x.wld"));
        }
        startWithAChangedDocument();
        // Answers the question about the changed document, so that the Open goes on to the target.
        dialogs->answers = {Answer::No};
        dialogs->fileNames = {target};
        trigger("mnuOpenWorld"); // a FIFO would hang here if it were opened
        // Closed before the checks, since a failing one returns from the function at once.
        if (socketHandle >= 0)
            close(socketHandle);
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY2(dialogs->errors[0].contains(target), qPrintable(dialogs->errors[0]));
        QVERIFY2(dialogs->errors[0].contains(says), qPrintable(dialogs->errors[0]));
        expectTheDocumentKept();
    }

    void aFileOverTheLargestIsRefusedBeforeItIsRead()
    {
        // A sparse file of 1 GiB and a byte: reading it would take seconds
        // and gigabytes; it is refused at once, its size and the limit said.
        const QString target = path("huge.wld");
        {
            QFile huge(target);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // 1073741824 + 1, the smallest size over the limit. The block closes the file before
            // it is opened by the window.
            QVERIFY(huge.resize(1073741825));
        }
        startWithAChangedDocument();
        QSignalSpy started(&document(), &Document::loadStarted);
        dialogs->answers = {Answer::No};
        dialogs->fileNames = {target};
        trigger("mnuOpenWorld");
        // The refusal comes before loadStarted, so nothing that listens for a load has to be put
        // back.
        QCOMPARE(started.count(), 0);
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY2(dialogs->errors[0].contains(target), qPrintable(dialogs->errors[0]));
        // Both sizes round to 1.0 GiB, so the message needs the exact bytes to make sense.
        QVERIFY2(dialogs->errors[0].contains(
                     "The file is too large to open: it has 1073741825 bytes (1.0 GiB), and "
                     "Tessary opens files of up to 1073741824 bytes (1.0 GiB)."),
                 qPrintable(dialogs->errors[0]));
        expectTheDocumentKept();
    }

    void aLongLineTurnsWrapOffAndALongerOneIsRefused()
    {
        // A line of 5000 characters: shown, not wrapped, and said so.
        QByteArray longLine = "#1\r\n" + QByteArray(5000, 'a') + "\r\nS\r\n";
        writeFile(path("long.wld"), longLine);
        dialogs->fileNames = {path("long.wld")};
        trigger("mnuOpenWorld");
        QTRY_VERIFY(!document().isLoading());
        QCOMPARE(doc(), longLine);
        // Wrapping is off in the text area, yet the menu item below stays checked: the setting is
        // the user's, and the long line overrides it for this document alone.
        QCOMPARE(form->textArea()->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(form->statusBar()->currentMessage(),
                 QString("Word wrap is off for this document: it has a line of 5000 characters."));
        QVERIFY(tessary::test::child<QAction>(form.get(), "mnuWordWrap")->isChecked());
        // The next document wraps again.
        trigger("mnuNewWorld");
        // Wraps again without the menu being touched, because the setting itself never changed.
        QCOMPARE(form->textArea()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        // Lines over 64 KiB: a short file read at once, and a sparse file of
        // NUL bytes read a step at a time, refused at its first step.
        writeFile(path("longer.wld"), "#1\r\n" + QByteArray(65537, 'a') + "\r\n");
        {
            // One NUL run of 20 MiB without a line end. The other file's line has 65537 bytes, one
            // over the limit.
            QFile sparse(path("sparse.wld"));
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(20 * 1024 * 1024));
        }
        dialogs->answers = {Answer::No}; // the new document's emptied text
        startWithAChangedDocument();
        // Both files are tried on the same kept document, so the first refusal must leave it fit
        // for a second Open.
        for (const QString& name : {QString("longer.wld"), QString("sparse.wld")}) {
            dialogs->answers = {Answer::No};
            dialogs->fileNames = {path(name)};
            QSignalSpy failed(&document(), &Document::loadFailed);
            // The list keeps the error of the pass before, and the count below expects one.
            dialogs->errors.clear();
            trigger("mnuOpenWorld");
            QTRY_VERIFY(!document().isLoading());
            QCOMPARE(dialogs->errors.size(), 1);
            QVERIFY2(dialogs->errors[0].contains(path(name)), qPrintable(dialogs->errors[0]));
            QVERIFY2(dialogs->errors[0].contains(" bytes or more, and Tessary opens files whose "
                                                 "lines have at most 65536 bytes"),
                     qPrintable(dialogs->errors[0]));
            expectTheDocumentKept();
            // A refused file's long line must not turn off wrapping for the document that stays.
            QCOMPARE(form->textArea()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        }
    }

    void aFileThatChangesWhileItIsReadIsNotOpened_data()
    {
        QTest::addColumn<bool>("shrinks");
        QTest::addColumn<QString>("says");
        QTest::newRow("truncated") << true << "became shorter";
        QTest::newRow("growing") << false << "changed while it was being read";
    }
    void aFileThatChangesWhileItIsReadIsNotOpened()
    {
        QFETCH(bool, shrinks);
        QFETCH(QString, says);
        startWithAChangedDocument();
        writeFile(path("big.wld"), bigWorld());
        dialogs->answers = {Answer::No};
        dialogs->fileNames = {path("big.wld")};
        // Set up before the Open, so that no failure can be missed.
        QSignalSpy failed(&form->document(), &Document::loadFailed);
        trigger("mnuOpenWorld"); // the size is taken; the reading has not begun
        QVERIFY(document().isLoading());
        QFile file(path("big.wld"));
        // Cutting the file to 1 MiB makes the reading run out before the size taken at the start.
        // Appending leaves all those bytes readable, so the change has to be noticed in another
        // way.
        if (shrinks) {
            QVERIFY(file.resize(1024 * 1024));
        } else {
            QVERIFY(file.open(QIODevice::Append));
            file.write("#9999\n");
            // Writes out the buffered bytes, so the file has grown before the reading starts in
            // wait().
            file.close();
        }
        // The Open had already begun, so the refusal arrives through loadFailed and not during
        // trigger().
        QVERIFY(failed.wait(30000));
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY2(dialogs->errors[0].contains(says), qPrintable(dialogs->errors[0]));
        QVERIFY(dialogs->errors[0].contains(path("big.wld")));
        expectTheDocumentKept();
    }

    void aLongOpenCanBeCancelled_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void aLongOpenCanBeCancelled()
    {
        QFETCH(bool, byEsc);
        startWithAChangedDocument();
        writeFile(path("big.wld"), bigWorld());
        dialogs->answers = {Answer::No};
        dialogs->fileNames = {path("big.wld")};
        // Counts progress signals to tell how far the load has come, without relying on time.
        QSignalSpy progress(&form->document(), &Document::loadProgress);
        trigger("mnuOpenWorld");
        // Half way: the text of the new file is going in.
        QTRY_VERIFY_WITH_TIMEOUT(progress.size() >= 6, 30000);
        // Makes sure the load was still running: a cancel after the end would prove nothing.
        QVERIFY(document().isLoading());
        auto* cancel = tessary::test::child<QPushButton>(form.get(), "CancelOpen");
        QVERIFY(cancel->isVisible());
        // The key goes to the text area, which has to pass on Esc while the load runs.
        if (byEsc)
            QTest::keyClick(form->textArea(), Qt::Key_Escape);
        else
            cancel->click();
        // Checked with no wait in between, so the cancel must have put everything back by the time
        // the click or key returns.
        expectTheDocumentKept();
        QVERIFY(!cancel->isVisible());
        // The text area must show the kept document's own text object again, not the half-filled
        // one, as its undo history lives in that object.
        QCOMPARE(form->textArea()->document(), document().text());
        // Undo still knows the typing.
        form->textArea()->undo();
        // One undo takes back "typed " whole and leaves the file as it was opened.
        QCOMPARE(doc(), QByteArray("#1\n"));
    }

    void altWithALetterTypesNothing()
    {
        trigger("mnuNewWorld");
        tessary::test::typeText(form->textArea(), "abc");
        // A letter let through would show at the end of the text, for example as "abco".
        for (Qt::Key key : {Qt::Key_O, Qt::Key_D, Qt::Key_C, Qt::Key_X, Qt::Key_Q})
            QTest::keyClick(form->textArea(), key, Qt::AltModifier);
        QCOMPARE(doc(), QByteArray("abc"));
    }
};

QTEST_MAIN(OpeningTest)
#include "OpeningTest.moc"
