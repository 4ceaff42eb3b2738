#include "document/Document.h"

#include "common/TextBytes.h"
#include "document/DocumentRules.h"
#include "document/ParagraphPacking.h"
#include "document/SaveFailure.h"

#include <QAbstractUndoItem>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace tessary {

namespace {

// Save encodes the touched span of the text and copies the bytes around it;
// a span larger than this is encoded whole with the rest.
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
    m_text->setDocumentLayout(new QPlainTextDocumentLayout(m_text));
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
    // What no edit has touched, at either end, for a spliced save.
    m_untouchedHead = std::min(m_untouchedHead, position);
    m_untouchedTail = std::min(m_untouchedTail, std::max(0, m_characters - position - removed));
    const int characters = m_text->characterCount();
    if (m_characters - removed + added != characters)
        m_untouchedHead = m_untouchedTail = 0; // counted otherwise than expected: trust nothing
    m_characters = characters;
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
    m_base = std::move(bytes);
    m_hasBase = true;
    m_baseLineEnd = m_lineEnd;
    m_baseCharacters = m_characters = m_text->characterCount();
    m_untouchedHead = m_untouchedTail = m_baseCharacters;
}

void Document::forgetBase()
{
    m_base = std::string();
    m_hasBase = false;
    m_untouchedHead = m_untouchedTail = 0;
}

Document::Splice Document::splice() const
{
    Splice splice;
    // The characters of the text, its closing paragraph separator left out.
    const int characters = m_text->characterCount() - 1;
    const int head = std::min(m_untouchedHead, characters);
    const int tail = std::min(std::max(0, m_untouchedTail - 1), characters - head);
    const int span = characters - head - tail;
    if (!m_hasBase || m_baseLineEnd != m_lineEnd || span > kLargestSplice) {
        splice.whole = true;
        splice.middle = toBytes(m_text->toRawText(), m_lineEnd);
        return splice;
    }
    // The untouched head and tail are the bytes read or written last: where
    // they start and end there follows from the line breaks before them, the
    // only characters of more than one byte (a CR LF each in a CR LF
    // document).
    const bool crLf = m_lineEnd == LineEnd::CrLf;
    const auto breaksBefore = [&](int position) { return crLf ? lineOfPosition(position) : 0; };
    const int baseCharacters = m_baseCharacters - 1;
    const int baseBreaks = static_cast<int>(m_base.size()) - baseCharacters;
    const int tailBreaks = crLf ? (lineCount() - 1) - breaksBefore(characters - tail) : 0;
    splice.head = static_cast<std::size_t>(head + breaksBefore(head));
    splice.tailStart =
        static_cast<std::size_t>((baseCharacters - tail) + (baseBreaks - tailBreaks));
    QTextCursor middle(m_text);
    middle.setPosition(head);
    middle.setPosition(head + span, QTextCursor::KeepAnchor);
    splice.middle = toBytes(middle.selectedText(), m_lineEnd);
    return splice;
}

std::string Document::bytes() const
{
    Splice s = splice();
    if (s.whole)
        return std::move(s.middle);
    std::string out;
    out.reserve(s.head + s.middle.size() + (m_base.size() - s.tailStart));
    out.append(m_base, 0, s.head);
    out += s.middle;
    out.append(m_base, s.tailStart);
    return out;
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

void Document::startNew(FileKind kind)
{
    const FileKindInfo& info = fileKindInfo(kind);
    m_resetting = true;
    if (kind != FileKind::Zone)
        replaceAll(info.newDocument);
    m_resetting = false;
    m_fileName.clear();
    m_longestLine = 0;
    setLineEnd(LineEnd::CrLf);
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
    // From the last to the first, so that the positions still to come stay
    // where they are.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.position > b.position; });
    QTextCursor cursor(m_text);
    // One step of its own, never merged into the typing before it.
    cursor.beginEditBlock();
    // The last span in the text's order goes first; each replacement before
    // it moves its end by what it takes away or adds.
    int end = 0;
    for (const Span& span : spans) {
        const int before = m_text->characterCount();
        cursor.setPosition(span.position);
        cursor.setPosition(span.position + span.length, QTextCursor::KeepAnchor);
        cursor.insertText(with);
        end = &span == &spans.front() ? cursor.position() : end + m_text->characterCount() - before;
    }
    cursor.endEditBlock();
    return end;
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

void Document::fixUpFileEnding()
{
    QTextCursor tail(m_text);
    tail.movePosition(QTextCursor::End);
    tail.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                      std::min(static_cast<int>(kFileEndingTail), tail.position()));
    std::string tailBytes = toBytes(tail.selectedText(), m_lineEnd);
    // A paragraph break is two bytes: keep only the last few.
    if (tailBytes.size() > kFileEndingTail)
        tailBytes.erase(0, tailBytes.size() - kFileEndingTail);
    const std::string append = fileEndingAppend(tailBytes, m_kind, m_lineEnd);
    if (!append.empty()) {
        QTextCursor end(m_text);
        end.movePosition(QTextCursor::End);
        end.insertText(fromBytes(append, m_lineEnd));
    }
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

void Document::reload(std::string bytes)
{
    LineEndTally tally;
    tally.add(bytes);
    LongestLine longest;
    longest.add(bytes);
    m_longestLine = longest.longest();
    const LineEnd lineEnd = tally.prevailing();
    // Packed into paragraphs as an opened file's lines are.
    ParagraphPacking packing(lineEnd);
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    text.truncate(static_cast<qsizetype>(
        packing.decode(bytes, 0, bytes.size(), reinterpret_cast<char16_t*>(text.data()))));
    QTextCursor all(m_text);
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.insertText(text);
    if (lineEnd != m_lineEnd)
        m_text->appendUndoItem(new LineEndUndo(*this, m_lineEnd, lineEnd));
    setLineEnd(lineEnd);
    all.endEditBlock();
    m_text->setModified(false);
    m_changed = false;
    keepAsBase(std::move(bytes));
}

QString Document::write(const QString& path)
{
    const QFileInfo target(path);
    // Replacing the file through a temporary one would get round its
    // read-only setting; a read-only file stays as it is.
    if (target.exists() && !target.isWritable())
        return tr("The file is read-only.");
    // The bytes go out a piece at a time: the untouched head and tail straight
    // from the bytes last read or written, the touched span between them.
    Splice s = splice();
    QSaveFile file(path);
    // The system's reason for the first step that fails (the file's own
    // error text may say only "Unknown error" for a disk that fills up).
    int cause = 0;
    auto noted = [&cause](bool ok) {
        if (!ok && cause == 0)
            cause = errno;
        return ok;
    };
    // Large pieces go straight to the file, not through a buffer.
    auto put = [&file, &noted](const char* data, std::size_t size) {
        errno = 0;
        return noted(file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size));
    };
    errno = 0;
    const bool written =
        noted(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) &&
        (s.whole ? put(s.middle.data(), s.middle.size())
                 : put(m_base.data(), s.head) && put(s.middle.data(), s.middle.size()) &&
                       put(m_base.data() + s.tailStart, m_base.size() - s.tailStart)) &&
        (errno = 0, noted(file.commit()));
    if (!written) {
        const QString said = file.errorString();
        file.cancelWriting();
        const QString folder = target.absolutePath();
        return QString::fromStdString(
            saveFailureReason(cause, QFileInfo(folder).isWritable(),
                              QDir::toNativeSeparators(folder).toStdString(), said.toStdString()));
    }
    const bool renamed = m_fileName != path;
    m_fileName = path;
    m_changed = false;
    m_text->setModified(false);
    if (s.whole) {
        keepAsBase(std::move(s.middle));
    } else {
        m_base.replace(s.head, s.tailStart - s.head, s.middle);
        keepAsBase(std::move(m_base));
    }
    if (renamed)
        emit fileNameChanged(m_fileName);
    return {};
}

} // namespace tessary
