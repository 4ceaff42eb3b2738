// Edit > Renumber... in the main window: the record under the caret or its
// zone takes a new number; the preview names the conflicts first and each
// file's lines; Apply changes the document as one undo step and the world's
// other files on the disk, all or none.
#include "checker/Checker.h"
#include "command/WorldCommand.h"
#include "document/Document.h"
#include "shell/DocumentTab.h"
#include "shell/DocumentTabs.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

using namespace tessary;
using tessary::test::child;
using tessary::test::clickButton;
namespace fs = std::filesystem;

namespace {

// Source world that the tests only read. init copies it to a temporary folder for each test, and
// what an undo leaves behind is compared with it byte for byte.
const fs::path kWorld = fs::path(TESSARY_TEST_DATA) / "renumber" / "lib" / "world";

// Opens in binary so that line endings come back exactly as they are on the disk; text mode would
// turn \r\n into \n on Windows. A file that cannot be opened gives an empty string, which then
// shows up as a failed comparison.
std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A snapshot of a folder, keyed by the path below it. Since the keys leave out the folder itself,
// copies in different places compare equal when they hold the same files with the same bytes, and
// a file added or lost shows as well as a changed one. Empty folders are not seen.
std::map<std::string, std::string> filesOf(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = bytesOf(entry.path());
    // generic_string gives forward slashes on every platform, so keys such as "wld/31.wld" can be
    // written out in the tests.
    return files;
}

// Must match zon/31.zon of the test world byte for byte. It holds the 15 numbers that the preview
// counts: one each in the #31, 3199, E, G, both D and R lines, which makes 7, and two each in the
// two M lines, the O and the P, which makes 8. The 3020 in the R line lies outside zone 31 and is
// not counted.
const char* const kZone31 = "#31\n"
                            "The River Gate~\n"
                            "3199 20 2\n"
                            "M 0 3110 1 3101\n"
                            "E 1 3121 5 16\n"
                            "M 0 3111 1 3102\n"
                            "G 1 3122 5\n"
                            "O 0 3120 1 3102\n"
                            "P 1 3121 5 3120\n"
                            "D 0 3101 1 2\n"
                            "D 0 3102 3 2\n"
                            "R 0 3100 3020\n"
                            "S\n"
                            "$\n";

// The same text after 31 becomes 131: each number in 3100 to 3199 goes up by 10000, so 3110
// becomes 13110 and 3199 becomes 13199. Limits and positions such as "20 2" or "5 16" stay, and so
// does 3020, which belongs to another zone.
const char* const kZone131 = "#131\n"
                             "The River Gate~\n"
                             "13199 20 2\n"
                             "M 0 13110 1 13101\n"
                             "E 1 13121 5 16\n"
                             "M 0 13111 1 13102\n"
                             "G 1 13122 5\n"
                             "O 0 13120 1 13102\n"
                             "P 1 13121 5 13120\n"
                             "D 0 13101 1 2\n"
                             "D 0 13102 3 2\n"
                             "R 0 13100 3020\n"
                             "S\n"
                             "$\n";

} // namespace

// Qt Test runs each private slot that returns nothing and takes no parameters as a test, with init
// before it and cleanup after it. The helpers placed among the slots return a value or take
// parameters, which keeps them from being run as tests; a new helper there without either would
// become a test.
class RenumberWindowTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    QTemporaryDir m_temp;
    // The working copy the tests may change. init makes it anew each time, so no test sees the
    // changes of another.
    fs::path m_world;

    // Loading can go on after openFile returns, so this keeps the event loop running until it is
    // done. Moving the caret or reading the text before that could meet a document that is not
    // filled yet.
    void open(const fs::path& path)
    {
        form->openFile(QString::fromStdString(path.string()));
        QTRY_VERIFY(!form->document().isLoading());
    }
    // Sets what will be renumbered, since the dialog takes its subject from the caret. Call it
    // after the document has loaded and before the dialog opens. setPosition moves the anchor too,
    // so nothing is selected.
    void caretToLine(int line)
    {
        QTextCursor caret(form->document().shownText());
        caret.setPosition(form->document().positionOfLine(line));
        form->textArea()->setTextCursor(caret);
    }
    // The columns of a preview line: its line number in the file, the text before and the text
    // after, as in "1", "#31", "#131".
    static QStringList row(const QTreeWidgetItem* item)
    {
        return {item->text(0), item->text(1), item->text(2)};
    }
    // The preview's entry of a file.
    static const QTreeWidgetItem* fileEntry(const QTreeWidget* preview, const QString& heading)
    {
        // Matches the whole heading, with the count and its two spaces where there is one. A
        // missing entry is recorded as a failure and returned as null; qFail does not leave the
        // calling test, so callers verify the pointer before they use it.
        for (int i = 0; i < preview->topLevelItemCount(); ++i)
            if (preview->topLevelItem(i)->text(0) == heading)
                return preview->topLevelItem(i);
        QTest::qFail(qPrintable("no preview entry " + heading), __FILE__, __LINE__);
        return nullptr;
    }

private slots:
    void init()
    {
        // The temporary folder outlives the single test, so the last test's world has to go first:
        // a recursive copy over it would stop at the first file already there, and files a test
        // had added would stay.
        openWindow();
        m_world = fs::path(m_temp.path().toStdString()) / "world";
        fs::remove_all(m_world);
        fs::copy(kWorld, m_world, fs::copy_options::recursive);
    }
    void cleanup() { closeWindow(); }

    // Follows one change all the way: preview, Apply, the bytes on the disk, then Undo and Redo
    // from the menu.
    void zoneMovesWithEveryReferenceAsOneUndoStep()
    {
        open(m_world / "zon" / "31.zon");
        // Fixes the starting text, so that a changed test file fails here and not in the harder
        // comparisons further down.
        QCOMPARE(doc(), QByteArray(kZone31));
        caretToLine(6);
        // A check that fails inside the lambda returns only from the lambda; the lines after
        // inDialog still run.
        inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
            QCOMPARE(child<QLabel>(dialog, "lblSubject")->text(),
                     QString("Renumber zone 31, The River Gate"));
            // Apply is shut until a new number is entered, and open once the preview has a change
            // without conflicts, as checked at the end of this block.
            QVERIFY(!child<QPushButton>(dialog, "cmdApply")->isEnabled());
            child<QSpinBox>(dialog, "txtNewNumber")->setValue(131);
            QCOMPARE(child<QLabel>(dialog, "lblSummary")->text(),
                     QString("Zone 31 to 131: 9 records, 44 numbers in 8 files."));
            const QTreeWidget* preview = child<QTreeWidget>(dialog, "lstPreview");
            QCOMPARE(preview->topLevelItemCount(), 8);
            const QTreeWidgetItem* zone = fileEntry(preview, "zon/31.zon  (15 numbers)");
            QVERIFY(zone);
            QCOMPARE(row(zone->child(0)), (QStringList{"1", "#31", "#131"}));
            QCOMPARE(row(zone->child(1)), (QStringList{"3", "3199 20 2", "13199 20 2"}));
            // Only the first number of this line changes: 3100 is in zone 31, 3020 is not.
            QCOMPARE(row(zone->child(10)), (QStringList{"12", "R 0 3100 3020", "R 0 13100 3020"}));
            QVERIFY(child<QPushButton>(dialog, "cmdApply")->isEnabled());
            clickButton(dialog, "&Apply");
        });
        // Every file changed on the disk at once, the document's own among
        // them; its tab holds its new text, unchanged against its file.
        QCOMPARE(doc(), QByteArray(kZone131));
        QVERIFY(!form->document().changed());
        QCOMPARE(bytesOf(m_world / "zon" / "31.zon"), std::string(kZone131));
        QVERIFY(bytesOf(m_world / "wld" / "31.wld").starts_with("#13100\n"));
        // The line breaks on both sides make 13111 a whole line, so a longer number that contains
        // it does not count.
        QVERIFY(bytesOf(m_world / "shp" / "31.shp").find("\n13111\n") != std::string::npos);
        // Warnings count as much as errors: the renumbered world on the disk has to pass the
        // checker with neither.
        const check::CheckResult result = check::checkWorldFolder(m_world);
        QCOMPARE(result.errors + result.warnings, 0);
        // Kept so that Redo can be held to the very bytes that Apply wrote.
        const std::map<std::string, std::string> renumbered = filesOf(m_world);

        // Undo Renumber takes it back everywhere, byte for byte; Redo makes it again.
        QCOMPARE(child<QAction>(form.get(), "mnuUndoRenumber")->text(),
                 QString("Undo Renu&mber zone 31 to 131"));
        trigger("mnuUndoRenumber");
        QCOMPARE(filesOf(m_world), filesOf(kWorld));
        QCOMPARE(doc(), QByteArray(kZone31));
        QVERIFY(!form->document().changed());
        QVERIFY(!child<QAction>(form.get(), "mnuUndoRenumber")->isEnabled());
        trigger("mnuRedoRenumber");
        QCOMPARE(filesOf(m_world), renumbered);
        QCOMPARE(doc(), QByteArray(kZone131));
    }

    // Tabs of the world with edits not saved: the change is worked out over
    // the world as the tabs show it, then asks to save only the tabs of the
    // files it rewrites (Save All, Cancel); on Cancel nothing changes; on
    // Save All those are saved, then changed with the rest, their tabs
    // reloaded. A tab of a file the change does not touch is neither asked
    // about nor written.
    void onlyTheChangedFilesUnsavedTabsAreSavedFirst()
    {
        // Taken before any tab is edited, so it stands for the disk both after Cancel and for the
        // file that is never written.
        const std::map<std::string, std::string> before = filesOf(m_world);
        open(m_world / "wld" / "31.wld");
        // An edit in a file the change rewrites; the one made below in 12.wld is in a file it
        // leaves alone. The two tabs must be treated differently.
        form->document().insert(0, "* the river rooms\n");
        form->openFileInNewTab(QString::fromStdString((m_world / "wld" / "12.wld").string()));
        QTRY_VERIFY(!form->document().isLoading());
        form->document().insert(0, "* the far rooms\n");
        // doc() reads the current tab, so this has to be taken before the next tab opens.
        const QByteArray far = doc();
        form->openFileInNewTab(QString::fromStdString((m_world / "zon" / "31.zon").string()));
        QTRY_VERIFY(!form->document().isLoading());
        const auto renumberTo131 = [this] {
            inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
                child<QSpinBox>(dialog, "txtNewNumber")->setValue(131);
                clickButton(dialog, "&Apply");
            });
        };
        // The answer to the save question is queued before the dialog runs: false is Cancel, true
        // is Save All.
        dialogs->saves.push_back(false);
        renumberTo131();
        // Cancelling is a choice and must not be reported as an error.
        QVERIFY2(dialogs->errors.isEmpty(), qPrintable(dialogs->errors.join("\n")));
        QCOMPARE(dialogs->saveQuestions.size(), 1);
        QCOMPARE(dialogs->saveQuestions[0].title, QString("Renumber"));
        QCOMPARE(dialogs->saveQuestions[0].items, QStringList{"wld/31.wld"});
        QCOMPARE(filesOf(m_world), before);
        // After Cancel the edit is still in its tab and still unsaved.
        QVERIFY(form->tabs()->tabOfFile(QString::fromStdString((m_world / "wld" / "31.wld").string()))
                    ->document()
                    .changed());

        dialogs->saves.push_back(true);
        renumberTo131();
        // The list keeps the question from the first round, so 2 means that the second round asked
        // exactly once.
        QCOMPARE(dialogs->saveQuestions.size(), 2);
        QVERIFY2(dialogs->errors.isEmpty(), qPrintable(dialogs->errors.join("\n")));
        const std::string rooms = bytesOf(m_world / "wld" / "31.wld");
        // Both the typed line and the new number are in the file, so the edit was saved first and
        // the change made on top of it. The other order would lose one of them.
        QVERIFY(rooms.starts_with("* the river rooms\n#13100\n"));
        DocumentTab* roomsTab =
            form->tabs()->tabOfFile(QString::fromStdString((m_world / "wld" / "31.wld").string()));
        QCOMPARE(roomsTab->document().bytes(), rooms);
        QVERIFY(!roomsTab->document().changed());
        // The tab of 12.wld keeps its edit, unsaved; its file is as it was.
        DocumentTab* farTab =
            form->tabs()->tabOfFile(QString::fromStdString((m_world / "wld" / "12.wld").string()));
        QVERIFY(farTab->document().changed());
        QCOMPARE(QByteArray::fromStdString(farTab->document().bytes()), far);
        QCOMPARE(bytesOf(m_world / "wld" / "12.wld"), before.at("wld/12.wld"));
    }

    // Every tab's bytes, by the file it shows (relative to the world).
    std::map<std::string, std::string> tabsOf() const
    {
        // Uses the same kind of key as filesOf, so a tab's text can be set beside the file's bytes
        // directly.
        std::map<std::string, std::string> shown;
        for (int i = 0; i < form->tabs()->count(); ++i) {
            const Document& document = form->tabs()->at(i)->document();
            shown[fs::relative(fs::path(document.fileName().toStdString()), m_world)
                      .generic_string()] = document.bytes();
        }
        return shown;
    }
    // Whether any tab holds edits not saved, or shows so on its tab.
    bool anyTabChanged() const
    {
        // Looks at both the document's own flag and the star on the tab, so a title that was not
        // refreshed is found even when the document is right.
        for (int i = 0; i < form->tabs()->count(); ++i)
            if (form->tabs()->at(i)->document().changed() ||
                form->tabs()->tabText(i).contains('*'))
                return true;
        return false;
    }
    // Presses `keys` in the text area of the tab of `file`, made current.
    void pressInTab(const fs::path& file, const QKeySequence& keys)
    {
        // The tab is made current before it gets the focus, because a widget on a hidden page
        // cannot take it. The keys go to the text area and not through the menu, so it is the
        // tab's own undo that is tried. QKeySequence::Undo and Redo stand for the platform's keys.
        DocumentTab* tab = form->tabs()->tabOfFile(QString::fromStdString(file.string()));
        QVERIFY(tab);
        form->tabs()->setCurrentWidget(tab);
        tab->textArea()->setFocus();
        QTest::keySequence(tab->textArea(), keys);
    }

    // Undo of the change's step in any tab it touched takes the change back
    // everywhere, disk and tabs, byte for byte, in one step; Redo there makes
    // it again everywhere; Edit > Undo Renumber and a tab's Redo agree.
    void undoInAnyTabTakesTheWorldChangeBackEverywhere()
    {
        // Three of the changed files are open in tabs and the rest are only on the disk, so each
        // step has to bring both along.
        const std::map<std::string, std::string> before = filesOf(m_world);
        open(m_world / "wld" / "31.wld");
        form->openFileInNewTab(QString::fromStdString((m_world / "obj" / "31.obj").string()));
        QTRY_VERIFY(!form->document().isLoading());
        form->openFileInNewTab(QString::fromStdString((m_world / "zon" / "31.zon").string()));
        QTRY_VERIFY(!form->document().isLoading());
        const std::map<std::string, std::string> tabsBefore{
            {"obj/31.obj", before.at("obj/31.obj")},
            {"wld/31.wld", before.at("wld/31.wld")},
            {"zon/31.zon", before.at("zon/31.zon")}};
        QCOMPARE(tabsOf(), tabsBefore);
        inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
            child<QSpinBox>(dialog, "txtNewNumber")->setValue(131);
            clickButton(dialog, "&Apply");
        });
        const std::map<std::string, std::string> after = filesOf(m_world);
        // Makes sure the change did happen; without it the later comparisons could pass on a world
        // that never changed.
        QCOMPARE(after.at("zon/31.zon"), std::string(kZone131));
        const std::map<std::string, std::string> tabsAfter{{"obj/31.obj", after.at("obj/31.obj")},
                                                           {"wld/31.wld", after.at("wld/31.wld")},
                                                           {"zon/31.zon", after.at("zon/31.zon")}};
        QCOMPARE(tabsOf(), tabsAfter);

        // Ctrl+Z in the rooms' tab, not the one renumbered from.
        pressInTab(m_world / "wld" / "31.wld", QKeySequence::Undo);
        // After a key press the comparison is repeated until it holds or time runs out, so the
        // world may follow a little later. After the menu actions the result is compared at once.
        QTRY_COMPARE(filesOf(m_world), before);
        QCOMPARE(tabsOf(), tabsBefore);
        QVERIFY(!anyTabChanged());
        QVERIFY(!child<QAction>(form.get(), "mnuUndoRenumber")->isEnabled());
        // No ampersand here, unlike "Undo Renu&mber": the Redo text has no mnemonic in this word.
        QCOMPARE(child<QAction>(form.get(), "mnuRedoRenumber")->text(),
                 QString("Redo Renumber zone 31 to 131"));

        // Redo in the objects' tab makes it again everywhere.
        pressInTab(m_world / "obj" / "31.obj", QKeySequence::Redo);
        QTRY_COMPARE(filesOf(m_world), after);
        QCOMPARE(tabsOf(), tabsAfter);
        QVERIFY(!anyTabChanged());

        // Edit > Undo Renumber, then Redo in the zone's tab: each tab's own
        // step was taken back with it, so the tab's Redo is the change's.
        trigger("mnuUndoRenumber");
        QCOMPARE(filesOf(m_world), before);
        QCOMPARE(tabsOf(), tabsBefore);
        QVERIFY(!anyTabChanged());
        pressInTab(m_world / "zon" / "31.zon", QKeySequence::Redo);
        QTRY_COMPARE(filesOf(m_world), after);
        QCOMPARE(tabsOf(), tabsAfter);
        QVERIFY(!anyTabChanged());
        // Covers all the rounds above, since errors are collected over the whole test.
        QVERIFY(dialogs->errors.isEmpty());
    }

    // A tab's undo of the change when a file has changed on the disk since:
    // nothing is written, the builder is told which file, and the tab's text
    // stays its file's (the step is put back).
    void undoInATabRefusesWhenAFileChangedOnTheDisk()
    {
        open(m_world / "wld" / "31.wld");
        form->openFileInNewTab(QString::fromStdString((m_world / "zon" / "31.zon").string()));
        QTRY_VERIFY(!form->document().isLoading());
        inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
            child<QSpinBox>(dialog, "txtNewNumber")->setValue(131);
            clickButton(dialog, "&Apply");
        });
        {
            // The block closes the stream, which writes the line out before the next snapshot is
            // taken. 31.obj has no tab here, so the refusal has to come from looking at the disk.
            std::ofstream out(m_world / "obj" / "31.obj", std::ios::binary | std::ios::app);
            out << "* changed by another program\n";
        }
        // Includes the other program's line, which the refused undo must leave in place.
        const std::map<std::string, std::string> now = filesOf(m_world);
        pressInTab(m_world / "wld" / "31.wld", QKeySequence::Undo);
        QTRY_COMPARE(dialogs->errors.size(), 1);
        QVERIFY2(dialogs->errors[0].contains("31.obj: the file has changed on the disk since the "
                                             "change was worked out"),
                 qPrintable(dialogs->errors[0]));
        QCOMPARE(filesOf(m_world), now);
        // The key press did undo the step in this tab; equal bytes show that the renumbered text
        // is back.
        QCOMPARE(tabsOf().at("wld/31.wld"), now.at("wld/31.wld"));
        QCOMPARE(tabsOf().at("zon/31.zon"), now.at("zon/31.zon"));
        QVERIFY(!anyTabChanged());
        // The refused change is still on offer, so it can be undone once the file is put right.
        QVERIFY(child<QAction>(form.get(), "mnuUndoRenumber")->isEnabled());
    }

    // The files keep their names and only their order changes. With 31 as 29 the zones run 12, 29,
    // 30, so 31.wld has to come before 30.wld in the index.
    void zoneFilesMoveInTheirIndexes()
    {
        open(m_world / "zon" / "31.zon");
        inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
            child<QSpinBox>(dialog, "txtNewNumber")->setValue(29);
            const QTreeWidget* preview = child<QTreeWidget>(dialog, "lstPreview");
            const QTreeWidgetItem* index = fileEntry(preview, "wld/index");
            QVERIFY(index);
            QCOMPARE(index->child(0)->text(0), QString("31.wld moves after 12.wld"));
            QCOMPARE(row(index->child(1)), (QStringList{"2", "30.wld", "31.wld"}));
            QCOMPARE(row(index->child(2)), (QStringList{"3", "31.wld", "30.wld"}));
            clickButton(dialog, "&Apply");
        });
        QVERIFY(doc().startsWith("#29\n"));
        QCOMPARE(bytesOf(m_world / "wld" / "index"), std::string("12.wld\n31.wld\n30.wld\n$\n"));
        QCOMPARE(bytesOf(m_world / "zon" / "index"), std::string("12.zon\n31.zon\n30.zon\n$\n"));
    }

    // The window's Apply (and Save of the zone's own tab) and tessary-world
    // renumber make the same change, byte for byte.
    void theWindowAndTheCommandLineChangeTheSameBytes()
    {
        // A second copy beside the window's world, so each way starts from the same bytes and
        // neither sees the other's files.
        const fs::path other = fs::path(m_temp.path().toStdString()) / "by-command";
        fs::remove_all(other);
        fs::copy(kWorld, other, fs::copy_options::recursive);
        std::ostringstream out;
        std::ostringstream err;
        const std::vector<std::string> args{"renumber", "--zone", "31",
                                            "--to",     "29",     other.string()};
        QCOMPARE(command::runWorldCommand(args, out, err), 0);

        open(m_world / "zon" / "31.zon");
        inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
            child<QSpinBox>(dialog, "txtNewNumber")->setValue(29);
            clickButton(dialog, "&Apply");
        });
        // Saving after Apply must not alter the bytes that Apply has written.
        trigger("mnuSave");
        // Two worlds left as they were would also be equal, so this first makes sure that the
        // command changed something.
        QVERIFY(filesOf(other) != filesOf(kWorld));
        QCOMPARE(filesOf(m_world), filesOf(other));
    }

    // Room 3102 is given the number of room 3100, which exists in the same file.
    void conflictIsShownFirstAndApplyStaysShut()
    {
        const std::map<std::string, std::string> before = filesOf(m_world);
        open(m_world / "wld" / "31.wld");
        caretToLine(35); // in room 3102
        inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
            QCOMPARE(child<QLabel>(dialog, "lblSubject")->text(),
                     QString("Renumber room 3102, The Tool Shed"));
            child<QSpinBox>(dialog, "txtNewNumber")->setValue(3100);
            const QTreeWidget* preview = child<QTreeWidget>(dialog, "lstPreview");
            // The conflict is the first entry, ahead of any file's lines, and names the file and
            // line of the record that holds the number.
            QCOMPARE(preview->topLevelItem(0)->text(0), QString("Cannot renumber: 1 conflict"));
            QCOMPARE(preview->topLevelItem(0)->child(0)->text(0),
                     QString("room 3100 is taken (wld/31.wld line 1)"));
            QCOMPARE(child<QLabel>(dialog, "lblSummary")->text(),
                     QString("Nothing is changed while a conflict stands."));
            QVERIFY(!child<QPushButton>(dialog, "cmdApply")->isEnabled());
            clickButton(dialog, "Cancel");
        });
        QCOMPARE(doc(), QByteArray::fromStdString(before.at("wld/31.wld")));
        QVERIFY(!form->document().changed());
        QCOMPARE(filesOf(m_world), before);
    }

    void fileThatCannotBeWrittenChangesNothing()
    {
        // This file is one of those the change to 131 rewrites. fs::permissions replaces all the
        // permission bits by default, so reading stays allowed and writing does not, and the
        // snapshot below can still be taken.
        const fs::path shop = m_world / "shp" / "31.shp";
        fs::permissions(shop, fs::perms::owner_read);
        const std::map<std::string, std::string> before = filesOf(m_world);
        open(m_world / "zon" / "31.zon");
        inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
            child<QSpinBox>(dialog, "txtNewNumber")->setValue(131);
            clickButton(dialog, "&Apply");
        });
        // Compares the whole list, so exactly one message is allowed, and it names the file that
        // stopped the change.
        QCOMPARE(dialogs->errors,
                 QStringList{"Renumber: No file was changed: " +
                             QString::fromStdString(shop.string()) + ": the file is read-only"});
        QCOMPARE(doc(), QByteArray(kZone31));
        QVERIFY(!form->document().changed());
        QCOMPARE(filesOf(m_world), before);
        // Write permission is given back so that removing the folder later does not depend on how
        // the platform treats read-only files.
        fs::permissions(shop, fs::perms::owner_all);
    }

    void newDocumentIsRenumberedOnItsOwn()
    {
        // A document without a file has no world around it. The \r\n line ends are there to show
        // that renumbering keeps them.
        form->newDocument(FileKind::World);
        form->replaceDocument("#100\r\nA~\r\n~\r\n1 0 0\r\nD0\r\n~\r\n~\r\n0 -1 101\r\nS\r\n"
                              "#101\r\nB~\r\n~\r\n1 0 0\r\nS\r\n$\r\n");
        caretToLine(10); // in room 101
        inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
            QCOMPARE(child<QLabel>(dialog, "lblSubject")->text(), QString("Renumber room 101, B"));
            // Two numbers change, the heading #101 and the exit in room 100 that leads to it. 105
            // still comes after 100, so no record moves.
            child<QSpinBox>(dialog, "txtNewNumber")->setValue(105);
            QCOMPARE(child<QTreeWidget>(dialog, "lstPreview")->topLevelItem(0)->text(0),
                     QString("Untitled.WLD  (2 numbers)"));
            clickButton(dialog, "&Apply");
        });
        QCOMPARE(doc(), QByteArray("#100\r\nA~\r\n~\r\n1 0 0\r\nD0\r\n~\r\n~\r\n0 -1 105\r\nS\r\n"
                                   "#105\r\nB~\r\n~\r\n1 0 0\r\nS\r\n$\r\n"));
    }

    void documentOutsideAWorldChangesAlone()
    {
        // Lies next to the world folder and not in it, so no index names it.
        const fs::path alone = fs::path(m_temp.path().toStdString()) / "31.wld";
        fs::copy_file(m_world / "wld" / "31.wld", alone, fs::copy_options::overwrite_existing);
        open(alone);
        caretToLine(2); // in room 3100
        inDialog("mnuRenumber", "RenumberDialog", [](QWidget* dialog) {
            QCOMPARE(child<QLabel>(dialog, "lblNote")->text(),
                     QString("The document is in no world folder's index: only its own "
                             "numbers change."));
            // 3100 is the first room, but as 3150 it belongs after 3101 and 3102, so the whole
            // record moves as well as changing its number.
            child<QSpinBox>(dialog, "txtNewNumber")->setValue(3150);
            const QTreeWidgetItem* file = child<QTreeWidget>(dialog, "lstPreview")->topLevelItem(0);
            QVERIFY2(file->text(0).endsWith("/31.wld  (2 numbers)"), qPrintable(file->text(0)));
            QCOMPARE(file->child(0)->text(0),
                     QString("room 3100, now 3150, moves after room 3102"));
            clickButton(dialog, "&Apply");
        });
        // Latin-1 gives one character for each byte, so no byte is lost or merged in the searches
        // below.
        const QString text = QString::fromLatin1(doc());
        QVERIFY(text.indexOf("#3101\n") < text.indexOf("#3102\n"));
        QVERIFY(text.indexOf("#3102\n") < text.indexOf("#3150\n"));
        QCOMPARE(text.count("0 -1 3150\n"), 1);
        QCOMPARE(text.count("3100"), 0);
        // The moved room is now the last record and must still end before the closing $ line.
        QVERIFY(text.endsWith("S\n$\n"));
        // One ordinary Undo takes back both the new numbers and the move.
        trigger("mnuUndo");
        QCOMPARE(doc(), QByteArray::fromStdString(bytesOf(alone)));
    }
};

// Makes the application object, runs the test slots and returns the result. The .moc file is
// included because a class with Q_OBJECT in a .cpp file needs its generated code in the same file.
QTEST_MAIN(RenumberWindowTest)
#include "RenumberWindowTest.moc"
