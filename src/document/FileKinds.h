#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tessary {

enum class FileKind { World, Mobile, Object, Shop, Zone, Trigger, Quest };

// What the format says of each kind of world file. The windows' captions,
// menu entries and titles for each kind are in shell/FileKindCaptions.h.
struct FileKindInfo {
    FileKind kind;
    std::string_view extension;   // ".WLD"
    std::string_view newDocument; // the text a new document starts with
    bool caretAtEndOfNew;         // the insertion point goes after the new text
    std::string_view terminator;  // the last line of a complete file
};

// All seven kinds, in menu order (triggers and quests are tbaMUD's).
const std::vector<FileKindInfo>& fileKinds();

const FileKindInfo& fileKindInfo(FileKind kind);

std::optional<FileKind> fileKindFromExtension(std::string_view extension);

// The kind of a file by the extension of its name, without regard to case
// ("30.wld" and "30.WLD" are world files); none for any other name.
std::optional<FileKind> fileKindOfName(std::string_view fileName);

} // namespace tessary
