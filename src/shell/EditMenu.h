#pragma once

#include <QObject>

class QAction;
class QMenuBar;
class QWidget;

namespace tessary {

class CurrentDocument;
class Document;
class FindBar;
class GoToLine;
class TextArea;

// The Edit menu: the text area's editing commands with the platform's keys,
// Find and Replace through the find bar, Go to Line, Renumber (run by the
// window); each entry acts on the current document, enabled only while it
// can act.
class EditMenu : public QObject {
    Q_OBJECT
public:
    EditMenu(QMenuBar* bar, CurrentDocument& current, QWidget* window);

    // Enables the entries that can act on the text as it is now.
    void update();

signals:
    // Renumber... was chosen.
    void renumberChosen();

private:
    void goToLine();

    CurrentDocument& m_current;
    QWidget* m_window;
    GoToLine* m_goToLine = nullptr;

    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_selectAll = nullptr;
    QAction* m_findNext = nullptr;
    QAction* m_findPrevious = nullptr;
    QAction* m_replace = nullptr;
    QAction* m_renumber = nullptr;
};

} // namespace tessary
