// Measures the world checker on a generated lib/world folder of about 56 MB:
// a realistic zone (rooms with exits and extra descriptions, mobiles of both
// types, objects with affects, reset commands, a shop) repeated for zones 0
// to 326 with its vnums moved. Prints the time to read the same bytes (the
// yardstick) and the time to check the folder with every diagnostic
// collected. Target: the check within 3 times the plain read; the server's
// own boot takes about 18 ms per MB.
//
//   checker_bench [FOLDER]   (default: a fresh folder in the temporary directory)
#include "GeneratedWorld.h"
#include "checker/Checker.h"
#include "world/WorldFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessary::check;
using namespace tessary::world;

namespace {

constexpr int kZones = kGeneratedZones;
constexpr double kTargetRatio = 3.0;
constexpr double kServerMsPerMb = 18.0;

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

} // namespace

int main(int argc, char** argv)
{
    const bool own = argc < 2;
    const fs::path world =
        own ? fs::temp_directory_path() / ("tessary-checker-bench-" + std::to_string(::getpid()))
            : fs::path(argv[1]);
    if (own || !isWorldFolder(world))
        writeGeneratedWorld(world, zonesUpTo(kZones));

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
    std::printf("checker: a world of %.1f MB, %d zones (best of 5 runs)\n", mb, kZones);
    std::printf("  plain read        %8.1f ms  (%.2f ms/MB)\n", read, read / mb);
    std::printf("  check, 3.0        %8.1f ms  (%.2f ms/MB), %d errors, %d warnings\n", check,
                check / mb, result.errors, result.warnings);
    std::printf("  check / read      %8.2f     target: at most %.1f  %s\n", check / read,
                kTargetRatio, check / read <= kTargetRatio ? "met" : "MISSED");
    std::printf("  server boot       %8.1f ms  (about %.0f ms/MB): the check is %.0f times "
                "faster\n",
                kServerMsPerMb * mb, kServerMsPerMb, kServerMsPerMb * mb / check);
    if (own)
        fs::remove_all(world);
    return 0;
}
