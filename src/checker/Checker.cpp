#include "checker/Checker.h"

#include "checker/WorldRules.h"
#include "world/DiagnosticSink.h"
#include "world/FileCheck.h"
#include "world/ForEachFile.h"
#include "world/ParsedWorld.h"
#include "world/WorldFolder.h"

#include <algorithm>
#include <array>
#include <memory>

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

CheckResult checkChecked(std::vector<CheckedFile>& files, const WorldIndex& index,
                         std::vector<IndexReport>& indexes, const WorldScope& scope, Server server,
                         const std::string& worldName)
{
    for (IndexReport& report : indexes) {
        if (!report.read || report.kind == FileKind::Shop)
            continue;
        int records = 0;
        for (const CheckedFile& file : files)
            records += file.kind == report.kind ? file.facts.recordCount : 0;
        if (records == 0) {
            DiagnosticSink(report.name, report.diagnostics)
                .error({}, "index-no-records",
                       "the files that the index lists hold no record: the server needs one",
                       "boot error - 0 records counted in " + report.label);
        }
    }
    std::vector<Diagnostic> world;
    checkWorldRules(files, index, scope, server, world, worldName);

    std::vector<Group> groups;
    for (CheckedFile& file : files)
        groups.push_back({bootStage(file.kind), file.order, &file.diagnostics});
    for (IndexReport& report : indexes)
        groups.push_back({bootStage(report.kind), -1, &report.diagnostics});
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
    // One file on its own has no rules across files: no index is needed.
    WorldIndex index;
    if (files.size() > 1)
        for (const CheckedFile& file : files)
            index.add(file);
    std::vector<IndexReport> indexes;
    return checkChecked(files, index, indexes, {}, server, {});
}

CheckResult checkWorldFolder(const std::filesystem::path& folder, Server server,
                             std::span<const ReplacedFile> replaced)
{
    const std::unique_ptr<ParsedWorld> world = parseWorldFolder(folder, server, replaced);
    for (const UnreadFile& unread : world->unread) {
        const WorldFolderFile& listed = world->folder.files[unread.listed];
        reportMissingFile(listed, world->folder.indexes[listed.index], unread.failure);
    }
    return checkChecked(world->files, world->index, world->folder.indexes, {.wholeWorld = true},
                        server, world->folder.startRoomsFile);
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

} // namespace tessary::check
