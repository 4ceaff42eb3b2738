#pragma once

#include "document/FileKinds.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// How a folder writes the names of its world files: the format's upper-case
// extensions (".WLD"), or lower case (".wld"), as every Unix server does.
enum class NameCase { Upper, Lower };

// The style of `fileNames` (names without their folder): lower case when more
// of the world files among them have a lower-case extension than an upper-case
// one; upper case otherwise (and when none is a world file).
NameCase nameCaseOf(const std::vector<std::string>& fileNames);

// The style of the world files in `folder`; when it holds none and
// `besideToo` (it is a kind's folder of a lib/world folder), of those in the
// folders beside it.
NameCase nameCaseOfFolder(const std::filesystem::path& folder, bool besideToo = false);

// The extension of `kind` in `nameCase`: ".WLD" or ".wld".
std::string extensionOf(FileKind kind, NameCase nameCase);

// The name a new document of `kind` is first offered under in Save As:
// "Untitled.WLD" or "untitled.wld"; a zone is named by its number ("30.zon"),
// when it has one.
std::string untitledName(FileKind kind, NameCase nameCase, std::string_view zoneNumber = {});

} // namespace tessary
