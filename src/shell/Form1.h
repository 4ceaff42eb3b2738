#pragma once

#include "common/DocumentHost.h"
#include "common/SharedWindows.h"
#include "document/Document.h"
#include "document/FileKinds.h"

#include <QMainWindow>
#include <QString>

class QToolButton;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace tessary {

class About;
class AddMenu;
class ChangedOnDiskBar;
class CheckMenu;
class DiskWatch;
class EditMenu;
class FileMenu;
class FindBar;
class LineNumberMargin;
class NavigateMenu;
class NewZone;
class PlatformDialogs;
class TextArea;
class WorldHighlighter;
class WorldModel;

// The main window: a text area over the one document, the file commands and
// the Add entries that open the record dialogs. The document's state and its
// reading and writing belong to Document; this window asks the questions,
// keeps the title and the menus in step, and opens the dialogs.
class Form1 : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    explicit Form1(PlatformDialogs& dialogs, QWidget* parent = nullptr);
    ~Form1() override;

    Document& document() { return m_document; }
    const Document& document() const { return m_document; }
    TextArea* textArea() const { return m_text; }
    WorldHighlighter* highlighter() const { return m_highlighter; }
    FindBar* findBar() const { return m_findBar; }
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

    WorldModel& worldModel() { return *m_model; }

    // The file commands.
    void newDocument(FileKind kind);
    void openDocument(FileKind kind);
    // Opens the file at `path` (a program argument, a dropped file, a recent
    // file) through the changed-document prompt, its kind taken from its
    // name; a file that does not exist is reported and leaves the recent list.
    void openFile(const QString& path);
    // Opens the file at `path` as openFile does (the open document itself
    // stays) and puts the caret at `position` of its text.
    void openFileAt(const QString& path, int position);
    NavigateMenu* navigateMenu() const { return m_navigateMenu; }
    // Save and Save As report whether the document was written.
    bool save();
    bool saveAs();
    void exit();

    // The changed-document prompt: whether the waiting command may go on.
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
    // Starts reading `path` as a document of `kind`; reports a file that
    // cannot be read. Whether the reading began.
    bool readFile(const QString& path, std::optional<FileKind> kind);
    bool writeDocument(const QString& path);
    void loadStarted(int steps);
    void loadFinished();
    void reportWrapHeld(std::size_t longestLine);
    // The window takes input again after a reading, finished or not.
    void endLoading();

    void showAbout();
    // The line end of a new document: that of the world folder the last
    // document came from, else File > Line Ends > For New Files.
    LineEnd lineEndForNew() const;
    // The name Save As first offers a document that has none.
    QString untitledPath() const;

    PlatformDialogs& m_dialogs;
    CheckMenu* m_checkMenu = nullptr;
    SharedWindows m_windows{this};
    Document m_document;
    TextArea* m_text = nullptr;
    WorldHighlighter* m_highlighter = nullptr;
    WorldModel* m_model = nullptr;
    LineNumberMargin* m_lineNumbers = nullptr;
    FindBar* m_findBar = nullptr;
    ChangedOnDiskBar* m_changedOnDisk = nullptr;
    DiskWatch* m_diskWatch = nullptr;
    QProgressBar* m_progress = nullptr;
    // Whether the document's text was shown without wrap before the open
    // (a long line pasted in): so again if the open stops.
    bool m_wrapHeldBeforeOpen = false;
    // Where the caret goes in the file being opened (Go to Definition).
    std::optional<int> m_caretAfterOpen;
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
};

} // namespace tessary
