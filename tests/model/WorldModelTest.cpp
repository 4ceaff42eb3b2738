// The world model in the window: the record under the caret in the status
// bar, following the caret and the typing in the same turn; the next free
// vnum of a world folder's zone in the Add dialogs, as a placeholder that
// Ctrl+Space fills in; a file of its own without a world folder.
#include "model/WorldModel.h"
#include "shell/RecordUnderCaret.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/FindBar.h"
#include "view/TextArea.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace tessary;
using namespace tessary::test;

namespace {

const QString kWorld = QStringLiteral(TESSARY_TEST_DATA "/world/lib/world");

} // namespace

class WorldModelTest : public QObject, public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;

    QString statusRecord() const { return child<QLabel>(form.get(), "RecordUnderCaret")->text(); }

private slots:
    void init()
    {
        openWindow();
        copyWorld(kWorld, dir.path() + "/lib/world");
    }
    void cleanup() { closeWindow(); }

    void statusBarShowsTheRecordUnderTheCaret()
    {
        open(dir.path() + "/lib/world/wld/30.wld");
        caretAt("Flour dust");
        QCOMPARE(statusRecord(), QStringLiteral("Room 3001: The Mill Yard"));
        caretAt("The Old Well~");
        QCOMPARE(statusRecord(), QStringLiteral("Room 3002: The Old Well"));
        // Typing in the name shows at once, in the same turn as the key.
        caretAt("Well~");
        QTest::keyClicks(form->textArea(), "Deep ");
        QCOMPARE(statusRecord(), QStringLiteral("Room 3002: The Old Deep Well"));
        // Past the last record, at the end line: no record.
        form->textArea()->moveCursor(QTextCursor::End);
        QCOMPARE(statusRecord(), QString());
    }

    void theRecordStandsAsideForAMessage()
    {
        open(dir.path() + "/lib/world/wld/30.wld");
        caretAt("Flour dust");
        auto* label = child<QLabel>(form.get(), "RecordUnderCaret");
        QVERIFY(label->isVisible());
        const QString message =
            "Word wrap is off for this document: it has a line of 70000 characters.";
        form->statusBar()->showMessage(message);
        QVERIFY(!label->isVisible());
        // Its name shows whole in its tip.
        QCOMPARE(label->toolTip(), QStringLiteral("Room 3001: The Mill Yard"));
        form->statusBar()->clearMessage();
        QVERIFY(label->isVisible());
        QCOMPARE(statusRecord(), QStringLiteral("Room 3001: The Mill Yard"));
    }

    // An edit of most of a large document (Replace All) reads its records
    // again whole, off the event-loop thread, and then they are current.
    void aLargeDocumentEditedWholeIsReadAgain()
    {
        QByteArray bytes;
        for (int vnum = 3000; bytes.size() < 3 * 1024 * 1024; ++vnum)
            bytes += "#" + QByteArray::number(vnum) +
                     "\r\nThe Mill Yard~\r\n   Flour dust lies on the yard.\r\n~\r\n30 0 "
                     "0\r\nS\r\n";
        bytes += "$~\r\n";
        QTemporaryDir own; // the shared world's files stay as they are
        const QString path = own.filePath("big.wld");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        open(path);
        QTRY_VERIFY_WITH_TIMEOUT(!form->worldModel().isReading(), 30000);
        caretAt("Flour dust");
        QCOMPARE(statusRecord(), QStringLiteral("Room 3000: The Mill Yard"));

        trigger("mnuReplace");
        child<QLineEdit>(form->findBar(), "FindText")->setText("Mill Yard");
        child<QLineEdit>(form->findBar(), "ReplaceText")->setText("Bakery");
        child<QPushButton>(form->findBar(), "ReplaceAll")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form->findBar()->isReplacingAll(), 30000);
        QVERIFY(form->worldModel().isReading());
        // Typed while the text is being read: the records read take it in.
        caretAt("Bakery~");
        QTest::keyClicks(form->textArea(), "Old ");
        QTRY_VERIFY_WITH_TIMEOUT(!form->worldModel().isReading(), 30000);
        const auto& records = form->worldModel().documentRecords();
        QCOMPARE(records.at(0).name, std::string("The Old Bakery"));
        QCOMPARE(records.at(1).name, std::string("The Bakery"));
        QCOMPARE(records.at(records.size() - 1).name, std::string("The Bakery"));
        caretAt("Flour dust");
        QCOMPARE(statusRecord(), QStringLiteral("Room 3000: The Old Bakery"));
    }

    // An open that changes the kind is read once, its records a region at a
    // time: those of a CR LF file as an LF reading of its text gives them.
    void anOpenIsReadOnceByRegions()
    {
        QByteArray bytes;
        for (int vnum = 1; bytes.size() < 9 * 1024 * 1024; ++vnum)
            bytes += "#" + QByteArray::number(vnum) + "\r\nRoom " + QByteArray::number(vnum) +
                     "~\r\n#not a record\r\n~\r\n30 0 0\r\nS\r\n";
        bytes += "$~\r\n#99 after the end~\r\n";
        QTemporaryDir own;
        const QString path = own.filePath("big.wld");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        trigger("mnuNewObj");
        const int before = form->worldModel().documentReadings();
        open(path);
        QTRY_VERIFY_WITH_TIMEOUT(!form->worldModel().isReading(), 30000);
        QCOMPARE(form->worldModel().documentReadings(), before + 1);
        const auto& records = form->worldModel().documentRecords();
        world::LiveRecords whole;
        whole.reset(QByteArray(bytes).replace("\r\n", "\n").toStdString(), FileKind::World,
                    world::kDefaultServer);
        QCOMPARE(records.size(), whole.size());
        for (const std::size_t i : {std::size_t{0}, whole.size() / 2, whole.size() - 1}) {
            QCOMPARE(records.at(i).vnum, whole.at(i).vnum);
            QCOMPARE(records.at(i).span.begin, whole.at(i).span.begin);
            QCOMPARE(records.at(i).span.end, whole.at(i).span.end);
            QCOMPARE(records.at(i).name, whole.at(i).name);
        }
    }

    void otherKindsAreNamedByTheirKind_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mobile") << "mob/30.mob"
                                << "#3010"
                                << "Mobile 3010: the old miller";
        QTest::newRow("object") << "obj/30.obj"
                                << "#3022"
                                << "Object 3022: an iron key";
        QTest::newRow("shop") << "shp/30.shp"
                              << "#3030~"
                              << "Shop 3030, keeper 3010";
        QTest::newRow("zone") << "zon/30.zon"
                              << "#30"
                              << "Zone 30: Millbrook";
        QTest::newRow("zone command") << "zon/30.zon"
                                      << "M 0 3010"
                                      << "Zone command of zone 30";
    }
    void otherKindsAreNamedByTheirKind()
    {
        QFETCH(QString, file);
        QFETCH(QString, at);
        QFETCH(QString, shown);
        open(dir.path() + "/lib/world/" + file);
        caretAt(at);
        QCOMPARE(statusRecord(), shown);
    }

    void nextFreeVnumOfTheZone()
    {
        open(dir.path() + "/lib/world/wld/30.wld");
        caretAt("The Old Well~");
        // Zone 30 holds 3000 up to its top; 3000 is free.
        QCOMPARE(form->nextFreeVnum(world::RecordType::Room), std::optional<int>(3000));
        // A room typed in the document takes its number at once.
        caretAt("#3001");
        typeText(form->textArea(), "#3000\nNew~\nx\n~\n30 0 0\nS\n");
        QCOMPARE(form->nextFreeVnum(world::RecordType::Room), std::optional<int>(3004));
    }

    void aFileWithoutAWorldFolderTakesItsHighestVnumPlusOne()
    {
        const QString alone = dir.path() + "/alone.wld";
        QVERIFY(QFile::copy(kWorld + "/wld/30.wld", alone));
        open(alone);
        QVERIFY(form->worldModel().worldFolder().empty());
        caretAt("#3001");
        const std::optional<int> next = form->nextFreeVnum(world::RecordType::Room);
        QVERIFY(next.has_value());
        int highest = 0;
        for (const world::LiveRecord& r : form->worldModel().documentRecords().records())
            highest = std::max(highest, r.vnum);
        QCOMPARE(*next, highest + 1);
    }

    void addDialogsOfferTheVnumAsAPlaceholder()
    {
        open(dir.path() + "/lib/world/wld/30.wld");
        caretAt("#3002");
        inDialog("mnuAddRoom", "FormAddRoom", [](QWidget* dialog) {
            auto* vnum = child<QLineEdit>(dialog, "VirtualNumber");
            QCOMPARE(vnum->text(), QString());
            QCOMPARE(vnum->placeholderText(), QStringLiteral("3000"));
            vnum->setFocus();
            QTest::keyClick(vnum, Qt::Key_Space, Qt::ControlModifier);
            QCOMPARE(vnum->text(), QStringLiteral("3000"));
            QTest::mouseClick(child<QPushButton>(dialog, "Cancel"), Qt::LeftButton);
        });
    }

    // In a file of many records only the records around the caret are read
    // for where an added record goes: the places are those of the whole text.
    void addedRecordsGoWhereTheServerReadsThemInALongFile()
    {
        form->newDocument(FileKind::World);
        std::string rooms;
        for (int v = 100; v < 130; ++v)
            rooms += "#" + std::to_string(v) + "\r\nRoom " + std::to_string(v) +
                     "~\r\nText.\r\n~\r\n1 0 0\r\nS\r\n";
        form->replaceDocument(rooms + "$~\r\n");
        caretAt("Room 115");
        form->insertRecord("#200\r\nNew~\r\nx\r\n~\r\n1 0 0\r\nS\r\n");
        QVERIFY(doc().contains("Room 115~\r\nText.\r\n~\r\n1 0 0\r\nS\r\n#200\r\nNew~\r\nx"
                               "\r\n~\r\n1 0 0\r\nS\r\n#116\r\n"));
        caretAt("Room 120");
        form->insertRecord("E\r\naltar~\r\nAn altar.\r\n~\r\n");
        QVERIFY(doc().contains("Room 120~\r\nText.\r\n~\r\n1 0 0\r\nE\r\naltar~\r\nAn "
                               "altar.\r\n~\r\nS\r\n#121\r\n"));
        // After the end line: before it.
        form->textArea()->moveCursor(QTextCursor::End);
        form->insertRecord("#300\r\nLast~\r\nx\r\n~\r\n1 0 0\r\nS\r\n");
        QVERIFY(doc().endsWith("Room 129~\r\nText.\r\n~\r\n1 0 0\r\nS\r\n#300\r\nLast~\r\nx"
                               "\r\n~\r\n1 0 0\r\nS\r\n$~\r\n"));
    }

    void aChangeOnDiskIsReadAgain()
    {
        open(dir.path() + "/lib/world/wld/30.wld");
        const std::shared_ptr<const world::ParsedWorld> before = form->worldModel().world();
        QFile objects(dir.path() + "/lib/world/obj/30.obj");
        QVERIFY(objects.open(QIODevice::Append));
        objects.write("\n");
        objects.close();
        QTRY_VERIFY_WITH_TIMEOUT(form->worldModel().world() != before, 10000);
    }

    // A file added to an index file is read at once, one taken out dropped:
    // the next free vnum, Go to Record and the map see it.
    void aFileAddedToAnIndexIsRead()
    {
        open(dir.path() + "/lib/world/wld/30.wld");
        QTRY_VERIFY_WITH_TIMEOUT(form->worldModel().world() != nullptr, 10000);
        const auto writeFile = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        };
        const QString world = dir.path() + "/lib/world";
        writeFile(world + "/wld/40.wld", "#4000\nA Room~\nPlain.\n~\n40 0 0\nS\n$~\n");
        writeFile(world + "/zon/40.zon", "#40\nForty~\n4099 10 2\nS\n$\n");
        const auto hasRoom4000 = [this] {
            const std::shared_ptr<const world::ParsedWorld> read = form->worldModel().world();
            return read && !read->index.find(world::RecordType::Room, 4000).empty();
        };
        QTest::qWait(500);
        QVERIFY(!hasRoom4000());
        writeFile(world + "/wld/index", "12.wld\n30.wld\n40.wld\n$\n");
        writeFile(world + "/zon/index", "12.zon\n30.zon\n40.zon\n$\n");
        QTRY_VERIFY_WITH_TIMEOUT(hasRoom4000(), 10000);
        writeFile(world + "/wld/index", "12.wld\n30.wld\n$\n");
        QTRY_VERIFY_WITH_TIMEOUT(!hasRoom4000(), 10000);

        // The index edited and saved in a tab of its own.
        form->openFileInNewTab(world + "/wld/index");
        QTRY_VERIFY(!form->document().isLoading());
        form->document().replaceAll("12.wld\r\n30.wld\r\n40.wld\r\n$\r\n");
        trigger("mnuSave");
        QTRY_VERIFY_WITH_TIMEOUT(hasRoom4000(), 10000);
    }
};

QTEST_MAIN(WorldModelTest)
#include "WorldModelTest.moc"
