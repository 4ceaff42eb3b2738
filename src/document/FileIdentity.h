#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessary {

// What tells one state of a file on disk from another: the file itself (its
// device and inode, which a file put in its place by a rename does not
// share), its size and its modification time to the nanosecond. Two equal
// identities are, as far as the system can tell, the same bytes.
class FileIdentity {
public:
    // The identity of the file at `path` now; none when nothing is there.
    static std::optional<FileIdentity> of(const std::string& path);

    std::uint64_t size() const { return m_size; }

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;

private:
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::uint64_t m_size = 0;
    std::int64_t m_modifiedSeconds = 0;
    std::int64_t m_modifiedNanoseconds = 0;
};

} // namespace tessary
