#include "checker/Checker.h"

#include "checker/WorldRules.h"
#include "world/DiagnosticSink.h"
#include "world/FileCheck.h"
#include "world/WorldFolder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

namespace tessary::check {

using namespace tessary::world;

namespace {

// The order in which the server boots the kinds.
int bootStage(FileKind kind)
{
    switch (kind) {
    case FileKind::Zone:
        return 0;
    case FileKind::World:
        return 1;
    case FileKind::Mobile:
        return 3;
    case FileKind::Object:
        return 4;
    case FileKind::Shop:
        return 5;
    }
    return 0;
}
constexpr int kStartRoomStage = 2;

struct Group {
    int stage = 0;
    int order = 0;
    std::vector<Diagnostic>* list = nullptr;
};

CheckResult finish(std::vector<Group> groups)
{
    CheckResult result;
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    for (const Group& g : groups) {
        const Diagnostic* first = nullptr;
        for (const Diagnostic& d : *g.list)
            if (d.severity == Severity::Error && (!first || d.place.offset < first->place.offset))
                first = &d;
        if (first && !result.stop)
            result.stop = *first;
        for (Diagnostic& d : *g.list) {
            (d.severity == Severity::Error ? result.errors : result.warnings) += 1;
            result.diagnostics.push_back(std::move(d));
        }
    }
    std::stable_sort(result.diagnostics.begin(), result.diagnostics.end(),
                     [](const Diagnostic& a, const Diagnostic& b) {
                         if (a.file != b.file)
                             return a.file < b.file;
                         if (a.place.line != b.place.line)
                             return a.place.line < b.place.line;
                         return a.place.column < b.place.column;
                     });
    return result;
}

// The cores this machine has (at least one).
std::size_t usableCores()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs `work(i)` for every i below `count`, on a few threads when there is
// more than one item: the files are independent of each other.
template <class Work>
void forEachFile(std::size_t count, const Work& work)
{
    constexpr unsigned kMostThreads = 8;
    const std::size_t threads = std::min<std::size_t>({count, usableCores(), kMostThreads});
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<std::size_t> next = 0;
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::jthread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
}

CheckResult checkChecked(std::vector<CheckedFile>& files, std::vector<IndexReport>& indexes,
                         const WorldScope& scope, Server server, const std::string& worldName)
{
    for (IndexReport& index : indexes) {
        if (!index.read || index.kind == FileKind::Shop)
            continue;
        int records = 0;
        for (const CheckedFile& file : files)
            records += file.kind == index.kind ? file.facts.recordCount : 0;
        if (records == 0) {
            DiagnosticSink(index.name, index.diagnostics)
                .error({}, "index-no-records",
                       "the files that the index lists hold no record: the server needs one",
                       "boot error - 0 records counted in " + index.label);
        }
    }
    std::vector<Diagnostic> world;
    checkWorldRules(files, scope, server, world, worldName);

    std::vector<Group> groups;
    for (CheckedFile& file : files)
        groups.push_back({bootStage(file.kind), file.order, &file.diagnostics});
    for (IndexReport& index : indexes)
        groups.push_back({bootStage(index.kind), -1, &index.diagnostics});
    groups.push_back({kStartRoomStage, 0, &world});
    return finish(std::move(groups));
}

} // namespace

CheckResult checkFile(const SourceFile& file, Server server)
{
    return checkFiles({&file, 1}, server);
}

CheckResult checkFiles(std::span<const SourceFile> sources, Server server)
{
    std::vector<CheckedFile> files;
    files.reserve(sources.size());
    std::array<int, 5> counts{};
    for (const SourceFile& source : sources) {
        CheckedFile& file = files.emplace_back();
        file.name = source.name;
        file.kind = source.kind;
        file.order = counts[static_cast<std::size_t>(source.kind)]++;
        file.bytes = source.bytes;
    }
    forEachFile(files.size(), [&](std::size_t i) { readFile(files[i], server); });
    std::vector<IndexReport> indexes;
    return checkChecked(files, indexes, {}, server, {});
}

CheckResult checkWorldFolder(const std::filesystem::path& folder, Server server,
                             std::span<const ReplacedFile> replaced)
{
    WorldFolder world = readWorldFolder(folder, replaced);
    std::vector<CheckedFile> files(world.files.size());
    std::vector<FileBytes> storage(world.files.size());
    std::vector<char> missing(world.files.size(), 0);
    forEachFile(files.size(), [&](std::size_t i) {
        const WorldFolderFile& listed = world.files[i];
        CheckedFile& file = files[i];
        file.name = listed.name;
        file.kind = listed.kind;
        file.order = listed.order;
        const std::optional<std::string_view> bytes = readListedFile(listed, storage[i]);
        if (!bytes) {
            missing[i] = 1;
            return;
        }
        file.bytes = *bytes;
        readFile(file, server);
    });
    for (std::size_t i = files.size(); i-- > 0;)
        if (missing[i]) {
            reportMissingFile(world.files[i], world.indexes[world.files[i].index],
                              storage[i].failure());
            files.erase(files.begin() + static_cast<std::ptrdiff_t>(i));
        }
    return checkChecked(files, world.indexes, {.wholeWorld = true}, server, world.startRoomsFile);
}

bool isWorldFolder(const std::filesystem::path& folder)
{
    return hasKindFolder(folder);
}

std::optional<std::filesystem::path> worldFolderAt(const std::filesystem::path& folder)
{
    if (isWorldFolder(folder))
        return folder;
    if (isWorldFolder(folder / "world"))
        return folder / "world";
    return std::nullopt;
}

std::optional<std::filesystem::path> worldFolderOfFile(const std::filesystem::path& file)
{
    const std::filesystem::path world = file.parent_path().parent_path();
    if (world.empty() || world == file.parent_path() || !isWorldFolder(world))
        return std::nullopt;
    return world;
}

} // namespace tessary::check
