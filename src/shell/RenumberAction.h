#pragma once

#include "document/Document.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace tessary {

namespace renumber {
struct Renumbering;
}

class CurrentDocument;
class DocumentTabs;
class PlatformDialogs;

// Edit > Renumber...: the record under the caret (in a zone file, its zone)
// of the current document takes a new number with every reference to it, in
// the document and in the other files of its world folder. A world's change
// is one step for the disk and the tabs: it is worked out over the world as
// the tabs show it (their edits not saved among it); the tabs of the files
// it rewrites that hold edits not saved are saved first (the builder asked,
// Save All or Cancel); every file is rewritten on the disk, all or none;
// every open tab of a rewritten file takes its new text at once, as an undo
// step of its own that is the world change: taking it back in any of those
// tabs (Ctrl+Z, Edit > Undo) takes the change back everywhere, disk and
// tabs, as Edit > Undo Renumber does; making it again (Ctrl+Y, Redo Renumber)
// makes it everywhere. A document in no world folder changes alone, as one
// undo step of its text.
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
    // A tab's step of a world change: whether it is made, and where its
    // document's undo stack stands with it taken back and made; gone when
    // the document drops it.
    struct TabStep {
        bool alive = true;
        bool made = true;
        int undoneAt = 0;
        int madeAt = 0;
    };
    struct WorldChange {
        QString title; // "zone 31 to 29"
        std::filesystem::path folder;
        std::vector<Rewritten> files;
        std::vector<std::pair<QPointer<Document>, std::shared_ptr<TabStep>>> tabs;
    };

    // A tab's step of `change` was taken back (`forward` false) or made
    // again in `document` (its text is so already): the change is taken
    // back or made everywhere else; should that not be possible, the tab's
    // step is put back as it was, and the builder told why.
    void stepInTab(const std::shared_ptr<WorldChange>& change, Document* document, bool forward);
    // Whether a world change's tabs are being stepped (their own steps then
    // do nothing more).
    bool stepping() const { return m_stepping; }

private:
    // Saves the tabs of `files` with edits not saved, asking first; false
    // when the builder cancels or a save fails.
    bool saveTabsOf(const std::vector<std::filesystem::path>& files,
                    const std::filesystem::path& folder, const QString& title);
    // Takes back (`forward` false) or makes again a world change: the disk,
    // then every tab of its files (`from`, whose step is made already, only
    // takes the file's bytes as its own); false, having said why, when a
    // file is not as the change left it, cannot be written, or a tab of it
    // holds edits not saved.
    bool step(WorldChange& change, bool forward, Document* from, const QString& title);
    // The disk of a change, all or none; false, having said why, when not.
    bool rewrite(const WorldChange& change, bool forward, const QString& title);
    // Makes the change `plan` over the world of `folder`: the save question,
    // the disk, the tabs; false when it is not made (the builder was told).
    bool applyToWorld(const renumber::Renumbering& plan, const std::filesystem::path& folder,
                      const QString& title);
    // A tab of a changed file takes its new text as the change's step.
    void reloadAsStep(const std::shared_ptr<WorldChange>& change, Document& document,
                      std::string bytes);
    void updateActions();

    CurrentDocument& m_current;
    DocumentTabs& m_tabs;
    PlatformDialogs& m_dialogs;
    QWidget* m_window;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    bool m_stepping = false;
    // The changes made, the last one last: Undo takes it back.
    std::vector<std::shared_ptr<WorldChange>> m_done;
    // The changes taken back, the last one last: Redo makes it again.
    std::vector<std::shared_ptr<WorldChange>> m_undone;
};

} // namespace tessary
