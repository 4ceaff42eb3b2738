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

    // The largest file that is opened. Opening takes 3.2 to 3.4 bytes of
    // memory a byte of file (the bytes kept for the spliced save, the text's
    // characters at two bytes each, its paragraphs and their layouts:
    // measured: 3.3 at 64 MB, 3.2 at 256 MB), so a file of 1 GiB takes
    // about 3.5 GB, which an ordinary machine of 8 GB or more still holds
    // beside the rest. (The world model's reading of the records that
    // follows the open takes more for a while: 8 to 10 bytes a byte at its
    // peak, measured at 64 MB.) It is also half the text area's own bound: its
    // positions are 32-bit, and a text of 2^31 characters or more cannot be
    // held at all. A larger file is refused before any of it is read.
    static constexpr qint64 kLargestFile = qint64(1) << 30;

    // The longest line a file opened may have, in bytes. The text area lays
    // a paragraph out whole, and a line is at least a paragraph: without
    // word wrap one of 64 Ki characters takes about 45 ms, one of 1 MB a
    // second, in one turn of the event loop. A world file's lines are a few
    // dozen characters; a file with a longer line than this is not one, and
    // is refused as soon as the reading comes to that line.
    static constexpr std::size_t kLongestLine = 64 * 1024;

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
