/*
 * Keeps the facts of the world file formats in one table and answers lookups by scanning it. A
 * file name is first cut down to its upper-cased extension, which is then compared with the
 * table's entries, so a new kind needs its row here before any lookup can find it.
 */
#include "document/FileKinds.h"

#include <cctype>
#include <string>

namespace tessary {

const std::vector<FileKindInfo>& fileKinds()
{
    // Built once, at the first call, and kept until the program ends, so references to its rows
    // stay valid.
    static const std::vector<FileKindInfo> kinds = {
        {.kind = FileKind::World,
         .extension = ".WLD",
         .newDocument = "",
         .caretAtEndOfNew = false,
         .terminator = "$~"},
        {.kind = FileKind::Mobile,
         .extension = ".MOB",
         .newDocument = "",
         .caretAtEndOfNew = false,
         .terminator = "$"},
        {.kind = FileKind::Object,
         .extension = ".OBJ",
         .newDocument = "",
         .caretAtEndOfNew = false,
         .terminator = "$~"},
        {.kind = FileKind::Shop,
         .extension = ".SHP",
         .newDocument = "CircleMUD v3.0 Shop File~\r\n",
         .caretAtEndOfNew = true,
         .terminator = "$~"},
        {.kind = FileKind::Zone,
         .extension = ".ZON",
         .newDocument = "",
         .caretAtEndOfNew = true,
         .terminator = "S"},
        {.kind = FileKind::Trigger,
         .extension = ".TRG",
         .newDocument = "",
         .caretAtEndOfNew = false,
         .terminator = "$~"},
        {.kind = FileKind::Quest,
         .extension = ".QST",
         .newDocument = "",
         .caretAtEndOfNew = false,
         .terminator = "$~"},
    };
    return kinds;
}

const FileKindInfo& fileKindInfo(FileKind kind)
{
    for (const FileKindInfo& info : fileKinds())
        if (info.kind == kind)
            return info;
    return fileKinds().front(); // unreachable: every kind is in the table
}

// The match is exact: the caller passes the dot and upper-case letters, as in ".WLD".
std::optional<FileKind> fileKindFromExtension(std::string_view extension)
{
    for (const FileKindInfo& info : fileKinds())
        if (info.extension == extension)
            return info.kind;
    return std::nullopt;
}

std::optional<FileKind> fileKindOfName(std::string_view fileName)
{
    // The folder part goes first, so that the dot in "lib.d/30" is not taken for the start of an
    // extension.
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    // Only the last dot counts: "30.wld" gives ".WLD" and is a World file, while "30.wld.bak"
    // gives ".BAK" and has no kind.
    std::string extension(base.substr(dot));
    // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast through unsigned char.
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return fileKindFromExtension(extension);
}

} // namespace tessary
