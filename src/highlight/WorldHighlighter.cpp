#include "highlight/WorldHighlighter.h"

#include "document/Document.h"
#include "model/WorldModel.h"
#include "world/LiveRecords.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <iterator>

namespace tessary {

using world::TextPart;

namespace {

// How each part is drawn: a weight or slant that reads without colour, and
// a colour for a light and for a dark background.
struct Look {
    TextPart part;
    bool bold = false;
    bool italic = false;
    QRgb onLight;
    QRgb onDark;
};

constexpr Look kLooks[] = {
    {.part = TextPart::RecordNumber, .bold = true, .onLight = 0x1a4fa0, .onDark = 0x82b4ff},
    {.part = TextPart::Text, .onLight = 0x1e6b1e, .onDark = 0x9fd89f},
    {.part = TextPart::Tilde, .bold = true, .onLight = 0xb03a00, .onDark = 0xff9a66},
    {.part = TextPart::Numbers, .onLight = 0x7a5200, .onDark = 0xe3c47a},
    {.part = TextPart::Marker, .bold = true, .onLight = 0x8b1a89, .onDark = 0xe58ee5},
    {.part = TextPart::Command, .bold = true, .onLight = 0x006d7a, .onDark = 0x6ad6e6},
    {.part = TextPart::Comment, .italic = true, .onLight = 0x6b6b6b, .onDark = 0x9e9e9e},
    {.part = TextPart::ListEnd, .bold = true, .onLight = 0xb00020, .onDark = 0xff7a8a},
    {.part = TextPart::Keyword, .italic = true, .onLight = 0x5a3fa0, .onDark = 0xbba8ff},
};
static_assert(std::size(kLooks) == world::kTextPartCount, "a look for every part");

// An edit of fewer paragraphs than this is coloured as it is made.
constexpr int kColourAtOnce = 3;
// A stretch read for a paragraph reads on this far past it, so that the
// paragraphs after it on screen are coloured from the same reading.
constexpr std::size_t kReadAhead = 2048;
// While the records of the text are not known, what is shown is read from
// the text's start when it ends within this many characters of it.
constexpr std::size_t kFromStart = 256 * 1024;
// The stretches read while scrolling are kept together up to this size.
constexpr std::size_t kJoinedAtMost = 256 * 1024;

bool isDark(const QPlainTextEdit& view)
{
    return view.palette().color(QPalette::Base).lightness() < 128;
}

// Characters between two parts of the same kind that one range may cover:
// blanks between the fields of a line, or the break between two lines.
bool joinable(const QString& text, int from, int to)
{
    if (to - from == 1 && text.at(from) == QChar::LineSeparator)
        return true;
    for (int i = from; i < to; ++i)
        if (text.at(i) != u' ' && text.at(i) != u'\t')
            return false;
    return true;
}

} // namespace

QTextCharFormat WorldHighlighter::format(TextPart part, bool darkBackground)
{
    const Look& look = *std::find_if(std::begin(kLooks), std::end(kLooks),
                                     [part](const Look& l) { return l.part == part; });
    QTextCharFormat f;
    f.setForeground(QColor::fromRgb(darkBackground ? look.onDark : look.onLight));
    if (look.bold)
        f.setFontWeight(QFont::Bold);
    if (look.italic)
        f.setFontItalic(true);
    return f;
}

WorldHighlighter::WorldHighlighter(QPlainTextEdit* view, Document& document,
                                   const WorldModel& model, std::function<QTextBlock()> firstShown)
    : QObject(view), m_view(view), m_document(document), m_model(model),
      m_firstShown(std::move(firstShown)), m_text(document.shownText()), m_kind(document.kind())
{
    makeFormats();
    // The model is told of an edit before the highlighter (it was made
    // first): its records are those of the edited text here.
    connect(&document, &Document::edited, this, &WorldHighlighter::contentsChanged);
    // Lines made paragraphs of their own take their formats at once.
    connect(&document, &Document::linesSplit, this,
            [this](int position, int length) { contentsChanged(position, length, length); });
    connect(&document, &Document::shownTextChanged, this, &WorldHighlighter::textShown);
    connect(&document, &Document::loadProgress, this, [this] {
        if (m_filling && m_kind)
            queueRefresh();
    });
    connect(&document, &Document::kindChanged, this, &WorldHighlighter::setKind);
    connect(&document, &Document::reset, this, [this] {
        // A new text, or an opened file's now whole.
        m_filling = false;
        m_toldUpToDate = false;
        queueRefresh();
    });
    // A replacement by steps colours what is shown as it goes, and again
    // once it has ended.
    connect(&document, &Document::stepsEnded, this, &WorldHighlighter::queueRefresh);
    // The records read again (after an open, a large edit, another server).
    connect(&model, &WorldModel::documentChanged, this, &WorldHighlighter::queueRefresh);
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

bool WorldHighlighter::isUpToDate() const
{
    return !m_kind || recordsKnown();
}

bool WorldHighlighter::recordsKnown() const
{
    if (m_filling || m_text != m_document.text() || m_model.isReadingDocument())
        return false;
    const world::LiveRecords& records = m_model.documentRecords();
    return m_kind && records.kind() == *m_kind &&
           records.length() == static_cast<std::size_t>(std::max(0, m_text->characterCount() - 1));
}

void WorldHighlighter::makeFormats()
{
    const bool dark = isDark(*m_view);
    for (const Look& look : kLooks)
        m_formats[static_cast<std::size_t>(look.part)] = format(look.part, dark);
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
    m_toldUpToDate = false;
    queueRefresh();
}

void WorldHighlighter::setKind(std::optional<FileKind> kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    m_toldUpToDate = false;
    m_lastRead = {};
    queueRefresh();
}

void WorldHighlighter::contentsChanged(int position, int removed, int added)
{
    if (!m_kind)
        return;
    // The parts of a line depend on the text before it only: what was read
    // before the paragraph of the edit is still as it was (when nothing else
    // changed since).
    const auto editedAt =
        static_cast<std::size_t>(std::max(0, m_text->findBlock(position).position()));
    Stretch before;
    if (m_lastRead.known && m_lastReadText == m_text && !m_filling &&
        m_lastReadServer == m_model.server() && m_lastReadRevision + 1 == m_document.revision()) {
        if (m_lastRead.to <= editedAt)
            m_lastReadRevision = m_document.revision();
        else if (m_lastRead.from < editedAt)
            before = std::move(m_lastRead);
    }
    const int count = m_text->blockCount();
    const int first = std::max(0, m_text->findBlock(position).blockNumber());
    const QTextBlock lastChanged = m_text->findBlock(position + added);
    const int last = std::max(first, lastChanged.isValid() ? lastChanged.blockNumber() : count - 1);
    // A small edit (typing, a paste, a record) is coloured now, before the
    // edited paragraphs are laid out again, so that they are laid out once;
    // their formats cannot wait for the posted refresh without a second
    // layout of each. Only the edited paragraphs: one marked here outside
    // them would stretch the edit's range over everything in between.
    if (last - first < kColourAtOnce) {
        // One reading for the edited paragraphs and what is shown around
        // them, which the refresh before the paint colours again.
        const QTextBlock from = m_text->findBlockByNumber(first);
        const QTextBlock to = m_text->findBlockByNumber(last);
        auto begin = static_cast<std::size_t>(from.position());
        auto end = static_cast<std::size_t>(to.position() + to.length());
        // An edit on screen reads on as far as the paragraphs after it shown,
        // for the refresh too (those before it keep what was read of them);
        // one elsewhere leaves what is shown as read.
        const QTextBlock shown = m_firstShown();
        const bool onScreen =
            shown.isValid() && shown.blockNumber() <= first && first - shown.blockNumber() < 64;
        if (onScreen)
            end = std::max(end, static_cast<std::size_t>(shown.position() + shown.length())) +
                  kReadAhead;
        Stretch elsewhere;
        Stretch& stretch = onScreen ? lastRead() : elsewhere;
        if (!(stretch.known && begin >= stretch.from && end <= stretch.to)) {
            if (!onScreen || !before.known || !recordsKnown() ||
                !readAgain(before, static_cast<std::size_t>(position),
                           static_cast<std::ptrdiff_t>(added) - removed, stretch))
                read(begin, end, stretch);
        }
        for (QTextBlock block = from; block.isValid() && block.blockNumber() <= last;
             block = block.next())
            colour(block, stretch);
    }
    if (!recordsKnown())
        m_toldUpToDate = false;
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
    colourShown();
    if (!m_toldUpToDate && m_kind && recordsKnown()) {
        m_toldUpToDate = true;
        emit upToDate();
    }
}

bool WorldHighlighter::readAgain(const Stretch& before, std::size_t editedAt,
                                 std::ptrdiff_t shift, Stretch& stretch) const
{
    // What the model read again for the edit is read again here: before it
    // the parts are as they were, after it as they were, moved by the edit.
    const world::Span again = m_model.documentRecords().lastEdited();
    if (again.begin > editedAt || again.begin < before.from || again.begin > before.to ||
        again.end < editedAt)
        return false;
    Stretch fresh;
    if (!read(again.begin, std::max(again.end, editedAt + 1), fresh) ||
        fresh.from < before.from)
        return false;
    const auto moved = [shift](std::size_t at) {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + shift);
    };
    // Where the fresh reading ends, in the text before the edit.
    const auto freshEndBefore =
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(fresh.to) - shift);
    std::vector<world::PartSpan> parts;
    parts.reserve(before.parts.size() + fresh.parts.size());
    for (const world::PartSpan& p : before.parts)
        if (p.end <= fresh.from)
            parts.push_back(p);
    parts.insert(parts.end(), fresh.parts.begin(), fresh.parts.end());
    const bool beyond = before.to > freshEndBefore;
    if (beyond)
        for (const world::PartSpan& p : before.parts)
            if (p.begin >= freshEndBefore)
                parts.push_back({moved(p.begin), moved(p.end), p.part});
    stretch.parts = std::move(parts);
    stretch.from = before.from;
    stretch.to = beyond ? moved(before.to) : fresh.to;
    stretch.known = true;
    return true;
}

void WorldHighlighter::join(Stretch& stretch, Stretch fresh)
{
    // A stretch read beside or over the one kept, of the same text: the
    // parts of each place are the same in both, so the two are one (the
    // paragraphs shown while scrolling are read once).
    const bool beside = stretch.known && fresh.from <= stretch.to && stretch.from <= fresh.to &&
                        std::max(stretch.to, fresh.to) - std::min(stretch.from, fresh.from) <=
                            kJoinedAtMost;
    if (!beside) {
        stretch = std::move(fresh);
        return;
    }
    std::vector<world::PartSpan> parts;
    parts.reserve(stretch.parts.size() + fresh.parts.size());
    for (const world::PartSpan& p : stretch.parts)
        if (p.end <= fresh.from)
            parts.push_back(p);
    parts.insert(parts.end(), fresh.parts.begin(), fresh.parts.end());
    for (const world::PartSpan& p : stretch.parts)
        if (p.begin >= fresh.to)
            parts.push_back(p);
    stretch.parts = std::move(parts);
    stretch.from = std::min(stretch.from, fresh.from);
    stretch.to = std::max(stretch.to, fresh.to);
}

WorldHighlighter::Stretch& WorldHighlighter::lastRead()
{
    // A text filling has no revisions of its own: it is read each time.
    // (Records read anew with no change of the text, after a reading in the
    // background, read the text as the reading from its start did.)
    if (m_filling || m_lastReadText != m_text || m_lastReadRevision != m_document.revision() ||
        m_lastReadServer != m_model.server()) {
        m_lastRead = {};
        m_lastReadText = m_text;
        m_lastReadRevision = m_document.revision();
        m_lastReadServer = m_model.server();
    }
    return m_lastRead;
}

bool WorldHighlighter::read(std::size_t from, std::size_t to, Stretch& stretch) const
{
    const std::size_t length = static_cast<std::size_t>(std::max(0, m_text->characterCount() - 1));
    to = std::min(to, length);
    std::size_t begin = 0;
    std::size_t end = length;
    std::string head;
    if (recordsKnown()) {
        const world::StretchBounds bounds =
            world::stretchAround(m_model.documentRecords(), from, to, length);
        begin = bounds.begin;
        end = bounds.end;
        if (bounds.passedOver) {
            stretch.parts =
                world::passedOverParts(WorldModel::bytesOfText(*m_text, begin, end), begin);
            stretch.from = begin;
            stretch.to = end;
            stretch.known = true;
            return true;
        }
        if (bounds.headEnd > 0)
            head = WorldModel::bytesOfText(*m_text, 0, bounds.headEnd);
    } else {
        // Read from the start of the text, to the end of the paragraph `to`
        // stands in, when that is near.
        if (to > kFromStart)
            return false;
        const QTextBlock last = m_text->findBlock(static_cast<int>(to > 0 ? to - 1 : 0));
        end = std::min(length, last.isValid()
                                   ? static_cast<std::size_t>(last.position() + last.length())
                                   : length);
    }
    end = std::max(end, begin);
    const world::TextStretch text = world::makeStretch(
        std::move(head), WorldModel::bytesOfText(*m_text, begin, end), begin, end >= length);
    stretch.parts = world::readStretchParts(text, *m_kind, m_model.server());
    stretch.from = begin;
    stretch.to = end;
    stretch.known = true;
    return true;
}

bool WorldHighlighter::colour(const QTextBlock& block, Stretch& stretch)
{
    m_scratch.clear();
    if (!m_kind) {
        applyFormats(block, m_scratch);
        return true;
    }
    const auto at = static_cast<std::size_t>(block.position());
    const auto end = at + static_cast<std::size_t>(block.length()) - 1; // before its break
    const bool covered = stretch.known && at >= stretch.from && end <= stretch.to;
    if (!covered) {
        Stretch fresh;
        if (!read(at, end + 1 + kReadAhead, fresh))
            return false;
        join(stretch, std::move(fresh));
    }
    const QString text = block.text();
    auto part = std::partition_point(stretch.parts.begin(), stretch.parts.end(),
                                     [at](const world::PartSpan& p) { return p.end <= at; });
    TextPart lastPart = TextPart::Text;
    for (; part != stretch.parts.end() && part->begin < end; ++part) {
        const int from = static_cast<int>(std::max(part->begin, at) - at);
        const int to = static_cast<int>(std::min(part->end, end) - at);
        if (to <= from)
            continue;
        if (!m_scratch.isEmpty() && lastPart == part->part) {
            QTextLayout::FormatRange& back = m_scratch.back();
            if (joinable(text, back.start + back.length, from)) {
                back.length = to - back.start;
                continue;
            }
        }
        m_scratch.append({from, to - from, m_formats[static_cast<std::size_t>(part->part)]});
        lastPart = part->part;
    }
    applyFormats(block, m_scratch);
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
    const qreal bottom = m_view->viewport()->height();
    QAbstractTextDocumentLayout* layout = m_text->documentLayout();
    Stretch& stretch = lastRead();
    // From the first paragraph's top, which may lie far above the view (a
    // paragraph holds many lines): at most one paragraph more than is seen.
    std::optional<qreal> top;
    for (; block.isValid() && (!top || *top <= bottom); block = block.next()) {
        // What cannot be read now keeps its formats until it can.
        if (!colour(block, stretch) && !top)
            break;
        if (!top)
            top = m_view->cursorRect(QTextCursor(block)).top();
        *top += layout->blockBoundingRect(block).height();
    }
    m_colouring = false;
}

} // namespace tessary
