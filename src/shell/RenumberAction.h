#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace tessary {

class CurrentDocument;
class DocumentTabs;
class PlatformDialogs;

// Edit > Renumber...: the record under the caret (in a zone file, its zone)
// of the current document takes a new number with every reference to it, in
// the document and in the other files of its world folder. A world's change
// is one step for the disk and the tabs: tabs with edits not saved in the
// world are saved first (the builder asked, Save All or Cancel); every file
// is rewritten on the disk, all or none; every open tab of a rewritten file
// takes its new text at once. Edit > Undo Renumber takes the change back the
// same way, disk and tabs, and Redo Renumber makes it again. A document in no
// world folder changes alone, as one undo step of its text.
class RenumberAction : public QObject {
    Q_OBJECT
public:
    RenumberAction(CurrentDocument& current, DocumentTabs& tabs, PlatformDialogs& dialogs,
                   QMenu* editMenu, QWidget* window);

    void run();
    void undo();
    void redo();

    // A file of a world change: what it held before and after.
    struct Rewritten {
        std::filesystem::path path;
        std::string before;
        std::string after;
    };
    struct WorldChange {
        QString title; // "zone 31 to 29"
        std::filesystem::path folder;
        std::vector<Rewritten> files;
    };

private:
    // Saves the tabs of the world folder with edits not saved, asking first;
    // false when the builder cancels or a save fails.
    bool saveTabsOf(const std::filesystem::path& folder, const QString& title);
    // Rewrites the change's files (forward: to their new bytes; else back),
    // the disk first, then the tabs; false, having said why, when a file is
    // not as the change left it or cannot be written.
    bool apply(const WorldChange& change, bool forward, const QString& title);
    void updateActions();

    CurrentDocument& m_current;
    DocumentTabs& m_tabs;
    PlatformDialogs& m_dialogs;
    QWidget* m_window;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    std::optional<WorldChange> m_done;   // the last change made: Undo takes it back
    std::optional<WorldChange> m_undone; // the last taken back: Redo makes it again
};

} // namespace tessary
