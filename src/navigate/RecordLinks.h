#pragma once

#include "world/LiveRecords.h"
#include "world/ParsedRecord.h"
#include "world/WorldIndex.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessary::navigate {

// A number of the open document that names a record: one of its records'
// references, or a record's own number on its "#" line.
struct NamedRecord {
    world::RecordType type = world::RecordType::Room;
    int vnum = 0;
    world::Span span; // the number, in characters of the text
    bool own = false; // the record's own "#" number
};

// What the number at `position` (or just after it, where the caret stands
// once it is typed) names; none off a number.
std::optional<NamedRecord> numberAt(const world::LiveRecords& records, std::size_t position);

// The record that `position` stands in, as a record others name: a zone
// command stands for its zone.
std::optional<NamedRecord> recordAt(const world::LiveRecords& records, std::size_t position);

// A place in the open document (a character of its text) or in a file of the
// world (a byte of it).
struct Place {
    std::optional<std::size_t> file; // the index's file; none: the document
    std::size_t offset = 0;
};

// Where the records are looked for: the open document's records, and the
// world's index (none without a world folder). `documentFile` is the index's
// file of the document as it is on disk: the document's records stand for it.
struct Records {
    const world::LiveRecords& document;
    const world::WorldIndex* world = nullptr;
    std::optional<std::size_t> documentFile;
};

// Where a record is defined: its "#" line, and its name (a room's, mobile's
// or object's short description, a zone's name, a shop's keeper vnum).
struct Definition {
    Place place;
    std::string name;
    std::vector<std::pair<int, int>> exits; // a room's: (direction, room), in file order
};

// A room's exits as a builder reads them: "east 3002, down 1204" (empty
// without exits).
std::string exitList(const std::vector<std::pair<int, int>>& exits);

// The record's definition: the document's when it has one, otherwise the
// first the server reads in the world.
std::optional<Definition> definitionOf(const Records& records, world::RecordType type, int vnum);

// A number that names a record, and the record that holds it.
struct FoundReference {
    Place place; // the number
    world::ReferenceRole role = world::ReferenceRole::ExitRoom;
    world::RecordType fromType = world::RecordType::Room;
    int fromVnum = 0;   // a zone command's: its zone's number
    int direction = -1; // an exit's
    int line = 0;       // of the number, from 1 (a file's; the document's is its caller's)
};

// Every number that names the record: the document's in text order, then
// the other files' in the world's reading order.
std::vector<FoundReference> referencesTo(const Records& records, world::RecordType type, int vnum);

// The file's line (from 1) of the byte at `offset`.
int lineOf(std::string_view bytes, std::size_t offset);

// What the reference is to the record it names, as a builder says it:
// "exit north from 3001", "loaded by zone 30, line 14", "sold by shop 3001".
std::string describe(const FoundReference& reference);

// The kind of record as a word starting a sentence ("Room") or within one
// ("room").
std::string kindWord(world::RecordType type, bool capital);
// "Rooms", "Mobiles", "Objects", "Shops", "Zones".
std::string kindPlural(world::RecordType type);

// "No room 3099 in this world".
std::string notFound(world::RecordType type, int vnum);

// "Room 3001: 12 references in 4 files".
std::string referenceCount(world::RecordType type, int vnum, std::size_t references,
                           std::size_t files);

} // namespace tessary::navigate
