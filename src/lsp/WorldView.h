#pragma once

#include "lsp/TextDocument.h"
#include "world/ParsedFile.h"
#include "world/Server.h"
#include "world/WorldFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessary::lsp {

// A file whose records the server knows: an open document's text as it was
// when the view was made, or a world file's saved bytes.
class ViewFile {
public:
    std::string uri;
    std::string shown; // as a person names it: "wld/30.wld" inside a world, else its file name
    std::shared_ptr<const TextDocument> open; // the open document's text; none for a saved file
    world::FileBytes saved;
    world::ParsedFile parsed;

    std::string_view bytes() const { return parsed.bytes; }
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

// A number naming a record, with the record and file it stands in.
struct ViewReference {
    const ViewFile* file = nullptr;
    const world::ParsedRecord* record = nullptr;
    const world::RecordReference* reference = nullptr;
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

    bool isWorld() const { return !m_folder.empty(); }
    const std::filesystem::path& folder() const { return m_folder; }
    const std::vector<std::unique_ptr<ViewFile>>& files() const { return m_files; }
    const ViewFile* file(const std::string& uri) const;

    // Every record of `type` numbered `vnum` (a number defined twice has two).
    std::vector<ViewRecord> records(world::RecordType type, int vnum) const;
    // Every number that names a record of `type` numbered `vnum`.
    std::vector<ViewReference> references(world::RecordType type, int vnum) const;

    // Whether a saved file it read (or an index file) has changed on the disk.
    bool savedFilesChanged() const;

private:
    struct Stamp {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
    };

    void index();
    static Stamp stampOf(const std::filesystem::path& path);

    std::filesystem::path m_folder;
    std::vector<std::unique_ptr<ViewFile>> m_files;
    std::vector<Stamp> m_stamps;
    std::unordered_map<std::int64_t, std::vector<ViewRecord>> m_records;
    std::unordered_map<std::int64_t, std::vector<ViewReference>> m_references;
};

} // namespace tessary::lsp
