#pragma once

#include "document/FileKinds.h"
#include "world/Server.h"
#include "world/TextParts.h"

#include <QObject>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QTextDocument;

namespace tessary {

class Document;
class WorldModel;

// Colours the text a text area shows by the parser's reading of it: each
// part of a line is what the file's reader takes it for (world::TextPart).
//
// Only the paragraphs on screen (and those an edit touched) are given
// formats. Their parts are read from the start of the record they are in,
// which the world model's records of the document tell (kept current edit
// by edit); the parser reads those records again, a few kilobytes, so that
// the colouring has no state of its own to bring up to date and no work
// left in the background. While the records are not known (a large text
// being read, a file's text as it fills), the text is read from its start
// when what is shown lies near it, and what lies further waits for them.
class WorldHighlighter : public QObject {
    Q_OBJECT
public:
    // Colours the text `view` shows of `document` (its shownText(), by the
    // kind it has or is being read as), by the reading of `model` (its
    // server, its records of the document); `firstShown` tells which
    // paragraph is at the top of the view.
    WorldHighlighter(QPlainTextEdit* view, Document& document, const WorldModel& model,
                     std::function<QTextBlock()> firstShown);

    // The kind whose reading colours the text (the document's, or the one
    // its file is being read as); none leaves it plain.
    std::optional<FileKind> kind() const { return m_kind; }

    // Whether any text shown can be coloured at once: the records of the
    // text as it stands are known.
    bool isUpToDate() const;

    // The format the text of a part is drawn in, on a light or a dark
    // background.
    static QTextCharFormat format(world::TextPart part, bool darkBackground);

signals:
    // The records of the whole text are known again (after an open, a New,
    // a large replacement).
    void upToDate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parts of a stretch of the text read, as places in the text.
    struct Stretch {
        std::size_t from = 0;
        std::size_t to = 0; // [from, to) is coloured by `parts`
        std::vector<world::PartSpan> parts;
        bool known = false; // read at all
    };

    void setKind(std::optional<FileKind> kind);
    // The text the view shows now: the one coloured from now on (an opened
    // file's as it fills, or the document's own).
    void textShown(QTextDocument* text);
    void contentsChanged(int position, int removed, int added);
    void queueRefresh();
    void refresh();
    void colourShown();
    // Gives `block` the formats of its parts, reading a stretch from the
    // record it starts in when `stretch` does not cover it; false when its
    // parts cannot be known now (it keeps the formats it has).
    bool colour(const QTextBlock& block, Stretch& stretch);
    // Reads the stretch of the text around [from, to): from the start of
    // the record `from` stands in to the end of the one `to` stands in.
    bool read(std::size_t from, std::size_t to, Stretch& stretch) const;
    // After an edit at `editedAt` that moved the text after it by `shift`:
    // `stretch` becomes `before` (read before the edit) with the part the
    // model read again for the edit read again; false when `before` cannot
    // serve.
    bool readAgain(const Stretch& before, std::size_t editedAt, std::ptrdiff_t shift,
                   Stretch& stretch) const;
    // Keeps `fresh` in `stretch`, with what `stretch` holds beside it.
    static void join(Stretch& stretch, Stretch fresh);
    // Whether the world model's records are those of the text shown.
    bool recordsKnown() const;
    // The stretch last read, while the text is as it was read (the parts
    // of what is shown are read once for an edit and the paints after it).
    Stretch& lastRead();
    void applyFormats(const QTextBlock& block, const QList<QTextLayout::FormatRange>& formats);
    void makeFormats();

    QPlainTextEdit* m_view;
    Document& m_document;
    const WorldModel& m_model;
    std::function<QTextBlock()> m_firstShown;
    QTextDocument* m_text;
    std::optional<FileKind> m_kind;
    // The text is a file's being read: it is coloured from its start.
    bool m_filling = false;
    // upToDate has been told for the text's records as they stand.
    bool m_toldUpToDate = false;

    Stretch m_lastRead;
    quint64 m_lastReadRevision = 0;
    const QTextDocument* m_lastReadText = nullptr;
    world::Server m_lastReadServer = world::kDefaultServer;

    bool m_refreshQueued = false;
    bool m_colouring = false;
    std::array<QTextCharFormat, world::kTextPartCount> m_formats;
    QList<QTextLayout::FormatRange> m_scratch;
};

} // namespace tessary
