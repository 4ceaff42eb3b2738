#pragma once

#include "checkview/CheckMarks.h"
#include "model/WorldModel.h"
#include "world/Server.h"

#include <QDockWidget>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class QCheckBox;
class QLabel;
class QModelIndex;
class QTreeView;

namespace tessary {

class CurrentDocument;
class DiagnosticModel;
class Document;
class PlatformDialogs;
class TextArea;

// The checker in the editor: Check reads the current document's text as it
// stands, Check World a lib/world folder with that text in place of the
// document's file. The check runs off the event-loop thread; its diagnostics
// show in this dock's list (a double click puts the caret on the problem) and
// as marks in the text. Each document keeps its own check: the list shows
// that of the document in front.
class CheckDock : public QDockWidget {
    Q_OBJECT
public:
    CheckDock(CurrentDocument& current, PlatformDialogs& dialogs, QWidget* parent = nullptr);

    void checkDocument(world::Server server);
    // Asks for the folder, then checks it.
    void checkWorld(world::Server server);
    // Whether a check has not yet been shown whole (list and marks).
    bool isChecking() const;

signals:
    // A check's diagnostics are in the list and its marks are made.
    void checkShown();

private:
    struct Subject {
        QString what; // the document's or the world's name
        world::Server server = world::kDefaultServer;
        bool world = false;
        quint64 revision = 0; // the document's revision the bytes were taken at
    };
    // A document's check: its marks, and what the list shows of it.
    struct State;

    State& state() const;
    // Shows the check of the document now in front.
    void showState();

    // The document's bytes and name for a check, or the reason there is
    // nothing to check.
    std::optional<CheckRequest> request(world::Server server, QString& reason) const;
    // Shows the dock, if hidden.
    void reveal();
    void start(CheckRequest request, const QString& what, bool world);
    void showOutcome(State& state, const std::shared_ptr<const CheckOutcome>& outcome);
    void showMessage(const QString& text);
    void showSummary();
    void textChanged();
    void goTo(const QModelIndex& index);
    void followCaret();
    // Hides the rows of other files than the document's while "Only my
    // files" is ticked, in a check of a world the document belongs to.
    void filterRows();
    bool onlyDocumentRows() const;
    QString suggestedWorldFolder() const;

    CurrentDocument& m_current;
    PlatformDialogs& m_dialogs;
    // Each text area's check, made when it first comes to the front; it
    // lives as long as the text area.
    mutable std::map<const TextArea*, QPointer<QObject>> m_states;
    DiagnosticModel* m_model = nullptr;
    QLabel* m_summary = nullptr;
    QTreeView* m_list = nullptr;
    QCheckBox* m_onlyMine = nullptr;

    bool m_sized = false; // the dock has had its first height
};

} // namespace tessary
