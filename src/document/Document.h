#pragma once

#include "common/ByteCodec.h"
#include "document/DocumentLoader.h"
#include "document/FileKinds.h"
#include "document/LineIndex.h"
#include "document/TouchedSpans.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QTextCursor;
class QTextDocument;

class QAbstractUndoItem;

namespace tessary {

// The one world file being edited: its text (the buffer the text area shows),
// the file it was read from or last written to, its kind, and whether it has
// changed since. It reads files (in steps, so the window stays live), writes
// them atomically, and makes the program's own edits: a new document, a
// whole-text replacement, a record insertion, the file-ending fix-up. Every
// edit of the text, whoever makes it, marks the document changed; only a
// read or a write clears that.
//
// What goes into the text goes in through the document: the program's own
// records through the functions below, the builder's text through replace()
// (a paste, a drop, the find bar's replacements) or, as the text area types
// it, through representable(); so the rule that every character has a single
// byte in a world file is kept here, and reported by charactersReplaced.
// (What only takes text away or back, a delete or an undo, the text area does
// itself.) Every change, whoever makes it, is told as edited(). The observers
// of the document (the views, the marks, the highlighter) connect to it once:
// edited() tells each change of its text, reset() a text that is another as
// a whole (after an Open or a New), kindChanged() its kind; revision()
// grows with every change.
//
// An opened file's lines go into paragraphs of several lines (see
// ParagraphPacking); a line index keeps where each line starts. The bytes
// last read or written are kept, so that Save encodes only the stretches of
// the text that edits have touched and copies the rest.
class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // A place in the text and the number of characters from it.
    struct Span {
        int position = 0;
        int length = 0;
    };

    // The document's text, to read. It is edited through the document.
    const QTextDocument* text() const { return m_text; }
    // The text the views show and keep their cursors in, the one place they
    // get it: the document's own text, or while a file is being read, that
    // file's text as it fills (shownTextChanged tells when it is another).
    QTextDocument* shownText();
    // Grows with every change of the text or its line end, and at each reset.
    quint64 revision() const { return m_revision; }
    const QString& fileName() const { return m_fileName; }
    std::optional<FileKind> kind() const { return m_kind; }
    bool changed() const { return m_changed; }
    // What a line break of the text is in the file: CR LF or LF.
    LineEnd lineEnd() const { return m_lineEnd; }
    bool isLoading() const { return m_loader != nullptr; }
    // The file being read, and the kind it is read as, while isLoading().
    const QString& loadingFileName() const { return m_pendingPath; }
    std::optional<FileKind> loadingKind() const { return m_pendingKind; }
    // How many bytes the file being read has (0 when none is).
    qint64 loadingSize() const;

    // The longest line of the file last read, in bytes (0 for a new
    // document), and of the file being read, as far as it is read.
    std::size_t longestLine() const { return m_longestLine; }
    std::size_t loadingLongestLine() const { return m_loader ? m_loader->longestLine() : 0; }

    // The document as the bytes Save writes.
    std::string bytes() const;
    // The same bytes, to share with another thread: those last read or
    // written themselves, without a copy, while no edit has touched the text
    // since (a later Save copies them before it changes them, should anyone
    // still hold them).
    std::shared_ptr<const std::string> sharedBytes() const;
    // The bytes last read or written while no edit has touched the text
    // since (nothing otherwise): sharedBytes() without the encoding.
    std::shared_ptr<const std::string> bytesAsRead() const;
    // The bytes last read or written, edited since or not (nothing for a
    // document never read nor written).
    std::shared_ptr<const std::string> lastFileBytes() const
    {
        return m_hasBase ? m_base : nullptr;
    }

    // Lines, counted from 0: a line ends at each line break of the text (a
    // paragraph break, or a line separator inside a paragraph). For the
    // caret's line, go-to-line, the line numbers and the checker's marks.
    int lineCount() const;
    // The line the character at `position` is on.
    int lineOfPosition(int position) const;
    // The position of the first character of `line` (the last line's for a
    // line beyond the end, 0 for one before the start).
    int positionOfLine(int line) const;

    // File > New: the kind's opening text (a zone keeps its text until the
    // new zone dialog writes the header), no file name, the kind, `lineEnd`.
    void startNew(FileKind kind, LineEnd lineEnd = LineEnd::CrLf);

    // The program's own text goes in as records are built: lines ending with
    // CR LF. Each such line end becomes a line end of the document's kind.

    // Replaces the whole text with a record's; replacing an empty text by an
    // empty one is no change.
    void replaceAll(std::string_view record);

    // Inserts a record at `position` as one edit (one undo step) and returns
    // the position just after it.
    int insert(int position, std::string_view record);

    // A record (lines ending CR LF) as insert() puts it into the text, for
    // replace() to put in place of another.
    static QString recordText(std::string_view record);

    // Replaces the characters of each span with `text` as one edit (one undo
    // step); the spans lie apart, in any order. A character of `text` with
    // no single byte goes in as "?" (see representable). Returns the
    // position just after the replacement of the last span in the text.
    int replace(std::vector<Span> spans, const QString& text);

    // Puts a text of its own in place of each span, as one edit (one undo
    // step); the spans lie apart, in any order. Characters with no single
    // byte go in as "?", as in replace().
    void replaceEach(std::vector<std::pair<Span, QString>> edits);

    // A replacement too large for one turn of the event loop goes in by
    // steps, each a turn of its own, that together are one edit (one undo
    // step). A step makes edits apart from one another, in the order of the
    // text: each puts `length` characters of `text` from `from` (characters
    // representable already) in place of [start, end) of the text as it is
    // before the step. `linesKept`: the line breaks inside paragraphs stay as
    // many as they were in each, and the paragraphs as many. finishSteps()
    // ends the edit; cancelSteps() takes back every step, leaving the text,
    // the undo stack and whether the document has changed as they were
    // before the first (what was to redo is gone, as after any edit).
    struct StepEdit {
        int start = 0;
        int end = 0;
        qsizetype from = 0;
        qsizetype length = 0;
    };
    void replaceStep(const std::vector<StepEdit>& edits, const QString& text, bool linesKept);
    void finishSteps();
    void cancelSteps();
    bool inSteps() const { return m_steps.has_value(); }

    // `text` with every character that has no single byte in a world file
    // replaced by "?"; charactersReplaced tells how many, when any were. What
    // the builder puts into the text goes through here.
    QString representable(QString text);

    // Whether the paragraph holding `from` or the one holding `to` holds
    // more than one line (see ParagraphPacking).
    bool isPacked(int from, int to) const;
    // Makes `edit` (a keystroke's, made with `cursor`, which changes the
    // text from `from` to `to`) with each line of the paragraphs at either
    // end made a paragraph of its own first: so it lays out and colours its
    // line alone, not all the lines packed with it. A line separator becomes
    // a paragraph break, the same characters at the same places and the
    // same bytes; the cursors stay where they were, and what is told as
    // edited() is the edit alone (linesSplit tells the rest). The two are
    // one undo step, which brings `cursor` back to where it is now; typing
    // after it goes on into the same step, as into the edit's own. With
    // `joinPrevious` both go into the undo step before them (a run of
    // deletions goes on).
    void editUnpacked(QTextCursor& cursor, int from, int to,
                      const std::function<void(QTextCursor&)>& edit, bool joinPrevious = false);

    // Makes every line end of the document `lineEnd`, as one edit that undo
    // takes back whole (line ends and all); the document has changed.
    void convertLineEnds(LineEnd lineEnd);

    // The Save As fix-up: what the file needs after the text so that it ends
    // with its kind's terminator on a line of its own ("" without a kind).
    std::string fileEndingFixUp() const;

    // Starts reading the file at `path` as a document of `kind` (none for a
    // file whose kind is not known). Returns the reason when it cannot be
    // read; otherwise the file is read a step at a time (see DocumentLoader)
    // and loadFinished or loadFailed follows. The document stays as it was
    // until the whole text is in, and stays so if the reading fails or is
    // cancelled.
    QString open(const QString& path, std::optional<FileKind> kind);

    // Stops a reading under way; the document is as it was before it.
    void cancelLoading();

    // Takes `bytes`, the file's as they are on disk now, in place of the
    // text at once, as one edit that undo takes back whole (the builder's
    // version comes back, changed); the document is then unchanged, as after
    // a read. A world change rewrites its files' open tabs so, in the same
    // step as their files; a Reload of a file changed on disk goes by steps
    // (ReloadRun).
    // With `step`, the undo step also holds it (taken back after the text,
    // made again before it): a world change's own step in the tab.
    void reload(std::string bytes, QAbstractUndoItem* step = nullptr);

    // The text is its file's `bytes` as they are on disk now (an undo or
    // redo of a world change's step made it so): the document is unchanged,
    // as after a read.
    void keepAsFile(std::string bytes);

    // Ends a replacement by steps that put a file's text, as it is on disk
    // now, in place of the document's (see ReloadRun): `bytes` are the
    // file's, `lineEnd` the one most of its lines use. The steps and the
    // change of line end are one edit that undo takes back whole (the
    // builder's version comes back, changed); the document is then
    // unchanged, as after a read.
    void finishReload(std::string bytes, LineEnd lineEnd, std::size_t longestLine);
    // Lets go of the bytes last read or written before a reload replaces
    // them, so that the old and the new are not held at once (a Save, until
    // the next read or write, encodes the whole text).
    void letGoOfFileBytes() { forgetBase(); }

    // Writes the document to `path` atomically (the old file stays whole
    // until the new one is complete), followed by `append` (bytes of the
    // document's line end, the fix-up of Save As). Returns the reason when it
    // could not, and the document stays as it was; otherwise `append` joins
    // the text (as an edit undo takes back), and the document takes the name
    // and is unchanged.
    QString write(const QString& path, std::string_view append = {});

signals:
    // The document's text changed at `position`: `removed` characters went,
    // `added` came (the line index is up to date with it already).
    void edited(int position, int removed, int added);
    // The text is another as a whole, after an Open or a New: what was known
    // of the old one (positions, marks, states) is to be forgotten.
    void reset();
    void kindChanged(std::optional<FileKind> kind);
    // Characters with no single byte in a world file went in as "?".
    void charactersReplaced(int count);
    // A file's text has begun to go in, in `steps` steps (1 for a small file);
    // the text is not to be edited until loadFinished.
    void loadStarted(int steps);
    // `done` of the steps are in.
    void loadProgress(int done);
    // The whole text of the file is in; the document has its name and kind.
    void loadFinished();
    // The reading stopped for `reason`, or was cancelled; the document is as
    // it was.
    void loadFailed(const QString& reason);
    void loadCancelled();
    // What views of the document show now: the new text of a file being
    // read, as it fills, or the document's own text again (see shownText).
    void shownTextChanged(QTextDocument* text);
    // The paragraphs from `position`, `length` characters, were made one a
    // line (see editUnpacked): the same characters, other paragraphs.
    void linesSplit(int position, int length);
    // The document's line end is another now.
    void lineEndChanged(LineEnd lineEnd);
    // Save As has given the document another file name.
    void fileNameChanged(const QString& fileName);
    // A replacement by steps has ended, done or cancelled.
    void stepsEnded();

private:
    class LineEndUndo;

    // The bytes of the text as Save writes them: pieces of the bytes last
    // read or written (the untouched text) and of `encoded` (the touched
    // stretches, encoded one after the other), in order; or, `whole`, just
    // `encoded`.
    struct Splice {
        struct Piece {
            bool fromBase = true;
            std::size_t offset = 0;
            std::size_t length = 0;
        };
        // A touched stretch: the base's bytes it replaces, and its own in
        // `encoded`.
        struct Replacement {
            std::size_t baseOffset = 0;
            std::size_t baseLength = 0;
            std::size_t encodedOffset = 0;
            std::size_t encodedLength = 0;
        };
        bool whole = false;
        std::string encoded;
        std::vector<Piece> pieces;
        std::vector<Replacement> replacements;
        std::size_t size = 0;
    };
    // Whether Save encodes the whole text (see splice).
    bool encodesWhole() const;
    // `recycled`: memory for the bytes when they are encoded whole.
    Splice splice(std::string recycled = {}) const;
    // The whole text as Save writes it, in the memory of `out`.
    std::string encodedText(std::string out) const;
    // The piece's bytes.
    std::string_view bytesOf(const Splice& splice, const Splice::Piece& piece) const;

    void attach(QTextDocument* text);
    void adoptLoaded();
    void textChanged(int position, int removed, int added);
    void indexParagraphs(int position, int added);
    void unpackParagraphs(int from, int to);
    void setLineEnd(LineEnd lineEnd);
    void setKind(std::optional<FileKind> kind);
    // The bytes last read or written are the text as it stands now.
    void keepAsBase(std::string bytes);
    void forgetBase();

    QTextDocument* m_text;
    QString m_fileName;
    std::optional<FileKind> m_kind;
    bool m_changed = false;
    LineEnd m_lineEnd = LineEnd::CrLf;
    // The program's own whole-text replacements decide themselves whether
    // they are a change.
    bool m_trackChanges = true;
    // A reset is under way: its edit is told as reset(), not as edited().
    bool m_resetting = false;
    quint64 m_revision = 0;
    // Paragraphs are being unpacked: no character changes.
    bool m_unpacking = false;

    LineIndex m_lines;
    // Replacements under way keep every paragraph's lines as they were.
    bool m_linesKept = false;
    std::size_t m_longestLine = 0;

    // The bytes last read or written (shared with readers on other threads,
    // never changed while they hold them), their line end, how many
    // characters of the text they make (the text's closing paragraph
    // separator included, as QTextDocument::characterCount counts), and the
    // stretches of the text edits have touched since; `m_spliceable` is
    // false when the edits are not known for sure (Save encodes all then).
    bool m_hasBase = false;
    std::shared_ptr<std::string> m_base = std::make_shared<std::string>();
    LineEnd m_baseLineEnd = LineEnd::CrLf;
    int m_baseCharacters = 0;
    TouchedSpans m_touched;
    bool m_spliceable = false;
    int m_characters = 1;

    // A replacement by steps under way: what a cancel puts back.
    struct StepsBefore {
        bool changed = false;
        bool modified = false;
        bool linesKept = true;
        TouchedSpans touched;
        bool spliceable = false;
    };
    std::optional<StepsBefore> m_steps;

    // A file being read, its name and kind.
    std::unique_ptr<DocumentLoader> m_loader;
    QString m_pendingPath;
    std::optional<FileKind> m_pendingKind;
};

} // namespace tessary
