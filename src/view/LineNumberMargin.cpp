#include "view/LineNumberMargin.h"

#include "document/Document.h"
#include "view/TextArea.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <climits>

namespace tessary {

namespace {

// Room on either side of the numbers, in pixels.
constexpr int kPadding = 4;
// The margin is wide enough for this many digits at least.
constexpr int kLeastDigits = 3;
// The shortest a world file's lines are on average, in bytes with their
// line ends: what the room reserved for a file's line numbers assumes.
constexpr qint64 kShortestLines = 10;
// A text of up to this many blocks is laid out again in a few
// milliseconds: the margin narrows only then.
constexpr int kQuickLayout = 20000;

int digitsOf(int number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

LineNumberMargin::LineNumberMargin(TextArea* area, const Document& document)
    : QWidget(area), m_area(area), m_document(document)
{
    setObjectName("LineNumbers");
    setFont(area->font());
    connect(area, &QPlainTextEdit::blockCountChanged, this, &LineNumberMargin::updateWidth);
    connect(area, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            scroll(0, dy);
        else
            update(0, rect.y(), width(), rect.height());
    });
    connect(area, &QPlainTextEdit::cursorPositionChanged, this, &LineNumberMargin::caretMoved);
    connect(&document, &Document::edited, this, &LineNumberMargin::textEdited);
    connect(&document, &Document::shownTextChanged, this, &LineNumberMargin::textShown);
    connect(&document, &Document::reset, this, &LineNumberMargin::textShown);
    // An Open that stops leaves the text it showed before: the room made for
    // the file's lines goes with the file.
    connect(&document, &Document::loadCancelled, this, &LineNumberMargin::fitShownDocument);
    connect(&document, &Document::loadFailed, this, &LineNumberMargin::fitShownDocument);
    area->installEventFilter(this);
    updateWidth();
    placeBeside();
}

int LineNumberMargin::widthFor(int digits) const
{
    return 2 * kPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

QSize LineNumberMargin::sizeHint() const
{
    return {widthFor(m_digits), 0};
}

void LineNumberMargin::updateWidth()
{
    // Every line is at least a block: the block count is a floor for the
    // widest number; a paint that draws a wider one widens the margin.
    const int blocks = m_area->document()->blockCount();
    const int needed = std::max({kLeastDigits, m_reservedDigits, digitsOf(blocks), m_drawnDigits});
    if (needed > m_digits || (needed < m_digits && blocks <= kQuickLayout))
        setDigits(needed);
}

void LineNumberMargin::reserveFor(qint64 bytes)
{
    m_drawnDigits = 0;
    const qint64 lines = std::max<qint64>(1, bytes / kShortestLines);
    m_reservedDigits = digitsOf(static_cast<int>(std::min<qint64>(lines, INT_MAX)));
    setDigits(std::max(kLeastDigits, m_reservedDigits));
}

void LineNumberMargin::fitShownDocument()
{
    m_drawnDigits = 0;
    m_reservedDigits = 0;
    const int digits = std::max(kLeastDigits, digitsOf(m_document.lineCount()));
    if (digits != m_digits)
        setDigits(digits);
}

void LineNumberMargin::setDigits(int digits)
{
    m_digits = digits;
    m_area->setLeftMargin(widthFor(m_digits));
    placeBeside();
}

void LineNumberMargin::placeBeside()
{
    const QRect r = m_area->contentsRect();
    setGeometry(r.left(), r.top(), widthFor(m_digits), r.height());
}

bool LineNumberMargin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area) {
        if (event->type() == QEvent::Resize)
            placeBeside();
        else if (event->type() == QEvent::FontChange) {
            setFont(m_area->font());
            updateWidth();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LineNumberMargin::textShown()
{
    // A file's text as it fills: its numbers get their room while it is
    // still empty.
    if (m_document.isLoading())
        reserveFor(m_document.loadingSize());
    m_cachedBlock = -1;
    m_caretLine = -1;
    updateWidth();
    update();
}

void LineNumberMargin::caretMoved()
{
    // The caret's line is drawn in full strength: the margin is drawn again
    // when the caret goes to another line, not as it moves along one (what
    // an edit changes beside it is drawn again with the text).
    const int line = m_document.lineOfPosition(m_area->textCursor().position());
    if (line == m_caretLine)
        return;
    m_caretLine = line;
    update();
}

void LineNumberMargin::textEdited(int position)
{
    if (position < m_cachedPosition)
        m_cachedBlock = -1;
}

int LineNumberMargin::firstShownLine()
{
    const QTextBlock first = m_area->firstShownBlock();
    if (first.blockNumber() != m_cachedBlock || first.position() != m_cachedPosition) {
        m_cachedBlock = first.blockNumber();
        m_cachedPosition = first.position();
        m_cachedLine = m_document.lineOfPosition(first.position());
    }
    return m_cachedLine;
}

void LineNumberMargin::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    QTextBlock block = m_area->firstShownBlock();
    // A file's text as it goes in has no lines counted yet: its numbers come
    // when it is in.
    if (!block.isValid() || m_document.isLoading())
        return;
    int line = firstShownLine();
    const int caret = m_area->textCursor().position();
    QColor faint = palette().color(QPalette::WindowText);
    faint.setAlphaF(0.55f);
    QFont bold = font();
    bold.setBold(true);
    const int right = width() - kPadding;
    const int height = fontMetrics().height();
    int widest = 0;

    // Only the numbers within the part to draw; a paragraph of many lines
    // may reach far above and below it.
    const QRect area = event->rect();
    qreal blockTop = m_area->shownGeometry(block).top();
    while (block.isValid() && blockTop <= area.bottom()) {
        const qreal blockHeight = m_area->shownGeometry(block).height();
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        for (qsizetype start = 0;;) {
            const qsizetype separator = text.indexOf(QChar::LineSeparator, start);
            const qsizetype end = separator < 0 ? text.size() : separator;
            const QTextLine at = layout->lineForTextPosition(static_cast<int>(start));
            const qreal top = blockTop + (at.isValid() ? at.y() : 0);
            if (top > area.bottom())
                break;
            if (block.isVisible() && top + height >= area.top()) {
                const bool current =
                    caret >= block.position() + start && caret <= block.position() + end;
                painter.setFont(current ? bold : font());
                painter.setPen(current ? palette().color(QPalette::WindowText) : faint);
                painter.drawText(QRectF(0, top, right, height), Qt::AlignRight,
                                 QString::number(line + 1));
                widest = std::max(widest, line + 1);
            }
            ++line;
            if (separator < 0)
                break;
            start = separator + 1;
        }
        blockTop += blockHeight;
        block = block.next();
    }
    if (digitsOf(widest) > m_digits) {
        m_drawnDigits = digitsOf(widest);
        QMetaObject::invokeMethod(this, &LineNumberMargin::updateWidth, Qt::QueuedConnection);
    }
}

} // namespace tessary
