#pragma once

#include "document/FileKinds.h"
#include "world/Diagnostic.h"
#include "world/ParsedRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tessary::world {

class PartSink;

// A number in a record that names another record, and where it stands.
struct Reference {
    int vnum = 0;
    Place place;
};

struct RecordFacts {
    int vnum = 0; // as the server stores it (16 bits)
    Place place;  // the "#" line
};

struct ExitFacts {
    int direction = 0;
    int door = 0;
    std::size_t line = 0;      // the start of its "D" line
    std::string_view keywords; // its keyword string, up to its "~"
    Reference key;
    Reference destination;
};

struct RoomFacts : RecordFacts {
    int number = 0; // as written: 3.0 places the room in its zone by the full number
    bool converted = false; // in an older layout the server converts
    int sector = 0;
    std::uint64_t flags = 0; // the flag bits as the server keeps them
    // Its exits in the order it lists them, each read whole (a second exit
    // in one direction replaces the first when the server reads it).
    std::vector<ExitFacts> exits;
};

struct ObjectFacts : RecordFacts {
    int type = 0;
    std::uint64_t wear = 0;
};

struct ZoneCommandFacts {
    char command = 0;
    std::array<Reference, 3> args; // arg1 to arg3 (if-flag left out)
    Place place;                   // the whole line
};

struct ZoneFacts : RecordFacts {
    int bottom = 0;      // lowest room: the header's first number in 3.1, else zone * 100
    int top = 0;         // highest room, as the chosen server reads the header
    bool ranged = false; // the header read, so bottom and top hold
    std::vector<ZoneCommandFacts> commands;
};

struct ShopFacts : RecordFacts {
    std::vector<Reference> products;
    Reference keeper;
    bool hasKeeper = false;
    std::vector<Reference> rooms;
    bool fixedLists = false; // the old layout: its lists hold a fixed number of lines
};

// A "T" line of a room, mobile or object: the trigger it attaches.
struct TriggerAttachment {
    Reference trigger;
    RecordType owner = RecordType::Room;
    int ownerVnum = 0;
};

struct QuestFacts : RecordFacts {
    Reference questmaster;
    Reference reward;
    Reference previous;
    Reference next;
};

// What a file's reader leaves for the rules across files.
struct FileFacts {
    FileKind kind = FileKind::World;
    int recordCount = 0;               // "#" records read, as the index count sees them
    std::vector<ParsedRecord> records; // every record read, in file order
    bool keepFields = true;     // the records' fields are kept (else only spans and references)
    bool keepReferences = true; // the records' references are kept (the rules across files
                                // look vnums up in the facts and need none)
    PartSink* parts = nullptr;  // where the fields read are noted as parts of the text
    // The line that ends the records: the "$" line of a room, mobile, object
    // or shop file (or the "#" line of a record numbered 99999 or more, where
    // the server stops reading it), the "S" (or "$") that ends a zone's
    // commands. Empty when the file ends, or the reading stops, before such a
    // line.
    std::optional<Span> endLine;
    std::vector<RoomFacts> rooms;
    std::vector<RecordFacts> mobiles;
    std::vector<ObjectFacts> objects;
    std::vector<ZoneFacts> zones;
    std::vector<ShopFacts> shops;
    std::vector<RecordFacts> triggers;
    std::vector<QuestFacts> quests;
    std::vector<TriggerAttachment> attachments; // the file's "T" lines, in file order
};

} // namespace tessary::world
