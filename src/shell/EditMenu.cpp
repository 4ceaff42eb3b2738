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
    auto add = [this, edit](const char* name, const QString& caption, QList<QKeySequence> keys,
                            auto slot) {
        QAction* a = edit->addAction(caption, this, slot);
        a->setObjectName(name);
        a->setShortcuts(keys);
        return a;
    };
    m_undo = add("mnuUndo", tr("&Undo"), standardKeys(QKeySequence::Undo, "Ctrl+Z"),
                 [this] { text().undo(); });
    m_redo = add("mnuRedo", tr("&Redo"), standardKeys(QKeySequence::Redo, "Ctrl+Shift+Z"),
                 [this] { text().redo(); });
    edit->addSeparator();
    m_cut = add("mnuCut", tr("Cu&t"), standardKeys(QKeySequence::Cut, "Ctrl+X"),
                [this] { text().cut(); });
    m_copy = add("mnuCopy", tr("&Copy"), standardKeys(QKeySequence::Copy, "Ctrl+C"),
                 [this] { text().copy(); });
    m_paste = add("mnuPaste", tr("&Paste"), standardKeys(QKeySequence::Paste, "Ctrl+V"),
                  [this] { text().pasteText(); });
    m_delete = add("mnuDelete", tr("&Delete"), standardKeys(QKeySequence::Delete, "Del"), [this] {
        QTextCursor selection = text().textCursor();
        const int start = selection.selectionStart();
        selection.setPosition(document().replace({{start, selection.selectionEnd() - start}}, {}));
        text().setTextCursor(selection);
    });
    m_selectAll =
        add("mnuSelectAll", tr("Select &All"), standardKeys(QKeySequence::SelectAll, "Ctrl+A"),
            [this] { text().selectAll(); });
    edit->addSeparator();
    add("mnuFind", tr("&Find..."), standardKeys(QKeySequence::Find, "Ctrl+F"),
        [this] { findBar().open(false); });
    m_findNext = add("mnuFindNext", tr("Find &Next"), standardKeys(QKeySequence::FindNext, "F3"),
                     [this] { findBar().findNext(); });
    m_findPrevious = add("mnuFindPrevious", tr("Find Pre&vious"),
                         standardKeys(QKeySequence::FindPrevious, "Shift+F3"),
                         [this] { findBar().findPrevious(); });
    m_replace = add("mnuReplace", tr("R&eplace..."), standardKeys(QKeySequence::Replace, "Ctrl+H"),
                    [this] { findBar().open(true); });
    edit->addSeparator();
    // No standard key; Ctrl+G is Find Next on some desktops.
    add("mnuGoToLine", tr("&Go to Line..."), {QKeySequence(Qt::CTRL | Qt::Key_L)},
        [this] { goToLine(); });
    edit->addSeparator();
    m_renumber = add("mnuRenumber", tr("Renum&ber..."), {}, [this] { emit renumberChosen(); });

    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditMenu::update);
    m_current.follow(this, [this](QObject* context) {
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
        update();
    });
}

TextArea& EditMenu::text() const
{
    return m_current.text();
}

Document& EditMenu::document() const
{
    return m_current.document();
}

FindBar& EditMenu::findBar() const
{
    return m_current.findBar();
}

void EditMenu::update()
{
    const bool editable = !text().isReadOnly();
    const bool selection = text().textCursor().hasSelection();
    m_undo->setEnabled(editable && document().text()->isUndoAvailable());
    m_redo->setEnabled(editable && document().text()->isRedoAvailable());
    m_cut->setEnabled(editable && selection);
    m_copy->setEnabled(selection);
    m_paste->setEnabled(editable && text().canPasteText());
    m_delete->setEnabled(editable && selection);
    m_selectAll->setEnabled(!document().text()->isEmpty());
    const bool canFind = !findBar().findText().isEmpty();
    m_findNext->setEnabled(canFind);
    m_findPrevious->setEnabled(canFind);
    m_replace->setEnabled(editable);
    m_renumber->setEnabled(editable && document().kind() && !document().isLoading());
}

void EditMenu::goToLine()
{
    if (!m_goToLine)
        m_goToLine = new GoToLine(m_window);
    const int current = document().lineOfPosition(text().textCursor().position());
    if (const auto line = m_goToLine->ask(current + 1, document().lineCount())) {
        QTextCursor caret(text().document());
        caret.setPosition(document().positionOfLine(*line - 1));
        text().setTextCursor(caret);
        text().centerCursor();
    }
}

} // namespace tessary
