#pragma once

#include <cstdint>
#include <string_view>

namespace tessary::world {

// The fields of a record's parse, one name for each member of a record
// dialog's fields (RoomFields::shortDesc is ShortDesc). A member of a list or
// of a block (an exit, an extra description, an affect, a shop's products)
// is one name with an index: the exit's direction, the value's number, the
// affect's or product's place.
enum class FieldName : std::uint8_t {
    // Every "#" record.
    VirtualNumber,
    ShortDesc,
    LongDesc,
    ExtraDescKeywords,    // an "E" block's keywords (index: its place)
    ExtraDescDescription, // an "E" block's text
    // Rooms.
    ZoneNumber,
    Flags,
    Sector,
    ExitDescription, // a "D" block (index: its direction)
    ExitKeywords,
    ExitDoorFlag,
    ExitKey,
    ExitRoom,
    // Mobiles.
    AliasList,
    DetailedDesc,
    ActionBV,
    AffectionBV,
    Alignment,
    Type, // "S" or "E"
    Level,
    Thac0,
    ArmorClass,
    MaxHitPoints,
    BareHandDamage,
    Gold,
    Experience,
    LoadPosition,
    DefaultPosition,
    Sex,
    Extras, // an E-section value (index: its keyword's place in the keyword list)
    // Objects.
    ActionDesc,
    TypeNumber,
    ExtraFlags,
    WearFlags,
    Values, // index: the value's number
    Weight,
    Cost,
    RentDay,
    AffectWhere, // an "A" block (index: its place)
    AffectValue,
    // Zones.
    ZoneName,
    BottomRoomNumber,
    TopRoomNumber,
    LifeSpan,
    ResetMode,
    // Zone commands.
    Letter,
    IfFlag,
    Arguments, // index: 0 for arg1
    // Shops.
    ShopNumber,
    Products, // index: the product's place
    SellProfit,
    BuyProfit,
    BuyTypes,
    Messages,
    Temper,
    ShopFlags,
    Keeper,
    WithWho,
    Rooms,
    Hours,
    // tbaMUD's additions to rooms, mobiles, objects and zones.
    Trigger,     // a "T" line's trigger (index: its place among the record's)
    AffectFlags, // an object's affection flags (index: the field's place)
    Timer,
    Builders,
    ZoneFlags, // index: the field's place
    MinLevel,
    MaxLevel,
    // Triggers.
    Name,
    AttachType,
    TriggerTypes,
    NumericArgument,
    ArgumentList,
    Script,
    // Quests (the name is Name).
    Description,
    AcceptText,
    DoneText,
    QuitText,
    QuestType,
    Questmaster,
    QuestFlags,
    Target,
    PreviousQuest,
    NextQuest,
    Prerequisite,
    Points,
    Penalty,
    MinimumLevel,
    MaximumLevel,
    TimeLimit,
    ReturnMobile,
    Quantity,
    RewardObject,
};

// The blocks of lines a record holds more than once, each of its fields'
// names (blockKindOf): an exit, an extra description, an object's affect, a
// mobile's E-section line, an entry of a shop's lists.
enum class BlockKind : std::uint8_t {
    None, // a field of the record itself
    Exit,
    ExtraDesc,
    Affect,
    Extras,
    Products,
    BuyTypes,
    Rooms,
};

BlockKind blockKindOf(FieldName name);

// The field's name as the dialogs' members spell it ("exitRoom"), for
// messages and test output; code compares the names themselves.
std::string_view fieldNameText(FieldName name);

} // namespace tessary::world
