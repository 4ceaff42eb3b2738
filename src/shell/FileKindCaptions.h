#pragma once

#include "document/FileKinds.h"

#include <string_view>
#include <vector>

namespace tessary {

// The entries of the Add menu, in menu order.
enum class AddEntry { Room, Mobile, Object, ZoneCommand, Shop, Separator, ExtraDesc };

// An Add entry shown but not offered for a kind of file, and why.
struct DisabledAddEntry {
    AddEntry entry;
    std::string_view reason; // the entry's tooltip
};

// How the windows show each kind of world file.
struct FileKindCaptions {
    FileKind kind;
    std::string_view newName;         // objectName of the File > New entry
    std::string_view newCaption;      // "&World"
    std::string_view openName;        // objectName of the File > Open entry
    std::string_view openCaption;     // "&World..."
    std::string_view filterName;      // "World"
    std::string_view filterPattern;   // "*.WLD"
    std::string_view openTitle;       // "Open World File"
    std::string_view saveTitle;       // "Save World File"
    std::string_view untitledTitle;   // window title of a new document; empty for Zone
    std::vector<AddEntry> addEntries; // the Add entries shown for this kind
    std::vector<DisabledAddEntry> disabledEntries = {}; // shown ones not offered
};

// All five kinds, in menu order.
const std::vector<FileKindCaptions>& fileKindCaptions();

const FileKindCaptions& fileKindCaptions(FileKind kind);

} // namespace tessary
