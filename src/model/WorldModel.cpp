#include "model/WorldModel.h"

#include "common/ByteCodec.h"
#include "document/Document.h"
#include "document/LocalPath.h"
#include "model/OpenWorld.h"
#include "world/FreeVnum.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tessary {

namespace {

// A document up to this size is read whole in the turn it is opened in; a
// larger one on a worker thread.
constexpr std::size_t kReadInPlace = 2 * 1024 * 1024;
// A copy of a large text for the worker takes about this long a turn, in the
// turns when no input has come for kInputQuiet: a key waits for no more
// than a slice, and typing holds the copy back until it pauses.
constexpr std::chrono::microseconds kCopyStep{2000};
constexpr std::chrono::milliseconds kInputQuiet{50};

// The characters [begin, end) of the text of a file's bytes as the model
// reads it, one byte a character: a CR LF document's line end is one
// character there, so its CR goes. Asked for in the order of the text, it
// walks the bytes once (a region asked for again starts where it was).
class TextOfBytes {
public:
    TextOfBytes(std::shared_ptr<const std::string> bytes, LineEnd lineEnd)
        : m_bytes(std::move(bytes)), m_crLf(lineEnd == LineEnd::CrLf)
    {
    }

    std::string operator()(std::size_t begin, std::size_t end)
    {
        const std::string_view bytes = *m_bytes;
        if (!m_crLf)
            return std::string(bytes.substr(std::min(begin, bytes.size()), end - begin));
        if (begin < m_character)
            m_character = m_byte = 0;
        for (; m_character < begin && m_byte < bytes.size(); ++m_character)
            m_byte += isCrLf(bytes, m_byte) ? 2 : 1;
        std::string text;
        text.reserve(end - begin);
        for (std::size_t at = m_byte; text.size() < end - begin && at < bytes.size();) {
            if (isCrLf(bytes, at))
                ++at;
            text.push_back(bytes[at++]);
        }
        return text;
    }

private:
    static bool isCrLf(std::string_view bytes, std::size_t at)
    {
        return bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
    }

    std::shared_ptr<const std::string> m_bytes;
    bool m_crLf;
    std::size_t m_character = 0; // where m_byte stands in the text
    std::size_t m_byte = 0;
};

std::filesystem::path absolutePath(const QString& fileName)
{
    return localPath(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

// Where a worker thread hands its result: the model, until it has gone.
// Nothing waits for a worker; one that finishes after the model has gone
// drops its result.
struct WorldModel::Delivery {
    std::mutex mutex;
    WorldModel* model = nullptr;

    // Runs `deliver(model)` on the model's thread, if the model is still there.
    template <class F>
    void post(F deliver)
    {
        const std::lock_guard lock(mutex);
        if (model)
            QMetaObject::invokeMethod(
                model, [deliver = std::move(deliver), to = model] { deliver(to); },
                Qt::QueuedConnection);
    }
};

WorldModel::WorldModel(Document& document, OpenWorlds& worlds, QObject* parent)
    : QObject(parent), m_document(document), m_worlds(worlds),
      m_delivery(std::make_shared<Delivery>())
{
    m_delivery->model = this;
    connect(&document, &Document::edited, this, &WorldModel::documentEdited);
    connect(&document, &Document::reset, this, &WorldModel::documentReset);
    // A replacement by steps is read again once it has ended, not step by
    // step.
    connect(&document, &Document::stepsEnded, this, [this] {
        if (!std::exchange(m_editedInSteps, false))
            return;
        ++m_documentGeneration;
        readDocument();
    });
    connect(&document, &Document::kindChanged, this, &WorldModel::documentReset);
    connect(&m_checks, &CheckRunner::finished, this, &WorldModel::checked);
    QCoreApplication::instance()->installEventFilter(this);
    documentReset();
}

WorldModel::~WorldModel()
{
    const std::lock_guard lock(m_delivery->mutex);
    m_delivery->model = nullptr;
}

std::size_t WorldModel::textLength() const
{
    return static_cast<std::size_t>(std::max(0, m_document.text()->characterCount() - 1));
}

std::string WorldModel::textOf(std::size_t begin, std::size_t end) const
{
    return bytesOfText(*m_document.text(), begin, end);
}

std::string WorldModel::bytesOfText(const QTextDocument& text, std::size_t begin, std::size_t end)
{
    // The blocks that hold [begin, end), their texts joined by paragraph
    // breaks, as the bytes of the text's one-byte-a-character form.
    std::u16string chars;
    chars.reserve(end - begin);
    QTextBlock block = text.findBlock(static_cast<int>(begin));
    while (block.isValid() && static_cast<std::size_t>(block.position()) < end) {
        const auto start = static_cast<std::size_t>(block.position());
        const QString blockText = block.text();
        const std::size_t from = begin > start ? begin - start : 0;
        const std::size_t to = std::min<std::size_t>(end - start, blockText.size());
        if (from < to)
            chars.append(reinterpret_cast<const char16_t*>(blockText.constData()) + from,
                         to - from);
        if (start + blockText.size() < end && start + blockText.size() >= begin &&
            block.next().isValid())
            chars.push_back(bytecodec::kParagraphBreak);
        block = block.next();
    }
    return bytecodec::encode(chars, LineEnd::Lf).bytes;
}

WorldModel::TextAround WorldModel::textAround(int position) const
{
    const std::size_t length = textLength();
    const std::optional<FileKind> kind = m_document.kind();
    if (!kind || *kind == FileKind::Zone || m_documentReading || m_records.size() < 4)
        return {textOf(0, length), 0, 0};
    const auto at = static_cast<std::size_t>(std::max(0, position));
    // The last record that begins at or before the position.
    std::size_t lo = 0;
    std::size_t hi = m_records.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (m_records.at(mid).span.begin <= at)
            lo = mid + 1;
        else
            hi = mid;
    }
    const std::size_t first = lo <= 1 ? 0 : lo - 2;
    const std::size_t last = std::min(m_records.size(), lo + 2); // one past the one after
    const std::size_t begin = first == 0 ? 0 : m_records.at(first).span.begin;
    std::size_t end = last == m_records.size() ? length : m_records.at(last).span.begin;
    if (last == m_records.size()) {
        // The last record read ends where the line that ends the file starts
        // (the "$", or a record numbered 99999 or more): nothing after that
        // line counts for a rule about the records.
        const std::size_t lastEnd = m_records.at(last - 1).span.end;
        constexpr std::size_t kEndLineSearch = 256;
        const std::string tail = textOf(lastEnd, std::min(length, lastEnd + kEndLineSearch));
        if (const std::size_t lineEnd = tail.find('\n'); lineEnd != std::string::npos)
            end = lastEnd + lineEnd + 1;
    }
    if (begin == 0 && end == length)
        return {textOf(0, length), 0, 0};
    TextAround around;
    around.begin = begin;
    if (*kind == FileKind::Shop && begin > 0)
        around.bytes = textOf(0, m_records.at(0).span.begin);
    around.headLength = around.bytes.size();
    around.bytes += textOf(begin, end);
    if (end < length)
        around.bytes += "$~\n";
    return around;
}

std::optional<world::LiveRecord> WorldModel::recordAt(int position) const
{
    if (position < 0 || m_documentReading)
        return std::nullopt;
    const std::optional<std::size_t> index = m_records.indexAt(static_cast<std::size_t>(position));
    if (!index)
        return std::nullopt;
    return m_records.at(*index);
}

void WorldModel::setServer(world::Server server)
{
    if (server == m_server)
        return;
    m_server = server;
    documentReset();
}

void WorldModel::documentEdited(int position, int removed, int added)
{
    if (!m_document.kind())
        return;
    if (m_document.inSteps()) {
        // The records no longer hold until the text is read again.
        if (!std::exchange(m_editedInSteps, true)) {
            m_records = {};
            emit documentChanged();
        }
        return;
    }
    const auto p = static_cast<std::size_t>(position);
    const auto r = static_cast<std::size_t>(removed);
    const auto a = static_cast<std::size_t>(added);
    if (m_documentReading && m_copying) {
        // The text not copied yet is copied as it stands; an edit across
        // the place the copy has come to begins it again.
        if (p >= m_copyPosition)
            return;
        if (p + r > m_copyPosition) {
            m_dirty = false;
            m_copy.resize(0);
            m_copyPosition = 0;
            return;
        }
        m_copyPosition = m_copyPosition + a - r;
    }
    if (m_documentReading) {
        // One span covers every edit made while the whole text is read.
        if (!m_dirty) {
            m_dirty = true;
            m_dirtyStart = p;
            m_dirtyEnd = p + r;
            m_dirtyEndNow = p + a;
            return;
        }
        const std::ptrdiff_t delta =
            static_cast<std::ptrdiff_t>(m_dirtyEndNow) - static_cast<std::ptrdiff_t>(m_dirtyEnd);
        if (p + r > m_dirtyEndNow)
            m_dirtyEnd = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p + r) - delta);
        if (p < m_dirtyStart)
            m_dirtyStart = p;
        m_dirtyEndNow = std::max(m_dirtyEndNow, p + r) + a - r;
        return;
    }
    if (std::max(r, a) > kReadInPlace) {
        // An edit of much of a large document (a Replace All): it is read
        // again whole on a worker, not edited record by record in this turn.
        ++m_documentGeneration;
        readDocument();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    m_records.edit(p, r, a, textLength(),
                   [this](std::size_t b, std::size_t e) { return textOf(b, e); });
    m_lastEditMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    emit documentChanged();
}

void WorldModel::documentReset()
{
    // An open or a New tells of its new kind and then of its new text, in the
    // same turn: the text is read once.
    const ReadKey key{m_document.text(), m_document.revision(), m_document.kind(), m_server};
    if (m_lastReset && *m_lastReset == key) {
        followFolder();
        return;
    }
    m_lastReset = key;
    ++m_documentGeneration;
    m_documentReading = false;
    m_copying = false;
    m_dirty = false;
    followFolder();
    readDocument();
}

void WorldModel::readDocument()
{
    m_copying = false;
    const std::optional<FileKind> kind = m_document.kind();
    if (!kind) {
        m_records = {};
        emit documentChanged();
        return;
    }
    ++m_documentReadings;
    const std::size_t length = textLength();
    if (length <= kReadInPlace) {
        m_records.reset(textOf(0, length), *kind, m_server);
        emit documentChanged();
        return;
    }
    // A large document: its bytes are read whole on a worker thread.
    m_documentReading = true;
    m_records = {};
    // The bytes last read, shared (not copied) while no edit has touched
    // them; else the text's characters (a copy, encoded on the worker),
    // copied a few paragraphs a turn so that the window stays live.
    if (std::shared_ptr<const std::string> bytes = m_document.bytesAsRead()) {
        readOnWorker(std::move(bytes), QString());
        return;
    }
    m_copy = QString();
    m_copy.reserve(static_cast<qsizetype>(length));
    m_copying = true;
    m_copyPosition = 0;
    QTimer::singleShot(0, this,
                       [this, generation = m_documentGeneration] { copyStep(generation); });
}

bool WorldModel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        m_lastInput = std::chrono::steady_clock::now();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WorldModel::copyStep(quint64 generation)
{
    if (generation != m_documentGeneration || !m_documentReading || !m_copying)
        return;
    const auto next = [this, generation](std::chrono::milliseconds after) {
        QTimer::singleShot(after, this, [this, generation] { copyStep(generation); });
    };
    // Input first: while the builder types, the copy waits for a pause.
    const auto start = std::chrono::steady_clock::now();
    if (const auto quiet = start - m_lastInput; quiet < kInputQuiet) {
        next(std::max(std::chrono::milliseconds(1),
                      std::chrono::duration_cast<std::chrono::milliseconds>(kInputQuiet - quiet)));
        return;
    }
    const QTextDocument* text = m_document.text();
    QTextBlock block = text->findBlock(static_cast<int>(m_copyPosition));
    while (block.isValid()) {
        if (m_copyPosition > 0)
            m_copy += QChar(QChar::ParagraphSeparator);
        m_copy += block.text();
        m_copyPosition = static_cast<std::size_t>(block.position() + block.length());
        block = block.next();
        if (std::chrono::steady_clock::now() - start >= kCopyStep)
            break;
    }
    if (block.isValid()) {
        next(std::chrono::milliseconds(0));
        return;
    }
    m_copying = false;
    readOnWorker(nullptr, std::exchange(m_copy, QString()));
}

void WorldModel::readOnWorker(std::shared_ptr<const std::string> bytes, QString characters)
{
    const std::optional<FileKind> kind = m_document.kind();
    const quint64 generation = m_documentGeneration;
    std::thread([delivery = m_delivery, generation, bytes = std::move(bytes),
                 characters = std::move(characters), lineEnd = m_document.lineEnd(), kind = *kind,
                 server = m_server, length = textLength()]() mutable {
        // Read a region at a time: no copy of the whole text, nor a parse of
        // it all, is held at once.
        auto records = std::make_shared<world::LiveRecords>();
        if (bytes) {
            records->resetInRegions(length, kind, server, TextOfBytes(bytes, lineEnd));
        } else {
            const std::u16string_view chars(reinterpret_cast<const char16_t*>(characters.constData()),
                                            static_cast<std::size_t>(characters.size()));
            records->resetInRegions(length, kind, server, [chars](std::size_t b, std::size_t e) {
                return bytecodec::encode(chars.substr(std::min(b, chars.size()), e - b), LineEnd::Lf)
                    .bytes;
            });
        }
        bytes.reset();
        characters = QString();
        delivery->post([generation, records](WorldModel* model) {
            if (generation != model->m_documentGeneration || !model->m_documentReading)
                return;
            model->m_records = std::move(*records);
            model->m_documentReading = false;
            if (model->m_dirty &&
                std::max(model->m_dirtyEnd, model->m_dirtyEndNow) - model->m_dirtyStart >
                    kReadInPlace) {
                // Much of it was edited meanwhile: read it again.
                model->m_dirty = false;
                ++model->m_documentGeneration;
                model->readDocument();
                return;
            }
            if (model->m_dirty) {
                model->m_dirty = false;
                model->m_records.edit(
                    model->m_dirtyStart, model->m_dirtyEnd - model->m_dirtyStart,
                    model->m_dirtyEndNow - model->m_dirtyStart, model->textLength(),
                    [model](std::size_t b, std::size_t e) { return model->textOf(b, e); });
            }
            emit model->documentChanged();
        });
    }).detach();
}

std::optional<std::filesystem::path> WorldModel::worldFolderOf(const std::filesystem::path& file)
{
    return world::worldFolderOfFile(file);
}

void WorldModel::followFolder()
{
    const std::filesystem::path file = m_document.fileName().isEmpty()
                                           ? std::filesystem::path()
                                           : absolutePath(m_document.fileName());
    const std::filesystem::path folder = worldFolderOf(file).value_or(std::filesystem::path());
    if (folder == m_folder && (!m_open || m_open->server() == m_server))
        return;
    if (m_open)
        disconnect(m_open.get(), nullptr, this, nullptr);
    m_folder = folder;
    m_open = m_folder.empty() ? nullptr : m_worlds.of(m_folder, m_server);
    if (m_open)
        connect(m_open.get(), &OpenWorld::changed, this, &WorldModel::worldChanged);
    emit worldChanged();
}

std::shared_ptr<const world::ParsedWorld> WorldModel::world() const
{
    return m_open ? m_open->world() : nullptr;
}

bool WorldModel::isReading() const
{
    return m_documentReading || (m_open && m_open->isReading());
}

std::optional<std::size_t> WorldModel::documentFile() const
{
    const std::shared_ptr<const world::ParsedWorld> shown = world();
    if (!shown)
        return std::nullopt;
    if (m_fileFoundIn.lock() != shown || m_fileFoundFor != m_document.fileName()) {
        m_fileFoundIn = shown;
        m_fileFoundFor = m_document.fileName();
        m_fileFound = OpenWorld::fileOf(*shown, m_fileFoundFor);
    }
    return m_fileFound;
}

namespace {

// The vnum of the record around `position`: the one it stands in, else the
// nearest before it, else the first after it; none in an empty document.
std::optional<int> vnumAround(const world::LiveRecords& records, int position)
{
    if (records.empty())
        return std::nullopt;
    const auto at = static_cast<std::size_t>(std::max(0, position));
    std::size_t index = 0;
    if (const auto in = records.indexAt(at))
        index = *in;
    else
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records.at(i).span.begin <= at)
                index = i;
    return records.at(index).vnum;
}

} // namespace

std::optional<int> WorldModel::nextFreeVnum(world::RecordType type, int position,
                                            std::optional<int> above) const
{
    world::FreeVnumQuery query;
    query.type = type;
    query.above = above;
    query.near = vnumAround(m_records, position);
    std::vector<int> own;
    for (const world::LiveRecord& record : m_records.records())
        if (record.type == type)
            own.push_back(record.vnum);
    query.own = own;
    bool numbered = false;
    const int number = QFileInfo(m_document.fileName()).completeBaseName().toInt(&numbered);
    if (numbered)
        query.fileZone = number;
    // The document's own file counts as it stands now, not as on disk.
    const std::shared_ptr<const world::ParsedWorld> shown = world();
    if (shown)
        query.ownFile = documentFile();
    return world::nextFreeVnum(shown ? &shown->index : nullptr, query);
}

} // namespace tessary
