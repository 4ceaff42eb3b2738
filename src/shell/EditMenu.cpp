/*
 * Builds the Edit menu once and lets its entries look up the text area, find bar or document in
 * front at the moment they run, so one set of actions serves every tab. A follow callback ties the
 * signals of the current document's parts to update(), which works out the enabled states afresh
 * from the text, the clipboard and the find bar. Go to Line runs here, while Renumber only emits a
 * signal for the window to act on.
 */
#include "shell/EditMenu.h"

#include "document/Document.h"
#include "shell/GoToLine.h"
#include "shell/StandardKeys.h"
#include "view/CurrentDocument.h"
#include "view/FindBar.h"
#include "view/TextArea.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextDocument>

namespace tessary {

EditMenu::EditMenu(QMenuBar* bar, CurrentDocument& current, QWidget* window)
    : QObject(window), m_current(current), m_window(window)
{
    QMenu* edit = bar->addMenu(tr("&Edit"));
    edit->menuAction()->setObjectName("mnuEdit");
    // The action is returned for the entries that update() switches on and off. Find and Go to
    // Line drop it, as they stay enabled.
    auto add = [this, edit](const char* name, const QString& caption, QList<QKeySequence> keys,
                            auto slot) {
        QAction* a = edit->addAction(caption, this, slot);
        a->setObjectName(name);
        a->setShortcuts(keys);
        return a;
    };
    m_undo = add("mnuUndo", tr("&Undo"), standardKeys(QKeySequence::Undo, "Ctrl+Z"),
                 [this] { m_current.text().undo(); });
    m_redo = add("mnuRedo", tr("&Redo"), standardKeys(QKeySequence::Redo, "Ctrl+Shift+Z"),
                 [this] { m_current.text().redo(); });
    edit->addSeparator();
    m_cut = add("mnuCut", tr("Cu&t"), standardKeys(QKeySequence::Cut, "Ctrl+X"),
                [this] { m_current.text().cut(); });
    m_copy = add("mnuCopy", tr("&Copy"), standardKeys(QKeySequence::Copy, "Ctrl+C"),
                 [this] { m_current.text().copy(); });
    m_paste = add("mnuPaste", tr("&Paste"), standardKeys(QKeySequence::Paste, "Ctrl+V"),
                  [this] { m_current.text().pasteText(); });
    m_delete = add("mnuDelete", tr("&Delete"), standardKeys(QKeySequence::Delete, "Del"), [this] {
        // textCursor() gives a copy, so the text area's own caret stays put until setTextCursor()
        // below. The span is a start and a length: a selection from 12 to 17 becomes {12, 5}.
        // Setting the position that replace() returns also collapses the selection.
        QTextCursor selection = m_current.text().textCursor();
        const int start = selection.selectionStart();
        selection.setPosition(
            m_current.document().replace({{start, selection.selectionEnd() - start}}, {}));
        m_current.text().setTextCursor(selection);
    });
    m_selectAll =
        add("mnuSelectAll", tr("Select &All"), standardKeys(QKeySequence::SelectAll, "Ctrl+A"),
            [this] { m_current.text().selectAll(); });
    edit->addSeparator();
    add("mnuFind", tr("&Find..."), standardKeys(QKeySequence::Find, "Ctrl+F"),
        [this] { m_current.findBar().open(false); });
    m_findNext = add("mnuFindNext", tr("Find &Next"), standardKeys(QKeySequence::FindNext, "F3"),
                     [this] { m_current.findBar().findNext(); });
    m_findPrevious = add("mnuFindPrevious", tr("Find Pre&vious"),
                         standardKeys(QKeySequence::FindPrevious, "Shift+F3"),
                         [this] { m_current.findBar().findPrevious(); });
    m_replace = add("mnuReplace", tr("R&eplace..."), standardKeys(QKeySequence::Replace, "Ctrl+H"),
                    [this] { m_current.findBar().open(true); });
    edit->addSeparator();
    // No standard key; Ctrl+G is Find Next on some desktops.
    add("mnuGoToLine", tr("&Go to Line..."), {QKeySequence(Qt::CTRL | Qt::Key_L)},
        [this] { goToLine(); });
    edit->addSeparator();
    m_renumber =
        add("mnuRenumber", tr("Renum&ber..."), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
            [this] { emit renumberChosen(); });

    // The clipboard belongs to the application and not to a document, so this is connected once,
    // outside the callback below. Paste depends on it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditMenu::update);
    // These connections are tied to `context` and end with it. Tied to `this`, they would last as
    // long as the menu and add up with each run of the callback.
    m_current.follow(this, [this](QObject* context) {
        // Taking no arguments, it fits signals with and without them. The flag that undoAvailable
        // carries is dropped, since update() reads the state again.
        auto update = [this] { this->update(); };
        TextArea* text = &m_current.text();
        connect(text, &QPlainTextEdit::undoAvailable, context, update);
        connect(text, &QPlainTextEdit::redoAvailable, context, update);
        connect(text, &QPlainTextEdit::copyAvailable, context, update);
        connect(text, &QPlainTextEdit::textChanged, context, update);
        connect(&m_current.findBar(), &FindBar::canFindChanged, context, update);
        // A Replace All under way leaves the text read-only until it ends.
        connect(&m_current.findBar(), &FindBar::replaceAllStarted, context, update);
        connect(&m_current.findBar(), &FindBar::replaceAllEnded, context, update);
        Document* document = &m_current.document();
        connect(document, &Document::kindChanged, context, update);
        connect(document, &Document::loadStarted, context, update);
        connect(document, &Document::loadFinished, context, update);
        connect(document, &Document::loadFailed, context, update);
        connect(document, &Document::loadCancelled, context, update);
        // Calls the lambda above, as no signal reports the state a document already has when it
        // becomes current.
        update();
    });
}

// QPlainTextEdit has no signal for a change of its read-only flag, so whoever changes it must see
// that this runs, as Form1 does around a load. In a read-only text with a selection, Copy stays
// enabled while Cut and Delete do not.
void EditMenu::update()
{
    const bool editable = !m_current.text().isReadOnly();
    const bool selection = m_current.text().textCursor().hasSelection();
    m_undo->setEnabled(editable && m_current.document().text()->isUndoAvailable());
    m_redo->setEnabled(editable && m_current.document().text()->isRedoAvailable());
    m_cut->setEnabled(editable && selection);
    m_copy->setEnabled(selection);
    m_paste->setEnabled(editable && m_current.text().canPasteText());
    m_delete->setEnabled(editable && selection);
    m_selectAll->setEnabled(!m_current.document().text()->isEmpty());
    // Finding changes no text, so these two need a search text but not an editable document.
    const bool canFind = !m_current.findBar().findText().isEmpty();
    m_findNext->setEnabled(canFind);
    m_findPrevious->setEnabled(canFind);
    m_replace->setEnabled(editable);
    m_renumber->setEnabled(editable && m_current.document().kind() &&
                           !m_current.document().isLoading());
}

void EditMenu::goToLine()
{
    if (!m_goToLine)
        m_goToLine = new GoToLine(m_window);
    const int current =
        m_current.document().lineOfPosition(m_current.text().textCursor().position());
    if (const auto line = m_goToLine->ask(current + 1, m_current.document().lineCount())) {
        // A fresh cursor has no selection, so the jump also clears the one in the text.
        QTextCursor caret(m_current.text().document());
        caret.setPosition(m_current.document().positionOfLine(*line - 1));
        m_current.text().setTextCursor(caret);
        m_current.text().centerCursor();
    }
}

} // namespace tessary
