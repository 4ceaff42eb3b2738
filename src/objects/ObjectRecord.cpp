#include "objects/ObjectRecord.h"

#include "common/Decimal.h"
#include "common/RecordText.h"

namespace tessary {

bool affectIsActive(const ObjectAffect& affect)
{
    return !Decimal::leadingNumber(affect.where).isZero();
}

std::string objectRecord(const ObjectFields& f)
{
    RecordText record;
    record.line("#" + f.virtualNumber)
        .textField(f.aliasList)
        .textField(f.shortDesc)
        .description(f.longDesc)
        .textField(f.actionDesc)
        .line(std::to_string(f.typeNumber) + " " + flagText(extraFlagsTable(), f.extraFlags) + " " +
              flagText(wearFlagsTable(), f.wearFlags))
        .line(f.values[0] + " " + f.values[1] + " " + f.values[2] + " " + f.values[3])
        .line(f.weight + " " + f.cost + " " + f.rentDay);
    for (const ObjectAffect& affect : f.affects)
        if (affectIsActive(affect))
            record.line("A").line(affect.where + " " + affect.value);
    return record.text();
}

const std::vector<ObjectType>& objectTypes()
{
    using enum ValueWindow;
    static const std::vector<ObjectType> types = {
        {"Light", 1, {"Unused", "Unused", "Hours", "Unused"}, {None, None, None, None}},
        {"Scroll",
         2,
         {"Level", "Spell 1", "Spell 2", "Spell 3"},
         {None, SpellList, SpellList, SpellList}},
        {"Wand", 3, {"Level", "Max Ch's", "Charges", "Spell"}, {None, None, None, SpellList}},
        {"Staff", 4, {"Level", "Max Ch's", "Charges", "Spell"}, {None, None, None, SpellList}},
        {"Weapon",
         5,
         {"Unused", "#/Dice", "Size/Dice", "Msg Type"},
         {None, None, None, WeaponTypes}},
        {"Treasure", 8, {"Unused", "Unused", "Unused", "Unused"}, {None, None, None, None}},
        {"Armor", 9, {"AC", "Unused", "Unused", "Unused"}, {None, None, None, None}},
        {"Potion",
         10,
         {"Level", "Spell 1", "Spell 2", "Spell 3"},
         {None, SpellList, SpellList, SpellList}},
        {"Other", 12, {"Unused", "Unused", "Unused", "Unused"}, {None, None, None, None}},
        {"Trash", 13, {"Unused", "Unused", "Unused", "Unused"}, {None, None, None, None}},
        {"Container", 15, {"Cap.", "Flag BV", "Key or -1", "Set to 0"}, {None, ConBV, None, None}},
        {"Note", 16, {"Unused", "Unused", "Unused", "Unused"}, {None, None, None, None}},
        {"Drink Con.",
         17,
         {"Cap", "Current", "Liquid", "0 or Poison"},
         {None, None, LiquidTypes, None}},
        {"Key", 18, {"Unused", "Unused", "Unused", "Unused"}, {None, None, None, None}},
        {"Food", 19, {"Hours", "Unused", "Unused", "0 or Poison"}, {None, None, None, None}},
        {"Money", 20, {"Coins", "Unused", "Unused", "Unused"}, {None, None, None, None}},
        {"Pen", 21, {"Unused", "Unused", "Unused", "Unused"}, {None, None, None, None}},
        {"Boat", 22, {"Unused", "Unused", "Unused", "Unused"}, {None, None, None, None}},
        {"Fountain",
         23,
         {"Cap", "Current", "Liquid", "0 or Poison"},
         {None, None, LiquidTypes, None}},
    };
    return types;
}

const FlagTable& extraFlagsTable()
{
    static const FlagTable table{"Effects",
                                 "Effects",
                                 {{"Effect1", "Glow", 0},
                                  {"Effect2", "Hum", 1},
                                  {"Effect3", "No Rent", 2},
                                  {"Effect4", "No Donate", 3},
                                  {"Effect5", "No Invisible", 4},
                                  {"Effect6", "Invisible", 5},
                                  {"Effect7", "Magic", 6},
                                  {"Effect8", "No Drop", 7},
                                  {"Effect9", "Bless", 8},
                                  {"Effect10", "Anti-Good", 9},
                                  {"Effect11", "Anti-Evil", 10},
                                  {"Effect12", "Anti-Neutral", 11},
                                  {"Effect13", "Anti-MagicUser", 12},
                                  {"Effect14", "Anti-Cleric", 13},
                                  {"Effect15", "Anti-Thief", 14},
                                  {"Effect16", "Anti-Warrior", 15},
                                  {"Effect17", "No Sell", 16}},
                                 {9, 8},
                                 FlagForm::Letter,
                                 false};
    return table;
}

const FlagTable& wearFlagsTable()
{
    static const FlagTable table{"Wear",
                                 "Wear",
                                 {{"Wear1", "Take", 0},
                                  {"Wear2", "Finger", 1},
                                  {"Wear3", "Neck", 2},
                                  {"Wear4", "Body", 3},
                                  {"Wear5", "Head", 4},
                                  {"Wear6", "Legs", 5},
                                  {"Wear7", "Feet", 6},
                                  {"Wear8", "Hands", 7},
                                  {"Wear9", "Arms", 8},
                                  {"Wear10", "Shield", 9},
                                  {"Wear11", "About", 10},
                                  {"Wear12", "Waist", 11},
                                  {"Wear13", "Wrist", 12},
                                  {"Wear14", "Wield", 13},
                                  {"Wear15", "Hold", 14}},
                                 {8, 7},
                                 FlagForm::Letter,
                                 false};
    return table;
}

} // namespace tessary
