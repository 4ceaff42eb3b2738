#include "document/FileKinds.h"

#include <cctype>
#include <string>

namespace tessary {

const std::vector<FileKindInfo>& fileKinds()
{
    using enum AddEntry;
    static const std::vector<FileKindInfo> kinds = {
        {.kind = FileKind::World,
         .extension = ".WLD",
         .newName = "mnuNewWorld",
         .newCaption = "&World",
         .openName = "mnuOpenWorld",
         .openCaption = "&World...",
         .filterName = "World",
         .filterPattern = "*.WLD",
         .openTitle = "Open World File",
         .saveTitle = "Save World File",
         .untitledTitle = "Tessary: (Untitled.WLD)",
         .newDocument = "",
         .caretAtEndOfNew = false,
         .terminator = "$~",
         .addEntries = {Room, Separator, ExtraDesc}},
        {.kind = FileKind::Mobile,
         .extension = ".MOB",
         .newName = "mnuNewMob",
         .newCaption = "&Mob",
         .openName = "mnuOpenMob",
         .openCaption = "&Mob...",
         .filterName = "Mobile",
         .filterPattern = "*.MOB",
         .openTitle = "Open Mobile File",
         .saveTitle = "Save Mobile File",
         .untitledTitle = "Tessary: (Untitled.MOB)",
         .newDocument = "",
         .caretAtEndOfNew = false,
         .terminator = "$",
         .addEntries = {Mobile, Separator, ExtraDesc},
         .disabledEntries = {{ExtraDesc, "Mobiles have no extra descriptions: one in a mobile "
                                         "file stops the server's boot."}}},
        {.kind = FileKind::Object,
         .extension = ".OBJ",
         .newName = "mnuNewObj",
         .newCaption = "&Object",
         .openName = "mnuOpenObject",
         .openCaption = "&Object...",
         .filterName = "Object",
         .filterPattern = "*.OBJ",
         .openTitle = "Open Object File",
         .saveTitle = "Save Object File",
         .untitledTitle = "Tessary: (Untitled.OBJ)",
         .newDocument = "",
         .caretAtEndOfNew = false,
         .terminator = "$~",
         .addEntries = {Object, Separator, ExtraDesc}},
        {.kind = FileKind::Shop,
         .extension = ".SHP",
         .newName = "mnuNewShop",
         .newCaption = "&Shop",
         .openName = "mnuOpenShop",
         .openCaption = "&Shop...",
         .filterName = "Shop",
         .filterPattern = "*.SHP",
         .openTitle = "Open Shop File",
         .saveTitle = "Save Shop File",
         .untitledTitle = "Tessary: (Untitled.SHP)",
         .newDocument = "CircleMUD v3.0 Shop File~\r\n",
         .caretAtEndOfNew = true,
         .terminator = "$~",
         .addEntries = {Shop}},
        {.kind = FileKind::Zone,
         .extension = ".ZON",
         .newName = "mnuNewZone",
         .newCaption = "&Zone",
         .openName = "mnuOpenZone",
         .openCaption = "&Zone...",
         .filterName = "Zone",
         .filterPattern = "*.ZON",
         .openTitle = "Open Zone File",
         .saveTitle = "Save Zone File",
         .untitledTitle = "",
         .newDocument = "",
         .caretAtEndOfNew = true,
         .terminator = "S",
         .addEntries = {ZoneCommand}},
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

std::optional<FileKind> fileKindFromExtension(std::string_view extension)
{
    for (const FileKindInfo& info : fileKinds())
        if (info.extension == extension)
            return info.kind;
    return std::nullopt;
}

std::optional<FileKind> fileKindOfName(std::string_view fileName)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string extension(base.substr(dot));
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return fileKindFromExtension(extension);
}

} // namespace tessary
