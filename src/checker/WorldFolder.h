#pragma once

#include "checker/Checker.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tessary::check {

// A whole file's bytes, read in one go into memory that is not cleared first.
class FileBytes {
public:
    // False when the file cannot be read.
    bool read(const std::filesystem::path& path);
    std::string_view view() const { return {m_data.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
};

// A kind's index file and what is wrong with it.
struct IndexReport {
    FileKind kind = FileKind::World;
    std::string name;  // the index file's path
    std::string label; // as the server names it: "wld/index"
    bool read = false; // the index was there
    std::vector<Diagnostic> diagnostics;
};

struct WorldFolderFile {
    std::string name;
    FileKind kind = FileKind::World;
    int order = 0;
    std::string_view bytes;
};

// The files of a lib/world folder as its index files list them, in the
// order the server reads them.
struct WorldFolder {
    std::vector<WorldFolderFile> files;
    std::vector<IndexReport> indexes;
    std::string startRoomsFile; // where the start-room diagnostics point: the room index
    std::deque<FileBytes> storage;
};

WorldFolder readWorldFolder(const std::filesystem::path& folder,
                            std::span<const ReplacedFile> replaced);

bool hasKindFolder(const std::filesystem::path& folder);

// A whole file's bytes; false when it cannot be read.
bool readFileBytes(const std::filesystem::path& path, std::string& bytes);

} // namespace tessary::check
