#pragma once

#include "world/WorldIndex.h"

#include <optional>
#include <string_view>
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
// Record lists them: the world index's references (a container's key among
// them), a zone's range left out (it is no reference to the room at its end).
class Referrers {
public:
    explicit Referrers(const world::WorldIndex& world) : m_world(world) {}

    // In the index's file order.
    std::vector<Referrer> of(world::RecordType type, int vnum) const;

private:
    const world::WorldIndex& m_world;
};

} // namespace tessary::renumber
