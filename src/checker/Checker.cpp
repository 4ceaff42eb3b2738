/*
 * Turns parsed world files into a sorted, counted verdict. Files in memory and a folder on disk
 * take separate ways in, but both end in checkChecked, which adds the problems of the index files
 * and the rules across files. It then wraps each list of diagnostics in a Group tagged with its
 * place in the boot order. From these finish() picks the error that stops the server, and only
 * then sorts everything again for the reader, by file, line and column. Groups point at lists they
 * don't own, and finish() moves the diagnostics out of them, so the owners must outlive it and
 * their lists are spent afterwards.
 */
#include "checker/Checker.h"

#include "checker/WorldRules.h"
#include "world/Dialect.h"
#include "world/DiagnosticSink.h"
#include "world/FileCheck.h"
#include "world/ForEachFile.h"
#include "world/ParsedWorld.h"
#include "world/WorldFolder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <utility>

namespace tessary::check {

using namespace tessary::world;

namespace {

// The order in which the server boots the kinds.
int bootStage(FileKind kind)
{
    switch (kind) {
    case FileKind::Zone:
        return 0;
    case FileKind::Trigger:
        return 1;
    case FileKind::World:
        return 2;
    case FileKind::Mobile:
        return 4;
    case FileKind::Object:
        return 5;
    case FileKind::Shop:
        return 6;
    case FileKind::Quest:
        return 7;
    }
    return 0;
}
// Fills the gap that bootStage leaves between rooms (2) and mobiles (4): an error in this group
// stops the boot after one in a room file and before one in a mobile file.
constexpr int kStartRoomStage = 3;

struct Group {
    int stage = 0;
    // Place within the stage: a file's position among those of its kind, or -1 for an index, which
    // puts it ahead of the files it lists.
    int order = 0;
    // Not owned; finish() moves the diagnostics out through it.
    std::vector<Diagnostic>* list = nullptr;
    std::string_view file; // the file its diagnostics point into
};

// The files' places in name order, so that the diagnostics are sorted by a
// number and the files' names are compared only once each.
class FileRanks {
public:
    explicit FileRanks(const std::vector<Group>& groups)
    {
        for (const Group& g : groups) {
            m_names.push_back(g.file);
            // The group's name is already in, so only a diagnostic that points into another file
            // adds a name.
            for (const Diagnostic& d : *g.list)
                if (d.file != g.file)
                    m_names.push_back(d.file);
        }
        std::sort(m_names.begin(), m_names.end());
        m_names.erase(std::unique(m_names.begin(), m_names.end()), m_names.end());
    }
    // A binary search that gives the right place only for a name the constructor collected. With
    // a.wld, b.wld and c.mob collected, b.wld has rank 1.
    std::size_t rank(std::string_view file) const
    {
        return static_cast<std::size_t>(std::lower_bound(m_names.begin(), m_names.end(), file) -
                                        m_names.begin());
    }

private:
    // Sorted, without duplicates. These are views of the names held by the groups and their
    // diagnostics, so they are good only until those diagnostics are moved.
    std::vector<std::string_view> m_names;
};

CheckResult finish(std::vector<Group> groups)
{
    CheckResult result;
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    // The ranks are taken before any diagnostic moves (the ranks view their names).
    std::vector<std::size_t> rankOf; // by diagnostic, in result.diagnostics
    {
        const FileRanks ranks(groups);
        // Walks groups and lists in the same order as the loop that fills result.diagnostics,
        // which is what makes rankOf[i] belong to diagnostics[i].
        for (const Group& g : groups) {
            const std::size_t groupRank = ranks.rank(g.file);
            for (const Diagnostic& d : *g.list)
                rankOf.push_back(d.file == g.file ? groupRank : ranks.rank(d.file));
        }
    }
    for (const Group& g : groups) {
        // The server's reading order: an error it comes upon later than
        // where it stands counts from there.
        const Diagnostic* first = nullptr;
        const auto noticed = [](const Diagnostic& d) {
            return d.noticedAt.value_or(d.place.offset);
        };
        // An error at offset 40 with noticedAt 300 yields to one at offset 120 without it, since
        // 120 < 300. The comparison is strict, so on a tie the one found first stays.
        for (const Diagnostic& d : *g.list)
            if (d.severity == Severity::Error && (!first || noticed(d) < noticed(*first)))
                first = &d;
        // The groups are in boot order, so the first group with an error settles it. The error is
        // copied, and before the next loop, which moves the diagnostic that `first` points at.
        if (first && !result.stop)
            result.stop = *first;
        for (Diagnostic& d : *g.list) {
            (d.severity == Severity::Error ? result.errors : result.warnings) += 1;
            result.diagnostics.push_back(std::move(d));
        }
    }
    // By file (in name order), then line, then column; found order otherwise.
    std::vector<std::size_t> order(result.diagnostics.size());
    // Positions are sorted instead of the diagnostics, so that rankOf can still be looked up by
    // the original position. An order of {2, 0, 1} puts diagnostics[2] first.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const std::vector<Diagnostic>& all = result.diagnostics;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (rankOf[a] != rankOf[b])
            return rankOf[a] < rankOf[b];
        if (all[a].place.line != all[b].place.line)
            return all[a].place.line < all[b].place.line;
        return all[a].place.column < all[b].place.column;
    });
    std::vector<Diagnostic> sorted;
    sorted.reserve(order.size());
    // Each position occurs once in `order`, so no diagnostic is moved from twice.
    for (const std::size_t i : order)
        sorted.push_back(std::move(result.diagnostics[i]));
    result.diagnostics = std::move(sorted);
    return result;
}

CheckResult checkChecked(std::vector<CheckedFile>& files, const WorldIndex& index,
                         std::vector<IndexReport>& indexes, const WorldScope& scope, Server server,
                         const std::string& worldName)
{
    // The folders only some servers read (triggers, quests) are read when
    // they are there: a server that reads them needs them.
    if (scope.wholeWorld) {
        const world::Dialect& dialect = world::dialectOf(server);
        for (const FileKind kind : {FileKind::Trigger, FileKind::Quest}) {
            // Passed over when the server has no such record, or when the folder already gave a
            // report for the kind, which would otherwise be doubled.
            if (!dialect.record(kind) ||
                std::any_of(indexes.begin(), indexes.end(),
                            [kind](const IndexReport& r) { return r.kind == kind; }))
                continue;
            IndexReport& report = indexes.emplace_back();
            report.kind = kind;
            report.label = std::string(kindFolderName(kind)) + "/index";
            // Two steps up from `worldName` drop the file's name and the folder it is in: from
            // w/x/f and the label k/index comes w/k/index.
            report.name =
                (std::filesystem::path(worldName).parent_path().parent_path() / report.label)
                    .string();
            DiagnosticSink(report.name, report.diagnostics)
                .error({}, "index-missing",
                       "the index file " + report.label + " is missing or cannot be read",
                       "opening index file '" + report.label + "': No such file or directory");
        }
    }
    for (IndexReport& report : indexes) {
        // Shop and quest files may hold none.
        if (!report.read || report.kind == FileKind::Shop || report.kind == FileKind::Quest)
            continue;
        int records = 0;
        // The records are summed over all files of the kind, so an empty file is no problem here:
        // counts of 0, 0 and 5 pass.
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

    // Built only when `indexes` has stopped growing: a Group points into its elements, and an
    // emplace_back after this could leave the pointers dangling.
    std::vector<Group> groups;
    for (CheckedFile& file : files)
        groups.push_back({bootStage(file.kind), file.order, &file.diagnostics, file.name});
    for (IndexReport& report : indexes)
        groups.push_back({bootStage(report.kind), -1, &report.diagnostics, report.name});
    groups.push_back({kStartRoomStage, 0, &world, worldName});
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
    std::array<int, 7> counts{};
    for (const SourceFile& source : sources) {
        CheckedFile& file = files.emplace_back();
        file.name = source.name;
        file.kind = source.kind;
        // Counts each kind apart: a.wld, b.mob and c.wld get the orders 0, 0 and 1. The array has
        // one place for each of the seven kinds.
        file.order = counts[static_cast<std::size_t>(source.kind)]++;
        file.bytes = source.bytes;
        // The rules need no field, and find records through the index: no
        // reference either.
        file.facts.keepFields = false;
        file.facts.keepReferences = false;
    }
    // Runs when `files` is complete, and each call is given an element of its own. The index is
    // filled afterwards, in one plain loop, from files that have been read.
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
                             std::span<const ReplacedFile> replaced, std::stop_token stop)
{
    std::unique_ptr<ParsedWorld> world =
        parseWorldFolder(folder, server, replaced, RecordDetail::Records, stop);
    // A world read in part would show records as missing that were merely not read yet, so nothing
    // but the flag is returned.
    if (world->stopped) {
        CheckResult stopped;
        stopped.stopped = true;
        return stopped;
    }
    // Done before checkChecked, which gathers what the index reports hold; a file reported later
    // would be neither counted nor sorted in.
    for (const UnreadFile& unread : world->unread) {
        const WorldFolderFile& listed = world->folder.files[unread.listed];
        reportMissingFile(listed, world->folder.indexes[listed.index], unread.failure);
    }
    CheckResult result = checkChecked(world->files, world->index, world->folder.indexes,
                                      {.wholeWorld = true}, server, world->folder.startRoomsFile);
    // Let go only now, as the groups inside checkChecked point into this world's files and index
    // reports.
    freeWorld(std::move(world));
    return result;
}

bool isWorldFolder(const std::filesystem::path& folder)
{
    return hasKindFolder(folder);
}

std::optional<std::filesystem::path> worldFolderAt(const std::filesystem::path& folder)
{
    // The folder itself is tried first, so one that has kind folders of its own is taken even if
    // it also holds a `world` folder.
    if (isWorldFolder(folder))
        return folder;
    if (isWorldFolder(folder / "world"))
        return folder / "world";
    return std::nullopt;
}

} // namespace tessary::check
