/*
 * Runs the checker on the editor's document and adds what the editor shows for each diagnostic.
 * runCheck picks the document alone or its world folder, then placeInText converts byte spans to
 * character positions. The vectors of the outcome run parallel to result.diagnostics, so an index
 * means the same in each. A check that was stopped returns early without them.
 */
#include "model/CheckRequest.h"

#include "world/WorldFolder.h"

#include <algorithm>
#include <map>

namespace tessary {

namespace {

std::filesystem::path resolved(const std::filesystem::path& path)
{
    // With the error code, a failure gives an empty path instead of an exception.
    std::error_code ec;
    return std::filesystem::weakly_canonical(path, ec);
}

// A file's name as shown beside its diagnostics: inside the world folder,
// from there ("wld/30.wld"); any other as given.
std::string shownName(const std::string& file, const std::filesystem::path& world)
{
    if (world.empty())
        return std::filesystem::path(file).filename().string();
    const std::filesystem::path relative = std::filesystem::path(file).lexically_relative(world);
    // A path that cannot be made relative comes back empty, and one outside the folder starts with
    // "..": from "lib/world", "lib/zon/30.zon" would be "../zon/30.zon", so it is shown as given.
    if (relative.empty() || *relative.begin() == "..")
        return file;
    return relative.string();
}

CheckOutcome documentAlone(const CheckRequest& request)
{
    CheckOutcome outcome;
    const check::SourceFile source{request.name, request.kind, request.bytes};
    outcome.result = check::checkFile(source, request.server);
    const std::size_t n = outcome.result.diagnostics.size();
    // Only one file was checked, so each diagnostic belongs to the document.
    outcome.inDocument.assign(n, 1);
    outcome.files.assign(n, shownName(request.name, {}));
    return outcome;
}

CheckOutcome documentInWorld(const CheckRequest& request, std::stop_token stop)
{
    CheckOutcome outcome;
    std::vector<world::ReplacedFile> replaced;
    // A document never saved has no file to stand in for, so the folder is then checked as it is
    // on the disk.
    if (!request.file.empty()) {
        replaced.push_back({request.file, request.bytes});
        for (const world::WorldFolderFile& f :
             world::readWorldFolder(request.world, replaced).files)
            outcome.documentInWorld = outcome.documentInWorld || f.replaced.has_value();
    }
    outcome.result = check::checkWorldFolder(request.world, request.server, replaced, stop);
    if (outcome.result.stopped)
        return outcome;

    // Each file named by a diagnostic is resolved on the disk once.
    const std::filesystem::path document = resolved(request.file);
    std::map<std::string, std::pair<bool, std::string>> seen;
    for (const world::Diagnostic& d : outcome.result.diagnostics) {
        auto [it, added] = seen.try_emplace(d.file);
        // The short circuit skips resolving the path when the world does not list the document.
        if (added)
            it->second = {outcome.documentInWorld && resolved(d.file) == document,
                          shownName(d.file, request.world)};
        outcome.inDocument.push_back(it->second.first ? 1 : 0);
        outcome.files.push_back(it->second.second);
    }
    return outcome;
}

// Where each of the document's problems is in its text: from the byte offsets
// of their spans, all at once in offset order.
void placeInText(const CheckRequest& request, CheckOutcome& outcome)
{
    const auto& diagnostics = outcome.result.diagnostics;
    // Diagnostic i has its start at 2i and its end at 2i + 1, which survives the sort. With spans
    // 10 to 14 and 2 to 5, the sorted offsets are 2, 5, 10, 14, and the first result goes back to
    // at[2], the start of diagnostic 1.
    std::vector<std::pair<std::size_t, std::size_t>> ends; // (byte offset, index of the end)
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        const world::Place& p = diagnostics[i].place;
        ends.push_back({p.offset, 2 * i});
        ends.push_back({p.offset + p.length, 2 * i + 1});
    }
    std::sort(ends.begin(), ends.end());
    std::vector<std::size_t> offsets;
    offsets.reserve(ends.size());
    for (const auto& end : ends)
        offsets.push_back(end.first);
    const std::vector<std::size_t> characters =
        characterOffsets(request.bytes, request.lineEnd, offsets);
    std::vector<std::size_t> at(ends.size());
    for (std::size_t k = 0; k < ends.size(); ++k)
        at[ends[k].second] = characters[k];
    // Diagnostics in other files get entries too, to keep the indexes aligned; read them only
    // where inDocument is 1.
    outcome.positions.resize(diagnostics.size());
    outcome.lengths.resize(diagnostics.size());
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        outcome.positions[i] = static_cast<int>(at[2 * i]);
        outcome.lengths[i] = static_cast<int>(at[2 * i + 1] - at[2 * i]);
    }
}

} // namespace

CheckOutcome runCheck(const CheckRequest& request, std::stop_token stop)
{
    CheckOutcome outcome =
        request.world.empty() ? documentAlone(request) : documentInWorld(request, stop);
    if (outcome.result.stopped)
        return outcome;
    placeInText(request, outcome);
    // `stop` is the error the server halts at, unlike `stopped`, which means the check itself was
    // broken off.
    if (outcome.result.stop)
        outcome.stopFile = shownName(outcome.result.stop->file, request.world);
    if (outcome.documentInWorld)
        outcome.documentFile = shownName(request.file.string(), request.world);
    return outcome;
}

} // namespace tessary
