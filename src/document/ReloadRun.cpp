/*
 * Reloads a document from disk through a small state machine driven by step(). start() checks and
 * opens the file and resets the counters; step() then calls readStep() while m_file is open and
 * replaceStep() once it is closed, so closing the file is what switches phase. m_running guards
 * every step: cancel() and fail() clear it, and a step still queued then returns at once.
 */
#include "document/ReloadRun.h"

#include "document/DocumentLoader.h"
#include "document/LocalPath.h"

#include <QTextDocument>
#include <QTimer>

namespace tessary {

ReloadRun::ReloadRun(Document& document, QObject* parent) : QObject(parent), m_document(document)
{
    // A file opened meanwhile is to replace the text as it was.
    connect(&m_document, &Document::loadStarted, this, &ReloadRun::cancel);
}

QString ReloadRun::start(const QString& path)
{
    if (m_running)
        return {};
    const std::string native = localBytes(path);
    if (const auto reason = notARegularFile(native))
        return QString::fromStdString(*reason);
    // Taken before the file is opened, so that a file swapped in between no longer matches when
    // readStep() compares at the end.
    m_identity = FileIdentity::of(native);
    m_native = native;
    if (const QString reason = openForReading(m_file, path); !reason.isEmpty())
        return reason;
    if (!m_identity) {
        m_file.close();
        return tr("The file changed while it was being read. Nothing was reloaded; reload it "
                  "again once it is complete.");
    }
    if (const QString refused = DocumentLoader::refusalOfSize(m_file.size()); !refused.isEmpty()) {
        m_file.close();
        return refused;
    }
    m_size = static_cast<std::size_t>(m_file.size());
    m_bytes = std::string();
    m_bytes.reserve(m_size);
    m_read = m_decoded = 0;
    m_tally = {};
    m_longestLine = {};
    m_packing.reset();
    m_running = true;
    // A small file runs to its end inside this call, so finished() or failed() can be emitted
    // before start() returns.
    if (m_size <= DocumentLoader::kDecodeStep) {
        while (m_running)
            step();
    } else {
        QTimer::singleShot(0, this, &ReloadRun::step);
    }
    return {};
}

void ReloadRun::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    m_file.close();
    m_bytes = std::string();
    m_piece = QString();
    m_document.cancelSteps();
}

void ReloadRun::fail(const QString& reason)
{
    // Cancelled before the signal, so receivers of failed() find isRunning() false.
    cancel();
    emit failed(reason);
}

void ReloadRun::step()
{
    if (!m_running)
        return;
    const bool more = m_file.isOpen() ? readStep() : replaceStep();
    // Checked again because a failed readStep() also returns false, which would otherwise pass for
    // the end of the run and reach finishReload().
    if (!m_running)
        return;
    if (more) {
        if (m_size > DocumentLoader::kDecodeStep)
            QTimer::singleShot(0, this, &ReloadRun::step);
        return;
    }
    m_running = false;
    m_piece = QString();
    m_document.finishReload(std::move(m_bytes), m_lineEnd, m_longestLine.longest());
    m_bytes = std::string();
    emit finished();
}

bool ReloadRun::readStep()
{
    const std::size_t want = std::min(DocumentLoader::kReadStep, m_size - m_read);
    if (want > 0) {
        m_bytes.resize(m_read + want);
        const qint64 got = m_file.read(m_bytes.data() + m_read, static_cast<qint64>(want));
        if (got <= 0) {
            fail(got < 0 ? m_file.errorString()
                         : tr("The file became shorter while it was being read. Nothing was "
                              "reloaded."));
            return false;
        }
        // A read may give less than was asked for; the string is cut to what came, and the next
        // step goes on from there.
        m_bytes.resize(m_read + static_cast<std::size_t>(got));
        const std::string_view piece(m_bytes.data() + m_read, static_cast<std::size_t>(got));
        m_tally.add(piece);
        m_longestLine.add(piece);
        if (const QString refused = DocumentLoader::refusalOfLine(m_longestLine.longest());
            !refused.isEmpty()) {
            fail(refused);
            return false;
        }
        m_read += static_cast<std::size_t>(got);
        if (m_read < m_size)
            return true;
    }
    // Reached once m_size bytes are in, or at once for an empty file. One more readable byte means
    // the file grew.
    char extra;
    const bool grew = m_file.read(&extra, 1) > 0;
    m_file.close();
    if (grew || FileIdentity::of(m_native) != m_identity) {
        fail(tr("The file changed while it was being read. Nothing was reloaded; reload it "
                "again once it is complete."));
        return false;
    }
    m_lineEnd = m_tally.prevailing();
    m_packing.emplace(m_lineEnd);
    m_document.letGoOfFileBytes();
    // characterCount() includes the final paragraph separator, which is not text to be replaced:
    // an empty document counts 1.
    m_oldCharacters = m_oldLeft = m_document.text()->characterCount() - 1;
    m_at = 0;
    return true;
}

bool ReloadRun::replaceStep()
{
    const std::string_view all = m_bytes;
    const std::size_t from = m_decoded;
    const std::size_t end = loadStepEnd(all, from, DocumentLoader::kDecodeStep);
    // Room for one UTF-16 unit per byte; the piece is then cut to the count decode() returns.
    m_piece.resize(static_cast<qsizetype>(end - from));
    const std::size_t n =
        end > from ? m_packing->decode(all, from, end, reinterpret_cast<char16_t*>(m_piece.data()))
                   : 0;
    m_piece.truncate(static_cast<qsizetype>(n));
    // As large a share of the old text as this piece is of the new one; the
    // rest of it with the last piece.
    qsizetype removed = m_oldLeft;
    // With 1000 old characters, a piece of 500 out of 4000 bytes removes 1000 * 500 / 4000 = 125.
    // Fractions are dropped, so the last piece takes all that is left; an empty file does so in
    // its single step.
    if (end < all.size())
        removed = std::min<qsizetype>(
            m_oldLeft, static_cast<qsizetype>(static_cast<double>(m_oldCharacters) *
                                              static_cast<double>(end - from) /
                                              static_cast<double>(all.size())));
    m_document.replaceStep({{m_at, m_at + static_cast<int>(removed), 0, m_piece.size()}}, m_piece,
                           false);
    // Moves past the new text only; the old text still to be replaced starts right there.
    m_at += static_cast<int>(n);
    m_oldLeft -= removed;
    m_decoded = end;
    return m_decoded < all.size();
}

} // namespace tessary
