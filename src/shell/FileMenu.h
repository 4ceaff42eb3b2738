#pragma once

#include "common/ByteCodec.h"
#include "document/FileKinds.h"
#include "shell/RecentFiles.h"

#include <QObject>
#include <QString>

#include <map>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;

namespace tessary {

class CurrentDocument;

// The File menu: New and Open for each kind of file, Open in New Tab, Open
// Zone, the recent files, Save, Save As, Save All, the document's line ends, Close
// Tab, Exit. The commands are the main window's (the signals below); the
// menu keeps its entries in step with the current document: Save and Save As
// once there is a document to write, the line end it has checked.
class FileMenu : public QObject {
    Q_OBJECT
public:
    FileMenu(QMenuBar* bar, CurrentDocument& current, QWidget* window);

    // The Line Ends submenu (the status bar's indicator opens it too).
    QMenu* lineEndsMenu() const { return m_lineEndsMenu; }

    // The line end of a new document that follows no world folder: File >
    // Line Ends > For New Files.
    static LineEnd newFileLineEnd();

    // A file opened or saved goes first in the recent files; one that is no
    // longer there leaves them.
    void addRecent(const QString& path);
    void removeRecent(const QString& path);

    // Enables the entries that can act on the document as it is now.
    void updateCommands();

signals:
    void newChosen(FileKind kind);
    void openChosen(FileKind kind);
    void recentChosen(const QString& path);
    void saveChosen();
    void saveAsChosen();
    void saveAllChosen();
    void exitChosen();
    void openInNewTabChosen();
    void openZoneChosen();
    void closeTabChosen();

private:
    void createLineEndsMenu(QMenu* file);
    void showRecentFiles();
    void showLineEnd(LineEnd lineEnd);

    CurrentDocument& m_current;
    RecentFiles m_recent;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_lineEndsMenu = nullptr;
    QActionGroup* m_lineEnds = nullptr;
    std::map<LineEnd, QAction*> m_lineEndActions;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
};

} // namespace tessary
