/*
 * Maps each field name to its text through a table indexed by the enum's value, and to the kind of
 * repeated block it belongs to through a switch. The two lookups are independent: a new field
 * needs its text at the matching place in the table, but a case in the switch only when it sits in
 * a block.
 */
#include "world/FieldName.h"

#include <array>

namespace tessary::world {

namespace {

// In the order of FieldName.
constexpr std::array<std::string_view, 92> kTexts{
    "virtualNumber",
    "shortDesc",
    "longDesc",
    "extraDesc.keywords",
    "extraDesc.description",
    "zoneNumber",
    "flags",
    "sector",
    "exit.description",
    "exit.keywords",
    "exit.doorFlag",
    "exit.key",
    "exit.room",
    "aliasList",
    "detailedDesc",
    "actionBV",
    "affectionBV",
    "alignment",
    "type",
    "level",
    "thac0",
    "armorClass",
    "maxHitPoints",
    "bareHandDamage",
    "gold",
    "experience",
    "loadPosition",
    "defaultPosition",
    "sex",
    "extras",
    "actionDesc",
    "typeNumber",
    "extraFlags",
    "wearFlags",
    "values",
    "weight",
    "cost",
    "rentDay",
    "affect.where",
    "affect.value",
    "zoneName",
    "bottomRoomNumber",
    "topRoomNumber",
    "lifeSpan",
    "resetMode",
    "letter",
    "ifFlag",
    "arguments",
    "shopNumber",
    "products",
    "sellProfit",
    "buyProfit",
    "buyTypes",
    "messages",
    "temper",
    "shopFlags",
    "keeper",
    "withWho",
    "rooms",
    "hours",
    "trigger",
    "affectFlags",
    "timer",
    "builders",
    "zoneFlags",
    "minLevel",
    "maxLevel",
    "name",
    "attachType",
    "triggerTypes",
    "numericArgument",
    "argumentList",
    "script",
    "description",
    "acceptText",
    "doneText",
    "quitText",
    "questType",
    "questmaster",
    "questFlags",
    "target",
    "previousQuest",
    "nextQuest",
    "prerequisite",
    "points",
    "penalty",
    "minimumLevel",
    "maximumLevel",
    "timeLimit",
    "returnMobile",
    "quantity",
    "rewardObject",
};
// Compares sizes only, so two texts in the wrong order pass unnoticed. RewardObject has to stay
// the last enum member, or this line must name the new last one.
static_assert(kTexts.size() == static_cast<std::size_t>(FieldName::RewardObject) + 1,
              "one text for each field name");

} // namespace

BlockKind blockKindOf(FieldName name)
{
    switch (name) {
    case FieldName::ExitDescription:
    case FieldName::ExitKeywords:
    case FieldName::ExitDoorFlag:
    case FieldName::ExitKey:
    case FieldName::ExitRoom:
        return BlockKind::Exit;
    case FieldName::ExtraDescKeywords:
    case FieldName::ExtraDescDescription:
        return BlockKind::ExtraDesc;
    case FieldName::AffectWhere:
    case FieldName::AffectValue:
        return BlockKind::Affect;
    case FieldName::Extras:
        return BlockKind::Extras;
    case FieldName::Products:
        return BlockKind::Products;
    case FieldName::BuyTypes:
        return BlockKind::BuyTypes;
    case FieldName::Rooms:
        return BlockKind::Rooms;
    // Having an index does not make a field part of a block: Values, Arguments and Trigger are
    // indexed too, yet they land here as fields of the record itself.
    default:
        return BlockKind::None;
    }
}

std::string_view fieldNameText(FieldName name)
{
    const auto at = static_cast<std::size_t>(name);
    // ExitRoom has the value 12 and gives "exit.room"; a value cast from outside the enum gives
    // "?" instead of reading past the table.
    return at < kTexts.size() ? kTexts[at] : std::string_view("?");
}

} // namespace tessary::world
