#include "highlight/WorldHighlighter.h"

#include "document/Document.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace tessary {

namespace {

// How each class is drawn: a weight or slant that reads without colour, and
// a colour for a light and for a dark background.
struct Look {
    Highlight kind;
    bool bold = false;
    bool italic = false;
    QRgb onLight;
    QRgb onDark;
};

constexpr Look kLooks[] = {
    {.kind = Highlight::RecordNumber, .bold = true, .onLight = 0x1a4fa0, .onDark = 0x82b4ff},
    {.kind = Highlight::Text, .onLight = 0x1e6b1e, .onDark = 0x9fd89f},
    {.kind = Highlight::Tilde, .bold = true, .onLight = 0xb03a00, .onDark = 0xff9a66},
    {.kind = Highlight::Numbers, .onLight = 0x7a5200, .onDark = 0xe3c47a},
    {.kind = Highlight::Marker, .bold = true, .onLight = 0x8b1a89, .onDark = 0xe58ee5},
    {.kind = Highlight::Command, .bold = true, .onLight = 0x006d7a, .onDark = 0x6ad6e6},
    {.kind = Highlight::Comment, .italic = true, .onLight = 0x6b6b6b, .onDark = 0x9e9e9e},
    {.kind = Highlight::ListEnd, .bold = true, .onLight = 0xb00020, .onDark = 0xff7a8a},
    {.kind = Highlight::Keyword, .italic = true, .onLight = 0x5a3fa0, .onDark = 0xbba8ff},
};

// The time the highlighter may take in the turn of an edit, and in each
// later turn while it brings the rest of the text up to date.
constexpr qint64 kEditBudgetNs = 1'000'000;
constexpr qint64 kStepBudgetNs = 8'000'000;

// An edit of fewer paragraphs than this is coloured as it is made.
constexpr int kColourAtOnce = 3;

bool isDark(const QPlainTextEdit& view)
{
    return view.palette().color(QPalette::Base).lightness() < 128;
}

} // namespace

QTextCharFormat WorldHighlighter::format(Highlight kind, bool darkBackground)
{
    const Look& look = *std::find_if(std::begin(kLooks), std::end(kLooks),
                                     [kind](const Look& l) { return l.kind == kind; });
    QTextCharFormat f;
    f.setForeground(QColor::fromRgb(darkBackground ? look.onDark : look.onLight));
    if (look.bold)
        f.setFontWeight(QFont::Bold);
    if (look.italic)
        f.setFontItalic(true);
    return f;
}

WorldHighlighter::WorldHighlighter(QPlainTextEdit* view, Document& document,
                                   std::function<QTextBlock()> firstShown)
    : QObject(view), m_view(view), m_document(document), m_firstShown(std::move(firstShown)),
      m_text(document.shownText()), m_kind(document.kind())
{
    makeFormats();
    setAllPending();
    m_pass.setInterval(0);
    connect(&m_pass, &QTimer::timeout, this, &WorldHighlighter::passStep);
    connect(&document, &Document::edited, this, &WorldHighlighter::contentsChanged);
    // Lines made paragraphs of their own take their states at once, so that
    // the edit after it is coloured from the right one.
    connect(&document, &Document::linesSplit, this, [this](int position, int length) {
        contentsChanged(position, length, length);
        if (advance(kEditBudgetNs))
            emit upToDate();
    });
    connect(&document, &Document::shownTextChanged, this, &WorldHighlighter::textShown);
    connect(&document, &Document::loadProgress, this, &WorldHighlighter::textGrew);
    connect(&document, &Document::kindChanged, this, &WorldHighlighter::setKind);
    connect(&document, &Document::reset, this, &WorldHighlighter::documentReset);
    // A replacement by steps colours what is shown as it goes, the rest once
    // it has ended (a pass between its steps would colour text the next step
    // changes again).
    connect(&document, &Document::stepsEnded, this, &WorldHighlighter::queueRefresh);
    // Whatever is drawn next is coloured first: at once for a scroll; else
    // in a posted call, which comes before the drawing (also posted), since
    // the request may come from inside an edit of the text, where a block
    // marked for layout again would add itself to the edit's range.
    connect(m_view, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy != 0)
            colourShown();
        else
            queueRefresh();
    });
    m_view->installEventFilter(this);
}

void WorldHighlighter::makeFormats()
{
    const bool dark = isDark(*m_view);
    for (const Look& look : kLooks)
        m_formats[static_cast<std::size_t>(look.kind)] = format(look.kind, dark);
}

bool WorldHighlighter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::PaletteChange) {
        makeFormats();
        queueRefresh();
    }
    return QObject::eventFilter(watched, event);
}

void WorldHighlighter::textShown(QTextDocument* text)
{
    // A file's text as it fills is coloured by the kind it is read as.
    setKind(m_document.isLoading() ? m_document.loadingKind() : m_document.kind());
    if (text == m_text)
        return; // the text read becoming the document's own
    m_text = text;
    m_filling = m_document.isLoading();
    setAllPending();
    queueRefresh();
}

void WorldHighlighter::textGrew()
{
    if (!m_filling)
        return;
    // Only what is shown is coloured while the text fills (the top of the
    // file, as a rule); the states of the rest wait until it is whole.
    m_blockCount = m_text->blockCount();
    if (m_kind)
        queueRefresh();
}

void WorldHighlighter::documentReset()
{
    // A new text, or an opened file's now whole: its states are read from
    // its start, a step at a time.
    m_filling = false;
    setAllPending();
    queueRefresh();
}

void WorldHighlighter::setKind(std::optional<FileKind> kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    setAllPending();
    queueRefresh();
}

void WorldHighlighter::setAllPending()
{
    m_blockCount = m_text->blockCount();
    m_upToDate = !m_kind;
    m_valid = 0;
    m_dirtyEnd = m_blockCount;
}

void WorldHighlighter::contentsChanged(int position, int /*removed*/, int added)
{
    const int count = m_text->blockCount();
    const int grown = count - m_blockCount;
    m_blockCount = count;
    if (!m_kind)
        return;
    const int first = std::max(0, m_text->findBlock(position).blockNumber());
    const QTextBlock lastChanged = m_text->findBlock(position + added);
    const int last = std::max(first, lastChanged.isValid() ? lastChanged.blockNumber() : count - 1);
    // The block after the changed ones is read again too: its state is the
    // first that shows whether what follows is touched.
    const int end = std::min(count, last + 2);
    if (m_upToDate) {
        m_valid = first;
        m_dirtyEnd = end;
    } else {
        const int oldDirtyEnd = m_dirtyEnd;
        m_valid = std::min(m_valid, first);
        const int shifted = oldDirtyEnd > first ? oldDirtyEnd + grown : oldDirtyEnd;
        m_dirtyEnd = std::min(count, std::max(shifted, end));
    }
    m_valid = std::max(0, std::min(m_valid, count));
    m_upToDate = false;
    // A small edit (typing, a paste, a record) is coloured now, before the
    // edited paragraphs are laid out again, so that they are laid out once;
    // their formats cannot wait for the posted refresh without a second
    // layout of each. Only the edited paragraphs: one marked here outside
    // them would stretch the edit's range over everything in between.
    if (last - first < kColourAtOnce) {
        QTextBlock block = m_text->findBlockByNumber(first);
        LineState state = first == 0 ? kFileStart : block.previous().userState();
        QList<QTextLayout::FormatRange> formats;
        for (; block.isValid() && block.blockNumber() <= last; block = block.next()) {
            formats.clear();
            state = formatsOf(block, state, &formats);
            applyFormats(block, formats);
        }
    }
    queueRefresh();
}

void WorldHighlighter::applyFormats(const QTextBlock& block,
                                    const QList<QTextLayout::FormatRange>& formats)
{
    QTextLayout* layout = block.layout();
    if (layout->formats() != formats) {
        layout->setFormats(formats);
        m_text->markContentsDirty(block.position(), block.length());
    }
}

void WorldHighlighter::queueRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    // Before the text is drawn again: the draw is an event posted after this.
    QMetaObject::invokeMethod(this, &WorldHighlighter::refresh, Qt::QueuedConnection);
}

void WorldHighlighter::refresh()
{
    m_refreshQueued = false;
    if (m_filling) {
        colourShown();
        return;
    }
    if (!m_upToDate && advance(kEditBudgetNs))
        emit upToDate();
    colourShown();
    if (!m_upToDate && !m_pass.isActive() && !m_document.inSteps())
        m_pass.start();
}

void WorldHighlighter::passStep()
{
    // A refresh between two steps may have finished the pass, or a file's
    // text begun to fill (its pass comes once it is whole): then there is
    // nothing left for the timer to do.
    // So too while a Replace All goes by steps: the rest is coloured once
    // it has ended.
    if (m_upToDate || m_filling || m_document.inSteps()) {
        m_pass.stop();
        return;
    }
    const bool done = advance(kStepBudgetNs);
    colourShown();
    if (done) {
        m_pass.stop();
        emit upToDate();
    }
}

LineState WorldHighlighter::formatsOf(const QTextBlock& block, LineState state,
                                      QList<QTextLayout::FormatRange>* formats) const
{
    if (!m_kind)
        return state;
    const QString text = block.text();
    const std::u16string_view all(reinterpret_cast<const char16_t*>(text.constData()),
                                  static_cast<std::size_t>(text.size()));
    std::vector<HighlightSpan> spans;
    std::vector<Highlight> kinds; // of the ranges in `formats`
    std::size_t start = 0;
    for (;;) {
        std::size_t end = all.find(QChar::LineSeparator, start);
        if (end == std::u16string_view::npos)
            end = all.size();
        spans.clear();
        state = highlightLine(*m_kind, all.substr(start, end - start), state,
                              formats ? &spans : nullptr);
        if (formats)
            for (const HighlightSpan& s : spans) {
                const int from = static_cast<int>(start + s.start);
                const int length = static_cast<int>(s.length);
                // A part of the same class right after the line break (the
                // next line of a description) goes on in the same range:
                // fewer ranges are fewer runs to lay out and draw.
                if (!kinds.empty() && kinds.back() == s.kind &&
                    formats->back().start + formats->back().length + 1 == from && s.start == 0) {
                    formats->back().length += length + 1;
                    continue;
                }
                formats->append({from, length, m_formats[static_cast<std::size_t>(s.kind)]});
                kinds.push_back(s.kind);
            }
        if (end == all.size())
            return state;
        start = end + 1;
    }
}

bool WorldHighlighter::advance(qint64 budgetNs)
{
    if (m_upToDate)
        return false;
    QElapsedTimer clock;
    clock.start();
    QTextBlock block = m_text->findBlockByNumber(m_valid);
    LineState state = m_valid == 0 ? kFileStart : block.previous().userState();
    for (int n = 1; block.isValid(); ++n, block = block.next()) {
        const LineState before = block.userState();
        state = formatsOf(block, state, nullptr);
        block.setUserState(state);
        ++m_valid;
        if (m_valid >= m_dirtyEnd && state == before)
            break;
        if (n % 256 == 0 && clock.nsecsElapsed() > budgetNs)
            return false;
    }
    m_upToDate = true;
    return true;
}

void WorldHighlighter::colourShown()
{
    if (m_colouring || !m_view->isVisible())
        return;
    m_colouring = true;
    // Each paragraph is given its formats before its height is asked for:
    // asked first, it would be laid out once without them and once with.
    QTextBlock block = m_firstShown();
    LineState state = block.blockNumber() <= 0 ? kFileStart : block.previous().userState();
    // A text still filling has no states yet: lines shown below its top wait
    // for the pass that follows.
    if (m_filling && state < kFileStart) {
        m_colouring = false;
        return;
    }
    const qreal bottom = m_view->viewport()->height();
    QAbstractTextDocumentLayout* layout = m_text->documentLayout();
    QList<QTextLayout::FormatRange> formats;
    // From the first paragraph's top, which may lie far above the view (a
    // paragraph holds many lines): at most one paragraph more than is seen.
    std::optional<qreal> top;
    for (; block.isValid() && (!top || *top <= bottom); block = block.next()) {
        formats.clear();
        state = formatsOf(block, state, &formats);
        applyFormats(block, formats);
        if (!top)
            top = m_view->cursorRect(QTextCursor(block)).top();
        *top += layout->blockBoundingRect(block).height();
    }
    m_colouring = false;
}

} // namespace tessary
