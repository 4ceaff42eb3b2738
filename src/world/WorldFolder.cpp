/*
 * Reads the index of each kind's folder and lists the files it names, without opening them. The
 * listed files are read afterwards with readListedFile, and reportMissingFile adds a failure to
 * the diagnostics of the index that listed the file. Bytes given as replaced files take the place
 * of those on the disk, for indexes and listed files alike. Other functions look at the folder
 * itself: whether it holds world files, which folder a file belongs to and which dialect the
 * folder points to. Contents are read from the disk through FileBytes, which also keeps the reason
 * of a failure.
 */
#include "world/WorldFolder.h"

#include "world/DiagnosticSink.h"
#include "world/FieldScanner.h"
#include "world/LineReader.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

namespace tessary::world {

namespace {

struct KindFolder {
    FileKind kind;
    std::string_view folder;
    bool optional = false; // a folder only some servers have: read when it is there
};

// In the order the server boots them.
constexpr std::array<KindFolder, 7> kKindFolders{{
    {FileKind::Zone, "zon"},
    {FileKind::Trigger, "trg", true},
    {FileKind::World, "wld"},
    {FileKind::Mobile, "mob"},
    {FileKind::Object, "obj"},
    {FileKind::Shop, "shp"},
    {FileKind::Quest, "qst", true},
}};

// The white space of the C locale, tested by hand because std::isspace is undefined for a negative
// char.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Good for one read(), which moves the result out of it.
class FolderReader {
public:
    FolderReader(const std::filesystem::path& folder, std::span<const ReplacedFile> replaced)
        : m_folder(folder)
    {
        // Paths are compared in canonical form, so that "wld/../wld/0.wld" and "wld/0.wld" are the
        // same file. The weak form also works for a file that is not on the disk yet. Only views
        // of the bytes are kept, so the caller's bytes must outlive the reading.
        std::error_code ec;
        for (const ReplacedFile& r : replaced)
            m_replaced.push_back({std::filesystem::weakly_canonical(r.path, ec), r.bytes});
    }

    WorldFolder read()
    {
        m_world.startRoomsFile = (m_folder / "wld" / "index").string();
        for (const KindFolder& k : kKindFolders)
            readKind(k);
        // A member is not moved by a plain return, so the move is spelled out; without it the
        // whole result would be copied.
        return std::move(m_world);
    }

private:
    // The bytes of a file: from memory when replaced, else from the disk.
    std::optional<std::string_view> replacedBytes(const std::filesystem::path& path) const
    {
        // Making a path canonical asks the file system, so it is left out when nothing is
        // replaced.
        if (!m_replaced.empty()) {
            std::error_code ec;
            const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
            for (const auto& [p, bytes] : m_replaced)
                if (p == canonical)
                    return bytes;
        }
        return std::nullopt;
    }

    std::optional<std::string_view> bytesOf(const std::filesystem::path& path)
    {
        if (const std::optional<std::string_view> bytes = replacedBytes(path))
            return bytes;
        // The buffer is owned by the result, so that a view of it stays good after this reader is
        // gone. When the read fails, the reason is copied before pop_back destroys the entry that
        // holds it.
        FileBytes& storage = m_world.storage.emplace_back();
        if (!storage.read(path)) {
            m_failure = storage.failure();
            m_world.storage.pop_back();
            return std::nullopt;
        }
        return storage.view();
    }

    void readKind(const KindFolder& k)
    {
        const std::filesystem::path dir = m_folder / k.folder;
        std::error_code ec;
        // An optional folder that is absent leaves no report at all, while an absent required
        // folder gets a report with the error "index-missing".
        if (k.optional && !std::filesystem::is_directory(dir, ec))
            return;
        const std::string indexLabel = std::string(k.folder) + "/index";
        // The reference and the sink stay good because no other index is added before this method
        // ends. For the same reason indexes.size() - 1 below is this index's own position.
        IndexReport& index = m_world.indexes.emplace_back();
        index.kind = k.kind;
        index.name = (dir / "index").string();
        index.label = indexLabel;
        DiagnosticSink sink(index.name, index.diagnostics);
        const std::optional<std::string_view> bytes = bytesOf(dir / "index");
        if (!bytes) {
            sink.error({}, "index-missing",
                       "the index file " + indexLabel + " is missing or cannot be read",
                       "opening index file '" + indexLabel + "': " + m_failure);
            return;
        }
        index.read = true;
        const std::string_view text = *bytes;
        int order = 0;
        int line = 1;
        std::size_t lineStart = 0;
        std::size_t i = 0;
        bool ended = false;
        while (i < text.size()) {
            if (text[i] == '\n') {
                ++line;
                lineStart = ++i;
                continue;
            }
            if (isSpace(text[i])) {
                ++i;
                continue;
            }
            // Names are split at white space alone, so several on one line are an entry each.
            const std::size_t start = i;
            while (i < text.size() && !isSpace(text[i]))
                ++i;
            const std::string_view word = text.substr(start, i - start);
            // The first character decides: "$" and "$~" both end the list, and nothing after it is
            // looked at.
            if (word.front() == '$') {
                ended = true;
                break;
            }
            const Place place{start, word.size(), line, static_cast<int>(start - lineStart) + 1};
            const std::filesystem::path path = listedFilePath(dir, word);
            // Whether the file exists is not asked here. A name listed twice makes two entries,
            // each with its own `order` and place.
            m_world.files.push_back({path.string(), k.kind, order++, path, replacedBytes(path),
                                     m_world.indexes.size() - 1, place, std::string(word)});
        }
        // The server's index reader keeps the last name it read when the file
        // ends, and counts (then loads) that file again for ever.
        if (!ended)
            sink.error(endOfLastLine(text), "index-no-end",
                       "the index has no \"$\" line to end its list of files: the server keeps "
                       "its last name and reads that file again for ever, so the boot hangs",
                       "");
    }

    std::filesystem::path m_folder;
    std::string m_failure; // why the last file could not be read
    // Canonical paths with views of the bytes that stand for them.
    std::vector<std::pair<std::filesystem::path, std::string_view>> m_replaced;
    WorldFolder m_world;
};

} // namespace

WorldFolder readWorldFolder(const std::filesystem::path& folder,
                            std::span<const ReplacedFile> replaced)
{
    return FolderReader(folder, replaced).read();
}

// The result points either at the replaced bytes or into `storage`, so `storage` must live as long
// as the result is used and must not be read into again meanwhile. An empty replacement still
// counts as one: it is its presence that is tested.
std::optional<std::string_view> readListedFile(const WorldFolderFile& file, FileBytes& storage)
{
    if (file.replaced)
        return file.replaced;
    if (!storage.read(file.path))
        return std::nullopt;
    return storage.view();
}

// The message stands at the entry in the index, since the file itself has no place to show.
// `index` must therefore be the report of the index that listed it.
void reportMissingFile(const WorldFolderFile& file, IndexReport& index, const std::string& failure)
{
    DiagnosticSink(index.name, index.diagnostics)
        .error(file.place, "index-file-missing",
               "the file " + file.word + " listed in " + index.label +
                   " is missing or cannot be read",
               "File '" + file.word + "' listed in " + index.label + ": " + failure);
}

std::filesystem::path listedFilePath(const std::filesystem::path& kindFolder,
                                     std::string_view entry)
{
    // The server puts the kind's folder and a "/" before the entry as it
    // stands: a leading "/" in it is one more, never the root.
    std::string joined = kindFolder.native();
    // The parts are joined as strings because the path operator "/" would drop the folder for an
    // entry with a leading slash. Here "lib/wld" and "/30.wld" give "lib/wld//30.wld", and a
    // folder that already ends in a slash gets no second one.
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    joined += entry;
    return joined;
}

// Gives an empty name for a kind that has no folder in the table.
std::string_view kindFolderName(FileKind kind)
{
    for (const KindFolder& k : kKindFolders)
        if (k.kind == kind)
            return k.folder;
    return {};
}

namespace {

// The number of fields on the flags line of the first room of the first file
// that wld/index lists; 0 when there is none.
int firstRoomFlagFields(const std::filesystem::path& folder)
{
    FileBytes index;
    if (!index.read(folder / "wld" / "index"))
        return 0;
    const std::string_view list = index.view();
    const std::size_t start = list.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || list[start] == '$')
        return 0;
    // When the name runs to the end of the index, `end` is npos and the length below is larger
    // than what is left; substr then stops at the end.
    const std::size_t end = list.find_first_of(" \t\r\n", start);
    FileBytes rooms;
    if (!rooms.read(folder / "wld" / std::string(list.substr(start, end - start))))
        return 0;
    // After the "#" line, two strings that end at a "~" closing their line.
    const std::string_view text = rooms.view();
    // From here `at` is the line end just before the line to look at. With "#3001\nHall~\nA
    // hall.\n~\n30 8 1\n", the lines "Hall~" and "~" count as the two strings, "A hall." does not,
    // and the fields are counted on "30 8 1".
    std::size_t at = text.find('#');
    if (at == std::string_view::npos)
        return 0;
    at = text.find('\n', at);
    for (int strings = 0; strings < 2 && at != std::string_view::npos;) {
        const std::size_t next = text.find('\n', at + 1);
        std::string_view line = text.substr(at + 1, next == std::string_view::npos
                                                        ? std::string_view::npos
                                                        : next - at - 1);
        // A CR or blanks after the "~" must not hide it, or files with CR LF line ends would show
        // no strings.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        if (!line.empty() && line.back() == '~')
            ++strings;
        at = next;
    }
    if (at == std::string_view::npos)
        return 0;
    const std::size_t next = text.find('\n', at + 1);
    return wordCount(text.substr(at + 1, next == std::string_view::npos ? std::string_view::npos
                                                                       : next - at - 1));
}

} // namespace

// Tries the optional folders first and the layout of a room second. A null result means that
// neither points to one dialect.
const Dialect* dialectOfFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    // A folder only some servers have is the stronger sign: the first dialect that describes its
    // kind is taken, without reading any file.
    for (const KindFolder& k : kKindFolders)
        if (k.optional && std::filesystem::is_directory(folder / k.folder, ec))
            for (const Dialect* dialect : dialects())
                if (dialect->record(k.kind))
                    return dialect;
    const int fields = firstRoomFlagFields(folder);
    // The server whose room layout needs more fields than any other's.
    const Dialect* widest = nullptr;
    // The largest and the second largest of the least field counts. Counts of 3 and then 10 leave
    // 10 and 3, so a room with 10 fields picks the second dialect and one with 3 picks none. Two
    // dialects that both need 10 make the values equal, and then no field count can tell them
    // apart.
    int widestLeast = 0;
    int nextLeast = 0;
    for (const Dialect* dialect : dialects()) {
        const RecordLayout* rooms = dialect->record(FileKind::World);
        const int least = rooms && !rooms->lines.empty() ? rooms->lines.front().least : 0;
        if (least > widestLeast) {
            nextLeast = widestLeast;
            widestLeast = least;
            widest = dialect;
        } else if (least > nextLeast) {
            nextLeast = least;
        }
    }
    return widest && widestLeast > nextLeast && fields >= widestLeast ? widest : nullptr;
}

// One folder of the table is enough, whichever it is.
bool hasKindFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (const KindFolder& k : kKindFolders)
        if (std::filesystem::is_directory(folder / k.folder, ec))
            return true;
    return false;
}

std::optional<std::filesystem::path> worldFolderOfFile(const std::filesystem::path& file)
{
    // The world folder is two levels up: "lib/world/wld/30.wld" gives "lib/world".
    const std::filesystem::path world = file.parent_path().parent_path();
    // The first test drops a relative path too short to have two levels, such as "wld/30.wld". The
    // second drops a file right under the root, whose folder is its own parent.
    if (world.empty() || world == file.parent_path() || !hasKindFolder(world))
        return std::nullopt;
    return world;
}

namespace {

// What a path that is not a regular file is, for the reason it is refused.
std::string_view typeName(std::filesystem::file_type type)
{
    switch (type) {
    case std::filesystem::file_type::directory:
        return "a directory";
    case std::filesystem::file_type::fifo:
        return "a FIFO";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    default:
        return "neither a file nor a folder";
    }
}

// The system's words for the error in errno, or `otherwise` when none is set.
std::string systemFailure(std::string_view otherwise)
{
    // Copied at once, because later calls may change errno.
    const int error = errno;
    return error ? std::generic_category().message(error) : std::string(otherwise);
}

} // namespace

// Each read replaces the buffer of the one before, so views taken earlier end with it. A failure
// before the buffer is filled leaves the size at 0.
bool FileBytes::read(const std::filesystem::path& path)
{
    m_failure.clear();
    m_size = 0;
    // The kind of file first, so that opening a FIFO never waits for a writer.
    std::error_code ec;
    // Links are followed, so a link to a regular file is read like the file.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec) {
        m_failure = ec.message();
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        m_failure = "not a regular file: " + std::string(typeName(status.type()));
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        m_failure = ec.message();
        return false;
    }
    // The stream does not clear errno itself, so without this an old value could be reported as
    // the reason. The same holds before the read below.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_failure = systemFailure("the file cannot be opened");
        return false;
    }
    // Plain new leaves the characters unset, which saves filling with zeros a buffer that is
    // overwritten at once. An empty file still gets one character.
    m_data.reset(new char[size ? size : 1]);
    errno = 0;
    in.read(m_data.get(), static_cast<std::streamsize>(size));
    m_size = static_cast<std::size_t>(in.gcount());
    // Fewer characters than the size asked for, as when the file shrank in between, are a failure.
    // One that grew gives its first `size` characters and succeeds.
    if (in.bad() || m_size != size) {
        m_failure = systemFailure("the file could not be read to its end");
        return false;
    }
    return true;
}

// Copies the bytes, so the result depends on no FileBytes. On failure `bytes` stays as it was, and
// `failure` may be null when the reason is not wanted.
bool readFileBytes(const std::filesystem::path& path, std::string& bytes, std::string* failure)
{
    FileBytes file;
    if (!file.read(path)) {
        if (failure)
            *failure = file.failure();
        return false;
    }
    bytes.assign(file.view());
    return true;
}

} // namespace tessary::world
