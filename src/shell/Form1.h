#pragma once

#include "document/Document.h"
#include "document/FileKinds.h"
#include "model/OpenWorld.h"
#include "recorddialog/DocumentHost.h"
#include "widgets/SharedWindows.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QToolButton;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace tessary {

class About;
class AddMenu;
class ChangedOnDiskBar;
class DockSizes;
class CheckMenu;
class CurrentDocument;
class DocumentTab;
class DocumentTabs;
class EditMenu;
class FileMenu;
class FindBar;
class NavigateMenu;
class NewZone;
class PlatformDialogs;
class ReplaceAllProgress;
class TextArea;
class WorldHighlighter;
class WorldModel;

// The main window: a tab for each open document (the tab bar shows once there
// are two), the file commands and the Add entries that open the record
// dialogs. Each document's state and its reading and writing belong to its
// tab's Document; this window asks the questions, keeps the title and the
// menus in step with the tab in front, and opens the dialogs.
class Form1 : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    explicit Form1(PlatformDialogs& dialogs, QWidget* parent = nullptr);
    ~Form1() override;

    // The document in front and its parts.
    Document& document();
    const Document& document() const;
    TextArea* textArea() const;
    WorldHighlighter* highlighter() const;
    FindBar* findBar() const;
    DocumentTab* currentTab() const;
    int tabCount() const;
    DocumentTab* tab(int index) const;
    DocumentTabs* tabs() const { return m_tabs; }
    PlatformDialogs& platformDialogs() const { return m_dialogs; }
    // The pick-list and flag windows the record dialogs share.
    SharedWindows& sharedWindows() { return m_windows; }

    // DocumentHost
    void insertRecord(std::string_view record) override;
    RoomSide roomSide(int room, int direction) const override;
    void insertRecordWithExits(std::string_view record, std::vector<AddedExit> exits) override;
    void putRecordWithExits(int position, int length, std::string_view record,
                            std::vector<AddedExit> exits) override;
    void tell(const QString& message) override;
    void replaceDocument(std::string_view bytes) override;
    void setDocumentTitle(const QString& title) override;
    void moveCaretToEnd() override;
    std::string_view checkServerName() const override;
    bool crLfLineEnds() const override;
    bool addAnyway(QWidget* dialog, const QString& problems) override;
    std::optional<int> nextFreeVnum(world::RecordType type) const override;

    WorldModel& worldModel();
    const WorldModel& worldModel() const;

    // The file commands.
    void newDocument(FileKind kind);
    void openDocument(FileKind kind);
    // Opens the file at `path` (a program argument, a dropped file, a recent
    // file) through the changed-document prompt, its kind taken from its
    // name; a file that does not exist is reported and leaves the recent list.
    void openFile(const QString& path);
    // Puts the caret at `position` of the file at `path`: in its tab when it
    // is open, else in a new tab it is opened in.
    void openFileAt(QString path, int position);
    // Opens the file at `path` in a tab of its own, or brings its tab to the
    // front when it is open already; the caret at `position` once it is in.
    void openFileInNewTab(QString path, std::optional<int> position = std::nullopt);
    // Opens each file in a tab of its own (see openFileInNewTab), one after
    // the other (the command line's files, a zone's).
    void openFilesInTabs(const QStringList& paths);
    // File > Open in New Tab...: asks for the file.
    void openInNewTab();
    // File > Open Zone...: asks for a zone of a world folder and opens its
    // files, each in its tab.
    void openZone();
    // File > Close Tab: the current tab, after the changed-document prompt;
    // the last one leaves an empty document. Whether it closed.
    bool closeTab();
    NavigateMenu* navigateMenu() const { return m_navigateMenu; }
    // Save and Save As report whether the document was written.
    bool save();
    bool saveAs();
    // File > Save All: each tab's changed document, in the order of the
    // tabs (one without a file through Save As, in front); stops at the first
    // that is not written. Whether every one was.
    bool saveAll();
    void exit();

    // The changed-document prompt for the current tab: whether the waiting
    // command may go on.
    bool askSaveChanges();

signals:
    // The main window has closed: the program ends.
    void programEnding();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void showLineEnd(LineEnd lineEnd);
    // Starts reading `path` as a document of `kind` in the current tab;
    // reports a file that cannot be read. Whether the reading began.
    bool readFile(const QString& path, std::optional<FileKind> kind);
    // Whether there is a file at `path`; one that is not is reported and
    // leaves the recent files.
    bool reportMissing(const QString& path);
    // "Tessary could not open the file", naming it and why.
    void reportOpenFailure(const QString& path, const QString& reason);
    bool writeDocument(const QString& path, const std::string& append = {});
    void loadStarted(DocumentTab* tab, int steps);
    void loadFinished(DocumentTab* tab);
    void reportWrapHeld(std::size_t longestLine);
    // The window takes input again after a reading, finished or not.
    void endLoading();
    // A new tab, in front; its document empty.
    DocumentTab* addTab();
    void showCurrentTab();
    // Tells the menus and docks which documents are open.
    void listOpenDocuments();
    void setTitle(const QString& title);

    void showAbout();
    // The line end of a new document: that of the world folder the last
    // document came from, else File > Line Ends > For New Files.
    LineEnd lineEndForNew() const;
    // The name Save As first offers a document that has none.
    QString untitledPath() const;

    PlatformDialogs& m_dialogs;
    CheckMenu* m_checkMenu = nullptr;
    SharedWindows m_windows{this};
    // One reading of each world folder for every tab of it (the tabs go
    // first, see ~Form1).
    OpenWorlds m_worlds;
    CurrentDocument* m_current = nullptr;
    DocumentTabs* m_tabs = nullptr;
    ReplaceAllProgress* m_replaceAll = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_cancelOpen = nullptr;
    QShortcut* m_escapeOpen = nullptr;

    QToolButton* m_lineEndIndicator = nullptr;
    // The file last read or written, and the line end it had then.
    QString m_lastFile;
    LineEnd m_lastLineEnd = LineEnd::CrLf;

    FileMenu* m_fileMenu = nullptr;
    EditMenu* m_editMenu = nullptr;
    AddMenu* m_addMenu = nullptr;
    NavigateMenu* m_navigateMenu = nullptr;
    NewZone* m_newZone = nullptr;
    About* m_about = nullptr;
    DockSizes* m_dockSizes = nullptr;
    // What the saves of Save All wrote, for the status bar.
    bool m_savingAll = false;
    QStringList m_saved;
};

} // namespace tessary
