/*
 * Turns what stat reports about a path into the device, inode, size and nanosecond time that
 * operator== compares.
 */
#include "document/FileIdentity.h"

#include <sys/stat.h>

namespace tessary {

std::optional<FileIdentity> FileIdentity::of(const std::string& path)
{
    struct stat status {};
    // stat follows symbolic links, so a link gives its target's identity; other failures than a
    // missing file also give none.
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    FileIdentity identity;
    identity.m_device = static_cast<std::uint64_t>(status.st_dev);
    identity.m_inode = static_cast<std::uint64_t>(status.st_ino);
    identity.m_size = static_cast<std::uint64_t>(status.st_size);
    identity.m_modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec);
    identity.m_modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec);
    return identity;
}

} // namespace tessary
