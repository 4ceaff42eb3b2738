#include "document/DocumentRules.h"

#include <algorithm>

namespace tessary {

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

std::string withDefaultExtension(std::string path, std::optional<FileKind> kind)
{
    if (kind && path.find('.') == std::string::npos)
        path += fileKindInfo(*kind).extension;
    return path;
}

std::string documentTitle(std::string_view name)
{
    return "Tessary: (" + std::string(name) + ")";
}

std::size_t loadStepEnd(std::string_view bytes, std::size_t from, std::size_t step)
{
    std::size_t end = std::min(bytes.size(), from + std::max<std::size_t>(step, 1));
    if (end < bytes.size() && bytes[end - 1] == '\r' && bytes[end] == '\n')
        ++end;
    return end;
}

} // namespace tessary
