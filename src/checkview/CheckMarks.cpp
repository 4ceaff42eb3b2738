/*
 * Turns a check's outcome into cursors in the text and draws them as extra selections. A new
 * outcome replaces the old marks, then markSome walks the diagnostics in short slices, a timer
 * carrying it from one turn of the event loop to the next, and show redraws after each slice. The
 * outcome's positions fit only the text that was checked, so an edit ends the walk first and then
 * hides the marks it touches. Lookups between rows and text go through m_markOfRow, which holds an
 * index into m_marks or -1.
 */
#include "checkview/CheckMarks.h"

#include "common/ByteCodec.h"
#include "document/Document.h"
#include "view/TextArea.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace tessary {

namespace {

const QString kGroup = QStringLiteral("check");

// Marks are made for this long at each turn of the event loop.
constexpr qint64 kStepMs = 20;

// Mixes per channel: amount 0 gives base, 1 gives tint. With a white base, the error red (220, 30,
// 30) and 0.16, green and blue become 255 * 0.84 + 30 * 0.16 = 219, a pale pink.
QColor blend(const QColor& base, const QColor& tint, double amount)
{
    return QColor::fromRgbF(
        static_cast<float>(base.redF() * (1 - amount) + tint.redF() * amount),
        static_cast<float>(base.greenF() * (1 - amount) + tint.greenF() * amount),
        static_cast<float>(base.blueF() * (1 - amount) + tint.blueF() * amount));
}

QColor severityColor(world::Severity severity)
{
    return severity == world::Severity::Error ? QColor(220, 30, 30) : QColor(230, 150, 0);
}

} // namespace

QTextCursor spanAt(Document& document, int position, int length, QTextCursor* line)
{
    // Marks are cursors in the text the text area shows, moving with it.
    QTextDocument* shown = document.shownText();
    const int lineStart = document.positionOfLine(document.lineOfPosition(position));
    const QTextBlock block = shown->findBlock(lineStart);
    const QString text = block.text();
    // One block can hold several document lines with separator characters between them, so the
    // line ends at the first separator from its own start, or at the block's end. In a block at
    // 100 holding two characters, a separator and three more, the line at 100 ends at 102 and the
    // line at 103 ends at 106.
    const qsizetype separator =
        text.indexOf(QChar(bytecodec::kLineSeparator), lineStart - block.position());
    const int lineEnd =
        block.position() + static_cast<int>(separator < 0 ? text.size() : separator);
    // A span that runs past its line's end stops there.
    const int start = std::clamp(position, lineStart, lineEnd);
    // A negative length counts as 0 and gives an empty span. On a line from 10 to 20, position 18
    // with length 5 gives 18 to 20.
    const int end = std::min(start + std::max(length, 0), lineEnd);
    if (line) {
        *line = QTextCursor(shown);
        line->setPosition(lineStart);
        line->setPosition(lineEnd, QTextCursor::KeepAnchor);
    }
    QTextCursor span(shown);
    span.setPosition(start);
    span.setPosition(end, QTextCursor::KeepAnchor);
    return span;
}

QTextCursor spanOfPlace(Document& document, const world::Place& place, QTextCursor* line)
{
    // The line and column as the checker counted them (a byte a column).
    const int lineStart = document.positionOfLine(place.line - 1);
    // Columns count from 1, so column 5 is lineStart + 4, and column 0 is read as 1. The length is
    // capped while still a size_t, so the cast to int cannot overflow.
    return spanAt(document, lineStart + std::max(place.column, 1) - 1,
                  static_cast<int>(std::min<std::size_t>(place.length, 1 << 20)), line);
}

CheckMarks::CheckMarks(Document& document, TextArea& text, QObject* parent)
    : QObject(parent), m_document(document), m_text(text)
{
    // With an interval of 0 the timer fires once when control is back in the event loop; markSome
    // starts it again while diagnostics remain.
    m_step.setSingleShot(true);
    m_step.setInterval(0);
    connect(&m_step, &QTimer::timeout, this, &CheckMarks::markSome);
    connect(&document, &Document::edited, this, &CheckMarks::edited);
    // The marks were of another text.
    connect(&document, &Document::reset, this, &CheckMarks::clear);
}

// Forgets the outcome, so place and rowAt find nothing until the next mark. It does not emit
// finished, even when it cuts marking short.
void CheckMarks::clear()
{
    m_step.stop();
    m_outcome.reset();
    m_marks.clear();
    m_markOfRow.clear();
    m_next = m_end = 0;
    m_text.setExtraSelections(kGroup, {});
}

// The outcome must not be null. The first slice runs inside this call, so finished can be emitted
// before it returns; with makeMarks false it always is, as m_end stays 0.
void CheckMarks::mark(std::shared_ptr<const CheckOutcome> outcome, bool makeMarks)
{
    clear();
    m_outcome = std::move(outcome);
    m_markOfRow.assign(m_outcome->result.diagnostics.size(), -1);
    m_end = makeMarks ? m_markOfRow.size() : 0;
    markSome();
}

void CheckMarks::markSome()
{
    QElapsedTimer spent;
    spent.start();
    for (; m_next < m_end && spent.elapsed() < kStepMs; ++m_next) {
        if (!m_outcome->inDocument[m_next])
            continue;
        // At the cap the walk counts as complete, so finished is still emitted. The rows left over
        // keep -1, and place finds them by line and column.
        if (m_marks.size() == static_cast<std::size_t>(kMostMarks)) {
            m_next = m_end;
            break;
        }
        Mark mark;
        mark.row = static_cast<int>(m_next);
        // The text is the one checked: the span's characters are known.
        mark.span = spanAt(m_document, m_outcome->positions[m_next], m_outcome->lengths[m_next],
                           &mark.line);
        m_markOfRow[m_next] = static_cast<int>(m_marks.size());
        m_marks.push_back(std::move(mark));
    }
    // Each slice ends with a redraw, so marks appear while later ones are still being made.
    show();
    if (isMarking())
        m_step.start();
    else
        emit finished();
}

void CheckMarks::stopMarking()
{
    if (!isMarking())
        return;
    m_step.stop();
    // Makes isMarking false while keeping the marks made so far.
    m_next = m_end;
    emit finished();
}

void CheckMarks::show()
{
    QList<QTextEdit::ExtraSelection> lines;
    QList<QTextEdit::ExtraSelection> spans;
    const QColor base = m_text.palette().color(QPalette::Base);
    // The last position a cursor can take; it limits the step past the line's end below when the
    // marked line is the last one.
    const int last = m_document.text()->characterCount() - 1;
    // Errors last, so that a line with both shows as an error.
    for (const world::Severity severity : {world::Severity::Warning, world::Severity::Error}) {
        const QColor color = severityColor(severity);
        QTextCharFormat lineFormat;
        lineFormat.setBackground(blend(base, color, 0.16));
        lineFormat.setProperty(QTextFormat::FullWidthSelection, true);
        QTextCharFormat spanFormat;
        spanFormat.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        spanFormat.setUnderlineColor(color);
        for (const Mark& mark : m_marks) {
            if (!mark.shown ||
                m_outcome->result.diagnostics[static_cast<std::size_t>(mark.row)].severity !=
                    severity)
                continue;
            // The tint runs to the window's edge only on a selection that
            // goes on past the line: it takes in the line break (kept from
            // growing into the next line as text is typed there).
            QTextCursor line = mark.line;
            line.setPosition(mark.line.selectionStart());
            line.setPosition(std::min(mark.line.selectionEnd() + 1, last), QTextCursor::KeepAnchor);
            line.setKeepPositionOnInsert(true);
            lines.append({line, lineFormat});
            spans.append({mark.span, spanFormat});
        }
    }
    m_text.setExtraSelections(kGroup, lines + spans);
}

void CheckMarks::edited(int position, int removed, int added)
{
    // A change that neither removes nor adds characters leaves the marks valid.
    if (removed == 0 && added == 0)
        return;
    stopMarking();
    // The cursors have moved with the edit already: the edited text is now
    // position .. position + added.
    bool changed = false;
    for (Mark& mark : m_marks) {
        // Both ends count as touching. For a line at 10 to 20, three characters inserted at 10
        // move it to 13 to 23, and 10 + 3 reaches 13, so it is dropped. Inserted at 5 they end at
        // 8, short of 13, and the mark stays.
        if (mark.shown && position <= mark.line.selectionEnd() &&
            position + added >= mark.line.selectionStart()) {
            mark.shown = false;
            changed = true;
            // Emitted while m_marks is being walked, so a directly connected slot must not call
            // mark or clear, which empty it.
            emit dropped(mark.row);
        }
    }
    if (changed)
        show();
}

QTextCursor CheckMarks::place(int row) const
{
    if (!m_outcome || row < 0 || static_cast<std::size_t>(row) >= m_markOfRow.size() ||
        !m_outcome->inDocument[static_cast<std::size_t>(row)])
        return {};
    // A mark hidden by an edit still answers here, since its cursor has kept moving with the text.
    if (const int mark = m_markOfRow[static_cast<std::size_t>(row)]; mark >= 0)
        return m_marks[static_cast<std::size_t>(mark)].span;
    return spanOfPlace(m_document,
                       m_outcome->result.diagnostics[static_cast<std::size_t>(row)].place);
}

int CheckMarks::rowAt(int position, int preferred) const
{
    const auto holds = [position](const Mark& mark) {
        return mark.shown && mark.line.selectionStart() <= position &&
               position <= mark.line.selectionEnd();
    };
    // Keeps the caller's row when several problems share a line: with rows 4 and 7 on it,
    // preferred 7 gives 7, while no preference gives 4, the first mark made. Hidden marks never
    // match.
    if (preferred >= 0 && static_cast<std::size_t>(preferred) < m_markOfRow.size())
        if (const int mark = m_markOfRow[static_cast<std::size_t>(preferred)];
            mark >= 0 && holds(m_marks[static_cast<std::size_t>(mark)]))
            return preferred;
    for (const Mark& mark : m_marks)
        if (holds(mark))
            return mark.row;
    return -1;
}

} // namespace tessary
