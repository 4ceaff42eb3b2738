/*
 * Builds the world tree by merging the document's live records with the parsed records of the
 * other files, and finds a record in it. zonesOf() makes the zones and sorts them by bottom vnum;
 * buildWorldTree() then puts the records that pass the filter in the first zone holding their
 * vnum, sorts the lists and drops zones the filter leaves empty unless they match it themselves.
 * find() searches by halves, so it needs those lists sorted by vnum. A kind's index in kTreeKinds
 * is also its index in a zone's records.
 */
#include "navigate/WorldTree.h"

#include <algorithm>
#include <cctype>

namespace tessary::navigate {

namespace {

using world::RecordType;

std::string lowered(std::string_view text)
{
    std::string out(text);
    // tolower() is undefined for a negative char, so bytes above 127 go through unsigned char
    // first.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The words of a filter, in lower case.
std::vector<std::string> wordsOf(std::string_view filter)
{
    std::vector<std::string> words;
    const std::string text = lowered(filter);
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        // Spaces at the end of the filter leave an empty word here, which is not kept.
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// A single word may match the number from its start: 30 finds 30, 300 and 3001, but 130 only if
// its name holds 30. With two or more words only the name counts, and each word may stand anywhere
// in it, in any order.
bool matches(const std::vector<std::string>& words, int vnum, std::string_view name)
{
    if (words.empty())
        return true;
    if (words.size() == 1 && std::to_string(vnum).starts_with(words.front()))
        return true;
    const std::string low = lowered(name);
    return std::all_of(words.begin(), words.end(), [&low](const std::string& word) {
        return low.find(word) != std::string::npos;
    });
}

std::optional<std::size_t> kindIndex(RecordType type)
{
    for (std::size_t i = 0; i < kTreeKinds.size(); ++i)
        if (kTreeKinds[i] == type)
            return i;
    return std::nullopt;
}

} // namespace

std::optional<WorldTree::Where> WorldTree::find(RecordType type, int vnum) const
{
    const std::optional<std::size_t> kind = kindIndex(type);
    if (!kind)
        return std::nullopt;
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const std::vector<TreeRecord>& list = zones[z].records[*kind];
        // Among duplicates lower_bound gives the first, which is the document's own if it has one,
        // since its records are added before those of the files.
        const auto at =
            std::lower_bound(list.begin(), list.end(), vnum,
                             [](const TreeRecord& record, int v) { return record.vnum < v; });
        if (at != list.end() && at->vnum == vnum)
            return Where{z, *kind, static_cast<std::size_t>(at - list.begin())};
    }
    return std::nullopt;
}

namespace {

// The zones of the tree: the world's ranges (the document's zone records
// stand for its file's), then the document's zones the world does not know,
// by their bottom rooms.
std::vector<TreeZone> zonesOf(const std::vector<world::LiveRecord>& documentRecords,
                              const world::WorldIndex* world,
                              std::optional<std::size_t> documentFile)
{
    std::vector<TreeZone> zones;
    if (world) {
        for (const world::ZoneRange& range : world->zones()) {
            const world::ParsedRecord& zone = world->record(range.zone);
            TreeZone branch;
            branch.vnum = zone.vnum;
            branch.name = std::string(zone.name);
            branch.bottom = range.bottom;
            branch.top = range.top;
            // When documentFile is empty the test holds for each zone. A zone of the document's
            // own file gets its place below, from the live text, or stays without one if the text
            // no longer has it.
            if (range.zone.file != documentFile)
                branch.place = Place{range.zone.file, zone.hashLine.begin};
            zones.push_back(std::move(branch));
        }
    }
    for (const world::LiveRecord& record : documentRecords) {
        if (record.type != RecordType::Zone)
            continue;
        auto known = std::find_if(zones.begin(), zones.end(),
                                  [&record](const TreeZone& z) { return z.vnum == record.vnum; });
        if (known == zones.end()) {
            TreeZone branch;
            branch.vnum = record.vnum;
            // The range used until a ZoneBottom or ZoneTop reference replaces either end: zone 30
            // covers 3000 to 3099.
            branch.bottom = record.vnum * 100;
            branch.top = record.vnum * 100 + 99;
            for (const world::LiveReference& reference : record.references) {
                if (reference.role == world::ReferenceRole::ZoneBottom)
                    branch.bottom = reference.vnum;
                if (reference.role == world::ReferenceRole::ZoneTop)
                    branch.top = reference.vnum;
            }
            zones.push_back(std::move(branch));
            // push_back may move the vector's storage, so known is taken afresh.
            known = zones.end() - 1;
        }
        // For a zone the world knows too, the document gives the name and place while the range
        // stays the world's.
        known->name = record.name;
        known->place = Place{std::nullopt, record.hashLine.begin};
    }
    std::stable_sort(zones.begin(), zones.end(),
                     [](const TreeZone& a, const TreeZone& b) { return a.bottom < b.bottom; });
    return zones;
}

} // namespace

WorldTree buildWorldTree(const std::vector<world::LiveRecord>& documentRecords,
                         const world::WorldIndex* world, std::optional<std::size_t> documentFile,
                         std::string_view filter)
{
    WorldTree tree;
    tree.zones = zonesOf(documentRecords, world, documentFile);
    TreeZone outside;
    outside.vnum = -1;

    const std::vector<std::string> words = wordsOf(filter);
    std::vector<char> zoneMatches(tree.zones.size());
    // matches() accepts everything when there are no words, so that case is ruled out here; a true
    // entry means the zone itself was asked for and lets all its records in.
    for (std::size_t z = 0; z < tree.zones.size(); ++z)
        zoneMatches[z] = !words.empty() && matches(words, tree.zones[z].vnum, tree.zones[z].name);
    // This takes pointers into tree.zones and indexes zoneMatches by the same z, so tree.zones
    // must not grow or be reordered until the last record is in.
    const auto add = [&](RecordType type, int vnum, std::string_view name, Place place) {
        const std::optional<std::size_t> kind = kindIndex(type);
        if (!kind)
            return;
        // The first zone whose range holds it, as the server finds it.
        TreeZone* zone = &outside;
        bool zoneMatched = false;
        for (std::size_t z = 0; z < tree.zones.size(); ++z) {
            if (vnum >= tree.zones[z].bottom && vnum <= tree.zones[z].top) {
                zone = &tree.zones[z];
                zoneMatched = zoneMatches[z] != 0;
                break;
            }
        }
        if (!zoneMatched && !matches(words, vnum, name))
            return;
        zone->records[*kind].push_back({type, vnum, std::string(name), place});
    };
    for (const world::LiveRecord& record : documentRecords)
        add(record.type, record.vnum, record.name, Place{std::nullopt, record.hashLine.begin});
    if (world) {
        for (std::size_t f = 0; f < world->fileCount(); ++f) {
            // The document's file as parsed would repeat the records already added from its text.
            if (f == documentFile)
                continue;
            for (const world::ParsedRecord& record : world->file(f).records())
                add(record.type, record.vnum, record.name, Place{f, record.hashLine.begin});
        }
    }
    if (!outside.records[0].empty() || !outside.records[1].empty() || !outside.records[2].empty() ||
        !outside.records[3].empty())
        tree.zones.push_back(std::move(outside));
    // In vnum order within a kind (a duplicate keeps the first read).
    for (TreeZone& zone : tree.zones)
        for (std::vector<TreeRecord>& list : zone.records)
            std::stable_sort(
                list.begin(), list.end(),
                [](const TreeRecord& a, const TreeRecord& b) { return a.vnum < b.vnum; });
    if (!words.empty()) {
        std::erase_if(tree.zones, [&](const TreeZone& zone) {
            const bool empty = std::all_of(zone.records.begin(), zone.records.end(),
                                           [](const auto& list) { return list.empty(); });
            return empty && !(zone.vnum >= 0 && matches(words, zone.vnum, zone.name));
        });
    }
    return tree;
}

} // namespace tessary::navigate
