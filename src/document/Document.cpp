#include "document/Document.h"

#include "document/AtomicFile.h"
#include "document/DocumentRules.h"
#include "document/LocalPath.h"
#include "document/ParagraphPacking.h"
#include "document/SaveFailure.h"
#include "document/TextLayout.h"
#include "widgets/TextBytes.h"

#include <QAbstractUndoItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tessary {

namespace {

// Save encodes the stretches of the text edits have touched and copies the
// bytes between them; stretches of more characters than this in all are
// encoded whole with the rest.
constexpr int kLargestSplice = 4 * 1024 * 1024;

int lineSeparatorsIn(const QString& text)
{
    return static_cast<int>(text.count(QChar(bytecodec::kLineSeparator)));
}

} // namespace

// The line end's part of an edit: undo and redo switch it back and forth
// together with the text edits of the same step.
class Document::LineEndUndo final : public QAbstractUndoItem {
public:
    LineEndUndo(Document& document, LineEnd before, LineEnd after)
        : m_document(document), m_before(before), m_after(after)
    {
    }
    void undo() override { m_document.setLineEnd(m_before); }
    void redo() override { m_document.setLineEnd(m_after); }

private:
    Document& m_document;
    LineEnd m_before;
    LineEnd m_after;
};

Document::Document(QObject* parent) : QObject(parent), m_text(new QTextDocument(this))
{
    m_text->setDocumentLayout(new TextLayout(m_text));
    attach(m_text);
}

Document::~Document() = default;

void Document::attach(QTextDocument* text)
{
    connect(text, &QTextDocument::contentsChange, this, &Document::textChanged);
    // An edit of the text marks the document modified; a change of how it
    // looks (highlighting) does not, though it too is told as a contents
    // change.
    connect(text, &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (modified && m_trackChanges)
            m_changed = true;
    });
}

QTextDocument* Document::shownText()
{
    if (m_loader)
        if (QTextDocument* filling = m_loader->text())
            return filling;
    return m_text;
}

qint64 Document::loadingSize() const
{
    return m_loader ? static_cast<qint64>(m_loader->size()) : 0;
}

void Document::textChanged(int position, int removed, int added)
{
    if (m_unpacking) {
        // No character changed, nor any byte: only the paragraphs.
        m_characters = m_text->characterCount();
        indexParagraphs(position, added);
        ++m_revision;
        emit linesSplit(position, added);
        return;
    }
    // What the edits have touched, for a spliced save.
    m_touched.edit(position, removed, added);
    const int characters = m_text->characterCount();
    if (m_characters - removed + added != characters)
        m_spliceable = false; // counted otherwise than expected: trust nothing
    m_characters = characters;
    if (!m_linesKept)
        indexParagraphs(position, added);
    if (removed == 0 && added == 0)
        return;
    ++m_revision;
    if (!m_resetting)
        emit edited(position, removed, added);
}

void Document::indexParagraphs(int position, int added)
{
    const QTextBlock first = m_text->findBlock(position);
    QTextBlock last = m_text->findBlock(position + added);
    if (!last.isValid())
        last = m_text->lastBlock();
    const int firstNumber = first.isValid() ? first.blockNumber() : 0;
    const int count = last.blockNumber() - firstNumber + 1;
    const int removed = count - (m_text->blockCount() - static_cast<int>(m_lines.paragraphCount()));
    std::vector<int> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (QTextBlock b = first; b.isValid() && b.blockNumber() <= last.blockNumber(); b = b.next())
        lines.push_back(1 + lineSeparatorsIn(b.text()));
    m_lines.replace(static_cast<std::size_t>(firstNumber), static_cast<std::size_t>(removed),
                    lines);
    if (m_lines.paragraphCount() != static_cast<std::size_t>(m_text->blockCount())) {
        // Never expected; should it happen, the index is made again whole.
        lines.clear();
        for (QTextBlock b = m_text->begin(); b.isValid(); b = b.next())
            lines.push_back(1 + lineSeparatorsIn(b.text()));
        m_lines.replace(0, m_lines.paragraphCount(), lines);
    }
}

void Document::keepAsBase(std::string bytes)
{
    m_base = std::make_shared<std::string>(std::move(bytes));
    m_hasBase = true;
    m_baseLineEnd = m_lineEnd;
    m_baseCharacters = m_characters = m_text->characterCount();
    m_touched.clear();
    m_spliceable = true;
}

void Document::forgetBase()
{
    m_base = std::make_shared<std::string>();
    m_hasBase = false;
    m_touched.clear();
    m_spliceable = false;
}

namespace {

// Where the bytes of `characters` characters of the text end, from a
// character's first byte at `from` of `bytes`: a CR LF is one character of a
// CR LF document, every other byte one.
std::size_t afterCharacters(std::string_view bytes, std::size_t from, int characters, bool crLf)
{
    std::size_t at = from;
    for (int n = 0; n < characters && at < bytes.size(); ++n)
        at += crLf && bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
    return at;
}

} // namespace

bool Document::encodesWhole() const
{
    return !m_hasBase || !m_spliceable || m_baseLineEnd != m_lineEnd ||
           m_touched.touchedCharacters() > kLargestSplice;
}

Document::Splice Document::splice(std::string recycled) const
{
    Splice splice;
    // The characters of the text, its closing paragraph separator left out.
    const int characters = m_text->characterCount() - 1;
    const int baseCharacters = m_baseCharacters - 1;
    auto whole = [this, &recycled] {
        Splice all;
        all.whole = true;
        all.encoded = encodedText(std::move(recycled));
        all.pieces.assign(1, {false, 0, all.encoded.size()});
        all.size = all.encoded.size();
        return all;
    };
    if (encodesWhole())
        return whole();
    // The untouched text between the touched stretches is the bytes read or
    // written last: how many bytes each stretch of it takes follows from the
    // line breaks in it, the only characters of more than one byte (a CR LF
    // each in a CR LF document); how many a touched stretch took there, from
    // the base's own bytes.
    const bool crLf = m_lineEnd == LineEnd::CrLf;
    const std::string_view base = *m_base;
    auto add = [&splice](bool fromBase, std::size_t offset, std::size_t length) {
        if (length == 0)
            return;
        if (!splice.pieces.empty() && splice.pieces.back().fromBase == fromBase &&
            splice.pieces.back().offset + splice.pieces.back().length == offset)
            splice.pieces.back().length += length;
        else
            splice.pieces.push_back({fromBase, offset, length});
        splice.size += length;
    };
    std::size_t baseAt = 0; // the byte of the base the text at `at` is
    int at = 0;
    int lineAt = 0;
    for (const TouchedSpans::Span& touched : m_touched.spans()) {
        const int start = std::min(touched.start, characters);
        const int end = std::clamp(touched.end, start, characters);
        const int baseStart = std::min(touched.baseStart, baseCharacters);
        const int baseEnd = std::clamp(touched.baseEnd, baseStart, baseCharacters);
        const int lineStart = crLf ? lineOfPosition(start) : 0;
        const std::size_t untouched = static_cast<std::size_t>(start - at + (lineStart - lineAt));
        add(true, baseAt, untouched);
        const std::size_t replaced = baseAt + untouched;
        baseAt = afterCharacters(base, replaced, baseEnd - baseStart, crLf);
        const std::size_t from = splice.encoded.size();
        if (end > start) {
            QTextCursor cursor(m_text);
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            splice.encoded += toBytes(cursor.selectedText(), m_lineEnd);
            add(false, from, splice.encoded.size() - from);
        }
        splice.replacements.push_back(
            {replaced, baseAt - replaced, from, splice.encoded.size() - from});
        at = end;
        lineAt = crLf ? lineOfPosition(end) : 0;
    }
    // The rest is the base's to its end, as many bytes as it has characters
    // and line breaks; anything else and the edits were not followed right.
    const std::size_t rest =
        static_cast<std::size_t>(characters - at + (crLf ? (lineCount() - 1) - lineAt : 0));
    if (baseAt > base.size() || base.size() - baseAt != rest)
        return whole();
    add(true, baseAt, rest);
    return splice;
}

std::string Document::encodedText(std::string out) const
{
    // A paragraph at a time, straight into the bytes: the text is never
    // copied whole. The bytes are at most a byte a character and a CR more
    // for each line break of a CR LF document; the largest paragraph is what
    // one step may reach past that before the bytes are cut to their size.
    const bool crLf = m_lineEnd == LineEnd::CrLf;
    std::size_t largest = 0;
    for (QTextBlock b = m_text->begin(); b.isValid(); b = b.next())
        largest = std::max(largest, static_cast<std::size_t>(b.length()));
    out.clear();
    out.resize(static_cast<std::size_t>(m_text->characterCount()) +
               (crLf ? static_cast<std::size_t>(lineCount()) : 0) + 2 * largest + 2);
    std::size_t at = 0;
    std::size_t replaced = 0;
    const std::string_view lineEnd = lineEndBytes(m_lineEnd);
    for (QTextBlock b = m_text->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        const auto size = static_cast<std::size_t>(text.size());
        if (at + 2 * size + lineEnd.size() > out.size())
            out.resize(at + 2 * size + lineEnd.size()); // never expected: the bound held
        at += bytecodec::encodeInto(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size),
            out.data() + at, m_lineEnd, replaced);
        if (b.next().isValid()) {
            std::copy(lineEnd.begin(), lineEnd.end(),
                      out.begin() + static_cast<std::ptrdiff_t>(at));
            at += lineEnd.size();
        }
    }
    out.resize(at);
    return out;
}

std::string_view Document::bytesOf(const Splice& splice, const Splice::Piece& piece) const
{
    const std::string_view from = piece.fromBase ? std::string_view(*m_base) : splice.encoded;
    return from.substr(piece.offset, piece.length);
}

std::string Document::bytes() const
{
    Splice s = splice();
    if (s.whole)
        return std::move(s.encoded);
    std::string out;
    out.reserve(s.size);
    for (const Splice::Piece& piece : s.pieces)
        out += bytesOf(s, piece);
    return out;
}

std::shared_ptr<const std::string> Document::bytesAsRead() const
{
    if (m_hasBase && m_spliceable && m_touched.empty() && m_baseLineEnd == m_lineEnd)
        return m_base;
    return nullptr;
}

std::shared_ptr<const std::string> Document::sharedBytes() const
{
    if (auto read = bytesAsRead())
        return read;
    return std::make_shared<const std::string>(bytes());
}

int Document::lineCount() const
{
    return m_lines.lineCount();
}

int Document::lineOfPosition(int position) const
{
    const QTextBlock block = m_text->findBlock(std::max(0, position));
    if (!block.isValid())
        return lineCount() - 1;
    const int before = m_lines.firstLineOf(static_cast<std::size_t>(block.blockNumber()));
    const QString text = block.text();
    const int offset = std::min(position - block.position(), static_cast<int>(text.size()));
    return before + static_cast<int>(text.left(offset).count(QChar(bytecodec::kLineSeparator)));
}

int Document::positionOfLine(int line) const
{
    line = std::clamp(line, 0, lineCount() - 1);
    const std::size_t paragraph = m_lines.paragraphOfLine(line);
    const QTextBlock block = m_text->findBlockByNumber(static_cast<int>(paragraph));
    int inBlock = line - m_lines.firstLineOf(paragraph);
    const QString text = block.text();
    int offset = 0;
    for (; inBlock > 0 && offset < text.size(); ++offset)
        if (text.at(offset).unicode() == bytecodec::kLineSeparator)
            --inBlock;
    return block.position() + offset;
}

void Document::setLineEnd(LineEnd lineEnd)
{
    if (lineEnd == m_lineEnd)
        return;
    m_lineEnd = lineEnd;
    // The same text is other bytes now.
    ++m_revision;
    emit lineEndChanged(lineEnd);
}

void Document::setKind(std::optional<FileKind> kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit kindChanged(kind);
}

void Document::startNew(FileKind kind, LineEnd lineEnd)
{
    const FileKindInfo& info = fileKindInfo(kind);
    m_resetting = true;
    if (kind != FileKind::Zone)
        replaceAll(info.newDocument);
    m_resetting = false;
    m_fileName.clear();
    m_longestLine = 0;
    setLineEnd(lineEnd);
    forgetBase();
    ++m_revision;
    setKind(kind);
    emit reset();
}

void Document::replaceAll(std::string_view record)
{
    const bool change = !(record.empty() && m_text->isEmpty());
    m_trackChanges = false;
    m_text->setPlainText(fromBytes(record));
    // Its own change is told below; the next edit is to tell itself.
    m_text->setModified(false);
    m_trackChanges = true;
    if (change)
        m_changed = true;
}

QString Document::recordText(std::string_view record)
{
    // The record's CR LFs are line breaks, which the document writes as its
    // own line end. Its lines go into one paragraph of their own, as the
    // lines of an opened file are packed: a line separator between them and
    // a paragraph break after the last, so that the edit lays out and colours
    // one new paragraph, not a paragraph a line.
    QString text = fromBytes(record);
    const qsizetype last =
        text.endsWith(QChar(bytecodec::kParagraphBreak)) ? text.size() - 1 : text.size();
    for (qsizetype i = 0; i < last; ++i)
        if (text.at(i) == QChar(bytecodec::kParagraphBreak))
            text[i] = QChar(bytecodec::kLineSeparator);
    return text;
}

int Document::insert(int position, std::string_view record)
{
    QTextCursor cursor(m_text);
    cursor.setPosition(position);
    cursor.insertText(recordText(record));
    return cursor.position();
}

QString Document::representable(QString text)
{
    if (const int replaced = replaceUnrepresentable(text))
        emit charactersReplaced(replaced);
    return text;
}

int Document::replace(std::vector<Span> spans, const QString& text)
{
    if (spans.empty())
        return 0;
    const QString with = representable(text);
    const auto byPosition = [](const Span& a, const Span& b) { return a.position < b.position; };
    // The spans that lie in one paragraph are replaced together, by one edit
    // of the paragraph from the first to the end of the last (so a paragraph
    // is changed, laid out and coloured once, however many it holds); a span
    // across paragraphs is an edit of its own.
    struct Group {
        int start, end;
        QString replacement;
    };
    std::vector<Group> groups;
    // Whether the line breaks inside paragraphs stay as many as they were in
    // each: then the line index holds as it is.
    const auto separators = [](QStringView part) {
        return part.count(QChar(bytecodec::kLineSeparator));
    };
    const qsizetype separatorsAdded = separators(with);
    bool linesKept = !with.contains(QChar(bytecodec::kParagraphBreak)) &&
                     !with.contains(QChar(QChar::ParagraphSeparator));
    if (!std::is_sorted(spans.begin(), spans.end(), byPosition))
        std::sort(spans.begin(), spans.end(), byPosition);
    QTextBlock block = m_text->findBlock(spans.front().position);
    // Where the paragraph starts and ends (its separator), known once each.
    int at = block.isValid() ? block.position() : 0;
    int paragraphEnd = block.isValid() ? at + block.length() - 1 : 0;
    for (std::size_t i = 0; i < spans.size();) {
        const int position = spans[i].position;
        while (block.isValid() && position > paragraphEnd) {
            block = block.next();
            at = paragraphEnd + 1;
            paragraphEnd = block.isValid() ? at + block.length() - 1 : position;
        }
        if (!block.isValid())
            paragraphEnd = position;
        std::size_t last = i + 1;
        const bool inParagraph = spans[i].position + spans[i].length <= paragraphEnd;
        if (inParagraph) {
            while (last < spans.size() && spans[last].position + spans[last].length <= paragraphEnd)
                ++last;
        } else {
            linesKept = false;
        }
        Group group{position, spans[last - 1].position + spans[last - 1].length, {}};
        if (inParagraph) {
            const QString paragraph = block.text();
            group.replacement.reserve(group.end - group.start +
                                      static_cast<qsizetype>(last - i) * with.size());
            int from = position;
            for (std::size_t k = i; k < last; ++k) {
                const QStringView kept =
                    QStringView(paragraph).mid(from - at, spans[k].position - from);
                const QStringView gone =
                    QStringView(paragraph).mid(spans[k].position - at, spans[k].length);
                if (separators(gone) != separatorsAdded)
                    linesKept = false;
                group.replacement += kept;
                group.replacement += with;
                from = spans[k].position + spans[k].length;
            }
        } else {
            // A span over paragraphs: an edit of its own.
            group.replacement = with;
        }
        groups.push_back(std::move(group));
        i = last;
    }
    QTextCursor cursor(m_text);
    // One step of its own, never merged into the typing before it.
    cursor.beginEditBlock();
    // From the last to the first, so that the positions still to come stay
    // where they are; each replacement before the last moves its end by
    // what it takes away or adds.
    int end = 0;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const int before = m_text->characterCount();
        cursor.setPosition(it->start);
        cursor.setPosition(it->end, QTextCursor::KeepAnchor);
        cursor.insertText(it->replacement);
        end = it == groups.rbegin() ? cursor.position() : end + m_text->characterCount() - before;
    }
    // The edits are told together at the end of the step, from the first
    // to the last.
    m_linesKept = linesKept;
    cursor.endEditBlock();
    m_linesKept = false;
    return end;
}

void Document::replaceEach(std::vector<std::pair<Span, QString>> edits)
{
    std::sort(edits.begin(), edits.end(),
              [](const auto& a, const auto& b) { return a.first.position < b.first.position; });
    QTextCursor cursor(m_text);
    cursor.beginEditBlock();
    // From the first to the last, each place moved by what the ones before
    // it took away or added; so a redo leaves the caret after the last.
    int shift = 0;
    for (const auto& [span, text] : edits) {
        const QString with = representable(text);
        cursor.setPosition(span.position + shift);
        cursor.setPosition(span.position + shift + span.length, QTextCursor::KeepAnchor);
        cursor.insertText(with);
        shift += static_cast<int>(with.size()) - span.length;
    }
    cursor.endEditBlock();
}

void Document::replaceStep(const std::vector<StepEdit>& edits, const QString& text, bool linesKept)
{
    if (edits.empty())
        return;
    QTextCursor cursor(m_text);
    if (!m_steps) {
        m_steps = StepsBefore{m_changed, m_text->isModified(), true, m_touched, m_spliceable};
        // One step of its own, never merged into the typing before it.
        cursor.beginEditBlock();
    } else {
        cursor.joinPreviousEditBlock();
    }
    m_steps->linesKept = m_steps->linesKept && linesKept;
    // From the last to the first, so that the places still to come stay
    // where they are.
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
        cursor.setPosition(it->start);
        cursor.setPosition(it->end, QTextCursor::KeepAnchor);
        // The step's text is read where it is, not copied.
        cursor.insertText(QString::fromRawData(text.constData() + it->from, it->length));
    }
    m_linesKept = linesKept;
    cursor.endEditBlock();
    m_linesKept = false;
}

void Document::finishSteps()
{
    if (!m_steps)
        return;
    m_steps.reset();
    emit stepsEnded();
}

void Document::cancelSteps()
{
    if (!m_steps)
        return;
    const StepsBefore before = std::move(*m_steps);
    m_steps.reset();
    m_linesKept = before.linesKept;
    m_text->undo();
    m_linesKept = false;
    m_text->clearUndoRedoStacks(QTextDocument::RedoStack);
    // The text is what it was: so are the stretches a save encodes.
    m_text->setModified(before.modified);
    m_changed = before.changed;
    m_touched = before.touched;
    m_spliceable = before.spliceable && m_characters == m_text->characterCount();
    emit stepsEnded();
}

bool Document::isPacked(int from, int to) const
{
    for (const QTextBlock& block : {m_text->findBlock(from), m_text->findBlock(to)})
        if (block.isValid() && m_lines.linesOf(static_cast<std::size_t>(block.blockNumber())) > 1)
            return true;
    return false;
}

void Document::editUnpacked(QTextCursor& cursor, int from, int to,
                            const std::function<void(QTextCursor&)>& edit, bool joinPrevious)
{
    const bool packed = isPacked(from, to);
    if (packed) {
        // Begun with the cursor: undo brings it back to where it is.
        m_unpacking = true;
        if (joinPrevious)
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        unpackParagraphs(from, to);
        cursor.endEditBlock();
        m_unpacking = false;
    }
    // The edit goes into the same undo step, told on its own.
    if (packed || joinPrevious)
        cursor.joinPreviousEditBlock();
    edit(cursor);
    if (packed || joinPrevious)
        cursor.endEditBlock();
}

void Document::unpackParagraphs(int from, int to)
{
    std::vector<QTextBlock> paragraphs{m_text->findBlock(from)};
    if (const QTextBlock last = m_text->findBlock(to); last != paragraphs.front())
        paragraphs.push_back(last);
    std::vector<int> separators;
    for (const QTextBlock& block : paragraphs) {
        if (!block.isValid() || m_lines.linesOf(static_cast<std::size_t>(block.blockNumber())) == 1)
            continue;
        const QString text = block.text();
        for (qsizetype i = text.indexOf(QChar(bytecodec::kLineSeparator)); i >= 0;
             i = text.indexOf(QChar(bytecodec::kLineSeparator), i + 1))
            separators.push_back(block.position() + static_cast<int>(i));
    }
    if (separators.empty())
        return;
    QTextCursor cursor(m_text);
    cursor.beginEditBlock();
    // The paragraph break goes in after the separator, then the separator
    // goes: a cursor before the separator (at the end of its line) stays
    // there, one after it (at the start of the next line) moves with the
    // break and back, so every cursor keeps its place in its line. Each
    // pair leaves the positions as they were.
    for (const int at : separators) {
        cursor.setPosition(at + 1);
        cursor.insertBlock();
        cursor.setPosition(at);
        cursor.deleteChar();
    }
    cursor.endEditBlock();
}

void Document::convertLineEnds(LineEnd lineEnd)
{
    if (lineEnd == m_lineEnd)
        return;
    // A line end of the new kind that shows as a symbol now becomes a line
    // break: a lone LF (to LF), or the CR of a CR LF (to CR LF), which joins
    // the line break after it.
    const QString text = m_text->toRawText();
    std::vector<int> symbols;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (lineEnd == LineEnd::Lf ? c == bytecodec::kLineFeedSymbol
                                   : c == bytecodec::kCarriageReturnSymbol && i + 1 < text.size() &&
                                         bytecodec::isParagraphBreak(text.at(i + 1).unicode()))
            symbols.push_back(static_cast<int>(i));
    }
    QTextCursor cursor(m_text);
    cursor.beginEditBlock();
    // From the end, so that the positions still to come stay where they are.
    for (auto it = symbols.rbegin(); it != symbols.rend(); ++it) {
        cursor.setPosition(*it);
        cursor.setPosition(*it + 1, QTextCursor::KeepAnchor);
        if (lineEnd == LineEnd::Lf)
            cursor.insertBlock();
        else
            cursor.removeSelectedText();
    }
    m_text->appendUndoItem(new LineEndUndo(*this, m_lineEnd, lineEnd));
    setLineEnd(lineEnd);
    cursor.endEditBlock();
    m_changed = true;
}

std::string Document::fileEndingFixUp() const
{
    QTextCursor tail(m_text);
    tail.movePosition(QTextCursor::End);
    tail.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                      std::min(static_cast<int>(kFileEndingTail), tail.position()));
    std::string tailBytes = toBytes(tail.selectedText(), m_lineEnd);
    // A paragraph break is two bytes: keep only the last few.
    if (tailBytes.size() > kFileEndingTail)
        tailBytes.erase(0, tailBytes.size() - kFileEndingTail);
    return fileEndingAppend(tailBytes, m_kind, m_lineEnd);
}

QString Document::open(const QString& path, std::optional<FileKind> kind)
{
    cancelLoading();
    auto loader = std::make_unique<DocumentLoader>();
    connect(loader.get(), &DocumentLoader::progress, this, &Document::loadProgress);
    // The views show the new text as it fills (laying it out a step at a
    // time, not all at once at the end); the document's own text is the old
    // one until the new one is whole.
    connect(loader.get(), &DocumentLoader::textBegun, this, &Document::shownTextChanged);
    connect(loader.get(), &DocumentLoader::finished, this, &Document::adoptLoaded);
    connect(loader.get(), &DocumentLoader::failed, this, [this](const QString& reason) {
        // Not inside the loader's own call: it goes with it.
        m_loader.release()->deleteLater();
        emit shownTextChanged(m_text);
        emit loadFailed(reason);
    });
    const QString reason = loader->start(path);
    if (!reason.isEmpty())
        return reason;
    m_loader = std::move(loader);
    m_pendingPath = path;
    m_pendingKind = kind;
    emit loadStarted(m_loader->steps());
    m_loader->run();
    return {};
}

void Document::cancelLoading()
{
    if (!m_loader)
        return;
    std::unique_ptr<DocumentLoader> loader = std::move(m_loader);
    // The views show the text they showed before (the loader's text goes now).
    emit shownTextChanged(m_text);
    loader->cancel();
    loader.release()->deleteLater();
    emit loadCancelled();
}

void Document::adoptLoaded()
{

    m_longestLine = m_loader->longestLine();
    DocumentLoader::Result loaded = m_loader->take();
    m_loader.release()->deleteLater();

    // The new text takes the old one's place (the views show it already);
    // the old one goes once nothing holds it.
    QTextDocument* old = m_text;
    disconnect(old, nullptr, this, nullptr);
    m_text = loaded.text.release();
    m_text->setParent(this);
    attach(m_text);
    m_text->setUndoRedoEnabled(true);
    m_text->setModified(false);
    m_lines = LineIndex();
    m_lines.replace(0, 1, loaded.paragraphLines);
    setLineEnd(loaded.lineEnd);
    keepAsBase(std::move(loaded.bytes));
    m_fileName = m_pendingPath;
    m_changed = false;
    ++m_revision;
    setKind(m_pendingKind);
    emit shownTextChanged(m_text);
    emit reset();
    old->deleteLater();
    emit loadFinished();
}

void Document::keepAsFile(std::string bytes)
{
    m_changed = false;
    keepAsBase(std::move(bytes));
    // Told as a change of the modified state either way: an undo or redo may
    // have brought the text back to where it was unmodified already, telling
    // it while the document still counted as changed.
    if (m_text->isModified())
        m_text->setModified(false);
    else
        emit m_text->modificationChanged(false);
}

void Document::reload(std::string bytes, QAbstractUndoItem* step)
{
    LineEndTally tally;
    tally.add(bytes);
    LongestLine longest;
    longest.add(bytes);
    const LineEnd lineEnd = tally.prevailing();
    // Packed into paragraphs as an opened file's lines are.
    ParagraphPacking packing(lineEnd);
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    text.truncate(static_cast<qsizetype>(
        packing.decode(bytes, 0, bytes.size(), reinterpret_cast<char16_t*>(text.data()))));
    QTextCursor all(m_text);
    all.beginEditBlock();
    if (step)
        m_text->appendUndoItem(step);
    all.select(QTextCursor::Document);
    all.insertText(text);
    if (lineEnd != m_lineEnd)
        m_text->appendUndoItem(new LineEndUndo(*this, m_lineEnd, lineEnd));
    setLineEnd(lineEnd);
    all.endEditBlock();
    m_longestLine = longest.longest();
    m_changed = false; // before the modified state is told
    m_text->setModified(false);
    keepAsBase(std::move(bytes));
}

void Document::finishReload(std::string bytes, LineEnd lineEnd, std::size_t longestLine)
{
    if (lineEnd != m_lineEnd) {
        QTextCursor cursor(m_text);
        cursor.joinPreviousEditBlock();
        m_text->appendUndoItem(new LineEndUndo(*this, m_lineEnd, lineEnd));
        setLineEnd(lineEnd);
        cursor.endEditBlock();
    }
    m_longestLine = longestLine;
    m_text->setModified(false);
    m_changed = false;
    keepAsBase(std::move(bytes));
    finishSteps();
}

QString Document::write(const QString& path, std::string_view append)
{
    // The name's own bytes, whatever they are (see LocalPath).
    const std::string native = localBytes(path);
    // Replacing the file through a temporary one would get round its
    // read-only setting; a read-only file stays as it is.
    if (::access(native.c_str(), F_OK) == 0 && ::access(native.c_str(), W_OK) != 0)
        return tr("The file is read-only.");
    // The bytes go out a piece at a time: the untouched head and tail straight
    // from the bytes last read or written, the touched span between them.
    // Bytes encoded whole go into the memory of the old ones, when no one
    // else holds them: memory the process has already, not 64 MB more to
    // map page by page (and the old to give back).
    const bool recycled = encodesWhole() && m_base.use_count() == 1 && !m_base->empty();
    Splice s = splice(recycled ? std::move(*m_base) : std::string());
    AtomicFile file(native);
    const bool written = file.open() &&
                         std::all_of(s.pieces.begin(), s.pieces.end(),
                                     [&](const Splice::Piece& piece) {
                                         const std::string_view bytes = bytesOf(s, piece);
                                         return file.write(bytes.data(), bytes.size());
                                     }) &&
                         file.write(append.data(), append.size()) && file.commit();
    if (!written) {
        if (recycled)
            forgetBase(); // its bytes went into the encoding
        const std::filesystem::path folder =
            std::filesystem::absolute(std::filesystem::path(native)).parent_path();
        return QString::fromStdString(saveFailureReason(
            file.error(), ::access(folder.c_str(), W_OK) == 0,
            shownPath(fromLocalPath(folder)).toStdString(), std::strerror(file.error())));
    }
    if (!append.empty()) {
        // What was written after the text joins it: the text is the file's
        // bytes again.
        QTextCursor end(m_text);
        end.movePosition(QTextCursor::End);
        end.insertText(fromBytes(append, m_lineEnd));
    }
    const bool renamed = m_fileName != path;
    m_fileName = path;
    m_changed = false;
    m_text->setModified(false);
    if (s.whole) {
        s.encoded += append;
        keepAsBase(std::move(s.encoded));
    } else if (m_base.use_count() == 1) {
        // The new bytes are the old ones with the touched stretches
        // replaced: in place, from the last, so that the offsets of those
        // before stay good.
        std::string& base = *m_base;
        for (auto it = s.replacements.rbegin(); it != s.replacements.rend(); ++it)
            base.replace(it->baseOffset, it->baseLength, s.encoded, it->encodedOffset,
                         it->encodedLength);
        base += append;
        keepAsBase(std::move(base));
    } else {
        // Another thread still reads the old bytes: the new ones are a copy.
        std::string base;
        base.reserve(s.size + s.size / 16);
        for (const Splice::Piece& piece : s.pieces)
            base += bytesOf(s, piece);
        base += append;
        keepAsBase(std::move(base));
    }
    if (renamed)
        emit fileNameChanged(m_fileName);
    return {};
}

} // namespace tessary
