/*
 * Tells from the names in the index files which zones a world folder has, and finds the files of
 * one zone. Both public functions take the zone from the listed name through zoneOfName;
 * zoneNumbers stops there, while zoneFiles goes on to look for the matches on the disk through
 * existing.
 */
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

} // namespace

std::vector<int> zoneNumbers(const WorldFolder& folder)
{
    // The set drops repeats, since several kinds can list the same zone, and sorts.
    std::set<int> zones;
    for (const WorldFolderFile& file : folder.files)
        if (const std::optional<int> zone = zoneOfName(file.word))
            zones.insert(*zone);
    return {zones.begin(), zones.end()};
}

std::vector<std::filesystem::path> zoneFiles(const WorldFolder& folder, int zone)
{
    std::vector<std::filesystem::path> files;
    for (const FileKind kind : kZoneOrder)
        for (const WorldFolderFile& file : folder.files)
            if (file.kind == kind && zoneOfName(file.word) == zone)
                if (const std::optional<std::filesystem::path> path = existing(file.path)) {
                    files.push_back(*path);
                    // Leaves the inner loop only: one file per kind, the first listed one found on
                    // the disk.
                    break;
                }
    return files;
}

} // namespace tessary::world
