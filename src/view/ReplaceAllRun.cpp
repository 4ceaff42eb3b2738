#include "view/ReplaceAllRun.h"

#include "common/ByteCodec.h"
#include "document/Document.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <utility>

namespace tessary {

namespace {

// A run of paragraphs holds about this many characters: few enough edits
// for the text storage, each small enough to build in a reused buffer.
constexpr int kRunCharacters = 64 * 1024;
// Matches this close are replaced by one edit with the text between them:
// an edit costs the text storage about as much as this many characters.
constexpr int kJoinGap = 512;

ReplaceAllRun::Pacing g_pacing;

bool breaksParagraphs(const QString& text)
{
    for (const QChar c : text)
        if (c == QChar(bytecodec::kParagraphBreak) || c == QChar(QChar::ParagraphSeparator) ||
            c == u'\r')
            return true;
    return false;
}

} // namespace

void ReplaceAllRun::setPacing(Pacing pacing)
{
    g_pacing = pacing;
}

ReplaceAllRun::ReplaceAllRun(Document& document, TextSearch search, QString with, QObject* parent)
    : QObject(parent), m_document(document), m_search(std::move(search)), m_with(std::move(with)),
      m_pacing(g_pacing)
{
    // A file opened meanwhile (one dropped on the window) is to replace the
    // text as it was.
    connect(&m_document, &Document::loadStarted, this, &ReplaceAllRun::cancel);
}

void ReplaceAllRun::start()
{
    if (m_running)
        return;
    m_running = true;
    m_clock.start();
    m_at = 0;
    m_count = 0;
    step();
}

void ReplaceAllRun::cancel()
{
    if (!m_running)
        return;
    m_running = false;
    m_document.cancelSteps();
    emit cancelled();
}

void ReplaceAllRun::step()
{
    if (!m_running)
        return;
    QElapsedTimer turn;
    turn.start();
    // The search of the runs first, in the text as it stands, then their
    // edits at once: one edit of the text for the step.
    const double searchBudget = m_pacing.stepMs / (1 + m_editsPerSearch);
    m_edits.clear();
    m_replaced.resize(0);
    int characters = 0;
    while (m_at >= 0) {
        characters += searchRun();
        if (static_cast<double>(turn.nsecsElapsed()) / 1e6 >= searchBudget ||
            (m_pacing.stepCharacters > 0 && characters >= m_pacing.stepCharacters))
            break;
    }
    const qint64 searched = std::max<qint64>(1, turn.nsecsElapsed());
    if (!m_edits.empty()) {
        m_document.replaceStep(m_edits, m_replaced, m_linesKept);
        qsizetype gone = 0;
        for (const Document::StepEdit& e : m_edits)
            gone += e.end - e.start;
        if (m_at >= 0)
            m_at += static_cast<int>(m_replaced.size() - gone);
        m_editsPerSearch = std::clamp(static_cast<double>(turn.nsecsElapsed() - searched) /
                                          static_cast<double>(searched),
                                      0.1, 10.0);
    }
    if (m_at < 0) {
        finish();
        return;
    }
    if (!m_long && m_clock.elapsed() >= m_pacing.longAfterMs) {
        m_long = true;
        emit becameLong();
    }
    const qint64 all = std::max(1, m_document.text()->characterCount());
    emit progress(static_cast<int>(qint64(m_at) * 1000 / all));
    QTimer::singleShot(0, this, &ReplaceAllRun::step);
}

int ReplaceAllRun::searchRun()
{
    const QTextDocument* text = m_document.text();
    QTextBlock block = text->findBlock(m_at);
    if (!block.isValid()) {
        m_at = -1;
        return 0;
    }
    // Whole paragraphs, each searched on its own (a match does not run over
    // a paragraph break), their separators between them.
    const int runStart = block.position();
    const int limit = m_pacing.stepCharacters > 0
                          ? std::min(kRunCharacters, m_pacing.stepCharacters)
                          : kRunCharacters;
    m_paragraphs.resize(0);
    m_starts.clear();
    do {
        const qsizetype offset = m_paragraphs.size();
        m_paragraphs += block.text();
        m_search.matchesIn(QStringView(m_paragraphs).mid(offset), static_cast<int>(offset),
                           m_starts);
        block = block.next();
        if (block.isValid())
            m_paragraphs += QChar(QChar::ParagraphSeparator);
    } while (block.isValid() && m_paragraphs.size() < limit);
    const int looked = static_cast<int>(m_paragraphs.size());
    if (!m_starts.empty() && !m_withChecked) {
        // What goes in is representable, checked once; the matched text is
        // the needle's, case aside: as many line separators.
        m_withChecked = true;
        m_with = m_document.representable(m_with);
        const auto separators = [](QStringView t) {
            return t.count(QChar(bytecodec::kLineSeparator));
        };
        m_linesKept =
            !breaksParagraphs(m_with) &&
            separators(QStringView(m_paragraphs).mid(m_starts.front(), m_search.length())) ==
                separators(m_with);
    }
    // Matches close together are one edit, from the first to the last; one
    // far from the one before starts an edit of its own.
    const int length = m_search.length();
    for (std::size_t i = 0; i < m_starts.size();) {
        std::size_t last = i;
        while (last + 1 < m_starts.size() &&
               m_starts[last + 1] - (m_starts[last] + length) <= kJoinGap)
            ++last;
        Document::StepEdit edit{runStart + m_starts[i], runStart + m_starts[last] + length,
                                m_replaced.size(), 0};
        int from = m_starts[i];
        for (std::size_t k = i; k <= last; ++k) {
            m_replaced += QStringView(m_paragraphs).mid(from, m_starts[k] - from);
            m_replaced += m_with;
            from = m_starts[k] + length;
        }
        edit.length = m_replaced.size() - edit.from;
        m_edits.push_back(edit);
        i = last + 1;
    }
    m_count += static_cast<int>(m_starts.size());
    m_at = block.isValid() ? runStart + looked : -1;
    return looked;
}

void ReplaceAllRun::finish()
{
    m_running = false;
    m_document.finishSteps();
    emit finished(m_count);
}

} // namespace tessary
