/*
 * Holds one table with a row for each kind of world file, and two ways into it: by kind, which
 * falls back to a row, and by file extension, which may find nothing. The rows are built once, at
 * the first call, and live until the program ends, so references to them stay valid.
 */
#include "shell/FileKinds.h"

namespace tessary {

const std::vector<FileKindInfo>& fileKinds()
{
    using enum AddEntry;
    // The values are given by position, so they have to keep the field order of FileKindInfo; two
    // strings swapped can pass the compiler unnoticed. The short string before the Add entries
    // differs by kind: "$" for Mobile, "S" for Zone and "$~" for the other three.
    static const std::vector<FileKindInfo> kinds = {
        {FileKind::World,
         ".WLD",
         "mnuNewWorld",
         "&World",
         "mnuOpenWorld",
         "&World...",
         "World",
         "*.WLD",
         "Open World File",
         "Save World File",
         "Tessary: (Untitled.WLD)",
         "",
         false,
         "$~",
         {Room, Separator, ExtraDesc}},
        {FileKind::Mobile,
         ".MOB",
         "mnuNewMob",
         "&Mob",
         "mnuOpenMob",
         "&Mob...",
         "Mobile",
         "*.MOB",
         "Open Mobile File",
         "Save Mobile File",
         "Tessary: (Untitled.MOB)",
         "",
         false,
         "$",
         {Mobile, Separator, ExtraDesc}},
        {FileKind::Object,
         ".OBJ",
         "mnuNewObj",
         "&Object",
         "mnuOpenObject",
         "&Object...",
         "Object",
         "*.OBJ",
         "Open Object File",
         "Save Object File",
         "Tessary: (Untitled.OBJ)",
         "",
         false,
         "$~",
         {Object, Separator, ExtraDesc}},
        {FileKind::Shop,
         ".SHP",
         "mnuNewShop",
         "&Shop",
         "mnuOpenShop",
         "&Shop...",
         "Shop",
         "*.SHP",
         "Open Shop File",
         "Save Shop File",
         "Tessary: (Untitled.SHP)",
         "CircleMUD v3.0 Shop File~\r\n",
         true,
         "$~",
         {Shop}},
        {FileKind::Zone,
         ".ZON",
         "mnuNewZone",
         "&Zone",
         "mnuOpenZone",
         "&Zone...",
         "Zone",
         "*.ZON",
         "Open Zone File",
         "Save Zone File",
         "",
         "",
         true,
         "S",
         {ZoneCommand}},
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

// The comparison is exact, with the dot and in capitals: ".WLD" gives World, while ".wld" and
// "WLD" give nothing. A caller has to bring the extension into that form first.
std::optional<FileKind> fileKindFromExtension(std::string_view extension)
{
    for (const FileKindInfo& info : fileKinds())
        if (info.extension == extension)
            return info.kind;
    return std::nullopt;
}

} // namespace tessary
