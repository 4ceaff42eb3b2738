/*
 * Keeps the menu names, captions, dialog titles and Add entries of the kinds of world file in one
 * table, and finds the row of a given kind in it. The table is built at the first call and handed
 * out by reference from then on, so callers share the same rows.
 */
#include "shell/FileKindCaptions.h"

namespace tessary {

// The order of the rows shows to the user: the File menu walks them to fill New and Open.
const std::vector<FileKindCaptions>& fileKindCaptions()
{
    using enum AddEntry;
    // Designated initializers have to follow the order of the fields in the struct. A row without
    // disabledEntries gets an empty list. Mobile names ExtraDesc in both lists, since an entry has
    // to be among addEntries to be shown at all, and disabledEntries then adds the reason it is
    // not offered. The Zone row has an empty untitledTitle, which users of the field have to
    // expect.
    static const std::vector<FileKindCaptions> kinds = {
        {.kind = FileKind::World,
         .newName = "mnuNewWorld",
         .newCaption = "&World",
         .openName = "mnuOpenWorld",
         .openCaption = "&World...",
         .filterName = "World",
         .filterPattern = "*.WLD",
         .openTitle = "Open World File",
         .saveTitle = "Save World File",
         .untitledTitle = "Tessary: (Untitled.WLD)",
         .addEntries = {Room, Separator, ExtraDesc}},
        {.kind = FileKind::Mobile,
         .newName = "mnuNewMob",
         .newCaption = "&Mob",
         .openName = "mnuOpenMob",
         .openCaption = "&Mob...",
         .filterName = "Mobile",
         .filterPattern = "*.MOB",
         .openTitle = "Open Mobile File",
         .saveTitle = "Save Mobile File",
         .untitledTitle = "Tessary: (Untitled.MOB)",
         .addEntries = {Mobile, Separator, ExtraDesc},
         .disabledEntries = {{ExtraDesc, "Mobiles have no extra descriptions: one in a mobile "
                                         "file stops the server's boot."}}},
        {.kind = FileKind::Object,
         .newName = "mnuNewObj",
         .newCaption = "&Object",
         .openName = "mnuOpenObject",
         .openCaption = "&Object...",
         .filterName = "Object",
         .filterPattern = "*.OBJ",
         .openTitle = "Open Object File",
         .saveTitle = "Save Object File",
         .untitledTitle = "Tessary: (Untitled.OBJ)",
         .addEntries = {Object, Separator, ExtraDesc}},
        {.kind = FileKind::Shop,
         .newName = "mnuNewShop",
         .newCaption = "&Shop",
         .openName = "mnuOpenShop",
         .openCaption = "&Shop...",
         .filterName = "Shop",
         .filterPattern = "*.SHP",
         .openTitle = "Open Shop File",
         .saveTitle = "Save Shop File",
         .untitledTitle = "Tessary: (Untitled.SHP)",
         .addEntries = {Shop}},
        {.kind = FileKind::Zone,
         .newName = "mnuNewZone",
         .newCaption = "&Zone",
         .openName = "mnuOpenZone",
         .openCaption = "&Zone...",
         .filterName = "Zone",
         .filterPattern = "*.ZON",
         .openTitle = "Open Zone File",
         .saveTitle = "Save Zone File",
         .untitledTitle = "",
         .addEntries = {ZoneCommand}},
    };
    return kinds;
}

const FileKindCaptions& fileKindCaptions(FileKind kind)
{
    // Rows are matched by their kind and not by index, so the table's order need not be that of
    // the enum.
    for (const FileKindCaptions& captions : fileKindCaptions())
        if (captions.kind == kind)
            return captions;
    return fileKindCaptions().front(); // unreachable: every kind is in the table
}

} // namespace tessary
