#pragma once

#include "model/CheckRequest.h"

#include <QObject>
#include <QTextCursor>
#include <QTimer>

#include <memory>
#include <vector>

namespace tessary {

class Document;
class TextArea;

// The span of `length` characters at `position` in the document's text,
// stopped at its line's end, and (when `line` is given) the whole line.
QTextCursor spanAt(Document& document, int position, int length, QTextCursor* line = nullptr);
// The span a diagnostic's place names in the text as it is now: its line by
// number, its column and length in characters, stopped at the line's end.
QTextCursor spanOfPlace(Document& document, const world::Place& place, QTextCursor* line = nullptr);

// The marks a check leaves in the text: each problem of the document tints
// its line and underlines its span. Marks are text cursors, so they move with
// the edits made after the check; an edit on a marked line drops the marks of
// that line, since the check no longer speaks for it.
class CheckMarks : public QObject {
    Q_OBJECT
public:
    // At most this many problems are marked; the list holds them all.
    static constexpr int kMostMarks = 1000;

    CheckMarks(Document& document, TextArea& text, QObject* parent = nullptr);

    // Marks the document's problems of `outcome`, checked from the text as it
    // is now, a few at each turn of the event loop until all are marked; an
    // edit in the meantime keeps the marks made and makes no more. With
    // `makeMarks` false (the text has changed since it was checked) the
    // problems are only found by their places when asked for.
    void mark(std::shared_ptr<const CheckOutcome> outcome, bool makeMarks = true);
    void clear();
    bool isMarking() const { return m_next < m_end; }

    // The problem of diagnostic `row` in the text as it is now: its mark's
    // span, or for one with no mark the span its place names now; a null
    // cursor for a diagnostic of another file.
    QTextCursor place(int row) const;
    // The diagnostic whose marked line holds `position`, `preferred` when its
    // does; -1 for none.
    int rowAt(int position, int preferred = -1) const;

signals:
    // An edit on its line took the mark of diagnostic `row` away.
    void dropped(int row);
    // Marking has ended: every mark is made, or the text was edited.
    void finished();

private:
    struct Mark {
        int row = 0;
        QTextCursor line; // the whole line, moving with the text
        QTextCursor span; // the problem's bytes
        bool shown = true;
    };

    void markSome();
    void stopMarking();
    void edited(int position, int removed, int added);
    void show();

    Document& m_document;
    TextArea& m_text;
    std::shared_ptr<const CheckOutcome> m_outcome;
    std::vector<Mark> m_marks;
    std::vector<int> m_markOfRow; // per diagnostic: its mark, -1 for none
    std::size_t m_next = 0;       // the next diagnostic to mark
    std::size_t m_end = 0;
    QTimer m_step;
};

} // namespace tessary
