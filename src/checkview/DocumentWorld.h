#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace tessary {

// A file name as the system's file functions take it.
std::filesystem::path localPath(const QString& name);
QString fromLocal(const std::string& name);

// The lib/world folder a document's file stands in (lib/world/wld/30.wld
// stands in lib/world, the folder above its own or the world folder in
// that); none for a file outside one, or no file.
std::optional<std::filesystem::path> worldFolderOfFile(const QString& fileName);

} // namespace tessary
