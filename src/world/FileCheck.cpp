#include "world/FileCheck.h"

#include "world/LineReader.h"
#include "world/MobileReader.h"
#include "world/ObjectReader.h"
#include "world/RoomReader.h"
#include "world/ShopReader.h"
#include "world/TriggerReader.h"
#include "world/WorldFolder.h"
#include "world/ZoneReader.h"

namespace tessary::world {

void readFile(CheckedFile& file, Server server, PartSink* parts)
{
    readFile(file, dialectOf(server), parts);
}

void readFile(CheckedFile& file, const Dialect& dialect, PartSink* parts)
{
    DiagnosticSink sink(file.name, file.diagnostics);
    LineReader reader(file.bytes, dialect, sink);
    reader.setParts(parts);
    file.facts.parts = parts;
    file.facts.kind = file.kind;
    // Where the server's string reader overruns its buffer, that crashed the
    // boot in mobile and object files.
    reader.setLongStringLineStops(file.kind == FileKind::Mobile || file.kind == FileKind::Object);
    // Rooms and objects hold blocks after their strings.
    if (const RecordLayout* layout = dialect.record(file.kind);
        layout && (file.kind == FileKind::World || file.kind == FileKind::Object))
        reader.setBlockLetters(layout->blocks);
    // The server names a file by its path from its lib folder: its name in
    // the index after the kind's folder ("world/zon/30.zon").
    if (!dialect.record(file.kind)) {
        sink.warning(endOfLastLine(file.bytes), "file-kind-unread",
                     "the " + std::string(dialect.longName) + " server reads no " +
                         std::string(kindFolderName(file.kind)) + " files: it never loads this one");
        return;
    }
    const std::string shortName = "world/" + std::string(kindFolderName(file.kind)) + "/" +
                                  file.name.substr(file.name.find_last_of("/\\") + 1);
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
    case FileKind::Trigger:
        readTriggerFile(reader, shortName, file.facts);
        break;
    case FileKind::Quest:
        readQuestFile(reader, shortName, file.facts);
        break;
    }
    file.facts.parts = nullptr;
}

} // namespace tessary::world
