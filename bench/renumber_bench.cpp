// Measures the preview of renumbering a zone in a generated lib/world folder
// of about 55 MB (zones 0 to 326 less zone 200): zone 199, then zone 5, moves
// to the free number 200. The world is read and indexed once, as the editor's model has
// it; the preview is the change of every file worked out from the index,
// with its lines before and after. Target: under 200 ms.
//
//   renumber_bench [FOLDER]   (default: a fresh folder in the temporary directory)
#include "renumber/IndexFiles.h"
#include "renumber/Renumbering.h"
#include "renumber/UnifiedDiff.h"
#include "support/GeneratedWorld.h"
#include "world/ParsedWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessary;
using namespace tessary::bench;

namespace {

constexpr int kFreeZone = 200;
constexpr int kNextZone = 199; // its files stay where they are in the indexes
constexpr int kFarZone = 5;    // its files move past 194 others in each index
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
        world::parseWorldFolder(world, world::Server::V30, {}, world::RecordDetail::Fields);
    const double parse = msSince(start);
    if (bytes == 0)
        for (const world::ParsedFile& file : parsed->files)
            bytes += file.bytes.size();

    std::deque<std::string> indexBytes;
    const std::vector<renumber::IndexText> indexes =
        renumber::readIndexTexts(parsed->folder, indexBytes);

    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("renumber: a world of %.1f MB, %zu files (best of 5 runs)\n", mb,
                parsed->files.size());
    std::printf("  read and index    %8.1f ms  (once, as the editor's model holds it)\n", parse);
    bool possible = true;
    for (const int moved : {kNextZone, kFarZone}) {
        double preview = 1e30;
        renumber::Renumbering plan;
        for (int run = 0; run < 5; ++run) {
            start = std::chrono::steady_clock::now();
            plan = renumber::planRenumbering(parsed->index, {world::RecordType::Zone, moved, {}},
                                             kFreeZone, indexes);
            preview = std::min(preview, msSince(start));
        }
        start = std::chrono::steady_clock::now();
        std::size_t diffBytes = 0;
        for (const renumber::FileChange& change : plan.files)
            diffBytes += renumber::unifiedDiff(change.name, change.bytes, change.edits).size();
        const double diff = msSince(start);
        std::printf("  zone %d to %d: preview %6.1f ms  target: under %.0f ms  %s\n", moved,
                    kFreeZone, preview, kTargetMs, preview < kTargetMs ? "met" : "MISSED");
        std::printf("    %d records, %d numbers in %zu files, %zu conflicts; unified diff %.1f ms "
                    "(%zu bytes)\n",
                    plan.records, plan.numbers(), plan.files.size(), plan.conflicts.size(), diff,
                    diffBytes);
        possible = possible && plan.possible();
    }
    if (own)
        fs::remove_all(world);
    return possible ? 0 : 1;
}
