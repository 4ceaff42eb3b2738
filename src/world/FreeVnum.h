#pragma once

#include "world/ParsedRecord.h"
#include "world/WorldIndex.h"

#include <cstddef>
#include <optional>
#include <span>

namespace tessary::world {

// What a free vnum is asked for.
struct FreeVnumQuery {
    RecordType type = RecordType::Room;
    // The vnum of the record the insertion point stands by: its zone is the
    // one searched.
    std::optional<int> near;
    // The zone the file is named after ("30.wld": 30), for a file with no
    // record in a zone yet.
    std::optional<int> fileZone;
    // Only vnums above this one when one is free there (a copy of record
    // `above` takes the next number after it); else the zone's lowest free.
    std::optional<int> above;
    // The file being edited, when the world index holds it: its records are
    // counted as the text stands (`own`), not as the index read them.
    std::optional<std::size_t> ownFile;
    // The vnums of `type` that the edited text holds as it stands.
    std::span<const int> own;
};

// The vnum a new record of `query.type` best takes: the lowest one that no
// record uses within the zone of `query.near` (or the zone numbered
// `query.fileZone`), above `query.above` when one is free there; none when
// every one is taken. With no zone known (or no world): the highest vnum of
// the edited text plus one, none when it has none. `world` may be null.
std::optional<int> nextFreeVnum(const WorldIndex* world, const FreeVnumQuery& query);

} // namespace tessary::world
