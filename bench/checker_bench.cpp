// Measures the world checker on a generated lib/world folder of about 56 MB:
// a realistic zone (rooms with exits and extra descriptions, mobiles of both
// types, objects with affects, reset commands, a shop) repeated for zones 0
// to 326 with its vnums moved. Prints the time to read the same bytes (the
// yardstick) and the time to check the folder with every diagnostic
// collected. Target: the check within 1.5 times the plain read. Then the world
// model alone: parse and index of the same folder (records with their fields
// and references), and the memory the model holds beyond the facts the
// checker keeps, per file byte. Targets: parse and index within 1.5 times the
// check measured before the model (its figure from a build of that code,
// given as --before MS, taken on the same machine at the same time: the check
// of this run reads through the model itself, so it is no yardstick), at
// most 0.5 bytes per file byte.
//
//   checker_bench [FOLDER] [--before MS]
//   (default: a fresh folder in the temporary directory)
#include "checker/Checker.h"
#include "support/GeneratedWorld.h"
#include "world/ParsedWorld.h"
#include "world/WorldFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessary::check;
using namespace tessary::world;
using namespace tessary::bench;

namespace {

constexpr double kTargetRatio = 1.5;
constexpr double kModelRatio = 1.5;
constexpr double kModelBytesPerByte = 0.5;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The yardstick: every file of the world read into memory, as the check does.
double plainRead(const fs::path& world, std::uintmax_t& bytes)
{
    const auto start = std::chrono::steady_clock::now();
    bytes = 0;
    for (const char* folder : {"zon", "wld", "mob", "obj", "shp"})
        for (const fs::directory_entry& entry : fs::directory_iterator(world / folder)) {
            FileBytes file;
            file.read(entry.path());
            bytes += file.view().size();
        }
    return msSince(start);
}

// The bytes the model's records hold: the records, their fields and
// references (the facts the checker kept before are left out).
std::size_t modelBytes(const ParsedWorld& world)
{
    std::size_t bytes = 0;
    for (const ParsedFile& file : world.files) {
        bytes += file.records().capacity() * sizeof(ParsedRecord);
        for (const ParsedRecord& record : file.records())
            bytes += record.fields.capacity() * sizeof(Field) +
                     record.references.capacity() * sizeof(RecordReference);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    double before = 0;
    if (const auto at = std::find(args.begin(), args.end(), "--before");
        at != args.end() && at + 1 != args.end()) {
        before = std::stod(*(at + 1));
        args.erase(at, at + 2);
    }
    const bool own = args.empty();
    const fs::path world =
        own ? fs::temp_directory_path() / ("tessary-checker-bench-" + std::to_string(::getpid()))
            : fs::path(args[0]);
    if (own || !isWorldFolder(world))
        writeGeneratedWorld(world);

    std::uintmax_t bytes = 0;
    double read = 1e30;
    double check = 1e30;
    CheckResult result;
    for (int run = 0; run < 5; ++run) {
        read = std::min(read, plainRead(world, bytes));
        const auto start = std::chrono::steady_clock::now();
        result = checkWorldFolder(world);
        check = std::min(check, msSince(start));
    }
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("checker: a world of %.1f MB, %d zones (best of 5 runs)\n", mb, kGeneratedZones);
    std::printf("  plain read        %8.1f ms  (%.2f ms/MB)\n", read, read / mb);
    std::printf("  check, 3.0        %8.1f ms  (%.2f ms/MB), %d errors, %d warnings\n", check,
                check / mb, result.errors, result.warnings);
    std::printf("  check / read      %8.2f     target: at most %.1f  %s\n", check / read,
                kTargetRatio, check / read <= kTargetRatio ? "met" : "MISSED");

    double model = 1e30;
    std::unique_ptr<ParsedWorld> parsed;
    for (int run = 0; run < 5; ++run) {
        parsed.reset();
        const auto start = std::chrono::steady_clock::now();
        parsed = parseWorldFolder(world, Server::V30);
        model = std::min(model, msSince(start));
    }
    std::size_t diagnostics = 0;
    for (const ParsedFile& file : parsed->files)
        diagnostics += file.diagnostics.size();
    const double perByte = static_cast<double>(modelBytes(*parsed) + parsed->index.bytes()) /
                           static_cast<double>(bytes);
    std::printf("world model: parse and index of the same folder (best of 5 runs)\n");
    std::printf("  parse and index   %8.1f ms  (%.2f ms/MB), %zu diagnostics of the files kept\n",
                model, model / mb, diagnostics);
    if (before > 0)
        std::printf("  against the check %8.2f     (the check before the model: %.1f ms)  target: "
                    "at most %.1f  %s\n",
                    model / before, before, kModelRatio,
                    model / before <= kModelRatio ? "met" : "MISSED");
    else
        std::printf("  against the check            target: at most %.1f times the check before "
                    "the model: give its figure with --before MS\n",
                    kModelRatio);
    std::printf("  memory of model   %8.2f bytes per file byte  target: at most %.1f  %s\n",
                perByte, kModelBytesPerByte, perByte <= kModelBytesPerByte ? "met" : "MISSED");
    if (own)
        fs::remove_all(world);
    return 0;
}
