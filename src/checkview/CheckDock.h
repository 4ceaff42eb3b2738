#pragma once

#include "checkview/CheckMarks.h"
#include "model/WorldModel.h"
#include "world/Server.h"

#include <QDockWidget>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QModelIndex;
class QTreeView;

namespace tessary {

class DiagnosticModel;
class Document;
class PlatformDialogs;
class TextArea;

// The checker in the editor: Check reads the document's text as it stands,
// Check World a lib/world folder with that text in place of the document's
// file. The check runs off the event-loop thread; its diagnostics show in
// this dock's list (a double click puts the caret on the problem) and as
// marks in the text.
class CheckDock : public QDockWidget {
    Q_OBJECT
public:
    CheckDock(Document& document, WorldModel& model, TextArea& text, PlatformDialogs& dialogs,
              QWidget* parent = nullptr);

    void checkDocument(world::Server server);
    // Asks for the folder, then checks it.
    void checkWorld(world::Server server);
    // Whether a check has not yet been shown whole (list and marks).
    bool isChecking() const { return m_world.isChecking() || m_marks.isMarking(); }

signals:
    // A check's diagnostics are in the list and its marks are made.
    void checkShown();

private:
    struct Subject {
        QString what; // the document's or the world's name
        world::Server server = world::Server::V30;
        bool world = false;
        quint64 revision = 0; // the document's revision the bytes were taken at
    };

    // The document's bytes and name for a check, or the reason there is
    // nothing to check.
    std::optional<CheckRequest> request(world::Server server, QString& reason) const;
    // Shows the dock, if hidden.
    void reveal();
    void start(CheckRequest request, const QString& what, bool world);
    void showOutcome(const std::shared_ptr<const CheckOutcome>& outcome);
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

    Document& m_document;
    WorldModel& m_world;
    TextArea& m_text;
    PlatformDialogs& m_dialogs;
    CheckMarks m_marks;
    DiagnosticModel* m_model = nullptr;
    QLabel* m_summary = nullptr;
    QTreeView* m_list = nullptr;
    QCheckBox* m_onlyMine = nullptr;

    Subject m_subject;    // of the check running or shown
    bool m_shown = false; // a check's result is in the list
    bool m_editedDuringCheck = false;
    bool m_sized = false; // the dock has had its first height
};

} // namespace tessary
