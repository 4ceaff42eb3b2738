/*
 * Writes bytes to a temporary file and renames it over the target once they are synced. The calls
 * go open(), write() as often as needed, then commit(); the descriptor and temporary name record
 * what is left to clean up. A failing system call ends in failed(), which cleans up at once, so
 * later writes return false.
 */
#include "document/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tessary {

AtomicFile::AtomicFile(std::string path) : m_path(std::move(path))
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::failed()
{
    // Taken before discard(), whose close and unlink may change errno; a write that returns 0
    // leaves errno 0 and becomes EIO.
    if (m_error == 0)
        m_error = errno != 0 ? errno : EIO;
    discard();
    return false;
}

void AtomicFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool AtomicFile::open()
{
    std::error_code ec;
    if (std::filesystem::is_symlink(m_path, ec))
        if (const std::filesystem::path target = std::filesystem::canonical(m_path, ec); !ec)
            m_path = target.native();
    std::vector<char> name(m_path.begin(), m_path.end());
    for (const char c : std::string_view(".XXXXXX"))
        name.push_back(c);
    name.push_back('\0');
    errno = 0;
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0)
        return failed();
    m_temporary = name.data();
    mode_t mode = 0;
    if (struct stat now{}; ::stat(m_path.c_str(), &now) == 0) {
        mode = now.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once; 022 gives 0666 &
        // ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(m_fd, mode) != 0)
        return failed();
    return true;
}

bool AtomicFile::write(const char* data, std::size_t size)
{
    if (m_fd < 0)
        return false;
    while (size > 0) {
        errno = 0;
        const ssize_t done = ::write(m_fd, data, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return failed();
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0)
        return false;
    errno = 0;
    if (::fsync(m_fd) != 0)
        return failed();
    // Given up before the close, so that failed() does not close the same descriptor twice.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0)
        return failed();
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        return failed();
    m_temporary.clear();
    return true;
}

} // namespace tessary
