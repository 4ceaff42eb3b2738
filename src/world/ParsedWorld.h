#pragma once

#include "world/ParsedFile.h"
#include "world/WorldFolder.h"
#include "world/WorldIndex.h"

#include <filesystem>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace tessary::world {

// A listed file that could not be read, and why.
struct UnreadFile {
    std::size_t listed = 0; // its entry in WorldFolder::files
    std::string failure;
};

// A lib/world folder read and parsed: its index files, every file they list
// (in the server's reading order), the bytes they were read from, and the
// index over them. It stays where it is made (the index points into it).
struct ParsedWorld {
    WorldFolder folder;
    std::vector<FileBytes> bytes;   // the listed files' bytes, by their entry in folder.files
    std::vector<ParsedFile> files;  // the files read, in reading order
    std::vector<UnreadFile> unread; // the files that could not be read
    WorldIndex index;
    // The parse was asked to stop before it read every file: what it holds
    // is not the world.
    bool stopped = false;

    ParsedWorld() = default;
    ParsedWorld(const ParsedWorld&) = delete;
    ParsedWorld& operator=(const ParsedWorld&) = delete;
};

// What a parse keeps of each record.
enum class RecordDetail {
    Fields,     // its fields as well (to read a record back into its dialog)
    References, // its span, name and references only: a whole world's index
    Records,    // its span and name only: the index finds definitions, no reference
};

// Reads and parses the world folder `folder` as `server` boots it, a file
// named in `replaced` from its bytes in memory. Once `stop` is requested no
// further file is read, and the result says it stopped.
std::unique_ptr<ParsedWorld> parseWorldFolder(const std::filesystem::path& folder, Server server,
                                              std::span<const ReplacedFile> replaced = {},
                                              RecordDetail detail = RecordDetail::References,
                                              std::stop_token stop = {});

// Frees `world` with its files' records, facts and bytes on a few threads: a
// whole world holds many small lists, which one thread frees slowly.
void freeWorld(std::unique_ptr<ParsedWorld> world);

} // namespace tessary::world
