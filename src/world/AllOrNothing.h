#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tessary::world {

// A file to rewrite: its new bytes, and the bytes it holds now (to put back
// should a later file fail).
struct FileRewrite {
    std::filesystem::path path;
    std::string_view before;
    std::string_view after;
};

// Asked before each step that touches the disk (a copy written, the
// journal written or changed, a file renamed, the journal removed): false
// stops the rewrite right there, leaving the disk as a kill at that moment
// would. For tests of what an interrupted change leaves.
using StepGate = std::function<bool()>;

// Rewrites every file or none. Each new file is written beside its old one
// first (with the old one's permissions); only when all are written is the
// change's journal written in the world folder (".tessary-change", listing
// the files), and then the new files are renamed over the old ones one by
// one and the journal removed. A file that is read-only, or whose new copy
// cannot be written, or whose bytes on the disk are no longer `before` (it
// changed since the change was worked out), leaves every file as it was.
// Should a rename fail, the
// files already replaced are put back (the journal saying so first). An
// interrupted change is finished by recoverInterruptedChange. Returns the
// reason it failed, naming the file; empty when every file was rewritten.
std::string rewriteAllOrNothing(std::span<const FileRewrite> files, const StepGate& gate = {});

// What recoverInterruptedChange did.
struct Recovery {
    enum class Kind { Nothing, Completed, RolledBack };
    Kind kind = Kind::Nothing;
    std::string message; // "completed an interrupted change of 5 files"; empty for Nothing
};

// Finishes a change of the world folder `folder` that was interrupted (the
// program killed, the machine stopped): one whose journal is there is
// completed (every new file put in place), or rolled back when the journal
// says it was being undone; new files left with no journal (the change had
// not begun to replace any file) are removed. Afterwards no file of a
// change is left in the folder. Every Tessary program calls this before it
// reads a world folder.
Recovery recoverInterruptedChange(const std::filesystem::path& folder);

} // namespace tessary::world
