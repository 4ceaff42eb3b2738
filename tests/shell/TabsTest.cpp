// Several documents in the main window, a tab each: opening in a new tab or
// going to a file's tab, closing a tab and leaving the window with the
// changed-document question for each, a zone's files in tabs, the changed
// mark, Save of the tab in front, going to a record of another file, the
// keys that change tabs, and several files at once as the command line
// gives them.

#include "document/LocalPath.h"
#include "model/WorldModel.h"
#include "navigate/NavigateMenu.h"
#include "navigate/ReferencesDock.h"
#include "shell/DocumentTab.h"
#include "shell/DocumentTabs.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestFiles.h"
#include "support/WidgetFinder.h"
#include "view/FindBar.h"
#include "view/ReplaceAllRun.h"
#include "view/TextArea.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace tessary;
using namespace tessary::test;
using Answer = PlatformDialogs::Answer;

namespace {

const QString kWorld = QStringLiteral(TESSARY_TEST_DATA "/world/lib/world");

} // namespace

class TabsTest : public QObject, public MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    QString world(const QString& name) const { return dir->filePath("lib/world/" + name); }
    QStringList captions() const
    {
        QStringList names;
        for (int i = 0; i < form->tabs()->count(); ++i)
            names << form->tabs()->tabText(i);
        return names;
    }
    void waitForTabs() { QTRY_VERIFY(!form->document().isLoading()); }
    void openInNewTab(const QString& path)
    {
        dialogs->fileNames = {path};
        trigger("mnuOpenInNewTab");
        waitForTabs();
    }
    void type(const QString& text) { QTest::keyClicks(form->textArea(), text); }
    QString caretLine() const
    {
        const int line = form->document().lineOfPosition(form->textArea()->textCursor().position());
        return form->textArea()->document()->toPlainText().split('\n').value(line);
    }

private slots:
    void init()
    {
        openWindow();
        dir = std::make_unique<QTemporaryDir>();
        copyWorld(kWorld, dir->filePath("lib/world"));
    }
    void cleanup()
    {
        closeWindow();
        dir.reset();
    }

    void oneDocumentShowsNoTabBar()
    {
        open(world("wld/30.wld"));
        QCOMPARE(form->tabCount(), 1);
        QVERIFY(!form->tabs()->tabBar()->isVisible());
        QCOMPARE(form->windowTitle(), "Tessary: (" + world("wld/30.wld") + ")");
    }

    void openInNewTabAndGoToAnOpenFilesTab()
    {
        open(world("wld/30.wld"));
        openInNewTab(world("mob/30.mob"));
        QCOMPARE(captions(), (QStringList{"30.wld", "30.mob"}));
        QCOMPARE(form->tabs()->currentIndex(), 1);
        QVERIFY(form->tabs()->tabBar()->isVisible());
        QCOMPARE(form->windowTitle(), "Tessary: (" + world("mob/30.mob") + ")");
        QCOMPARE(form->tab(0)->document().fileName(), world("wld/30.wld"));
        // The file open already: its tab comes to the front, no second one.
        openInNewTab(world("wld/30.wld"));
        QCOMPARE(form->tabCount(), 2);
        QCOMPARE(form->tabs()->currentIndex(), 0);
        QCOMPARE(form->windowTitle(), "Tessary: (" + world("wld/30.wld") + ")");
        // Open replaces the document in front, as with one document.
        form->openFile(world("obj/30.obj"));
        waitForTabs();
        QCOMPARE(captions(), (QStringList{"30.obj", "30.mob"}));
        QVERIFY(dialogs->questions.isEmpty());
    }

    void closeTabAsksAboutAChangedDocument_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("tabsAfter");
        QTest::addColumn<bool>("written");
        QTest::newRow("Yes") << Answer::Yes << QStringList{"30.wld"} << true;
        QTest::newRow("No") << Answer::No << QStringList{"30.wld"} << false;
        QTest::newRow("Cancel") << Answer::Cancel << QStringList{"30.wld", "30.mob*"} << false;
    }
    void closeTabAsksAboutAChangedDocument()
    {
        QFETCH(Answer, answer);
        QFETCH(QStringList, tabsAfter);
        QFETCH(bool, written);
        open(world("wld/30.wld"));
        openInNewTab(world("mob/30.mob"));
        const QByteArray before = readFile(world("mob/30.mob"));
        type("x");
        dialogs->answers = {answer};
        trigger("mnuCloseTab");
        QCOMPARE(dialogs->questions.size(), 1);
        QCOMPARE(captions(), tabsAfter);
        QCOMPARE(readFile(world("mob/30.mob")), written ? "x" + before : before);
    }

    void closingTheLastTabLeavesAnEmptyDocument()
    {
        open(world("wld/30.wld"));
        trigger("mnuCloseTab");
        QCOMPARE(form->tabCount(), 1);
        QVERIFY(form->document().fileName().isEmpty());
        QVERIFY(!form->document().kind());
        QVERIFY(form->textArea()->document()->isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral("Tessary"));
        QVERIFY(!child<QAction>(form.get(), "mnuSave")->isEnabled());
        QVERIFY(dialogs->questions.isEmpty());
    }

    void exitAsksForEveryChangedTab()
    {
        open(world("wld/30.wld"));
        type("a");
        openInNewTab(world("obj/30.obj"));
        openInNewTab(world("mob/30.mob"));
        type("b");
        // No for the first, Cancel for the second: the window stays, and
        // both documents as they are.
        dialogs->answers = {Answer::No, Answer::Cancel};
        trigger("mnuExit");
        QCOMPARE(dialogs->questions.size(), 2);
        QVERIFY(form->isVisible());
        QCOMPARE(captions(), (QStringList{"30.wld*", "30.obj", "30.mob*"}));
        QVERIFY(form->tab(0)->document().bytes().starts_with("a#3001"));
        QVERIFY(form->tab(2)->document().bytes().starts_with("b#3010"));
        // The second asked about is the one in front.
        QCOMPARE(form->tabs()->currentIndex(), 2);
    }

    void openZoneOpensItsFiveFilesOfAnyCase()
    {
        // A file named in another case than its index names it.
        QVERIFY(QFile::rename(world("mob/30.mob"), world("mob/30.MOB")));
        open(world("wld/30.wld"));
        dialogs->inputs = {"30"};
        trigger("mnuOpenZoneFiles");
        waitForTabs();
        QCOMPARE(dialogs->prompts.size(), 1);
        QCOMPARE(dialogs->prompts.front().prompt, QStringLiteral("Zone number (12, 30):"));
        // 30.wld open already keeps its tab.
        QCOMPARE(captions(), (QStringList{"30.wld", "30.MOB", "30.obj", "30.shp", "30.zon"}));
        QCOMPARE(form->tab(4)->document().kind(), FileKind::Zone);
    }

    void openZoneWithoutAWorldAsksForTheFolder()
    {
        dialogs->folderNames = {dir->filePath("lib/world")};
        dialogs->inputs = {"12"};
        trigger("mnuOpenZoneFiles");
        waitForTabs();
        // The empty document of the start gives its tab to the first file.
        QCOMPARE(captions(), (QStringList{"12.wld", "12.zon"}));
    }

    void aChangedTabIsMarkedUntilSaved()
    {
        // A new document's caption is its title's name.
        form->newDocument(FileKind::Object);
        openInNewTab(world("zon/30.zon"));
        QCOMPARE(captions(), (QStringList{"Untitled.OBJ", "30.zon"}));
        type("*");
        QCOMPARE(captions(), (QStringList{"Untitled.OBJ", "30.zon*"}));
        QVERIFY(form->save());
        QCOMPARE(captions(), (QStringList{"Untitled.OBJ", "30.zon"}));
    }

    void saveWritesOnlyTheTabInFront()
    {
        open(world("wld/30.wld"));
        type("a");
        openInNewTab(world("mob/30.mob"));
        type("b");
        const QByteArray room = readFile(world("wld/30.wld"));
        QVERIFY(form->save());
        QVERIFY(readFile(world("mob/30.mob")).startsWith("b#3010"));
        QCOMPARE(readFile(world("wld/30.wld")), room);
        QCOMPARE(captions(), (QStringList{"30.wld*", "30.mob"}));
        QVERIFY(form->tab(0)->document().changed());
    }

    // Save All writes each changed tab, the untitled one through Save As,
    // and leaves the tab in front where it was; the status bar names each
    // file written with its size.
    void saveAllWritesEveryChangedTab()
    {
        open(world("wld/30.wld"));
        type("a");
        openInNewTab(world("zon/30.zon"));
        openInNewTab(world("mob/30.mob"));
        type("b");
        // A new shop file in a fourth tab.
        openInNewTab(world("obj/30.obj"));
        form->newDocument(FileKind::Shop);
        QCOMPARE(form->tabCount(), 4);
        form->tabs()->setCurrentIndex(0);
        const QByteArray untouched = readFile(world("zon/30.zon"));
        dialogs->fileNames = {dir->filePath("31.shp")};
        QCOMPARE(child<QAction>(form.get(), "mnuSaveAll")->shortcut().toString(),
                 QStringLiteral("Ctrl+Alt+S"));
        trigger("mnuSaveAll");
        QCOMPARE(dialogs->saveRequests.size(), 1);
        QVERIFY(readFile(world("wld/30.wld")).startsWith("a#3001"));
        QVERIFY(readFile(world("mob/30.mob")).startsWith("b#3010"));
        const QByteArray shop = readFile(dir->filePath("31.shp"));
        QVERIFY(!shop.isEmpty());
        QCOMPARE(readFile(world("zon/30.zon")), untouched);
        for (int i = 0; i < form->tabCount(); ++i)
            QVERIFY(!form->tab(i)->document().changed());
        QCOMPARE(form->tabs()->currentIndex(), 0);
        const qint64 rooms = QFileInfo(world("wld/30.wld")).size();
        const qint64 mobiles = QFileInfo(world("mob/30.mob")).size();
        QCOMPARE(form->statusBar()->currentMessage(),
                 QStringLiteral("Saved 30.wld (%1 bytes), 30.mob (%2 bytes), 31.shp (%3 bytes)")
                     .arg(QLocale(QLocale::English).toString(rooms))
                     .arg(mobiles)
                     .arg(shop.size()));
        // Nothing changed: nothing written, and said so.
        trigger("mnuSaveAll");
        QCOMPARE(form->statusBar()->currentMessage(),
                 QStringLiteral("Nothing to save: every document is as its file."));
    }

    void saveSaysWhatItWrote()
    {
        open(world("wld/30.wld"));
        // A file of more than a thousand bytes: the size is grouped.
        QTextCursor end(form->textArea()->document());
        end.movePosition(QTextCursor::End);
        form->textArea()->setTextCursor(end);
        form->textArea()->insertPlainText(QString(40000, 'x'));
        QVERIFY(form->save());
        const qint64 size = QFileInfo(world("wld/30.wld")).size();
        QVERIFY(size > 40000 && size < 50000);
        const QString digits = QString::number(size);
        QCOMPARE(form->statusBar()->currentMessage(),
                 QStringLiteral("Saved 30.wld (%1,%2 bytes)").arg(digits.left(2), digits.mid(2)));
    }

    // A long Replace All in a tab that is not the first: that tab's text,
    // the menus and the tabs take no input until it ends; Cancel stops it.
    void replaceAllInASecondTabHoldsTheTabs_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("to its end") << false;
        QTest::newRow("cancelled") << true;
    }
    void replaceAllInASecondTabHoldsTheTabs()
    {
        QFETCH(bool, cancel);
        open(world("wld/30.wld"));
        // Rooms enough for a run of many steps.
        QByteArray rooms;
        for (int vnum = 100; vnum < 500; ++vnum)
            rooms += "#" + QByteArray::number(vnum) +
                     "\r\nThe Temple~\r\nA temple.\r\n~\r\n30 d 0\r\nS\r\n";
        writeFile(dir->filePath("temples.wld"), rooms + "$~\r\n");
        openInNewTab(dir->filePath("temples.wld"));
        const std::string before = form->document().bytes();
        ReplaceAllRun::setPacing({.stepCharacters = 200, .longAfterMs = 0});
        trigger("mnuReplace");
        FindBar* bar = form->findBar();
        child<QLineEdit>(bar, "FindText")->setText("e");
        child<QLineEdit>(bar, "ReplaceText")->setText("E");
        child<QPushButton>(bar, "ReplaceAll")->click();
        QVERIFY(bar->isReplacingAll());
        QVERIFY(form->textArea()->isReadOnly());
        QVERIFY(!form->tabs()->tabBar()->isEnabled());
        QVERIFY(!form->menuBar()->isEnabled());
        if (cancel)
            child<QPushButton>(form.get(), "CancelReplaceAll")->click();
        QTRY_VERIFY(!bar->isReplacingAll());
        ReplaceAllRun::setPacing({});
        QVERIFY(!form->textArea()->isReadOnly());
        QVERIFY(form->tabs()->tabBar()->isEnabled());
        QVERIFY(form->menuBar()->isEnabled());
        QCOMPARE(form->document().bytes() == before, cancel);
        QVERIFY(!form->tab(0)->document().changed());
    }

    // Documents of one world folder share one reading of it: a second one
    // opened while the first's is under way waits for it; one whose reader
    // closes meanwhile reads the folder itself.
    void tabsOfAFolderShareOneReadingOfIt_data()
    {
        QTest::addColumn<bool>("closeTheReader");
        QTest::newRow("both open") << false;
        QTest::newRow("the reader closed") << true;
    }
    void tabsOfAFolderShareOneReadingOfIt()
    {
        QFETCH(bool, closeTheReader);
        form->openFile(world("wld/30.wld"));
        waitForTabs();
        QVERIFY(form->worldModel().isReading());
        dialogs->fileNames = {world("mob/30.mob")};
        trigger("mnuOpenInNewTab");
        waitForTabs();
        WorldModel& second = form->worldModel();
        QVERIFY(second.isReading());
        if (closeTheReader) {
            form->tabs()->setCurrentIndex(0);
            QVERIFY(form->closeTab());
            QCOMPARE(form->tabs()->count(), 1);
        }
        QTRY_VERIFY(!second.isReading());
        QVERIFY(second.world() != nullptr);
        QVERIFY(!second.world()->index.find(world::RecordType::Room, 3001).empty());
        if (!closeTheReader)
            QCOMPARE(form->tab(0)->worldModel().world().get(), second.world().get());
    }

    void definitionInAnotherFileOpensItsTab()
    {
        open(world("zon/30.zon"));
        caretAt("Millbrook");
        type("x");
        const QString all = form->textArea()->document()->toPlainText();
        QTextCursor at(form->textArea()->document());
        at.setPosition(static_cast<int>(all.indexOf("M 0 3010")) + 5);
        form->textArea()->setTextCursor(at);
        QTest::keyClick(form->textArea(), Qt::Key_F12);
        waitForTabs();
        QCOMPARE(captions(), (QStringList{"30.zon*", "30.mob"}));
        QCOMPARE(form->tabs()->currentIndex(), 1);
        QCOMPARE(caretLine(), QStringLiteral("#3010"));
        // No question: the changed zone file stays as it is, in its tab.
        QVERIFY(dialogs->questions.isEmpty());
        // Back in the zone file, F12 again goes to the mobile's tab.
        form->tabs()->setCurrentIndex(0);
        QTRY_COMPARE(form->focusWidget(), form->textArea());
        form->textArea()->setTextCursor(at);
        QTest::keyClick(form->textArea(), Qt::Key_F12);
        QCOMPARE(form->tabCount(), 2);
        QCOMPARE(form->tabs()->currentIndex(), 1);
        QCOMPARE(caretLine(), QStringLiteral("#3010"));
    }

    void withoutAWorldFolderRecordsAreFoundInTheOpenTabs()
    {
        // Files of no world folder; the mobile file edited and not saved.
        QVERIFY(QFile::copy(world("zon/30.zon"), dir->filePath("30.zon")));
        QVERIFY(QFile::copy(world("mob/30.mob"), dir->filePath("30.mob")));
        form->openFilesInTabs({dir->filePath("30.zon"), dir->filePath("30.mob")});
        QTest::keyClick(form->textArea(), Qt::Key_Return);
        QVERIFY(form->document().bytes().starts_with("\n#3010"));
        form->tabs()->setCurrentIndex(0);
        QTRY_COMPARE(form->focusWidget(), form->textArea());
        const QString all = form->textArea()->document()->toPlainText();
        QTextCursor at(form->textArea()->document());
        at.setPosition(static_cast<int>(all.indexOf("M 0 3010")) + 5);
        form->textArea()->setTextCursor(at);
        QTest::keyClick(form->textArea(), Qt::Key_F12);
        QCOMPARE(form->tabs()->currentIndex(), 1);
        QCOMPARE(caretLine(), QStringLiteral("#3010"));
        QCOMPARE(form->document().lineOfPosition(form->textArea()->textCursor().position()), 1);
        QVERIFY(dialogs->questions.isEmpty());
        // Find References on the mobile lists the zone tab's command that
        // loads it; Enter goes there.
        trigger("mnuFindReferences");
        ReferencesDock* dock = form->navigateMenu()->referencesDock();
        QCOMPARE(dock->summary(), QStringLiteral("Mobile 3010: 1 reference in 1 file"));
        auto* list = child<QTreeWidget>(dock, "ReferenceList");
        QCOMPARE(list->topLevelItemCount(), 1);
        QTreeWidgetItem* row = list->topLevelItem(0);
        QCOMPARE((QStringList{row->text(0), row->text(1), row->text(2)}),
                 (QStringList{"30.zon", "5", "loaded by zone 30, line 5"}));
        list->setFocus();
        list->setCurrentItem(row);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(form->tabs()->currentIndex(), 0);
        QCOMPARE(caretLine(), QStringLiteral("M 0 3010 1 3001"));
        // Go to Record finds the mobile in its tab.
        inDialog("mnuGoToRecord", "GoToRecord", [](QWidget* box) {
            auto* query = child<QLineEdit>(box, "RecordQuery");
            auto* matches = child<QTreeWidget>(box, "RecordMatches");
            typeText(query, "old miller");
            QCOMPARE(matches->topLevelItemCount(), 1);
            QTreeWidgetItem* match = matches->topLevelItem(0);
            QCOMPARE((QStringList{match->text(0), match->text(1), match->text(2), match->text(3)}),
                     (QStringList{"Mobile", "3010", "the old miller", "30.mob"}));
            QTest::keyClick(query, Qt::Key_Return);
        });
        QCOMPARE(form->tabs()->currentIndex(), 1);
        QCOMPARE(caretLine(), QStringLiteral("#3010"));
    }

    void referencesInAnotherTabAreItsTextsAsItStands()
    {
        open(world("wld/30.wld"));
        openInNewTab(world("zon/30.zon"));
        // A door of room 3001 reset by the zone, not saved.
        const QString all = form->textArea()->document()->toPlainText();
        QTextCursor at(form->textArea()->document());
        at.setPosition(static_cast<int>(all.indexOf("\nS\n")) + 1);
        form->textArea()->setTextCursor(at);
        type("D 0 3001 1 1");
        QTest::keyClick(form->textArea(), Qt::Key_Return);
        form->tabs()->setCurrentIndex(0);
        caretAt("Mill Yard");
        trigger("mnuFindReferences");
        ReferencesDock* dock = form->navigateMenu()->referencesDock();
        // Five as saved (the zone file's two among them), and the new one.
        QCOMPARE(dock->summary(), QStringLiteral("Room 3001: 6 references in 4 files"));
        int inZone = 0;
        auto* list = child<QTreeWidget>(dock, "ReferenceList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            inZone += list->topLevelItem(i)->text(0) == QLatin1String("zon/30.zon");
        QCOMPARE(inZone, 3);
    }

    void keysChangeTabs_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("after");
        // From the middle tab of three.
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 2;
        QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 2;
        QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 0;
    }
    void keysChangeTabs()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, after);
        form->openFilesInTabs({world("wld/30.wld"), world("mob/30.mob"), world("obj/30.obj")});
        form->tabs()->setCurrentIndex(1);
        QTRY_COMPARE(form->focusWidget(), form->textArea());
        QTest::keyClick(form->textArea(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(form->tabs()->currentIndex(), after);
        // The text area of the tab in front has the keys.
        QTRY_COMPARE(form->focusWidget(), form->textArea());
    }

    // A file whose name is not UTF-8 (Latin-1 "\xe9.wld", listed in the
    // index): found by Go to Record, opened by Open Zone and as the command
    // line names it, shown with a replacement character, and saved back to
    // the same bytes, never to a new file named with the replacement.
    void aNameThatIsNotUtf8OpensAndSavesByItsBytes()
    {
        const std::string folder = QFile::encodeName(dir->filePath("lib/world")).toStdString();
        // QTemporaryDir does not see names Qt cannot decode: they go here.
        struct Remove {
            std::string folder;
            ~Remove()
            {
                std::filesystem::remove(folder + "/wld/\xe9.wld");
                std::filesystem::remove(folder + "/zon/\xe9.zon");
            }
        } remove{folder};
        const auto write = [](const std::string& path, std::string_view bytes) {
            std::ofstream(path, std::ios::binary) << bytes;
        };
        const std::string room =
            "#3100\r\nThe Latin room~\r\nA room.\r\n~\r\n31 0 0\r\nS\r\n$~\r\n";
        write(folder + "/wld/\xe9.wld", room);
        write(folder + "/wld/index", "12.wld\n30.wld\n\xe9.wld\n$\n");
        write(folder + "/zon/\xe9.zon", "#31\nLatin~\n3199 15 2\nS\n$~\n");
        write(folder + "/zon/index", "12.zon\n30.zon\n\xe9.zon\n$\n");
        const auto wldFiles = [&folder] {
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(folder + "/wld"))
                names.push_back(entry.path().filename().native());
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::vector<std::string> before = wldFiles();
        const QString shownFile = dir->filePath("lib/world/wld/") + QChar(0xFFFD) + ".wld";

        open(world("wld/30.wld"));
        inDialog("mnuGoToRecord", "GoToRecord", [](QWidget* box) {
            auto* query = child<QLineEdit>(box, "RecordQuery");
            typeText(query, "3100");
            QTest::keyClick(query, Qt::Key_Return);
        });
        waitForTabs();
        QCOMPARE(captions(), (QStringList{"30.wld", QChar(0xFFFD) + QStringLiteral(".wld")}));
        QCOMPARE(form->tabs()->currentIndex(), 1);
        QCOMPARE(caretLine(), QStringLiteral("#3100"));
        QCOMPARE(form->windowTitle(), "Tessary: (" + shownFile + ")");
        QCOMPARE(form->tabs()->tabToolTip(1), shownFile);
        QCOMPARE(doc(), QByteArray::fromStdString(room));

        // An edit, then Save: the same name, the edited bytes.
        QTextCursor end(form->textArea()->document());
        end.movePosition(QTextCursor::End);
        form->textArea()->setTextCursor(end);
        type("x");
        trigger("mnuSave");
        QCOMPARE(dialogs->errors, QStringList());
        QCOMPARE(form->statusBar()->currentMessage(), "Saved " + QString(QChar(0xFFFD)) + ".wld (" +
                                                          QString::number(room.size() + 1) +
                                                          " bytes)");
        std::ifstream saved(folder + "/wld/\xe9.wld", std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(saved), {}};
        QCOMPARE(QByteArray::fromStdString(written), QByteArray::fromStdString(room + "x"));
        QCOMPARE(wldFiles(), before);

        // Open Zone by the zone file's number: its files of that name open,
        // the one open already keeps its tab.
        dialogs->inputs = {"31"};
        trigger("mnuOpenZoneFiles");
        waitForTabs();
        QCOMPARE(captions(), (QStringList{"30.wld", QChar(0xFFFD) + QStringLiteral(".wld"),
                                          QChar(0xFFFD) + QStringLiteral(".zon")}));
        QCOMPARE(form->document().kind(), FileKind::Zone);
        QCOMPARE(doc(), QByteArray("#31\nLatin~\n3199 15 2\nS\n$~\n"));

        // As the command line names it: the tab it has already.
        form->openFilesInTabs({fromLocalPath(folder + "/wld/\xe9.wld")});
        QCOMPARE(form->tabCount(), 3);
        QCOMPARE(form->tabs()->currentIndex(), 1);
        QCOMPARE(wldFiles(), before);
    }

    void severalFilesOneTabEach()
    {
        form->openFilesInTabs({world("wld/30.wld"), world("mob/30.mob"), world("zon/30.zon")});
        QCOMPARE(captions(), (QStringList{"30.wld", "30.mob", "30.zon"}));
        QCOMPARE(form->tabs()->currentIndex(), 2);
        QCOMPARE(form->document().kind(), FileKind::Zone);
        QCOMPARE(form->tab(1)->document().kind(), FileKind::Mobile);
    }
};

QTEST_MAIN(TabsTest)
#include "TabsTest.moc"
