#pragma once

#include "world/Dialect.h"

#include "document/FileKinds.h"
#include "world/Diagnostic.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessary::world {

// A file of a world folder whose bytes are taken from memory instead of the
// disk (the editor's document, say).
struct ReplacedFile {
    std::filesystem::path path;
    std::string_view bytes;
};

// A whole file's bytes, read in one go into memory that is not cleared first.
// Only a regular file is opened: a FIFO, a device, a socket or a directory is
// refused before it could block or run on forever.
class FileBytes {
public:
    // False when the file cannot be read; failure() then says why, in the
    // system's words ("No such file or directory", "Permission denied") or as
    // "not a regular file: a FIFO".
    bool read(const std::filesystem::path& path);
    std::string_view view() const { return {m_data.get(), m_size}; }
    const std::string& failure() const { return m_failure; }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::string m_failure;
};

// A kind's index file and what is wrong with it.
struct IndexReport {
    FileKind kind = FileKind::World;
    std::string name;  // the index file's path
    std::string label; // as the server names it: "wld/index"
    bool read = false; // the index was there
    std::vector<Diagnostic> diagnostics;
};

// A file an index lists. Its bytes are read later (by `readListedFile`), so
// that several files can be read at once.
struct WorldFolderFile {
    std::string name;
    FileKind kind = FileKind::World;
    int order = 0;
    std::filesystem::path path;
    std::optional<std::string_view> replaced; // bytes given instead of the file's
    std::size_t index = 0;                    // its index in WorldFolder::indexes
    Place place;                              // where the index names it
    std::string word;                         // the name in the index
};

// The files of a lib/world folder as its index files list them, in the
// order the server reads them.
struct WorldFolder {
    std::vector<WorldFolderFile> files;
    std::vector<IndexReport> indexes;
    std::string startRoomsFile;    // where the start-room diagnostics point: the room index
    std::deque<FileBytes> storage; // the bytes of the index files
};

WorldFolder readWorldFolder(const std::filesystem::path& folder,
                            std::span<const ReplacedFile> replaced);

// The bytes of a listed file, read into `storage` unless given in memory;
// nothing when it cannot be read (storage.failure() says why).
std::optional<std::string_view> readListedFile(const WorldFolderFile& file, FileBytes& storage);

// The error for a listed file that cannot be read, and why (`failure`).
void reportMissingFile(const WorldFolderFile& file, IndexReport& index, const std::string& failure);

bool hasKindFolder(const std::filesystem::path& folder);

// The lib/world folder a file lies in, by the server's layout: the world of
// lib/world/wld/30.wld is lib/world. None for a file elsewhere.
std::optional<std::filesystem::path> worldFolderOfFile(const std::filesystem::path& file);

// Where the server looks for a file its index lists as `entry`: in the kind's
// folder whatever the entry, the entry's bytes as they are ("/etc/shadow" in
// wld/index is wld//etc/shadow).
std::filesystem::path listedFilePath(const std::filesystem::path& kindFolder,
                                     std::string_view entry);

// The folder of a lib/world folder that holds the files of `kind`: "wld".
std::string_view kindFolderName(FileKind kind);

// The server a world folder's files are written for, where they tell it: a
// folder of a kind only one server reads (trg/), or a first room whose flags
// line has as many fields as only one server's layout. None when the files
// do not tell (any server may read them).
const Dialect* dialectOfFolder(const std::filesystem::path& folder);

// A whole file's bytes; false when it cannot be read, with the reason in
// `failure` when one is given.
bool readFileBytes(const std::filesystem::path& path, std::string& bytes,
                   std::string* failure = nullptr);

} // namespace tessary::world
