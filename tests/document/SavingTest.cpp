#include "document/Document.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tessary;
using tessary::test::readFile;
using tessary::test::writeFile;

namespace {

// Sixteen thousand rooms' worth of text: far more than the small disk takes.
QByteArray manyRooms()
{
    QByteArray out;
    while (out.size() < 256 * 1024)
        out += "#3001\r\nThe Temple~\r\n   You are in the temple.\r\n~\r\n30 cd 0\r\nS\r\n";
    return out;
}

} // namespace

// Saves that fail: the builder is told the real cause, and the file on disk
// and the document stay as they were.
class SavingTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString disk; // a small tmpfs mounted for the test, when one can be
    rlimit fileSizeLimit{};

    const Document& document() const { return form->document(); }

    // A folder on a disk of 64 KiB, or none when no disk can be mounted.
    bool mountSmallDisk()
    {
        disk = dir->filePath("disk");
        QDir().mkpath(disk);
        if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=64k") == 0)
            return true;
        disk.clear();
        return false;
    }

    // Opens `path`, puts `text` in place of the document and saves.
    void openReplaceAndSave(const QString& path, const QByteArray& text)
    {
        dialogs->fileNames = {path};
        trigger("mnuOpenWorld");
        QTRY_VERIFY(!document().isLoading());
        QCOMPARE(document().fileName(), path);
        form->replaceDocument(text.toStdString());
        trigger("mnuSave");
    }

    void expectUnsaved(const QString& path, const QByteArray& onDisk, const QByteArray& text)
    {
        QCOMPARE(readFile(path), onDisk);
        QCOMPARE(doc(), text);
        QVERIFY(document().changed());
        // No new file is left half written beside the old one.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(path).fileName()} + QStringList());
    }

private slots:
    void init()
    {
        openWindow(FileKind::World);
        dir = std::make_unique<QTemporaryDir>();
        getrlimit(RLIMIT_FSIZE, &fileSizeLimit);
    }
    void cleanup()
    {
        setrlimit(RLIMIT_FSIZE, &fileSizeLimit);
        if (!disk.isEmpty())
            ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
        disk.clear();
        closeWindow();
    }

    void aFullDiskIsNamedAsTheCause_data()
    {
        QTest::addColumn<bool>("fullFromTheStart");
        QTest::newRow("fills up partway") << false;
        QTest::newRow("no space at all") << true;
    }
    void aFullDiskIsNamedAsTheCause()
    {
        QFETCH(bool, fullFromTheStart);
        if (mountSmallDisk()) {
            const QString path = disk + "/30.wld";
            writeFile(path, "#30\r\n");
            if (fullFromTheStart) {
                // Every block of the disk taken.
                QFile filler(disk + "/filler");
                QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size()) {
                }
            }
            const QByteArray text = fullFromTheStart ? QByteArray("#31\r\n") : manyRooms();
            openReplaceAndSave(path, text);
            QCOMPARE(dialogs->errors.size(), 1);
            QVERIFY2(dialogs->errors[0].contains("No space left on device"),
                     qPrintable(dialogs->errors[0]));
            QVERIFY(!dialogs->errors[0].contains("Unknown error"));
            if (fullFromTheStart)
                QVERIFY(QFile::remove(disk + "/filler"));
            expectUnsaved(path, "#30\r\n", text);
            return;
        }
        // No disk to mount: a limit on the size of the files this process
        // writes fails the write partway instead, with the system's own
        // reason ("File too large").
        if (fullFromTheStart)
            QSKIP("a disk with no space at all needs a tmpfs the test can mount");
        const QString path = dir->filePath("30.wld");
        writeFile(path, "#30\r\n");
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = fileSizeLimit;
        small.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        openReplaceAndSave(path, manyRooms());
        setrlimit(RLIMIT_FSIZE, &fileSizeLimit);
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY2(dialogs->errors[0].contains("File too large"), qPrintable(dialogs->errors[0]));
        expectUnsaved(path, "#30\r\n", manyRooms());
    }

    void aFolderThatTakesNoNewFileIsNamed()
    {
        constexpr QFile::Permissions kReadAndEnter =
            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        // A file its user may write, in a folder the user may not: as root,
        // the test takes another user's part for the save.
        const QString folder = dir->filePath("wld");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/30.wld";
        writeFile(path, "#30\r\n");
        const bool root = geteuid() == 0;
        const uid_t builder = root ? 65534 : geteuid();
        if (root) {
            QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ExeOwner | kReadAndEnter));
            QCOMPARE(chown(QFile::encodeName(path).constData(), builder, builder), 0);
        }
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | kReadAndEnter));
        dialogs->fileNames = {path};
        trigger("mnuOpenWorld");
        QTRY_VERIFY(!document().isLoading());
        form->replaceDocument("#31\r\n");
        // Back to root before anything can fail the test.
        const bool asBuilder = !root || setresuid(builder, builder, 0) == 0;
        const bool fileWritable = asBuilder && QFileInfo(path).isWritable();
        if (asBuilder)
            trigger("mnuSave");
        if (root)
            QCOMPARE(setresuid(0, 0, 0), 0);
        QVERIFY(asBuilder);
        QVERIFY(fileWritable);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(dialogs->errors.size(), 1);
        QVERIFY2(dialogs->errors[0].contains(
                     "The folder " + folder +
                     " must be writable: a save writes the new file beside the old one and then "
                     "puts it in the old one's place."),
                 qPrintable(dialogs->errors[0]));
        expectUnsaved(path, "#30\r\n", "#31\r\n");
    }
};

QTEST_MAIN(SavingTest)
#include "SavingTest.moc"
