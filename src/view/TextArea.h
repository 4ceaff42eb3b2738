#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <functional>
#include <map>
#include <optional>

namespace tessary {

class Document;

// The local file a drag carries, if it carries one.
std::optional<QString> droppedFile(const QMimeData* data);

// The document's text area: it shows the document's shownText(), and what
// the builder types, pastes or drops goes into the document through it (see
// Document::representable and Document::replace), which keeps the text to
// characters that have a single byte in a world file.
class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(Document& document, QWidget* parent = nullptr);

    // Highlights of the text kept in named groups (the current line, find
    // matches, the checker's marks, ...): setting one group keeps the others.
    void setExtraSelections(const QString& group, const QList<QTextEdit::ExtraSelection>& marks);
    QList<QTextEdit::ExtraSelection> extraSelections(const QString& group) const;

    // For what is drawn beside the text (the line numbers): the first block
    // shown, where a block is drawn in the viewport's coordinates, and room
    // left of the text.
    QTextBlock firstShownBlock() const;
    QRectF shownGeometry(const QTextBlock& block) const;
    void setLeftMargin(int width);

    // A faint vertical line after `column` characters (0 for none): the
    // width a mud client shows descriptions at. It is drawn only while the
    // text's font is of one width for every character.
    void setGuideColumn(int column);
    int guideColumn() const { return m_guideColumn; }
    // Where the guide is drawn, in the viewport's coordinates; none when it is not.
    std::optional<int> guideX() const;

    // Word wrap as the View menu chooses it. A text with a line longer than
    // kLongestWrapped characters is not wrapped, whatever the choice: the
    // text area lays such a line out whole, again at every change of the
    // width, and the time it takes to wrap a line without spaces grows
    // faster than the line (6 ms at 4 Ki characters, 130 ms at 16 Ki, 52 s
    // at 1 Mi). holdWrapFor tells the longest line of the text shown and
    // returns whether wrap is held off for it.
    static constexpr std::size_t kLongestWrapped = 4096;
    void setWordWrap(bool on);
    bool holdWrapFor(std::size_t longestLine);
    bool isWrapHeld() const { return m_wrapHeld; }
    void setWrapHeld(bool held);

    // Paste: only text goes in, read from the clipboard as text; a clipboard
    // that holds no text (an image, another program's own format, nothing)
    // pastes nothing. The clipboard's raw data is never handed on.
    void pasteText();
    bool canPasteText() const;

signals:
    // A file was dropped on the text: it is to be opened, not pasted.
    void fileDropped(const QString& path);
    // Wrap is held off now for a line of `length` characters (one pasted or
    // dropped in, or the longest of a text shown).
    void wrapHeld(std::size_t length);
    // Typing, a paste or a drop was not put in: it would have made a line of
    // `length` characters, longer than a document may have.
    void lineRefused(std::size_t length);

protected:
    using QPlainTextEdit::setExtraSelections;

    bool canInsertFromMimeData(const QMimeData* source) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Whether putting `text` in place of the selection would make a line too
    // long for a document (then lineRefused is told).
    bool refusesLine(const QString& text);
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows `text` (the document's shown text), unless it shows it already.
    void showText(QTextDocument* text);
    // Selects the line (up to its line break) at `position`.
    void selectLineAt(int position);
    // Puts pasted or dropped text in at the caret, its characters with no
    // single byte replaced.
    void insertIncoming(QString text);
    // Makes the edit of a key that types, breaks the line or deletes at the
    // caret itself, when the paragraph it changes holds several lines, with
    // the paragraph made one a line first (see Document::editUnpacked): so
    // this keystroke and those after it lay out one line again, not all
    // the lines packed with it. Returns whether it did; `text` is what the
    // key types.
    bool editItself(QKeyEvent* event, const QString& text);
    // Page Up and Page Down (with Shift too): see pageKey in TextArea.cpp.
    void pageKey(QKeyEvent* event);
    void endPaging();
    bool m_paging = false;
    int m_pagingFrom = 0; // the scroll bar's value when the run began

    Document& m_document;
    // The deletions made by editItself last, so that one of the same kind
    // right after goes into their undo step: a Backspace or a Delete, the
    // document's revision after it and where it left the caret.
    enum class KeyRun { None, Back, Forward };
    KeyRun m_run = KeyRun::None;
    quint64 m_runRevision = 0;
    int m_runCaret = -1;
    std::map<QString, QList<QTextEdit::ExtraSelection>> m_marks;
    void applyWrap();

    int m_guideColumn = 0;
    bool m_wordWrap = true;
    bool m_wrapHeld = false;
    // Where and when the last double click was: a press soon after, close by,
    // is a triple click.
    QPoint m_doubleClickAt;
    QElapsedTimer m_sinceDoubleClick;
};

} // namespace tessary
