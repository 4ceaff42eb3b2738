/*
 * Rules for opening, editing and saving a document, with no state shared between the functions.
 * The saving rules only work out text to add to a file's end or name; writing it is left to the
 * caller. The loading rules look at what a path leads to, choose where a step of bytes stops and
 * measure lines. LongestLine carries the open line's length from one add to the next, so the
 * pieces must come in file order without gaps.
 */
#include "document/DocumentRules.h"

#include "common/LineFeeds.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tessary {

// For a World file with CR LF line ends, a tail of "$~\r\n" gives "", "$~" gives "\r\n", and "abc"
// gives "\r\n$~\r\n".
std::string fileEndingAppend(std::string_view tail, std::optional<FileKind> kind, LineEnd lineEnd)
{
    if (!kind)
        return {};
    const std::string_view terminator = fileKindInfo(*kind).terminator;
    const std::string_view end = lineEndBytes(lineEnd);
    std::string_view body = tail;
    const bool hadLineEnd = body.ends_with(end);
    if (hadLineEnd)
        body.remove_suffix(end.size());
    if (body.ends_with(terminator))
        return hadLineEnd ? std::string{} : std::string{end};
    // Taking away the line end and adding it back before the terminator is the
    // same as adding only the terminator and its line end.
    std::string append = hadLineEnd ? std::string{} : std::string{end};
    append += terminator;
    append += end;
    return append;
}

std::string withDefaultExtension(std::string path, std::optional<FileKind> kind, NameCase nameCase)
{
    if (kind && path.find('.') == std::string::npos)
        path += extensionOf(*kind, nameCase);
    return path;
}

std::string documentTitle(std::string_view name)
{
    return "Tessary: (" + std::string(name) + ")";
}

std::optional<std::string> notARegularFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // With an error code passed in, a failure shows in the returned type and nothing is thrown; a
    // symbolic link is judged by its target.
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
    case fs::file_type::directory:
        return "It is a folder.";
    case fs::file_type::fifo:
        return "It is not a regular file: it is a FIFO (a named pipe).";
    case fs::file_type::character:
    case fs::file_type::block:
        return "It is not a regular file: it is a device.";
    case fs::file_type::socket:
        return "It is not a regular file: it is a socket.";
    case fs::file_type::regular:
    case fs::file_type::not_found:
    case fs::file_type::none:
        return std::nullopt;
    default:
        return "It is not a regular file.";
    }
}

std::size_t loadStepEnd(std::string_view bytes, std::size_t from, std::size_t step)
{
    // A step of 0 counts as 1, so a loop over the steps still advances. For "ab\r\ncd", from 0 and
    // step 3, the end falls between CR and LF and moves to 4.
    std::size_t end = std::min(bytes.size(), from + std::max<std::size_t>(step, 1));
    if (end < bytes.size() && bytes[end - 1] == '\r' && bytes[end] == '\n')
        ++end;
    return end;
}

std::size_t longestLineOfInsertion(std::size_t before, std::u16string_view inserted,
                                   std::size_t after)
{
    std::size_t longest = 0;
    // With before 3, "ab\ncd" and after 4, the first line closes at 5 and the last reaches 2 + 4,
    // so 6 is returned.
    std::size_t line = before;
    for (std::size_t i = 0; i < inserted.size(); ++i) {
        const char16_t c = inserted[i];
        if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
            longest = std::max(longest, line);
            line = 0;
            if (c == u'\r' && i + 1 < inserted.size() && inserted[i + 1] == u'\n')
                ++i;
        } else {
            ++line;
        }
    }
    return std::max(longest, line + after);
}

void LongestLine::add(std::string_view piece)
{
    std::size_t from = 0;
    forEachLineFeed(piece, [&](std::size_t end) {
        // A CR LF's CR belongs to the line end (its CR may end the piece before).
        const bool crBefore = end > from ? piece[end - 1] == '\r' : from == 0 && m_endsWithCr;
        // After the pieces "abc\r" and "\n", m_current is 4 and the LF is at 0, so the length is 4
        // + 0 - 1 = 3.
        const std::size_t length = m_current + (end - from) - (crBefore ? 1 : 0);
        m_longest = std::max(m_longest, length);
        m_current = 0;
        m_endsWithCr = false;
        from = end + 1;
    });
    if (from < piece.size()) {
        // The last line goes on in the next piece.
        m_current += piece.size() - from;
        m_endsWithCr = piece.back() == '\r';
    }
}

} // namespace tessary
