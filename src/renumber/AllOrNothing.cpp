/*
 * Replaces a set of files in two rounds, so that a failure in the first touches no original.
 * rewriteAllOrNothing checks each file and remembers its permissions, has writeCopy put the new
 * text beside it, and renames the copies over the originals once all of them are written. If a
 * rename fails, the files already replaced are written again from `before` by the same steps. The
 * `before` and `after` views must stay valid for the whole call.
 */
#include "renumber/AllOrNothing.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

namespace tessary::renumber {

namespace fs = std::filesystem;

namespace {

// The name a new copy is written under, beside the file it replaces.
fs::path besideName(const fs::path& path)
{
    fs::path beside = path;
    beside += ".tessary-new";
    return beside;
}

std::string systemReason()
{
    return errno ? std::generic_category().message(errno) : std::string("the write failed");
}

// Writes `bytes` to `to` with the permissions of `like`; the reason it
// failed, or nothing.
std::string writeCopy(const fs::path& to, std::string_view bytes, fs::perms perms)
{
    // Cleared first, so that systemReason reports an error of this write and not one left by an
    // earlier call.
    errno = 0;
    {
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        if (!out)
            return systemReason();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing and closing are each checked, because buffered bytes may reach the disk only
        // then: a full disk can let write succeed and fail here.
        out.flush();
        if (!out)
            return systemReason();
        out.close();
        if (!out)
            return systemReason();
    }
    std::error_code ec;
    fs::permissions(to, perms, fs::perm_options::replace, ec);
    return ec ? ec.message() : std::string();
}

void removeCopies(const std::vector<fs::path>& copies)
{
    std::error_code ec;
    for (const fs::path& copy : copies)
        fs::remove(copy, ec);
}

} // namespace

std::string rewriteAllOrNothing(std::span<const FileRewrite> files)
{
    std::vector<fs::perms> perms;
    for (const FileRewrite& file : files) {
        std::error_code ec;
        const fs::file_status status = fs::status(file.path, ec);
        if (ec)
            return file.path.string() + ": " + ec.message();
        if (!fs::is_regular_file(status))
            return file.path.string() + ": not a regular file";
        if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
            return file.path.string() + ": the file is read-only";
        perms.push_back(status.permissions());
    }

    std::vector<fs::path> copies;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path copy = besideName(files[i].path);
        // Listed before it is written, so that a copy that fails halfway is removed with the
        // others.
        copies.push_back(copy);
        if (const std::string failure = writeCopy(copy, files[i].after, perms[i]);
            !failure.empty()) {
            removeCopies(copies);
            return copy.string() + ": " + failure;
        }
    }

    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        fs::rename(copies[i], files[i].path, ec);
        if (!ec)
            continue;
        // Put back the files already replaced, the same way.
        std::string failure = files[i].path.string() + ": " + ec.message();
        for (std::size_t done = 0; done < i; ++done) {
            const fs::path back = besideName(files[done].path);
            std::error_code again;
            if (!writeCopy(back, files[done].before, perms[done]).empty() ||
                (fs::rename(back, files[done].path, again), again))
                failure += "; " + files[done].path.string() +
                           " could not be put back and holds its new text";
        }
        // Copies before i no longer exist under their own names, as their renames went through;
        // those from i on still lie beside their files.
        removeCopies({copies.begin() + static_cast<std::ptrdiff_t>(i), copies.end()});
        return failure;
    }
    return {};
}

} // namespace tessary::renumber
