#include "document/Document.h"

#include "common/TextBytes.h"
#include "document/DocumentRules.h"

#include <QAbstractUndoItem>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace tessary {

namespace {

// The bytes of an opened file go into the text in steps of about this many,
// one step per turn of the event loop, so the window stays live (128 KB of
// short world-file lines cost the text area some 15 to 30 ms).
constexpr qsizetype kLoadStep = 128 * 1024;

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
    connect(m_text, &QTextDocument::contentsChange, this, &Document::setChangedFromEdit);
}

Document::~Document() = default;

void Document::setChangedFromEdit(int /*position*/, int removed, int added)
{
    if (m_trackChanges && (removed > 0 || added > 0))
        m_changed = true;
}

std::string Document::bytes() const
{
    return toBytes(m_text->toRawText(), m_lineEnd);
}

namespace {

int separatorsIn(const QString& text, int upTo)
{
    int n = 0;
    for (int i = 0; i < upTo && i < text.size(); ++i)
        if (text.at(i).unicode() == bytecodec::kLineSeparator)
            ++n;
    return n;
}

} // namespace

int Document::lineCount() const
{
    int lines = 0;
    for (QTextBlock b = m_text->begin(); b.isValid(); b = b.next())
        lines += 1 + separatorsIn(b.text(), static_cast<int>(b.text().size()));
    return lines;
}

int Document::lineOfPosition(int position) const
{
    const QTextBlock at = m_text->findBlock(std::max(0, position));
    int line = 0;
    for (QTextBlock b = m_text->begin(); b.isValid() && b != at; b = b.next())
        line += 1 + separatorsIn(b.text(), static_cast<int>(b.text().size()));
    return line + separatorsIn(at.text(), position - at.position());
}

int Document::positionOfLine(int line) const
{
    int first = 0;
    for (QTextBlock b = m_text->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        const int lines = 1 + separatorsIn(text, static_cast<int>(text.size()));
        if (line < first + lines || !b.next().isValid()) {
            int position = b.position();
            for (int i = 0, n = std::max(0, std::min(line, first + lines - 1) - first);
                 n > 0 && i < text.size(); ++i)
                if (text.at(i).unicode() == bytecodec::kLineSeparator && --n == 0)
                    position = b.position() + i + 1;
            return position;
        }
        first += lines;
    }
    return 0;
}

void Document::setLineEnd(LineEnd lineEnd)
{
    if (lineEnd == m_lineEnd)
        return;
    m_lineEnd = lineEnd;
    emit lineEndChanged(lineEnd);
}

void Document::startNew(FileKind kind)
{
    const FileKindInfo& info = fileKindInfo(kind);
    if (kind != FileKind::Zone)
        replaceAll(info.newDocument);
    m_fileName.clear();
    m_kind = kind;
    setLineEnd(LineEnd::CrLf);
}

void Document::replaceAll(std::string_view record)
{
    const bool change = !(record.empty() && m_text->isEmpty());
    m_trackChanges = false;
    m_text->setPlainText(fromBytes(record));
    m_trackChanges = true;
    if (change)
        m_changed = true;
}

int Document::insert(int position, std::string_view record)
{
    QTextCursor cursor(m_text);
    cursor.setPosition(position);
    // The record's CR LFs are paragraph breaks, which the document writes as
    // its own line end.
    cursor.insertText(fromBytes(record));
    return cursor.position();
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
    QFile file(path);
    if (QFileInfo(path).isDir())
        return tr("It is a folder.");
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();

    m_pendingBytes = std::move(bytes);
    m_pendingLineEnd = prevailingLineEnd(std::string_view(
        m_pendingBytes.constData(), static_cast<std::size_t>(m_pendingBytes.size())));
    m_pendingDone = 0;
    m_pendingPath = path;
    m_kind = kind;
    m_loading = true;
    m_trackChanges = false;
    m_text->setUndoRedoEnabled(false);
    m_text->clear();
    setLineEnd(m_pendingLineEnd);
    emit loadStarted(static_cast<int>(m_pendingBytes.size() / kLoadStep + 1));
    if (m_pendingBytes.size() <= kLoadStep)
        loadStep();
    else
        QTimer::singleShot(0, this, &Document::loadStep);
    return {};
}

void Document::loadStep()
{
    const std::string_view all(m_pendingBytes.constData(),
                               static_cast<std::size_t>(m_pendingBytes.size()));
    const auto from = static_cast<std::size_t>(m_pendingDone);
    const std::size_t end = loadStepEnd(all, from, static_cast<std::size_t>(kLoadStep));
    QTextCursor cursor(m_text);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(fromBytes(all.substr(from, end - from), m_pendingLineEnd));
    m_pendingDone = static_cast<qsizetype>(end);
    if (m_pendingDone < m_pendingBytes.size()) {
        emit loadProgress(static_cast<int>(m_pendingDone / kLoadStep));
        QTimer::singleShot(0, this, &Document::loadStep);
        return;
    }
    m_pendingBytes = QByteArray();
    m_text->setUndoRedoEnabled(true);
    m_trackChanges = true;
    m_fileName = m_pendingPath;
    m_changed = false;
    m_loading = false;
    emit loadFinished();
}

QString Document::write(const QString& path)
{
    const std::string data = bytes();
    const QFileInfo target(path);
    // Replacing the file through a temporary one would get round its
    // read-only setting; a read-only file stays as it is.
    if (target.exists() && !target.isWritable())
        return tr("The file is read-only.");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(data.data(), static_cast<qint64>(data.size())) !=
            static_cast<qint64>(data.size()) ||
        !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    m_fileName = path;
    m_changed = false;
    return {};
}

} // namespace tessary
