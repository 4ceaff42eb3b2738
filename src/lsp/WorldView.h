#pragma once

#include "lsp/TextDocument.h"
#include "renumber/Renumbering.h"
#include "world/ParsedWorld.h"
#include "world/Server.h"
#include "world/WorldIndex.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tessary::lsp {

// A file whose records the server knows: an open document's text as it was
// when the view was made, or a world file's saved bytes.
class ViewFile {
public:
    std::string uri;
    std::string shown; // as a person names it: "wld/30.wld" inside a world, else its file name
    std::shared_ptr<const TextDocument> open; // the open document's text; none for a saved file
    const world::ParsedFile* parsed = nullptr;

    std::string_view bytes() const { return parsed->bytes; }
    const std::vector<world::ParsedRecord>& records() const { return parsed->records(); }
    // The editor's positions over the file's text.
    const TextDocument& text() const;

private:
    mutable std::shared_ptr<const TextDocument> m_savedText;
};

// A record of a view, with its file.
struct ViewRecord {
    const ViewFile* file = nullptr;
    const world::ParsedRecord* record = nullptr;
};

// A number naming a record, with the file and record it stands in.
struct ViewReference {
    const ViewFile* file = nullptr;
    const world::ParsedRecord* record = nullptr;
    world::ReferenceRole role = world::ReferenceRole::ExitRoom;
    world::Span span;
};

// A renumbering worked out over a view's world, with what its text views
// point into.
struct PlannedRenumbering {
    std::unique_ptr<world::ParsedWorld> world; // the world read with its records' fields
    std::deque<std::string> indexBytes;        // its index files' bytes
    renumber::Renumbering plan;                // its files numbered as the view's
};

// The records the server navigates: every file of a lib/world folder as its
// index files list them, read with the open documents' text in place of
// their files; or one document that lies in no world.
class WorldView {
public:
    static std::unique_ptr<WorldView> ofFolder(const std::filesystem::path& folder,
                                               std::span<const TextDocument* const> open,
                                               world::Server server);
    static std::unique_ptr<WorldView> ofDocument(const TextDocument& document,
                                                 world::Server server);

    bool isWorld() const { return m_world != nullptr; }
    // The server whose loader it was read as.
    world::Server server() const { return m_server; }
    const std::vector<std::unique_ptr<ViewFile>>& files() const { return m_files; }
    const ViewFile* file(const std::string& uri) const;

    // Every record of `type` numbered `vnum`, in reading order (a number
    // defined twice has two).
    std::vector<ViewRecord> records(world::RecordType type, int vnum) const;
    // Every number that names a record of `type` numbered `vnum`.
    std::vector<ViewReference> references(world::RecordType type, int vnum) const;

    // Renumbering `target` to `to`, worked out by the renumbering planner
    // over the view's world read again with its records' fields (the open
    // documents' text in place of their files) and its index files: the
    // same plan the command line and the editor make.
    PlannedRenumbering planRenumbering(const renumber::RenumberTarget& target, int to) const;

    // Whether a saved file it read (or an index file) has changed on the disk.
    bool savedFilesChanged() const;

    // An open document of the world was edited: its file is read again from
    // its text, the rest of the world as it was. False when the view does not
    // hold the document (it must then be made again).
    bool update(const TextDocument& document, world::Server server);

private:
    struct Stamp {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
    };
    static Stamp stampOf(const std::filesystem::path& path);

    world::Server m_server = world::kDefaultServer;
    std::vector<std::shared_ptr<const TextDocument>> m_open; // the open documents' text read
    std::filesystem::path m_folder;
    std::vector<world::ReplacedFile> m_replaced; // the open documents' bytes, by path
    std::unique_ptr<world::ParsedWorld> m_world;
    world::ParsedFile m_document; // the document, without a world
    world::WorldIndex m_documentIndex;
    std::vector<std::unique_ptr<ViewFile>> m_files; // by their number in the index
    std::vector<Stamp> m_stamps;
};

} // namespace tessary::lsp
