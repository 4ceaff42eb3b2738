#pragma once

#include <cstddef>
#include <string>

namespace tessary {

// A file written whole or not at all: the bytes go to a new file beside it
// (in the same folder, with the file's permissions, or those of a new file),
// which commit() puts in its place with one rename, so that the old file
// stays whole until the new one is complete. A symbolic link is written
// through (its target is replaced, the link stays). The name is the system's
// bytes, of any kind. Each step returns false when it fails, with the
// system's error in error(); a file neither committed nor written whole is
// removed when the object goes.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open();
    bool write(const char* data, std::size_t size);
    bool commit();
    // The errno value of the first step that failed (0 when none did).
    int error() const { return m_error; }

private:
    bool failed();
    void discard();

    std::string m_path;
    std::string m_temporary;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace tessary
