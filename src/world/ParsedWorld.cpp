/*
 * Loads a world folder in two stages and takes it apart again. First the listed files are read and
 * parsed through forEachFile, each call writing only to its own slot; then one sequential pass
 * sorts them into read and unread files and builds the index.
 */
#include "world/ParsedWorld.h"

#include "world/ForEachFile.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace tessary::world {

std::unique_ptr<ParsedWorld> parseWorldFolder(const std::filesystem::path& folder, Server server,
                                              std::span<const ReplacedFile> replaced,
                                              RecordDetail detail, std::stop_token stop)
{
    auto world = std::make_unique<ParsedWorld>();
    world->folder = readWorldFolder(folder, replaced);
    const std::vector<WorldFolderFile>& listed = world->folder.files;
    world->bytes.resize(listed.size());
    std::vector<ParsedFile> files(listed.size());
    // One char per file, not vector<bool>, whose packed bits would make calls for neighbouring
    // files write to the same byte.
    std::vector<char> read(listed.size(), 0);
    std::atomic<bool> stopped = false;
    forEachFile(listed.size(), [&](std::size_t i) {
        if (stop.stop_requested()) {
            stopped = true;
            return;
        }
        ParsedFile& file = files[i];
        file.name = listed[i].name;
        file.kind = listed[i].kind;
        file.order = listed[i].order;
        const std::optional<std::string_view> bytes = readListedFile(listed[i], world->bytes[i]);
        if (!bytes)
            return;
        read[i] = 1;
        file.bytes = *bytes;
        // Both flags must be set before readFile, since the readers check them as they store each
        // field and reference.
        file.facts.keepFields = detail == RecordDetail::Fields;
        file.facts.keepReferences = detail != RecordDetail::Records;
        readFile(file, server);
    });
    // A stopped parse returns with its files, unread list and index empty, though some bytes may
    // already be loaded.
    if (stopped) {
        world->stopped = true;
        return world;
    }
    world->files.reserve(files.size());
    // The slot number doubles as the entry in folder.files. If the second of three files fails,
    // files holds the first and third, and unread holds entry 1.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (read[i])
            world->files.push_back(std::move(files[i]));
        else
            world->unread.push_back({i, world->bytes[i].failure()});
    }
    // The index points at the files, so it is built only once they have all been moved to their
    // final place.
    for (const ParsedFile& file : world->files)
        world->index.add(file);
    return world;
}

void freeWorld(std::unique_ptr<ParsedWorld> world)
{
    if (!world)
        return;
    // The files stay where they are (the index points at them) while their
    // contents go.
    forEachFile(std::max(world->files.size(), world->bytes.size()), [&world](std::size_t i) {
        if (i < world->files.size()) {
            world->files[i].facts = {};
            world->files[i].diagnostics = {};
        }
        if (i < world->bytes.size())
            world->bytes[i] = {};
    });
}

} // namespace tessary::world
