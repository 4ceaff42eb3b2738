// Measures the preview of renumbering a zone in a generated lib/world folder
// of about 55 MB (zones 0 to 326 less zone 200): zone 199 moves to the free
// number 200. The world is read and indexed once, as the editor's model has
// it; the preview is the change of every file worked out from the index,
// with its lines before and after. Target: under 200 ms.
//
//   renumber_bench [FOLDER]   (default: a fresh folder in the temporary directory)
#include "GeneratedWorld.h"
#include "renumber/Renumbering.h"
#include "renumber/UnifiedDiff.h"
#include "world/ParsedWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessary;

namespace {

constexpr int kFreeZone = 200;
constexpr int kMovedZone = 199;
constexpr double kTargetMs = 200.0;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char** argv)
{
    const bool own = argc < 2;
    const fs::path world =
        own ? fs::temp_directory_path() / ("tessary-renumber-bench-" + std::to_string(::getpid()))
            : fs::path(argv[1]);
    const int without[] = {kFreeZone};
    std::uintmax_t bytes = 0;
    if (own || !fs::exists(world / "zon"))
        bytes = writeGeneratedWorld(world, zonesUpTo(kGeneratedZones, without));

    auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<world::ParsedWorld> parsed =
        world::parseWorldFolder(world, world::Server::V30);
    const double parse = msSince(start);
    if (bytes == 0)
        for (const world::ParsedFile& file : parsed->files)
            bytes += file.bytes.size();

    double preview = 1e30;
    renumber::Renumbering plan;
    for (int run = 0; run < 5; ++run) {
        start = std::chrono::steady_clock::now();
        plan = renumber::planRenumbering(parsed->index, {world::RecordType::Zone, kMovedZone, {}},
                                         kFreeZone);
        preview = std::min(preview, msSince(start));
    }
    start = std::chrono::steady_clock::now();
    std::size_t diffBytes = 0;
    for (const renumber::FileChange& change : plan.files)
        diffBytes +=
            renumber::unifiedDiff(change.name, parsed->index.file(change.file).bytes, change.edits)
                .size();
    const double diff = msSince(start);

    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("renumber: a world of %.1f MB, %zu files, zone %d to %d (best of 5 runs)\n", mb,
                parsed->files.size(), kMovedZone, kFreeZone);
    std::printf("  read and index    %8.1f ms  (once, as the editor's model holds it)\n", parse);
    std::printf("  preview           %8.1f ms  target: under %.0f ms  %s\n", preview, kTargetMs,
                preview < kTargetMs ? "met" : "MISSED");
    std::printf("    %d records, %d numbers in %zu files, %zu conflicts\n", plan.records,
                plan.numbers(), plan.files.size(), plan.conflicts.size());
    std::printf("  unified diff      %8.1f ms  (%zu bytes, for --dry-run)\n", diff, diffBytes);
    if (own)
        fs::remove_all(world);
    return plan.possible() ? 0 : 1;
}
