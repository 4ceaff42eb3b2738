/*
 * Starts a ParsedFile from raw bytes and has readFile fill it in, and answers two lookups on the
 * result: which record type a reference role points at, and a record's field by name and index.
 * Both parseFile overloads meet in the one taking a Dialect.
 */
#include "world/ParsedFile.h"

#include "world/Dialect.h"

#include <utility>

namespace tessary::world {

RecordType referencedType(ReferenceRole role)
{
    switch (role) {
    case ReferenceRole::ExitKey:
    case ReferenceRole::ContainerKey:
    case ReferenceRole::ZoneObject:
    case ReferenceRole::ZoneContainer:
    case ReferenceRole::ShopProduct:
        return RecordType::Object;
    case ReferenceRole::ZoneMobile:
    case ReferenceRole::ShopKeeper:
    case ReferenceRole::QuestMaster:
        return RecordType::Mobile;
    case ReferenceRole::QuestReward:
        return RecordType::Object;
    case ReferenceRole::Trigger:
    case ReferenceRole::ZoneTrigger:
        return RecordType::Trigger;
    case ReferenceRole::QuestPrevious:
    case ReferenceRole::QuestNext:
        return RecordType::Quest;
    case ReferenceRole::ExitRoom:
    case ReferenceRole::ZoneRoom:
    case ReferenceRole::ShopRoom:
    case ReferenceRole::ZoneBottom:
    case ReferenceRole::ZoneTop:
        return RecordType::Room;
    }
    // Reached only by a value outside the enumerators: the switch names each role and has no
    // default, so compilers can warn when a new role is missed.
    return RecordType::Room;
}

// The pointer leads into `fields`, so adding a field may leave it dangling; null also when the
// parse kept no fields.
const Field* ParsedRecord::field(FieldName fieldName, int fieldIndex) const
{
    for (const Field& f : fields)
        if (f.name == fieldName && f.index == fieldIndex)
            return &f;
    return nullptr;
}

ParsedFile parseFile(std::string_view bytes, FileKind kind, Server server, std::string name)
{
    return parseFile(bytes, kind, dialectOf(server), std::move(name));
}

ParsedFile parseFile(std::string_view bytes, FileKind kind, const Dialect& dialect,
                     std::string name)
{
    ParsedFile file;
    file.name = std::move(name);
    file.kind = kind;
    file.bytes = bytes;
    readFile(file, dialect);
    return file;
}

} // namespace tessary::world
