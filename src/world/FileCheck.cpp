#include "world/FileCheck.h"

#include "world/LineReader.h"
#include "world/MobileReader.h"
#include "world/ObjectReader.h"
#include "world/RoomReader.h"
#include "world/ShopReader.h"
#include "world/ZoneReader.h"

namespace tessary::world {

void readFile(CheckedFile& file, Server server, PartSink* parts)
{
    DiagnosticSink sink(file.name, file.diagnostics);
    LineReader reader(file.bytes, server, sink);
    reader.setParts(parts);
    file.facts.parts = parts;
    file.facts.kind = file.kind;
    // The server names a file by its name in the index, without the folder.
    const std::string_view shortName =
        std::string_view(file.name).substr(file.name.find_last_of("/\\") + 1);
    switch (file.kind) {
    case FileKind::World:
        readRoomFile(reader, shortName, file.facts);
        break;
    case FileKind::Mobile:
        readMobileFile(reader, shortName, file.facts);
        break;
    case FileKind::Object:
        readObjectFile(reader, shortName, file.facts);
        break;
    case FileKind::Zone:
        readZoneFile(reader, shortName, file.facts);
        break;
    case FileKind::Shop:
        readShopFile(reader, file.facts);
        break;
    }
    file.facts.parts = nullptr;
}

} // namespace tessary::world
