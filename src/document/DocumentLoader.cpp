#include "document/DocumentLoader.h"

#include "document/DocumentRules.h"
#include "document/LocalPath.h"
#include "document/TextLayout.h"

#include <QDateTime>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

namespace tessary {

namespace {

int stepsFor(std::size_t bytes, std::size_t step)
{
    return static_cast<int>((bytes + step - 1) / step);
}

// A size in GiB, to a tenth: "1.5 GiB".
QString inGiB(qint64 bytes)
{
    return QStringLiteral("%1 GiB").arg(static_cast<double>(bytes) / double(1 << 30), 0, 'f', 1);
}

} // namespace

QString DocumentLoader::refusalOfSize(qint64 size)
{
    if (size <= kLargestFile)
        return {};
    return tr("The file is too large to open: it has %1 bytes (%2), and Tessary opens files of "
              "up to %3 bytes (%4).")
        .arg(size)
        .arg(inGiB(size), QString::number(kLargestFile), inGiB(kLargestFile));
}

QString DocumentLoader::refusalOfLine(std::size_t length)
{
    if (!isLineTooLong(length))
        return {};
    return tr("The file has a line of %1 bytes or more, and Tessary opens files whose lines "
              "have at most %2 bytes (the lines of a world file are far shorter). The file "
              "was not read further.")
        .arg(length)
        .arg(kLongestLine);
}

DocumentLoader::DocumentLoader(QObject* parent) : QObject(parent)
{
}

DocumentLoader::~DocumentLoader() = default;

QString DocumentLoader::start(const QString& path)
{
    // A FIFO or a device is refused before it is opened: opening a FIFO waits
    // for a writer, and a device may never end.
    if (const auto reason = notARegularFile(localBytes(path)))
        return QString::fromStdString(*reason);
    if (const QString reason = openForReading(m_file, path); !reason.isEmpty())
        return reason;
    if (const QString refused = refusalOfSize(m_file.size()); !refused.isEmpty()) {
        m_file.close();
        return refused;
    }
    m_modified = m_file.fileTime(QFileDevice::FileModificationTime);
    // Room to grow beyond the file: these bytes stay with the document, and a
    // save splices its edits into them (room that is never written takes no
    // memory). They fill a step at a time: making them whole here would
    // take the pages of a large file all in this turn.
    m_size = static_cast<std::size_t>(m_file.size());
    m_bytes.reserve(m_size + std::max<std::size_t>(m_size / 16, 64 * 1024));
    m_steps = std::max(1, stepsFor(m_size, kReadStep)) + std::max(1, stepsFor(m_size, kDecodeStep));
    return {};
}

void DocumentLoader::run()
{
    m_running = true;
    // A small file is read whole at once; a larger one a step per turn.
    if (m_size <= kDecodeStep) {
        while (m_running)
            step();
    } else {
        QTimer::singleShot(0, this, &DocumentLoader::step);
    }
}

void DocumentLoader::cancel()
{
    m_running = false;
    m_file.close();
    m_text.reset();
    m_bytes = std::string();
    m_size = 0;
    m_piece = QString();
}

void DocumentLoader::fail(const QString& reason)
{
    cancel();
    emit failed(reason);
}

void DocumentLoader::step()
{
    if (!m_running)
        return;
    const bool more = m_read < m_size || m_file.isOpen() ? readStep() : decodeStep();
    if (!m_running)
        return;
    emit progress(++m_done);
    if (more) {
        if (m_size > kDecodeStep)
            QTimer::singleShot(0, this, &DocumentLoader::step);
        return;
    }
    m_running = false;
    emit finished();
}

bool DocumentLoader::readStep()
{
    const std::size_t want = std::min(kReadStep, m_size - m_read);
    if (want > 0) {
        m_bytes.resize(m_read + want);
        const qint64 got = m_file.read(m_bytes.data() + m_read, static_cast<qint64>(want));
        m_bytes.resize(m_read + static_cast<std::size_t>(std::max<qint64>(got, 0)));
        if (got < 0) {
            fail(m_file.errorString());
            return false;
        }
        if (got == 0) {
            fail(tr("The file became shorter while it was being read (it had %1 bytes, %2 "
                    "came). Nothing was opened.")
                     .arg(m_size)
                     .arg(m_read));
            return false;
        }
        const std::string_view piece(m_bytes.data() + m_read, static_cast<std::size_t>(got));
        m_tally.add(piece);
        m_longestLine.add(piece);
        if (const QString refused = refusalOfLine(m_longestLine.longest()); !refused.isEmpty()) {
            fail(refused);
            return false;
        }
        m_read += static_cast<std::size_t>(got);
        if (m_read < m_size)
            return true;
    }
    // All the bytes the file had are in: it must not have grown or been
    // rewritten meanwhile.
    char extra;
    const bool grew = m_file.read(&extra, 1) > 0;
    const qint64 sizeNow = m_file.size();
    const QDateTime modifiedNow = m_file.fileTime(QFileDevice::FileModificationTime);
    m_file.close();
    if (grew || sizeNow != static_cast<qint64>(m_size) || modifiedNow != m_modified) {
        fail(tr("The file changed while it was being read. Nothing was opened; open it again "
                "once it is complete."));
        return false;
    }
    m_lineEnd = m_tally.prevailing();
    m_packing.emplace(m_lineEnd);
    m_text = std::make_unique<QTextDocument>();
    m_text->setDocumentLayout(new TextLayout(m_text.get()));
    m_text->setUndoRedoEnabled(false);
    emit textBegun(m_text.get());
    return true;
}

bool DocumentLoader::decodeStep()
{
    const std::string_view all = m_bytes;
    const std::size_t from = m_decoded;
    const std::size_t end = loadStepEnd(all, from, kDecodeStep);
    if (end > from) {
        // One buffer for every step: the text copies what it is given, and a
        // new buffer each step would be new pages of memory each step.
        m_piece.resize(static_cast<qsizetype>(end - from));
        const std::size_t n =
            m_packing->decode(all, from, end, reinterpret_cast<char16_t*>(m_piece.data()));
        m_piece.truncate(static_cast<qsizetype>(n));
        QTextCursor cursor(m_text.get());
        cursor.movePosition(QTextCursor::End);
        const int firstNew = cursor.blockNumber();
        cursor.insertText(m_piece);
        // Each paragraph gets its layout object now, a step at a time: the
        // text area makes every missing one at its first resize otherwise,
        // all in one turn.
        for (QTextBlock b = m_text->findBlockByNumber(firstNew); b.isValid(); b = b.next())
            (void)b.layout();
    }
    m_decoded = end;
    if (m_decoded < m_bytes.size())
        return true;
    m_piece = QString();
    return false;
}

DocumentLoader::Result DocumentLoader::take()
{
    Result result;
    result.paragraphLines = m_packing ? m_packing->paragraphLines() : std::vector<int>{1};
    result.text = std::move(m_text);
    result.bytes = std::move(m_bytes);
    result.lineEnd = m_lineEnd;
    return result;
}

} // namespace tessary
