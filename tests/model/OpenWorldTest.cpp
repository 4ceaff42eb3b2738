// The window's one reading of each world folder: one per folder and server,
// shared while a holder has it; the rule that says which of its files a
// document is; and the reading again once a file of it changes on disk.
#include "model/OpenWorld.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tessary;
using namespace tessary::test;

namespace {

// Only read from: init() copies this folder, and the tests write to the copy.
const QString kWorld = QStringLiteral(TESSARY_TEST_DATA "/world/lib/world");

std::filesystem::path local(const QString& path)
{
    return std::filesystem::path(QDir(path).absolutePath().toStdString());
}

// Waits for the world's reading to end; false after 30 s.
bool read(const OpenWorld& world)
{
    // qWaitFor runs the event loop while it waits, so that the end of the reading can be
    // delivered. Both conditions are needed: a reading that ended without a world leaves world()
    // null, and the wait then runs out and gives false.
    return QTest::qWaitFor([&world] { return !world.isReading() && world.world(); }, 30000);
}

} // namespace

class OpenWorldTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString folder;

private slots:
    // Qt Test calls this before each test function, and before each row of one with data, so a
    // test of five rows copies the world five times.
    void init()
    {
        folder = dir.path() + "/lib/world";
        copyWorld(kWorld, folder);
    }

    void oneWorldPerFolderAndServerWhileItIsHeld()
    {
        OpenWorlds worlds;
        std::shared_ptr<OpenWorld> first = worlds.of(local(folder), world::Server::V30);
        std::shared_ptr<OpenWorld> again = worlds.of(local(folder), world::Server::V30);
        QCOMPARE(again.get(), first.get());
        const std::shared_ptr<OpenWorld> other = worlds.of(local(folder), world::Server::V31);
        QVERIFY(other.get() != first.get());
        QCOMPARE(other->server(), world::Server::V31);
        QVERIFY(read(*first));
        QVERIFY(!first->world()->index.find(world::RecordType::Room, 3001).empty());

        // Once nothing holds it, it goes, and the next ask reads the folder
        // afresh.
        const std::weak_ptr<OpenWorld> held = first;
        // `first` and `again` share one object. Dropping one must leave it alive and dropping the
        // other must end it, which shows that `worlds` keeps no share of its own.
        first.reset();
        QVERIFY(!held.expired());
        again.reset();
        QVERIFY(held.expired());
        const std::shared_ptr<OpenWorld> fresh = worlds.of(local(folder), world::Server::V30);
        // Checked in the same turn as the ask, before any event is processed: an object kept from
        // before would already have its world.
        QVERIFY(fresh->isReading());
        QVERIFY(fresh->world() == nullptr);
    }

    void aDocumentIsTheFileOfItsPathHoweverWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file"); // the world's file it is; empty for none
        QTest::newRow("its path") << "/wld/30.wld"
                                  << "/wld/30.wld";
        QTest::newRow("through its kind folder's parent") << "/wld/../wld/30.wld"
                                                          << "/wld/30.wld";
        QTest::newRow("another file of the folder") << "/wld/12.wld"
                                                    << "/wld/12.wld";
        // The test writes 99.wld into the folder with the bytes of 30.wld, so it is there on disk
        // and still no file of the world.
        QTest::newRow("a file the index does not list") << "/wld/99.wld"
                                                        << "";
        // Leads out of the world folder to lib/30.wld. Its bytes equal those of the world's file:
        // the path decides, not the content.
        QTest::newRow("a copy of it elsewhere") << "/../30.wld"
                                                << "";
    }
    void aDocumentIsTheFileOfItsPathHoweverWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        writeFile(dir.path() + "/lib/30.wld", readFile(folder + "/wld/30.wld"));
        writeFile(folder + "/wld/99.wld", readFile(folder + "/wld/30.wld"));
        OpenWorlds worlds;
        const std::shared_ptr<OpenWorld> open = worlds.of(local(folder), world::Server::V30);
        QVERIFY(read(*open));
        const world::ParsedWorld& world = *open->world();
        const std::optional<std::size_t> found = OpenWorld::fileOf(world, folder + name);
        QCOMPARE(found.has_value(), !file.isEmpty());
        if (found)
            QVERIFY(QString::fromStdString(world.index.file(*found).name).endsWith(file));
        QVERIFY(!OpenWorld::fileOf(world, QString()));
    }

    void aChangeOnDiskIsReadAgain()
    {
        OpenWorlds worlds;
        const std::shared_ptr<OpenWorld> open = worlds.of(local(folder), world::Server::V30);
        QVERIFY(read(*open));
        // Holding the old world keeps its address from being used again, so the comparison of
        // pointers below does tell a new reading from the old one.
        const std::shared_ptr<const world::ParsedWorld> before = open->world();
        QVERIFY(before->index.find(world::RecordType::Room, 3077).empty());
        QSignalSpy changed(open.get(), &OpenWorld::changed);
        QByteArray bytes = readFile(folder + "/wld/30.wld");
        // Put in front of the other rooms, so that the file's end line stays last.
        bytes.prepend("#3077\r\nA New Room~\r\nNothing here.\r\n~\r\n30 0 0\r\nS\r\n");
        writeFile(folder + "/wld/30.wld", bytes);
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 30000);
        QVERIFY(open->world() != before);
        QVERIFY(!open->world()->index.find(world::RecordType::Room, 3077).empty());
    }
};

QTEST_GUILESS_MAIN(OpenWorldTest)
#include "OpenWorldTest.moc"
