#include "view/TextArea.h"

#include "document/DocumentRules.h"

#include "document/Document.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessary {

std::optional<QString> droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return std::nullopt;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return std::nullopt;
}

TextArea::TextArea(Document& document, QWidget* parent)
    : QPlainTextEdit(parent), m_document(document)
{
    setDocument(m_document.shownText());
    connect(&m_document, &Document::shownTextChanged, this, &TextArea::showText);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    applyWrap();
}

void TextArea::setWordWrap(bool on)
{
    m_wordWrap = on;
    applyWrap();
}

bool TextArea::holdWrapFor(std::size_t longestLine)
{
    setWrapHeld(longestLine > kLongestWrapped);
    return m_wrapHeld;
}

void TextArea::setWrapHeld(bool held)
{
    m_wrapHeld = held;
    applyWrap();
}

void TextArea::applyWrap()
{
    const bool wrap = m_wordWrap && !m_wrapHeld;
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TextArea::keyPressEvent(QKeyEvent* event)
{
    // Alt with a letter is a menu's or a dialog's access key: one that none
    // of them uses types nothing either. (AltGr, which types characters on
    // many keyboards, comes as Ctrl+Alt or as its own modifier.)
    const Qt::KeyboardModifiers mods = event->modifiers();
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !event->text().isEmpty() &&
        event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteText();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::MoveToNextPage) ||
        event->matches(QKeySequence::MoveToPreviousPage) ||
        event->matches(QKeySequence::SelectNextPage) ||
        event->matches(QKeySequence::SelectPreviousPage)) {
        pageKey(event);
        return;
    }
    const QString text = m_document.representable(event->text());
    if (!text.isEmpty() && text.at(0).isPrint() && !isReadOnly() && refusesLine(text)) {
        event->accept();
        return;
    }
    if (editItself(event, text))
        return;
    if (text == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent substitute(event->type(), event->key(), event->modifiers(), text,
                         event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QPlainTextEdit::keyPressEvent(&substitute);
    event->setAccepted(substitute.isAccepted());
}

// Page keys that come faster than the screen is drawn (held down, or typed
// ahead of a slow screen) scroll the text page by page with the text's
// screen held, so that the pages they pass are neither drawn nor coloured;
// once the keys that came together are handled (the end of the run comes
// after them in the event queue), the screen is drawn once where the last
// one left it, and the scroll is told once (to the margin, the colouring,
// the find bar's marks).
void TextArea::pageKey(QKeyEvent* event)
{
    if (!m_paging) {
        m_paging = true;
        m_pagingFrom = verticalScrollBar()->value();
        viewport()->setUpdatesEnabled(false);
        QMetaObject::invokeMethod(this, &TextArea::endPaging, Qt::QueuedConnection);
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextArea::endPaging()
{
    if (!m_paging)
        return;
    m_paging = false;
    viewport()->setUpdatesEnabled(true); // and the whole of it drawn again
    const int moved = verticalScrollBar()->value() - m_pagingFrom;
    // The held screen was not scrolled: what follows it, a screen or more,
    // is drawn anew too.
    if (moved != 0)
        emit updateRequest(viewport()->rect(),
                           moved > 0 ? -viewport()->height() : viewport()->height());
}

bool TextArea::editItself(QKeyEvent* event, const QString& text)
{
    if (isReadOnly() || overwriteMode() || document() != m_document.text())
        return false;
    QTextCursor caret = textCursor();
    const bool selected = caret.hasSelection();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // What the key does, as the text area's own handling would, and the
    // stretch of text it changes (a deletion without a selection reaches
    // the character before or after the caret, which may be in the
    // paragraph next to it).
    std::function<void(QTextCursor&)> edit;
    KeyRun run = KeyRun::None;
    int from = caret.selectionStart();
    int to = caret.selectionEnd();
    if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        edit = [](QTextCursor& c) { c.insertBlock(); };
    } else if (event->matches(QKeySequence::InsertLineSeparator)) {
        edit = [](QTextCursor& c) { c.insertText(QString(QChar::LineSeparator)); };
    } else if (event->key() == Qt::Key_Backspace && !(mods & ~Qt::ShiftModifier)) {
        if (!selected && caret.atStart())
            return false;
        edit = [](QTextCursor& c) { c.deletePreviousChar(); };
        run = selected ? KeyRun::None : KeyRun::Back;
        from -= selected ? 0 : 1;
    } else if (event->matches(QKeySequence::Delete)) {
        if (!selected && caret.atEnd())
            return false;
        edit = [](QTextCursor& c) { c.deleteChar(); };
        run = selected ? KeyRun::None : KeyRun::Forward;
        to += selected ? 0 : 1;
    } else if (!text.isEmpty() && text.at(0).isPrint() && !(mods & Qt::ControlModifier)) {
        edit = [text](QTextCursor& c) { c.insertText(text); };
    } else {
        return false;
    }
    // A deletion right after one of the same kind that unpacked goes into
    // its undo step, as the text area's own run of deletions would.
    const bool goesOn = run != KeyRun::None && run == m_run && !selected &&
                        m_runRevision == m_document.revision() && m_runCaret == caret.position();
    if (goesOn || m_document.isPacked(from, to)) {
        m_document.editUnpacked(caret, from, to, edit, goesOn);
    } else {
        m_run = KeyRun::None;
        return false;
    }
    m_run = run;
    m_runRevision = m_document.revision();
    m_runCaret = caret.position();
    setTextCursor(caret);
    ensureCursorVisible();
    event->accept();
    return true;
}

void TextArea::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Its Paste is the text area's own.
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &TextArea::pasteText);
        paste->setEnabled(!isReadOnly() && canPasteText());
    }
    menu->popup(event->globalPos());
}

void TextArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    m_doubleClickAt = event->position().toPoint();
    m_sinceDoubleClick.start();
}

void TextArea::mousePressEvent(QMouseEvent* event)
{
    // Where the press is, before the text area's own handling scrolls.
    const int pressed = cursorForPosition(event->position().toPoint()).position();
    QPlainTextEdit::mousePressEvent(event);
    // A triple click selects one line. The text area would select the whole
    // paragraph, and a paragraph holds several lines.
    const bool triple = event->button() == Qt::LeftButton && m_sinceDoubleClick.isValid() &&
                        m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
                        (event->position().toPoint() - m_doubleClickAt).manhattanLength() <
                            QApplication::startDragDistance();
    m_sinceDoubleClick.invalidate();
    if (triple)
        selectLineAt(pressed);
}

void TextArea::selectLineAt(int position)
{
    const QTextBlock block = document()->findBlock(position);
    const QString text = block.text();
    const int at = position - block.position();
    const int lineStart =
        at > 0 ? static_cast<int>(text.lastIndexOf(QChar::LineSeparator, at - 1)) + 1 : 0;
    const qsizetype end = text.indexOf(QChar::LineSeparator, at);
    // The line and its line break, as a triple click on a paragraph takes
    // the paragraph and its break.
    const int lineEnd = end < 0 ? block.length() : static_cast<int>(end) + 1;
    QTextCursor line(document());
    line.setPosition(block.position() + lineStart);
    line.setPosition(std::min(block.position() + lineEnd, document()->characterCount() - 1),
                     QTextCursor::KeepAnchor);
    setTextCursor(line);
}

bool TextArea::refusesLine(const QString& text)
{
    // The characters of the line before the selection and after it: a line
    // ends at a paragraph's end or at a line separator inside one.
    const QTextCursor caret = textCursor();
    const auto lineSide = [this](int position, bool forward) -> std::size_t {
        const QTextBlock block = document()->findBlock(position);
        const QString inBlock = block.text();
        const int at = position - block.position();
        if (forward) {
            const qsizetype end = inBlock.indexOf(QChar(bytecodec::kLineSeparator), at);
            return static_cast<std::size_t>((end < 0 ? inBlock.size() : end) - at);
        }
        const qsizetype start =
            at == 0 ? -1 : inBlock.lastIndexOf(QChar(bytecodec::kLineSeparator), at - 1);
        return static_cast<std::size_t>(at - (start + 1));
    };
    const std::size_t longest = longestLineOfInsertion(
        lineSide(caret.selectionStart(), false),
        std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                            static_cast<std::size_t>(text.size())),
        lineSide(caret.selectionEnd(), true));
    if (!isLineTooLong(longest))
        return false;
    emit lineRefused(longest);
    return true;
}

void TextArea::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = m_document.representable(event->commitString());
    if (!commit.isEmpty() && refusesLine(commit)) {
        event->accept();
        return;
    }
    if (commit == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent substitute(event->preeditString(), event->attributes());
    substitute.setCommitString(commit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&substitute);
}

void TextArea::insertFromMimeData(const QMimeData* source)
{
    // A drop, or the context menu's Paste: text only, anything else is
    // ignored.
    if (source && source->hasText())
        insertIncoming(source->text());
}

void TextArea::pasteText()
{
    if (isReadOnly())
        return;
    insertIncoming(QGuiApplication::clipboard()->text());
}

bool TextArea::canPasteText() const
{
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    return held && held->hasText();
}

void TextArea::insertIncoming(QString text)
{
    if (text.isEmpty() || refusesLine(text))
        return;
    // A long line coming in is laid out without wrap from the start.
    std::size_t longest = 0;
    std::size_t line = 0;
    for (const QChar c : std::as_const(text)) {
        const bool lineBreak =
            c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        line = lineBreak ? 0 : line + 1;
        longest = std::max(longest, line);
    }
    if (!m_wrapHeld && holdWrapFor(longest))
        emit wrapHeld(longest);
    // A paste, or a drop at the caret (a drag within the text has taken its
    // text away already, in the same edit).
    QTextCursor caret = textCursor();
    const int start = caret.selectionStart();
    const int end = m_document.replace({{start, caret.selectionEnd() - start}}, text);
    caret.setPosition(end);
    setTextCursor(caret);
    ensureCursorVisible();
}

void TextArea::setExtraSelections(const QString& group,
                                  const QList<QTextEdit::ExtraSelection>& marks)
{
    if (marks.isEmpty())
        m_marks.erase(group);
    else
        m_marks[group] = marks;
    QList<QTextEdit::ExtraSelection> all;
    for (const auto& [name, list] : m_marks)
        all += list;
    QPlainTextEdit::setExtraSelections(all);
}

QList<QTextEdit::ExtraSelection> TextArea::extraSelections(const QString& group) const
{
    const auto it = m_marks.find(group);
    return it == m_marks.end() ? QList<QTextEdit::ExtraSelection>{} : it->second;
}

QTextBlock TextArea::firstShownBlock() const
{
    return firstVisibleBlock();
}

QRectF TextArea::shownGeometry(const QTextBlock& block) const
{
    return blockBoundingGeometry(block).translated(contentOffset());
}

void TextArea::setLeftMargin(int width)
{
    setViewportMargins(width, 0, 0, 0);
}

void TextArea::setGuideColumn(int column)
{
    m_guideColumn = std::max(0, column);
    viewport()->update();
}

std::optional<int> TextArea::guideX() const
{
    // The font the text is drawn in is the document's.
    const QFont drawn = document()->defaultFont();
    if (m_guideColumn == 0 || !QFontInfo(drawn).fixedPitch())
        return std::nullopt;
    const qreal x = contentOffset().x() + document()->documentMargin() +
                    m_guideColumn *
                        QFontMetricsF(drawn).horizontalAdvance(QString(m_guideColumn, u'0')) /
                        m_guideColumn;
    return static_cast<int>(std::round(x));
}

void TextArea::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    const std::optional<int> x = guideX();
    if (!x)
        return;
    QColor faint = palette().color(QPalette::Text);
    faint.setAlphaF(0.18f);
    QPainter painter(viewport());
    painter.setPen(faint);
    const qreal at = *x + 0.5;
    painter.drawLine(QLineF(at, event->rect().top(), at, event->rect().bottom() + 1));
}

void TextArea::showText(QTextDocument* text)
{
    if (document() == text)
        return;
    // Marks and highlights belong to the text they were made in.
    m_marks.clear();
    QPlainTextEdit::setExtraSelections({});
    // A text made elsewhere comes with the program's font; it is drawn in
    // the font chosen for the text area.
    text->setDefaultFont(font());
    setDocument(text);
}

bool TextArea::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && !droppedFile(source);
}

void TextArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void TextArea::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedFile(event->mimeData()))
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragMoveEvent(event);
}

void TextArea::dropEvent(QDropEvent* event)
{
    if (const auto path = droppedFile(event->mimeData())) {
        event->acceptProposedAction();
        emit fileDropped(*path);
        return;
    }
    QPlainTextEdit::dropEvent(event);
}

} // namespace tessary
