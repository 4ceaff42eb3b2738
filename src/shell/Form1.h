#pragma once

#include "common/DocumentHost.h"
#include "document/FileKinds.h"
#include "shell/PickWindows.h"

#include <QMainWindow>
#include <QString>

#include <map>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;

namespace tessary {

class NewZone;
class PlatformDialogs;
class TextArea;

// The main window: a text editor over one world file, the document.
class Form1 : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    explicit Form1(PlatformDialogs& dialogs, QWidget* parent = nullptr);
    ~Form1() override;

    // Document state.
    const QString& fileName() const { return m_fileName; }
    std::optional<FileKind> fileKind() const { return m_fileKind; }
    bool changed() const { return m_changed; }
    bool isLoading() const { return m_loading; }
    // The document as the bytes Save writes.
    std::string documentBytes() const;

    TextArea* textArea() const { return m_text; }
    PlatformDialogs& platformDialogs() const { return m_dialogs; }
    // The pick-list and flag windows the record dialogs share.
    PickWindows& pickWindows() { return m_pickWindows; }

    // DocumentHost
    void insertRecord(std::string_view record) override;
    void replaceDocument(std::string_view bytes) override;
    void setDocumentTitle(const QString& title) override;
    void moveCaretToEnd() override;

    // The file commands.
    void newDocument(FileKind kind);
    void openDocument(FileKind kind);
    // Save and Save As report whether the document was written.
    bool save();
    bool saveAs();
    void exit();

    // The changed-document prompt: whether the waiting command may go on.
    bool askSaveChanges();

signals:
    // The text of an opened file is all in and the editor takes input again.
    void loadFinished();
    // The main window has closed: the program ends.
    void programEnding();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void showAddEntries(FileKind kind);
    void enableDocumentCommands();
    void setChangedFromEdit(int position, int removed, int added);
    void setWholeText(std::string_view bytes);
    bool writeDocument(const QString& path);
    void startLoading(const QByteArray& bytes, const QString& path);
    void loadStep();
    void finishLoading();

    // The Add entries' windows; each is created on first use.
    void addRoom();
    void addSimpleMobile();
    void addEnhancedMobile();
    void addObject();
    void addZoneCommand();
    void addShop();
    void addExtraDesc();
    void showAbout();

    PlatformDialogs& m_dialogs;
    PickWindows m_pickWindows{this};
    TextArea* m_text = nullptr;
    QProgressBar* m_progress = nullptr;

    QString m_fileName;
    std::optional<FileKind> m_fileKind;
    bool m_changed = false;

    // Opening a file: its text goes in a step at a time.
    bool m_loading = false;
    QByteArray m_pendingBytes;
    qsizetype m_pendingDone = 0;
    QString m_pendingPath;

    bool m_trackChanges = true;

    QMenu* m_addMenu = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    std::map<AddEntry, QAction*> m_addActions;

    NewZone* m_newZone = nullptr;
    class AddObject* m_addObject = nullptr;
    class About* m_about = nullptr;
    class FormAddRoom* m_addRoom = nullptr;
    class AddExtraDesc* m_addExtraDesc = nullptr;
};

} // namespace tessary
