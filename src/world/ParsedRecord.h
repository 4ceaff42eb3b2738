#pragma once

#include "world/FieldName.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tessary::world {

// A run of bytes of a file: [begin, end).
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

// What a record of a world file is. A zone file holds one zone record (its
// "#" line, name and header) followed by one zone command record per command
// line, each numbered with its zone's number.
enum class RecordType : std::uint8_t { Room, Mobile, Object, Zone, ZoneCommand, Shop, Trigger, Quest };

// What a number in a record names.
enum class ReferenceRole : std::uint8_t {
    ExitRoom,      // a room's exit leads to this room
    ExitKey,       // the object that locks an exit's door
    ZoneMobile,    // a zone command's mobile (M)
    ZoneObject,    // a zone command's object (O, G, E, P, R)
    ZoneRoom,      // a zone command's room (M, O, D, R)
    ZoneContainer, // the object P puts into
    ShopProduct,   // an object a shop sells
    ShopKeeper,    // the shop's keeper (a mobile)
    ShopRoom,      // a room the shop trades in
    ZoneBottom,    // the lowest room of a zone's range
    ZoneTop,       // the highest room of a zone's range
    ContainerKey,  // the object that unlocks a container (its value 2)
    Trigger,       // a trigger a room, mobile or object attaches ("T" line)
    ZoneTrigger,   // the trigger a zone's "T" command attaches
    QuestMaster,   // the mobile that gives a quest
    QuestReward,   // the object a quest gives
    QuestPrevious, // the quest before this one
    QuestNext,     // the quest after this one
};

// The kind of record a reference of `role` names.
RecordType referencedType(ReferenceRole role);

// One field of a record as its dialog knows it. `name` says which member of
// the dialog's fields it is (RoomFields::shortDesc is FieldName::ShortDesc; a
// member of a list or of an exit is ExitRoom, ExtraDescKeywords, Values, ...),
// `index` its place in that list (the exit's direction, the value's number,
// the affect's or product's position), -1 for a single field. A text string's
// span runs from its first byte to its "~" (left out).
struct Field {
    FieldName name = FieldName::VirtualNumber;
    int index = -1;
    Span span;
    std::string_view text;
};

// A number in a record that names another record.
// (Its small members first: a world holds millions of references.)
struct RecordReference {
    ReferenceRole role = ReferenceRole::ExitRoom;
    std::int8_t index = -1; // an exit's direction (its number after "D"); -1 otherwise
    int vnum = 0;
    Span span;
};

struct ParsedRecord {
    RecordType type = RecordType::Room;
    // Its own number as its "#" line writes it: `numberLength` bytes from
    // `numberFrom` bytes into the line (none on a zone command's line, or
    // where the number does not read).
    std::uint8_t numberFrom = 0;
    std::uint16_t numberLength = 0;
    int vnum = 0;          // as the server stores it (16 bits)
    Span span;             // from its "#" line to the next record or the file's end line
    Span hashLine;         // the "#" line (a zone command: its line)
    std::string_view name; // short description, zone name; a shop's keeper vnum text
    std::vector<Field> fields;
    std::vector<RecordReference> references;
    std::size_t facts = 0; // its entry among the file's facts of its kind (FileFacts::rooms...)

    // Where its own number stands; empty when it has none.
    Span number() const
    {
        return {hashLine.begin + numberFrom, hashLine.begin + numberFrom + numberLength};
    }
    // The first field called `name` with `index`, if there is one.
    const Field* field(FieldName fieldName, int fieldIndex = -1) const;
};

} // namespace tessary::world
