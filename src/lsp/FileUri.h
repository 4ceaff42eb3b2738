#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessary::lsp {

// The path a "file:" URI names (its percent escapes decoded); none for a URI
// of any other scheme.
std::optional<std::filesystem::path> pathOfUri(std::string_view uri);

// A "file:" URI for an absolute path, every byte but the unreserved ones and
// "/" percent-escaped.
std::string uriOfPath(const std::filesystem::path& path);

// A path with its links, "." and ".." resolved as far as it exists, so that
// two names of one file compare equal.
std::filesystem::path resolvedPath(const std::filesystem::path& path);

} // namespace tessary::lsp
