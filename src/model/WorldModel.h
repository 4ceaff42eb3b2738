#pragma once

#include "model/CheckRunner.h"
#include "world/LiveRecords.h"
#include "world/ParsedWorld.h"
#include "world/Server.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QTextDocument;

namespace tessary {

class Document;
class OpenWorld;
class OpenWorlds;

// What the editor knows of the world it edits: the records of the open
// document, current with every edit, and every record of the lib/world folder
// the document's file lies in, from the window's one OpenWorld of that
// folder and server (shared by every document of the folder); and the checks
// of the document and its world, run off the event-loop thread.
//
// An edit reads again only the records it touched (see LiveRecords), in the
// same turn of the event loop as the edit, so that what is shown of the
// record under the caret follows the typing. A large document's records are
// read whole (after an Open) on a worker thread; the edits made meanwhile
// are read once that is done. A reading that another has superseded stops at
// its next file, and nothing waits for one: closing the window leaves it to
// finish on its own.
class WorldModel : public QObject {
    Q_OBJECT
public:
    // The world of the document's folder comes from `worlds`.
    WorldModel(Document& document, OpenWorlds& worlds, QObject* parent = nullptr);
    ~WorldModel() override;

    // The open document's records; empty while a large document is read.
    const world::LiveRecords& documentRecords() const { return m_records; }
    // The document's text as its records are read: one byte a character,
    // lines ending in LF, so that a place in it is a place in the text.
    std::string documentText() const { return textOf(0, textLength()); }

    // The part of the document's text a rule about the records around
    // `position` needs: from the record before the one at `position` to the
    // end of the one after it (the whole text for a zone file, a text read
    // in the background or one without records). `bytes` are read as a file
    // of the document's kind: a shop file's first line before the records
    // and an end line after them when the part is not the whole text;
    // `begin` is where `bytes[headLength]` stands in the text. A position
    // past the line that ends the file's records may lie past the part.
    struct TextAround {
        std::string bytes;
        std::size_t begin = 0;
        std::size_t headLength = 0;
    };
    TextAround textAround(int position) const;
    // The record the character at `position` of the document stands in.
    std::optional<world::LiveRecord> recordAt(int position) const;
    // The characters [begin, end) of the document's text as the bytes the
    // records are read from (one a character, lines ending in LF).
    std::string textOf(std::size_t begin, std::size_t end) const;
    // The same of any text: its characters [begin, end) as bytes, one a
    // character, paragraph and line breaks as LF.
    static std::string bytesOfText(const QTextDocument& text, std::size_t begin, std::size_t end);

    // The lib/world folder of the document's file (empty when it lies in none).
    const std::filesystem::path& worldFolder() const { return m_folder; }
    // The world folder as last read (the document's file as it is on disk),
    // or null before it is read or without one.
    std::shared_ptr<const world::ParsedWorld> world() const;
    // The file of world() that the document is (see OpenWorld::fileOf): its
    // records there are the file as it is on disk, documentRecords() the
    // text as it stands. None without a world, or when the world's index
    // files do not list the document's file.
    std::optional<std::size_t> documentFile() const;

    // The lowest vnum of `type` that no record of the world uses, within the
    // range of the zone that holds the records around `position` (from its
    // header in the world folder). Without a world folder, or outside every
    // zone, the highest vnum of that type in the document plus one. With
    // `above`, the first free one above it in the zone, when there is one
    // (world::nextFreeVnum is the rule; this gathers what it asks).
    std::optional<int> nextFreeVnum(world::RecordType type, int position,
                                    std::optional<int> above = std::nullopt) const;

    world::Server server() const { return m_server; }
    // Reads the document and the world again as `server` loads them.
    void setServer(world::Server server);

    // How long the last edit's reading of its records took, in milliseconds
    // (for the benchmarks).
    double lastEditMilliseconds() const { return m_lastEditMilliseconds; }
    // How many readings of the whole document have begun: for tests and
    // benchmarks of how often an open reads it.
    int documentReadings() const { return m_documentReadings; }

    // Runs a check off the event-loop thread: the latest supersedes the one
    // before (which is asked to stop), and `checked` hands back its outcome.
    void check(CheckRequest request) { m_checks.start(std::move(request)); }
    // Drops the outcome of the check running, if one is, and asks it to stop.
    void cancelCheck() { m_checks.cancel(); }
    // Whether the latest check has not yet handed back its outcome.
    bool isChecking() const { return m_checks.isChecking(); }

    // Whether a reading of the document or the world is under way.
    bool isReading() const;
    // Whether the document's records are being read whole (they are empty
    // meanwhile, and its edits wait for the reading).
    bool isReadingDocument() const { return m_documentReading; }

    // The lib/world folder a world file at `file` lies in: its folder's
    // parent when that is one (lib/world/wld/30.wld).
    static std::optional<std::filesystem::path> worldFolderOf(const std::filesystem::path& file);

signals:
    // The document's records are current with its text.
    void documentChanged();
    // The world folder has been read (again), or the document lies in another.
    void worldChanged();
    // A check's outcome (see check).
    void checked(const std::shared_ptr<const CheckOutcome>& outcome);

protected:
    // Notes when the builder last typed, clicked or turned the wheel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Delivery;

    void documentEdited(int position, int removed, int added);
    void documentReset();
    void readDocument();
    // A step of the copy of the text for a reading on the worker, and the
    // reading of the bytes, or of the characters, there.
    void copyStep(quint64 generation);
    void readOnWorker(std::shared_ptr<const std::string> bytes, QString characters);
    void followFolder();
    std::size_t textLength() const;

    Document& m_document;
    OpenWorlds& m_worlds;
    std::shared_ptr<Delivery> m_delivery;
    world::Server m_server = world::kDefaultServer;

    world::LiveRecords m_records;
    double m_lastEditMilliseconds = 0;
    int m_documentReadings = 0;
    // A whole reading of the document on a worker thread, and the span of
    // the text edited since it took the text: [start, end) in the text it
    // took, [start, endNow) in the text as it stands.
    bool m_documentReading = false;
    quint64 m_documentGeneration = 0;
    bool m_dirty = false;
    std::size_t m_dirtyStart = 0;
    std::size_t m_dirtyEnd = 0;
    std::size_t m_dirtyEndNow = 0;
    // What the last reset read: the text, its revision, the kind and server.
    struct ReadKey {
        const QTextDocument* text = nullptr;
        quint64 revision = 0;
        std::optional<FileKind> kind;
        world::Server server = world::kDefaultServer;
        friend bool operator==(const ReadKey&, const ReadKey&) = default;
    };
    std::optional<ReadKey> m_lastReset;
    // The text was edited by a replacement by steps still under way.
    bool m_editedInSteps = false;
    // The copy of the text being made for the worker, a slice at a time
    // while the window is idle: the paragraphs copied so far, and where the
    // next one starts in the text as it stands. An edit in the part copied
    // is read again once the worker's records are in; one in the part not
    // yet copied is copied as it stands.
    QString m_copy;
    bool m_copying = false;
    std::size_t m_copyPosition = 0;
    // The last input event the window had (a key, a click, the wheel).
    std::chrono::steady_clock::time_point m_lastInput;

    std::filesystem::path m_folder;
    std::shared_ptr<OpenWorld> m_open;
    // documentFile() as last found: in which world, for which file name.
    mutable std::weak_ptr<const world::ParsedWorld> m_fileFoundIn;
    mutable QString m_fileFoundFor;
    mutable std::optional<std::size_t> m_fileFound;
    CheckRunner m_checks;
};

} // namespace tessary
