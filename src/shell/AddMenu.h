#pragma once

#include "document/FileKinds.h"
#include "shell/FileKindCaptions.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tessary {

class CurrentDocument;
class DocumentHost;
class ModalWindow;
class PlatformDialogs;
class SharedWindows;

// The Add menu: an entry for each record dialog, shown only for the kinds of
// file whose records it writes, and enabled while the current document has
// a kind.
// Each dialog is created on its first opening and then reused; it is shown
// modally over the main window.
class AddMenu : public QObject {
    Q_OBJECT
public:
    AddMenu(QMenuBar* bar, CurrentDocument& current, DocumentHost& host, SharedWindows& windows,
            PlatformDialogs& dialogs, QWidget* window);

    // Shows the entries for the document as it is now.
    void updateCommands();
    // Shows the entries of a document of `kind` (while a file of that kind is
    // being chosen; updateCommands shows the document's again), those it does
    // not take disabled with the reason as their tooltip; with no kind, every
    // entry (before the first New or Open, while the menu is disabled).
    void showEntriesFor(std::optional<FileKind> kind);

private:
    QAction* addDialog(QMenu* menu, const char* name, const QString& caption,
                       std::function<ModalWindow*()> create);

    CurrentDocument& m_current;
    QMenu* m_menu = nullptr;
    std::map<AddEntry, QAction*> m_entries;
    std::map<QString, ModalWindow*> m_windows; // by the entry's name, once opened
};

} // namespace tessary
