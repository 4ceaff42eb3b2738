#include "world/ZoneFiles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <system_error>

namespace tessary::world {

namespace {

// The order a zone's files open in.
constexpr FileKind kZoneOrder[] = {FileKind::World, FileKind::Mobile, FileKind::Object,
                                   FileKind::Shop, FileKind::Zone};

// The zone a listed name is of: the number before its extension.
std::optional<int> zoneOfName(const std::string& word)
{
    const std::string stem = std::filesystem::path(word).stem().string();
    int zone = 0;
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), zone);
    // The whole stem must be a number that fits an int: "30.wld" gives 30, "30a.wld" nothing.
    if (error != std::errc() || end != stem.data() + stem.size() || stem.empty())
        return std::nullopt;
    return zone;
}

bool sameWithoutCase(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower needs an unsigned char value; a plain char may be negative.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The file at `path`, or one of its folder whose name differs only in case.
std::optional<std::filesystem::path> existing(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error))
        return path;
    const std::string name = path.filename().string();
    // With the error code, a folder that cannot be opened gives no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error))
        if (entry.is_regular_file(error) && sameWithoutCase(entry.path().filename().string(), name))
            return entry.path();
    return std::nullopt;
}

// The number on the first "#" line of a zone file (blank lines before it
// skipped): the zone's own number, whatever the file is called.
std::optional<int> hashNumberOf(const std::filesystem::path& path)
{
    std::string bytes;
    if (!readFileBytes(path, bytes))
        return std::nullopt;
    std::size_t at = bytes.find_first_not_of(" \t\r\n");
    if (at == std::string::npos || bytes[at] != '#')
        return std::nullopt;
    ++at;
    int zone = 0;
    const auto [end, error] = std::from_chars(bytes.data() + at, bytes.data() + bytes.size(), zone);
    if (error != std::errc() || end == bytes.data() + at)
        return std::nullopt;
    return zone;
}

// A zone and the name its files share ("30" of 30.wld, 30.zon).
struct ZoneStem {
    int zone = 0;
    std::string stem;
};

// The zones of the folder: each zone file's by its "#" line (its files are
// those named as it is), then, for names no zone file has, the number the
// name is.
std::vector<ZoneStem> zoneStems(const WorldFolder& folder)
{
    std::vector<ZoneStem> zones;
    std::set<std::string> claimed;
    for (const WorldFolderFile& file : folder.files) {
        if (file.kind != FileKind::Zone)
            continue;
        const std::string stem = std::filesystem::path(file.word).stem().string();
        const std::optional<std::filesystem::path> path = existing(file.path);
        if (const std::optional<int> zone = path ? hashNumberOf(*path) : std::nullopt) {
            zones.push_back({*zone, stem});
            claimed.insert(stem);
        }
    }
    for (const WorldFolderFile& file : folder.files) {
        const std::string stem = std::filesystem::path(file.word).stem().string();
        if (!claimed.contains(stem))
            if (const std::optional<int> zone = zoneOfName(file.word)) {
                zones.push_back({*zone, stem});
                claimed.insert(stem);
            }
    }
    return zones;
}

} // namespace

std::vector<int> zoneNumbers(const WorldFolder& folder)
{
    std::set<int> zones;
    for (const ZoneStem& zone : zoneStems(folder))
        zones.insert(zone.zone);
    return {zones.begin(), zones.end()};
}

std::vector<std::filesystem::path> zoneFiles(const WorldFolder& folder, int zone)
{
    std::set<std::string> stems;
    for (const ZoneStem& z : zoneStems(folder))
        if (z.zone == zone)
            stems.insert(z.stem);
    std::vector<std::filesystem::path> files;
    for (const FileKind kind : kZoneOrder)
        for (const WorldFolderFile& file : folder.files)
            if (file.kind == kind &&
                stems.contains(std::filesystem::path(file.word).stem().string()))
                if (const std::optional<std::filesystem::path> path = existing(file.path)) {
                    files.push_back(*path);
                    break;
                }
    return files;
}

} // namespace tessary::world
