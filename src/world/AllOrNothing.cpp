/*
 * Replaces a set of files as one change, and finishes or undoes such a change after an
 * interruption. rewriteAllOrNothing() checks the files, writes a new copy beside each, compares
 * the disk with the expected old bytes, writes the journal and then renames the copies into place.
 * recoverInterruptedChange() works from what that order leaves on the disk: the journal's
 * direction and which suffixed copies still exist. A change to the steps on one side therefore has
 * to be matched on the other.
 */
#include "world/AllOrNothing.h"

#include "world/WorldFolder.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace tessary::world {

namespace fs = std::filesystem;

namespace {

// Recovery looks for the same suffixes, journal name and journal words, so changing one leaves an
// earlier interrupted change unrecognised.
constexpr std::string_view kNewSuffix = ".tessary-new";
constexpr std::string_view kOldSuffix = ".tessary-old";
constexpr std::string_view kJournalName = ".tessary-change";
constexpr std::string_view kJournalHead = "tessary change 1";
constexpr std::string_view kForward = "forward";
constexpr std::string_view kBack = "back";

fs::path withSuffix(const fs::path& path, std::string_view suffix)
{
    fs::path beside = path;
    beside += std::string(suffix);
    return beside;
}

// The name a new copy is written under, beside the file it replaces.
fs::path besideName(const fs::path& path)
{
    return withSuffix(path, kNewSuffix);
}

std::string systemReason()
{
    return errno ? std::generic_category().message(errno) : std::string("the write failed");
}

// Writes `bytes` to `to` with the permissions `perms`; the reason it
// failed, or nothing.
std::string writeCopy(const fs::path& to, std::string_view bytes, fs::perms perms)
{
    // Streams need not set errno, and an old value could linger; once cleared, a zero makes
    // systemReason() give its general text instead of an unrelated error.
    errno = 0;
    {
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        if (!out)
            return systemReason();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Bytes may still sit in the stream's buffer, so a full disk can show as late as the flush
        // or the close.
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

// The world folder a change's journal goes in: the lib/world folder of its
// files, else the folder above the first file's.
fs::path journalFolderOf(const fs::path& file)
{
    if (const std::optional<fs::path> world = worldFolderOfFile(file))
        return *world;
    // For /w/wld/30.wld with no world folder found this gives /w, and recovery finds the journal
    // only when called with that same folder.
    const fs::path parent = fs::absolute(file).parent_path();
    return parent.has_parent_path() ? parent.parent_path() : parent;
}

// Writes the journal (through a new copy renamed over it, so that it is
// always whole): its direction and the files, one absolute path a line.
std::string writeJournal(const fs::path& journal, std::string_view direction,
                         std::span<const FileRewrite> files)
{
    std::string text = std::string(kJournalHead) + "\n" + std::string(direction) + "\n";
    // Absolute, because recovery may run from another current directory.
    for (const FileRewrite& file : files)
        text += fs::absolute(file.path).string() + "\n";
    // The journal's copy carries the new-file suffix too, so recovery's sweep also clears one left
    // half written.
    const fs::path copy = besideName(journal);
    if (std::string failure = writeCopy(copy, text, fs::perms::owner_read | fs::perms::owner_write);
        !failure.empty()) {
        std::error_code ec;
        fs::remove(copy, ec);
        return journal.string() + ": " + failure;
    }
    std::error_code ec;
    fs::rename(copy, journal, ec);
    return ec ? journal.string() + ": " + ec.message() : std::string();
}

std::string counted(std::size_t n)
{
    return std::to_string(n) + (n == 1 ? " file" : " files");
}

} // namespace

std::string rewriteAllOrNothing(std::span<const FileRewrite> files, const StepGate& gate)
{
    const auto go = [&gate] { return !gate || gate(); };
    for (const FileRewrite& file : files) {
        // The journal holds one path a line.
        if (file.path.string().find('\n') != std::string::npos)
            return file.path.string() + ": a file name with a line break cannot be journalled";
    }
    std::vector<fs::perms> perms;
    for (const FileRewrite& file : files) {
        std::error_code ec;
        const fs::file_status status = fs::status(file.path, ec);
        if (ec)
            return file.path.string() + ": " + ec.message();
        if (!fs::is_regular_file(status))
            return file.path.string() + ": not a regular file";
        // On Unix-like systems a rename depends on the folder's permissions and would replace a
        // read-only file, so the file's own permission is tested here.
        if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
            return file.path.string() + ": the file is read-only";
        perms.push_back(status.permissions());
    }
    if (files.empty())
        return {};

    std::vector<fs::path> copies;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path copy = besideName(files[i].path);
        // Listed before it is written, so that a partly written copy is removed with the others.
        copies.push_back(copy);
        if (!go())
            return "stopped";
        if (const std::string failure = writeCopy(copy, files[i].after, perms[i]);
            !failure.empty()) {
            removeCopies(copies);
            return copy.string() + ": " + failure;
        }
    }

    // The change was worked out from the files as they were: one changed on
    // the disk since (by another program, or a save) is not overwritten.
    // Looked at once every copy is written, just before the change begins.
    for (const FileRewrite& file : files) {
        std::string now;
        if (!readFileBytes(file.path, now) || now != file.before) {
            removeCopies(copies);
            return file.path.string() +
                   ": the file has changed on the disk since the change was worked out";
        }
    }

    // From here on the change is decided: an interrupted one is completed.
    const fs::path journal = journalFolderOf(files.front().path) / std::string(kJournalName);
    // Stopping here leaves copies but no journal, which recovery takes as a change not begun and
    // deletes.
    if (!go())
        return "stopped";
    if (const std::string failure = writeJournal(journal, kForward, files); !failure.empty()) {
        removeCopies(copies);
        return failure;
    }

    // A renamed copy is gone from beside its file, which is how recovery sees what is left:
    // stopped at i = 1 of three files, file 0 has no copy and recovery puts the other two in
    // place.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!go())
            return "stopped";
        std::error_code ec;
        fs::rename(copies[i], files[i].path, ec);
        if (!ec)
            continue;
        // Put back the files already replaced: their old bytes beside them,
        // then the journal turned round, then each renamed back.
        std::string failure = files[i].path.string() + ": " + ec.message();
        bool saved = true;
        // The journal still says forward while the old bytes are written, so an interruption here
        // is completed by recovery, which also deletes these old copies.
        for (std::size_t done = 0; done < i && saved; ++done)
            saved =
                writeCopy(withSuffix(files[done].path, kOldSuffix), files[done].before, perms[done])
                    .empty();
        // Renaming back starts only with the old copies written and the journal turned; otherwise
        // the old copies are dropped and the message says which text the files hold.
        if (!saved || !writeJournal(journal, kBack, files).empty()) {
            failure += "; the files before it hold their new text";
            std::error_code again;
            for (std::size_t done = 0; done < i; ++done)
                fs::remove(withSuffix(files[done].path, kOldSuffix), again);
        } else {
            for (std::size_t done = 0; done < i; ++done) {
                std::error_code again;
                fs::rename(withSuffix(files[done].path, kOldSuffix), files[done].path, again);
                if (again)
                    failure += "; " + files[done].path.string() +
                               " could not be put back and holds its new text";
            }
        }
        // Copies before i have been renamed away; with i = 2 of five files, copies 2 to 4 remain.
        removeCopies({copies.begin() + static_cast<std::ptrdiff_t>(i), copies.end()});
        std::error_code gone;
        fs::remove(journal, gone);
        return failure;
    }
    if (!go())
        return "stopped";
    std::error_code ec;
    // The journal goes last: interrupted just before this, recovery finds no copies to rename,
    // reports 0 put in place and removes the journal.
    fs::remove(journal, ec);
    return {};
}

Recovery recoverInterruptedChange(const fs::path& folder)
{
    std::error_code ec;
    const fs::path journal = folder / std::string(kJournalName);
    std::size_t touched = 0;
    Recovery recovery;
    if (fs::is_regular_file(journal, ec)) {
        std::ifstream in(journal, std::ios::binary);
        std::string head;
        std::string direction;
        std::getline(in, head);
        std::getline(in, direction);
        std::vector<fs::path> paths;
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                paths.emplace_back(line);
        // Closed before the journal is removed below, which some systems refuse for an open file.
        in.close();
        if (head == kJournalHead && (direction == kForward || direction == kBack)) {
            const bool forward = direction == kForward;
            for (const fs::path& path : paths) {
                // Only files of this world folder are touched.
                const fs::path relative = fs::weakly_canonical(path, ec).lexically_relative(
                    fs::weakly_canonical(folder, ec));
                // A path outside the folder starts with "..", as /v/a.wld does seen from /w; an
                // empty result means no relative path could be formed.
                if (relative.empty() || *relative.begin() == "..")
                    continue;
                const fs::path from = withSuffix(path, forward ? kNewSuffix : kOldSuffix);
                // A missing copy means this file was already renamed, so recovery can itself be
                // interrupted and run again.
                if (fs::exists(from, ec)) {
                    fs::rename(from, path, ec);
                    ++touched;
                }
                fs::remove(withSuffix(path, forward ? kOldSuffix : kNewSuffix), ec);
            }
            recovery.kind = forward ? Recovery::Kind::Completed : Recovery::Kind::RolledBack;
            recovery.message = std::string(forward ? "completed" : "rolled back") +
                               " an interrupted change of " + counted(paths.size()) + " (" +
                               std::to_string(touched) + " put in place now)";
        }
        fs::remove(journal, ec);
    }
    // Copies left by a change that had not begun to replace any file.
    std::vector<fs::path> left;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Depth 0 is the folder's own entries and depth 1 those of its subfolders, such as
        // wld/30.wld; deeper entries are skipped and not entered.
        if (it.depth() > 1) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && (name.ends_with(kNewSuffix) || name.ends_with(kOldSuffix)))
            left.push_back(it->path());
    }
    for (const fs::path& path : left)
        fs::remove(path, ec);
    // A journal's result keeps its own message even when leftover copies were removed as well.
    if (!left.empty() && recovery.kind == Recovery::Kind::Nothing) {
        recovery.kind = Recovery::Kind::RolledBack;
        recovery.message = "rolled back an interrupted change: removed " + counted(left.size()) +
                           " it had begun to write";
    }
    return recovery;
}

} // namespace tessary::world
