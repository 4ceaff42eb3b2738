#include "rooms/RoomRecord.h"

#include "world/FormatTables.h"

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

const FlagTable& roomFlagsTable()
{
    static const FlagTable table{
        .name = "RoomFlags",
        .caption = "",
        .boxes = {{.name = "Flag1", .caption = "Dark", .flag = 0},
                  {.name = "Flag2", .caption = "Death", .flag = 1},
                  {.name = "Flag3", .caption = "No Mob", .flag = 2},
                  {.name = "Flag4", .caption = "Indoors", .flag = 3},
                  {.name = "Flag5", .caption = "Peaceful", .flag = 4},
                  {.name = "Flag6", .caption = "Sound Proof", .flag = 5},
                  {.name = "Flag7", .caption = "No Track", .flag = 6},
                  {.name = "Flag8", .caption = "No Magic", .flag = 7},
                  {.name = "Flag9", .caption = "Tunnel", .flag = 8},
                  {.name = "Flag10", .caption = "Private", .flag = 9},
                  {.name = "Flag11", .caption = "God Room", .flag = 10}},
        .columnSizes = {11},
        .form = FlagForm::Letter,
    };
    return table;
}

const std::vector<PickChoice>& sectorTypes()
{
    static const std::vector<PickChoice> sectors = [] {
        std::vector<PickChoice> choices;
        for (const world::Sector& sector : world::sectors())
            choices.push_back({.caption = sector.name, .value = sector.number});
        return choices;
    }();
    return sectors;
}

const OptionLayout kSectorLayout{
    .namePrefix = "Sector", .firstNumber = 0, .fill = Fill::DownColumns, .lineSizes = {5, 5}};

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
        .line(f.zoneNumber + " " + flagText(roomFlagsTable(), f.flags) + " " +
              std::to_string(f.sector));

    const auto directions = exitDirections();
    for (std::size_t i = 0; i < kExitCount; ++i) {
        const RoomExit& exit = f.exits[i];
        if (!hasExit(exit))
            continue;
        record.line("D" + std::to_string(directions[i].value))
            .description(exit.details.description, RecordText::Empty::TildeAlone)
            .textField(exit.details.keywords)
            .line(exit.details.doorFlag + " " + exit.details.key + " " + exit.room);
    }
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
