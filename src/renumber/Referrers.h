#pragma once

#include "world/WorldIndex.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessary::renumber {

// The number a field's text starts with (blanks and a plus sign before it
// skipped, as the server's scan does); none when it does not start with one.
std::optional<int> leadingNumber(std::string_view text);

// A number that names a record: the record that holds it and where it stands
// in that record's file.
struct Referrer {
    world::RecordLocation from;
    world::Span span;
};

// Every number that names a record, as renumbering changes them and Delete
// Record lists them: the world index's references (a zone's range left out:
// it is no reference to the room at its end) and the containers whose key
// the record is (an object's value 2, seen where the files were read with
// their fields). One finder serves many look-ups of one world.
class Referrers {
public:
    explicit Referrers(const world::WorldIndex& world) : m_world(world) {}

    // In the index's file order, then the containers.
    std::vector<Referrer> of(world::RecordType type, int vnum);

private:
    const world::WorldIndex& m_world;
    // The containers of the world by their key's vnum, once asked.
    std::optional<std::unordered_map<int, std::vector<Referrer>>> m_containerKeys;
};

} // namespace tessary::renumber
