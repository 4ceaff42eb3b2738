#pragma once

#include "common/ByteCodec.h"
#include "document/Document.h"
#include "document/DocumentRules.h"
#include "document/FileIdentity.h"
#include "document/ParagraphPacking.h"

#include <QFile>
#include <QObject>
#include <QString>

#include <optional>
#include <string>

namespace tessary {

// Puts the file's text, as it is on disk now, in place of the document's, in
// steps of a turn of the event loop each, as an open reads: first the file's
// bytes in pieces (a file over the size or line limits is refused before the
// text is touched, one that changes meanwhile is reported), then their text
// a piece at a time, each piece in place of as large a share of the old text,
// so that no turn lays out or takes away much more than a piece. The steps
// are one edit of the document (see Document::replaceStep), one undo step.
class ReloadRun : public QObject {
    Q_OBJECT
public:
    explicit ReloadRun(Document& document, QObject* parent = nullptr);

    // Opens `path`; returns the reason it cannot be read (then nothing
    // follows). Otherwise the steps follow, all at once for a small file, a
    // turn each for a large one, and end with finished() or failed().
    QString start(const QString& path);
    // Stops it; the document is as it was before it began.
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void finished();
    void failed(const QString& reason);

private:
    void step();
    bool readStep();
    bool replaceStep();
    void fail(const QString& reason);

    Document& m_document;
    QFile m_file;
    std::string m_native;                   // the file's name, as the system has it
    std::optional<FileIdentity> m_identity; // the file's as the reading began
    std::string m_bytes;
    std::size_t m_size = 0;
    std::size_t m_read = 0;
    std::size_t m_decoded = 0;
    LineEndTally m_tally;
    LongestLine m_longestLine;
    std::optional<ParagraphPacking> m_packing;
    LineEnd m_lineEnd = LineEnd::CrLf;
    QString m_piece;
    qsizetype m_oldCharacters = 0; // of the text before the first step
    qsizetype m_oldLeft = 0;       // of those, still in the text
    int m_at = 0;                  // where the next piece goes
    bool m_running = false;
};

} // namespace tessary
