// Measures the world checker on a generated lib/world folder of about 56 MB:
// a realistic zone (rooms with exits and extra descriptions, mobiles of both
// types, objects with affects, reset commands, a shop) repeated for zones 0
// to 326 with its vnums moved. Prints the time to read the same bytes (the
// yardstick) and the time to check the folder with every diagnostic
// collected. Target: the check within 3 times the plain read. Then the world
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

namespace {

constexpr int kZones = 327; // zone 326 ends at 32699, below the 16-bit limit
constexpr int kRooms = 100;
constexpr int kMobiles = 30;
constexpr int kObjects = 40;
constexpr double kTargetRatio = 3.0;
constexpr double kModelRatio = 1.5;
constexpr double kModelBytesPerByte = 0.5;

const char* const kParagraphs[] = {
    "   You stand on a wide street paved with worn grey cobbles.  Shops and\n"
    "taverns line both sides, their painted signs creaking in the wind, and\n"
    "the smell of fresh bread drifts from a bakery somewhere to the east.\n",
    "   Ancient trees crowd close to the narrow trail here, their branches\n"
    "woven into a roof that lets only a little green light through.  Moss\n"
    "covers every stone, and small animals rustle in the undergrowth.\n",
    "   The tunnel widens into a low cave.  Water drips from the ceiling and\n"
    "gathers in shallow pools on the uneven floor, and the walls glitter\n"
    "faintly where veins of some pale mineral catch the light of your torch.\n",
    "   A cold wind howls across the bare rock of the mountain pass.  Far\n"
    "below, the valley lies hidden under a blanket of cloud, and the path\n"
    "winds on between boulders as large as houses.\n",
};

std::string zoneRooms(int zone)
{
    std::string text;
    const int base = zone * 100;
    for (int i = 0; i < kRooms; ++i) {
        const int vnum = base + i;
        text += "#" + std::to_string(vnum) + "\n";
        text += "A Place Of Zone " + std::to_string(zone) + "~\n";
        for (int p = 0; p < 5; ++p)
            text += kParagraphs[(i + p) % 4];
        text += "~\n" + std::to_string(zone) + (i % 3 ? " d" : " 0") + " " +
                std::to_string(i % 10) + "\n";
        if (i + 1 < kRooms)
            text += "D1\nThe street goes on to the east.\n~\n~\n0 -1 " + std::to_string(vnum + 1) +
                    "\n";
        if (i > 0)
            text += "D3\nThe street goes on to the west.\n~\ndoor~\n1 " +
                    std::to_string(base + 10) + " " + std::to_string(vnum - 1) + "\n";
        text += "E\nsign signs~\n" + std::string(kParagraphs[i % 4]) + "~\n";
        text += "S\n";
    }
    return text + "$~\n";
}

std::string zoneMobiles(int zone)
{
    std::string text;
    for (int i = 0; i < kMobiles; ++i) {
        const std::string vnum = std::to_string(zone * 100 + i);
        text += "#" + vnum +
                "\nguard soldier~\nthe town guard~\n"
                "A town guard stands here, watching the street.\n~\n" +
                std::string(kParagraphs[i % 4]) + std::string(kParagraphs[(i + 1) % 4]) +
                std::string(kParagraphs[(i + 2) % 4]) + "~\nab 0 500 " + (i % 2 ? "E" : "S") +
                "\n10 10 2 3d8+60 1d8+3\n500 9000\n8 8 1\n";
        if (i % 2)
            text += "BareHandAttack: 4\nStr: 18\nStrAdd: 50\nDex: 15\nE\n";
    }
    return text + "$\n";
}

std::string zoneObjects(int zone)
{
    std::string text;
    for (int i = 0; i < kObjects; ++i) {
        const std::string vnum = std::to_string(zone * 100 + i);
        text += "#" + vnum +
                "\nsword long steel~\na long steel sword~\n"
                "A long steel sword lies here, gleaming.\n~\n~\n5 g an\n0 3 6 3\n12 400 40\n"
                "E\nsword~\n" +
                std::string(kParagraphs[i % 4]) + "~\nA\n18 1\nA\n19 2\n";
    }
    return text + "$~\n";
}

std::string zoneResets(int zone)
{
    const int base = zone * 100;
    std::string text = "#" + std::to_string(zone) + "\nZone " + std::to_string(zone) + "~\n" +
                       std::to_string(base + 99) + " 15 2\n";
    for (int i = 0; i < kMobiles; ++i) {
        const std::string mob = std::to_string(base + i);
        const std::string room = std::to_string(base + i * 3);
        text += "M 0 " + mob + " 1 " + room + "\t(a guard)\n";
        text += "E 1 " + std::to_string(base + i % kObjects) + " 10 16\n";
        text += "G 1 " + std::to_string(base + (i + 1) % kObjects) + " 10\n";
    }
    for (int i = 0; i < 10; ++i)
        text += "O 0 " + std::to_string(base + i) + " 5 " + std::to_string(base + 50 + i) + "\n";
    text += "D 0 " + std::to_string(base + 5) + " 1 1\n";
    return text + "S\n$\n";
}

std::string zoneShop(int zone)
{
    const int base = zone * 100;
    return "CircleMUD v3.0 Shop File~\n#" + std::to_string(base) + "~\n" +
           std::to_string(base + 1) + "\n" + std::to_string(base + 2) +
           "\n-1\n1.10\n0.90\nWEAPON\nARMOR\n-1\n"
           "%s Sorry, I haven't got exactly that item.~\n%s You don't seem to have that.~\n"
           "%s I don't buy such items.~\n%s That is too expensive for me!~\n"
           "%s You can't afford it!~\n%s That'll be %d coins, thanks.~\n"
           "%s You'll get %d coins for it!~\n0\n0\n" +
           std::to_string(base) + "\n0\n" + std::to_string(base + 7) + "\n-1\n0\n28\n0\n0\n$~\n";
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::uintmax_t writeWorld(const fs::path& world)
{
    struct Kind {
        const char* folder;
        const char* extension;
        std::string (*text)(int);
    };
    const Kind kinds[] = {{"wld", ".wld", zoneRooms},
                          {"mob", ".mob", zoneMobiles},
                          {"obj", ".obj", zoneObjects},
                          {"zon", ".zon", zoneResets},
                          {"shp", ".shp", zoneShop}};
    std::uintmax_t bytes = 0;
    for (const Kind& kind : kinds) {
        const fs::path dir = world / kind.folder;
        fs::create_directories(dir);
        std::string index;
        for (int zone = 0; zone < kZones; ++zone) {
            const std::string name = std::to_string(zone) + kind.extension;
            const std::string text = kind.text(zone);
            writeFile(dir / name, text);
            bytes += text.size();
            index += name + "\n";
        }
        writeFile(dir / "index", index + "$\n");
    }
    return bytes;
}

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
        writeWorld(world);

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
