#include "rooms/RoomRecord.h"

#include "common/Decimal.h"
#include "common/RecordText.h"
#include "rooms/ExitPickTables.h"

namespace tessary {

ExitDetails handedOverDetails(std::string description, std::string keywords, std::string doorFlag,
                              std::string key)
{
    ExitDetails details;
    details.description = std::move(description);
    details.keywords = std::move(keywords);
    if (!doorFlag.empty())
        details.doorFlag = std::move(doorFlag);
    if (!key.empty())
        details.key = std::move(key);
    return details;
}

std::span<const PickChoice> exitDirections()
{
    // The Exits pick list offers the directions in the room record's order.
    const std::vector<PickChoice>& choices = exitsTable().choices;
    return {choices.data(), kExitCount};
}

const std::vector<FlagBox>& roomFlagBoxes()
{
    static const std::vector<FlagBox> boxes{
        {"Flag1", "Dark", 0},     {"Flag2", "Death", 1},      {"Flag3", "No Mob", 2},
        {"Flag4", "Indoors", 3},  {"Flag5", "Peaceful", 4},   {"Flag6", "Sound Proof", 5},
        {"Flag7", "No Track", 6}, {"Flag8", "No Magic", 7},   {"Flag9", "Tunnel", 8},
        {"Flag10", "Private", 9}, {"Flag11", "God Room", 10},
    };
    return boxes;
}

const std::vector<PickChoice>& sectorTypes()
{
    static const std::vector<PickChoice> sectors{
        {"Inside", 0},   {"City", 1},         {"Field", 2},        {"Forest", 3},     {"Hills", 4},
        {"Mountain", 5}, {"Water (Swim)", 6}, {"Water (Boat)", 7}, {"Underwater", 8}, {"Flying", 9},
    };
    return sectors;
}

namespace {

bool hasExit(const RoomExit& exit)
{
    // A destination that reads as 0 (also one typed but not yet normalised) is no exit.
    return !Decimal::leadingNumber(exit.room).isZero();
}

} // namespace

std::string roomRecord(const RoomFields& f)
{
    RecordText record;
    record.line("#" + f.virtualNumber)
        .textField(f.shortDesc)
        .description(f.longDesc)
        .line(f.zoneNumber + " " + letterForm(f.flags) + " " + std::to_string(f.sector));

    bool anyExit = false;
    const auto directions = exitDirections();
    for (std::size_t i = 0; i < kExitCount; ++i) {
        const RoomExit& exit = f.exits[i];
        if (!hasExit(exit))
            continue;
        anyExit = true;
        record.line("D" + std::to_string(directions[i].value))
            .description(exit.details.description)
            .textField(exit.details.keywords)
            .line(exit.details.doorFlag + " " + exit.details.key + " " + exit.room);
    }
    if (!anyExit)
        record.line("");
    return record.line("S").text();
}

std::string zoneOfRoom(std::string_view virtualNumber)
{
    return Decimal::leadingNumber(virtualNumber).dividedBy100Floor().text();
}

Bounds roomNumberBounds()
{
    return {Bound::below("0")};
}

Bounds exitRoomBounds()
{
    return {Bound::below("-1")};
}

Bounds doorFlagBounds()
{
    return {Bound::below("0"), Bound::above("2", "0")};
}

} // namespace tessary
