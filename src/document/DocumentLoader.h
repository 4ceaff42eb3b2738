#pragma once

#include "common/ByteCodec.h"
#include "document/DocumentRules.h"
#include "document/ParagraphPacking.h"

#include <QDateTime>
#include <QFile>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTextDocument;

namespace tessary {

// Reads a file into a new text, a step per turn of the event loop so that
// the window stays live and the reading can be cancelled: first its bytes,
// in pieces, exactly as many as the file had when the reading began (a file
// that shrinks, grows or is rewritten meanwhile is reported, not opened in
// part), then their text, decoded in the line end most of them use and
// packed into paragraphs. The document being edited is not touched: the new
// text is handed over whole at the end.
class DocumentLoader : public QObject {
    Q_OBJECT
public:
    // What a finished reading hands over.
    struct Result {
        std::unique_ptr<QTextDocument> text;
        std::string bytes;
        LineEnd lineEnd = LineEnd::CrLf;
        std::vector<int> paragraphLines; // the line index of the text
    };

    // A turn of the event loop reads this many bytes (a few milliseconds) or
    // decodes this many into the text (15 to 25 ms of short world-file lines,
    // packed into paragraphs).
    static constexpr std::size_t kReadStep = 8 * 1024 * 1024;
    static constexpr std::size_t kDecodeStep = 1024 * 1024;

    // The limits of what is opened (see DocumentRules.h).
    static constexpr qint64 kLargestFile = qint64(kLargestDocument);
    static constexpr std::size_t kLongestLine = tessary::kLongestLine;

    // Why a file of `size` bytes is not opened (over kLargestFile), or
    // nothing.
    static QString refusalOfSize(qint64 size);
    // Why a file with a line of `length` bytes is not opened (over
    // kLongestLine), or nothing.
    static QString refusalOfLine(std::size_t length);

    explicit DocumentLoader(QObject* parent = nullptr);
    ~DocumentLoader() override;

    // Opens `path` for reading. Returns the reason it cannot be read (then
    // nothing follows).
    QString start(const QString& path);
    // Reads it: finished or failed follows, at once for a small file, after
    // turns of the event loop for a large one.
    void run();

    // How many bytes the file has.
    std::size_t size() const { return m_size; }
    // The longest line of the bytes read so far (all of them once the text
    // has begun).
    std::size_t longestLine() const { return m_longestLine.longest(); }

    // How many steps the reading takes in all.
    int steps() const { return m_steps; }

    // The new text as it fills, from textBegun until it is taken.
    QTextDocument* text() const { return m_text.get(); }

    // Stops the reading; no signal follows.
    void cancel();

    Result take();

signals:
    // The new text has begun to fill: a view may show it as it comes.
    void textBegun(QTextDocument* text);
    void progress(int done);
    void finished();
    void failed(const QString& reason);

private:
    void step();
    bool readStep();
    bool decodeStep();
    void fail(const QString& reason);

    QFile m_file;
    QDateTime m_modified;
    std::string m_bytes;
    std::size_t m_size = 0; // the file's, which the bytes fill as they are read
    std::size_t m_read = 0;
    std::size_t m_decoded = 0;
    LineEndTally m_tally;
    LongestLine m_longestLine;
    std::optional<ParagraphPacking> m_packing;
    std::unique_ptr<QTextDocument> m_text;
    QString m_piece; // the characters of a step, as they go into the text
    LineEnd m_lineEnd = LineEnd::CrLf;
    int m_steps = 1;
    int m_done = 0;
    bool m_running = false;
};

} // namespace tessary
