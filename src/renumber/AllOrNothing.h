#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tessary::renumber {

// A file to rewrite: its new bytes, and the bytes it holds now (to put back
// should a later file fail).
struct FileRewrite {
    std::filesystem::path path;
    std::string_view before;
    std::string_view after;
};

// Rewrites every file or none. Each new file is written beside its old one
// first (with the old one's permissions); only when all are written are they
// renamed over the old ones. A file that is read-only, or whose new copy
// cannot be written, leaves every file as it was. Returns the reason it
// failed, naming the file; empty when every file was rewritten.
std::string rewriteAllOrNothing(std::span<const FileRewrite> files);

} // namespace tessary::renumber
