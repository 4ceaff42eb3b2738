#pragma once

#include "navigate/RecordLinks.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::navigate {

// A record as the world browser shows it.
struct TreeRecord {
    world::RecordType type = world::RecordType::Room;
    int vnum = 0;
    std::string name;
    Place place; // its "#" line
};

// The kinds of record a zone's branch holds, in this order.
inline constexpr std::array<world::RecordType, 4> kTreeKinds = {
    world::RecordType::Room, world::RecordType::Mobile, world::RecordType::Object,
    world::RecordType::Shop};

// A zone of the world and the records numbered within its range, by kind.
struct TreeZone {
    int vnum = -1; // -1: the records outside every zone
    std::string name;
    int bottom = 0;
    int top = 0;
    std::optional<Place> place; // its "#" line
    std::array<std::vector<TreeRecord>, kTreeKinds.size()> records;
};

// The world as a tree: its zones in the order of their ranges.
struct WorldTree {
    std::vector<TreeZone> zones;

    // The zone, kind and row of the record; none when the tree does not hold it.
    struct Where {
        std::size_t zone = 0;
        std::size_t kind = 0;
        std::size_t row = 0;
    };
    std::optional<Where> find(world::RecordType type, int vnum) const;
};

// The records of the document (`documentRecords`, a copy taken from the
// text as it stands) and of the rest of the world, each in the zone whose
// range holds its vnum. With a `filter`, only the records whose vnum starts
// with it or whose name holds each of its words (case does not count), and
// every record of a zone whose name or number does so. Safe off the
// event-loop thread: it reads only what it is given.
WorldTree buildWorldTree(const std::vector<world::LiveRecord>& documentRecords,
                         const world::WorldIndex* world, std::optional<std::size_t> documentFile,
                         std::string_view filter = {});

} // namespace tessary::navigate
