// Edit Record and Replace with no change, on every record of the test world
// and of two generated zones, in the real dialogs: nothing is asked and the
// document stays byte for byte. So too for every extra description opened in
// its own dialog.
#include "model/WorldModel.h"
#include "support/GeneratedWorld.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QApplication>
#include <QDirIterator>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace tessary;
using namespace tessary::test;

namespace {

const QString kWorld = QStringLiteral(TESSARY_TEST_DATA "/world/lib/world");

// The dialog that edits a record of `type` whose text is `text`.
QString dialogOf(world::RecordType type, const QString& text)
{
    switch (type) {
    case world::RecordType::Room:
        return QStringLiteral("FormAddRoom");
    case world::RecordType::Object:
        return QStringLiteral("AddObject");
    case world::RecordType::Mobile:
        // A type E mobile's last line is "E".
        return text.endsWith(QStringLiteral("\nE\n")) || text.contains(QStringLiteral("\nE\n$"))
                   ? QStringLiteral("AddMobE")
                   : QStringLiteral("AddMobS");
    case world::RecordType::Shop:
        return QStringLiteral("AddShop");
    case world::RecordType::ZoneCommand:
        return QStringLiteral("AddZoneCmd");
    case world::RecordType::Zone:
        return QStringLiteral("NewZone");
    case world::RecordType::Trigger: // no dialog edits them yet
    case world::RecordType::Quest:
        break;
    }
    return {};
}

// Where to put the caret to open a record, and the dialog that opens.
struct Opening {
    int position;
    QString dialog;
    QString what; // for the failure message
};

} // namespace

class ReplaceRoundTripTest : public QObject, public MainWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;

    // Every record of the document and every extra description of its rooms
    // and objects.
    std::vector<Opening> openings() const
    {
        std::vector<Opening> all;
        const QString text = form->textArea()->document()->toPlainText();
        for (const world::LiveRecord& record : form->worldModel().documentRecords().records()) {
            const auto begin = static_cast<qsizetype>(record.span.begin);
            const QString own = text.mid(begin, static_cast<qsizetype>(record.span.end) - begin);
            const QString what = QStringLiteral("record #%1 at %2").arg(record.vnum).arg(begin);
            all.push_back({static_cast<int>(begin), dialogOf(record.type, own), what});
            if (record.type != world::RecordType::Room && record.type != world::RecordType::Object)
                continue;
            for (qsizetype at = own.indexOf(QStringLiteral("\nE\n")); at >= 0;
                 at = own.indexOf(QStringLiteral("\nE\n"), at + 1))
                all.push_back({static_cast<int>(begin + at + 3), QStringLiteral("AddExtraDesc"),
                               what + " extra description"});
        }
        return all;
    }

    // Puts the caret at `opening` and triggers Edit Record, pressing
    // Replace in whatever dialog opens (with `answer` ready for a question);
    // the name of the dialog that opened, empty when none did.
    QString replaceAt(const Opening& opening, std::optional<PlatformDialogs::Answer> answer)
    {
        QTextCursor caret = form->textArea()->textCursor();
        caret.setPosition(opening.position);
        form->textArea()->setTextCursor(caret);
        QString opened;
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, this, [&opened] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !opened.isEmpty())
                return;
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("&Replace") && button->isVisible()) {
                    opened = modal->objectName();
                    button->click();
                    return;
                }
        });
        poll.start();
        if (answer) {
            dialogs->answers.push_back(*answer);
            dialogs->addAnyway.push_back(true);
        }
        trigger("mnuEditRecord");
        poll.stop();
        dialogs->answers.clear();
        dialogs->addAnyway.clear();
        return opened;
    }

    // Opens each record of the file at `path` in its dialog and presses
    // Replace: no question, no change.
    void expectEveryRecordStays(const QString& path)
    {
        open(path);
        const QByteArray before = doc();
        const std::vector<Opening> all = openings();
        QVERIFY(!all.empty());
        for (const Opening& opening : all) {
            const QString opened = replaceAt(opening, std::nullopt);
            QVERIFY2(opened == opening.dialog,
                     qPrintable(path + ": " + opening.what + " opened in " + opened));
            QVERIFY2(dialogs->questions.isEmpty(),
                     qPrintable(path + ": " + opening.what + ": " + dialogs->questions.value(0)));
            QVERIFY2(doc() == before, qPrintable(path + ": " + opening.what));
        }
        QVERIFY(!form->document().changed());
    }

    // The same for a file of the checker's cases, some of which hold records
    // with errors (not opened) or parts no dialog holds (asked about first,
    // and answered No here): `asked` gets the first line each such question
    // lists, after `name`. (A record the server would stop at in its file
    // alone, the add check asks about: answered Add anyway.)
    void expectEveryOpenedRecordStays(const QString& path, const QString& name,
                                      QStringList& asked)
    {
        open(path);
        const QByteArray before = doc();
        for (const Opening& opening : openings()) {
            replaceAt(opening, PlatformDialogs::Answer::No);
            for (const QString& question : std::as_const(dialogs->questions)) {
                const qsizetype line = question.indexOf(QStringLiteral("\nline "));
                asked << name + " " + opening.what + ": " +
                             question.mid(line + 1, question.indexOf('\n', line + 1) - line - 1);
            }
            dialogs->questions.clear();
            dialogs->addQuestions.clear();
            QVERIFY2(doc() == before, qPrintable(path + ": " + opening.what));
        }
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void everyRecordOfTheTestWorldStays_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* file : {"wld/12.wld", "wld/30.wld", "mob/30.mob", "obj/30.obj",
                                 "shp/30.shp", "zon/12.zon", "zon/30.zon"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void everyRecordOfTheTestWorldStays()
    {
        QFETCH(QString, file);
        copyWorld(kWorld, dir.path() + "/lib/world");
        expectEveryRecordStays(dir.path() + "/lib/world/" + file);
    }

    void everyRecordOfGeneratedZonesStays_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* file : {"wld/0.wld", "wld/1.wld", "mob/0.mob", "obj/1.obj", "shp/0.shp",
                                 "zon/1.zon"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void everyRecordOfGeneratedZonesStays()
    {
        QFETCH(QString, file);
        const std::array<int, 2> zones{0, 1};
        bench::writeGeneratedWorld((dir.path() + "/lib/world").toStdString(), zones);
        expectEveryRecordStays(dir.path() + "/lib/world/" + file);
    }

    void everyRecordOfTheCheckersCasesThatOpensStays()
    {
        QStringList asked;
        QDirIterator files(QStringLiteral(TESSARY_TEST_DATA "/checker"),
                           {"*.wld", "*.mob", "*.obj", "*.shp", "*.zon"}, QDir::Files,
                           QDirIterator::Subdirectories);
        int seen = 0;
        while (files.hasNext()) {
            const QString from = files.next();
            const QString to = dir.path() + "/" + QString::number(seen++) + "/" + files.fileName();
            QVERIFY(QDir().mkpath(QFileInfo(to).path()));
            QVERIFY(QFile::copy(from, to));
            expectEveryOpenedRecordStays(to, from.section('/', -2), asked);
        }
        QVERIFY(seen > 100);
        // Only values no control of the dialog holds: a sector, a sex, an
        // object type it has no button for, a zone command it does not know.
        asked.sort();
        QCOMPARE(asked, QStringList({
                            "mob-ranges/mobs.mob record #120 at 0: line 11: - 9 8 3",
                            "obj-values/objs.obj record #3001 at 0: line 7: - 99 0 a",
                            "room-flags/rooms.wld record #101 at 0: line 5: - 1 ad-l 12",
                            // tbaMUD's furniture, read by the 3.0 dialog.
                            "tba-records-good/objs.obj record #-25432 at 450: line 6: - 6 0 0 0 "
                            "0 0 0 0 0 0 0 0 0",
                            "zon-count-after-format/30.zon record #30 at 54: line 1: - X 0 1 2",
                            "zon-dialect-commands/30.zon record #30 at 135: line 1: - T 0 1 2",
                        }));
    }
};

QTEST_MAIN(ReplaceRoundTripTest)
#include "ReplaceRoundTripTest.moc"
