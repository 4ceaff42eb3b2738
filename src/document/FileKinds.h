#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tessary {

enum class FileKind { World, Mobile, Object, Shop, Zone };

// The entries of the Add menu, in menu order.
enum class AddEntry { Room, Mobile, Object, ZoneCommand, Shop, Separator, ExtraDesc };

// An Add entry shown but not offered for a kind of file, and why.
struct DisabledAddEntry {
    AddEntry entry;
    std::string_view reason; // the entry's tooltip
};

// Everything that depends on the kind of world file.
struct FileKindInfo {
    FileKind kind;
    std::string_view extension;       // ".WLD"
    std::string_view newName;         // objectName of the File > New entry
    std::string_view newCaption;      // "&World"
    std::string_view openName;        // objectName of the File > Open entry
    std::string_view openCaption;     // "&World..."
    std::string_view filterName;      // "World"
    std::string_view filterPattern;   // "*.WLD"
    std::string_view openTitle;       // "Open World File"
    std::string_view saveTitle;       // "Save World File"
    std::string_view untitledTitle;   // window title of a new document; empty for Zone
    std::string_view newDocument;     // the text a new document starts with
    bool caretAtEndOfNew;             // the insertion point goes after the new text
    std::string_view terminator;      // the last line of a complete file
    std::vector<AddEntry> addEntries; // the Add entries shown for this kind
    std::vector<DisabledAddEntry> disabledEntries = {}; // shown ones not offered
};

// All five kinds, in menu order.
const std::vector<FileKindInfo>& fileKinds();

const FileKindInfo& fileKindInfo(FileKind kind);

std::optional<FileKind> fileKindFromExtension(std::string_view extension);

// The kind of a file by the extension of its name, without regard to case
// ("30.wld" and "30.WLD" are world files); none for any other name.
std::optional<FileKind> fileKindOfName(std::string_view fileName);

} // namespace tessary
