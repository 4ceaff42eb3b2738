#include "shell/EditMenu.h"

#include "document/Document.h"
#include "shell/GoToLine.h"
#include "shell/StandardKeys.h"
#include "view/FindBar.h"
#include "view/TextArea.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextDocument>

namespace tessary {

EditMenu::EditMenu(QMenuBar* bar, TextArea& text, Document& document, FindBar& findBar,
                   QWidget* window)
    : QObject(window), m_text(text), m_document(document), m_findBar(findBar), m_window(window)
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
                 [this] { m_text.undo(); });
    m_redo = add("mnuRedo", tr("&Redo"), standardKeys(QKeySequence::Redo, "Ctrl+Shift+Z"),
                 [this] { m_text.redo(); });
    edit->addSeparator();
    m_cut = add("mnuCut", tr("Cu&t"), standardKeys(QKeySequence::Cut, "Ctrl+X"),
                [this] { m_text.cut(); });
    m_copy = add("mnuCopy", tr("&Copy"), standardKeys(QKeySequence::Copy, "Ctrl+C"),
                 [this] { m_text.copy(); });
    m_paste = add("mnuPaste", tr("&Paste"), standardKeys(QKeySequence::Paste, "Ctrl+V"),
                  [this] { m_text.pasteText(); });
    m_delete = add("mnuDelete", tr("&Delete"), standardKeys(QKeySequence::Delete, "Del"), [this] {
        QTextCursor selection = m_text.textCursor();
        const int start = selection.selectionStart();
        selection.setPosition(m_document.replace({{start, selection.selectionEnd() - start}}, {}));
        m_text.setTextCursor(selection);
    });
    m_selectAll =
        add("mnuSelectAll", tr("Select &All"), standardKeys(QKeySequence::SelectAll, "Ctrl+A"),
            [this] { m_text.selectAll(); });
    edit->addSeparator();
    add("mnuFind", tr("&Find..."), standardKeys(QKeySequence::Find, "Ctrl+F"),
        [this] { m_findBar.open(false); });
    m_findNext = add("mnuFindNext", tr("Find &Next"), standardKeys(QKeySequence::FindNext, "F3"),
                     [this] { m_findBar.findNext(); });
    m_findPrevious = add("mnuFindPrevious", tr("Find Pre&vious"),
                         standardKeys(QKeySequence::FindPrevious, "Shift+F3"),
                         [this] { m_findBar.findPrevious(); });
    m_replace = add("mnuReplace", tr("R&eplace..."), standardKeys(QKeySequence::Replace, "Ctrl+H"),
                    [this] { m_findBar.open(true); });
    edit->addSeparator();
    // No standard key; Ctrl+G is Find Next on some desktops.
    add("mnuGoToLine", tr("&Go to Line..."), {QKeySequence(Qt::CTRL | Qt::Key_L)},
        [this] { goToLine(); });
    edit->addSeparator();
    m_renumber = add("mnuRenumber", tr("Renum&ber..."), {}, [this] { emit renumberChosen(); });

    connect(&m_text, &QPlainTextEdit::undoAvailable, this, &EditMenu::update);
    connect(&m_text, &QPlainTextEdit::redoAvailable, this, &EditMenu::update);
    connect(&m_text, &QPlainTextEdit::copyAvailable, this, &EditMenu::update);
    connect(&m_text, &QPlainTextEdit::textChanged, this, &EditMenu::update);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditMenu::update);
    connect(&m_findBar, &FindBar::canFindChanged, this, &EditMenu::update);
    // A Replace All under way leaves the text read-only until it ends.
    connect(&m_findBar, &FindBar::replaceAllStarted, this, &EditMenu::update);
    connect(&m_findBar, &FindBar::replaceAllEnded, this, &EditMenu::update);
    connect(&m_document, &Document::kindChanged, this, &EditMenu::update);
    connect(&m_document, &Document::loadStarted, this, &EditMenu::update);
    connect(&m_document, &Document::loadFinished, this, &EditMenu::update);
    connect(&m_document, &Document::loadFailed, this, &EditMenu::update);
    connect(&m_document, &Document::loadCancelled, this, &EditMenu::update);
    update();
}

void EditMenu::update()
{
    const bool editable = !m_text.isReadOnly();
    const bool selection = m_text.textCursor().hasSelection();
    m_undo->setEnabled(editable && m_document.text()->isUndoAvailable());
    m_redo->setEnabled(editable && m_document.text()->isRedoAvailable());
    m_cut->setEnabled(editable && selection);
    m_copy->setEnabled(selection);
    m_paste->setEnabled(editable && m_text.canPasteText());
    m_delete->setEnabled(editable && selection);
    m_selectAll->setEnabled(!m_document.text()->isEmpty());
    const bool canFind = !m_findBar.findText().isEmpty();
    m_findNext->setEnabled(canFind);
    m_findPrevious->setEnabled(canFind);
    m_replace->setEnabled(editable);
    m_renumber->setEnabled(editable && m_document.kind() && !m_document.isLoading());
}

void EditMenu::goToLine()
{
    if (!m_goToLine)
        m_goToLine = new GoToLine(m_window);
    const int current = m_document.lineOfPosition(m_text.textCursor().position());
    if (const auto line = m_goToLine->ask(current + 1, m_document.lineCount())) {
        QTextCursor caret(m_text.document());
        caret.setPosition(m_document.positionOfLine(*line - 1));
        m_text.setTextCursor(caret);
        m_text.centerCursor();
    }
}

} // namespace tessary
