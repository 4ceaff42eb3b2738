#include "checker/Checker.h"

#include "checker/DiagnosticSink.h"
#include "checker/FileCheck.h"
#include "checker/WorldFolder.h"
#include "checker/WorldRules.h"

#include <algorithm>
#include <array>

namespace tessary::check {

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

CheckResult checkChecked(std::vector<CheckedFile>& files, std::vector<IndexReport>& indexes,
                         const WorldScope& scope, Server server, const std::string& worldName)
{
    for (CheckedFile& file : files)
        readFile(file, server);
    for (IndexReport& index : indexes) {
        if (!index.read || index.kind == FileKind::Shop)
            continue;
        int records = 0;
        for (const CheckedFile& file : files)
            records += file.kind == index.kind ? file.facts.records : 0;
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
    std::vector<IndexReport> indexes;
    return checkChecked(files, indexes, {}, server, {});
}

CheckResult checkWorldFolder(const std::filesystem::path& folder, Server server,
                             std::span<const ReplacedFile> replaced)
{
    WorldFolder world = readWorldFolder(folder, replaced);
    std::vector<CheckedFile> files;
    files.reserve(world.files.size());
    for (WorldFolderFile& f : world.files) {
        CheckedFile& file = files.emplace_back();
        file.name = f.name;
        file.kind = f.kind;
        file.order = f.order;
        file.bytes = f.bytes;
    }
    return checkChecked(files, world.indexes, {.wholeWorld = true}, server, world.startRoomsFile);
}

bool isWorldFolder(const std::filesystem::path& folder)
{
    return hasKindFolder(folder);
}

} // namespace tessary::check
