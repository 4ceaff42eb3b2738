#pragma once

#include "common/PickTables.h"

#include <string_view>

namespace tessary {

// The named values of object records, as pick-list and flag windows offer
// them. Each table lives as long as the program.
const PickListTable& liquidTypesTable(); // LiquidTypes: drink container liquids
const PickListTable& weaponTypesTable(); // WeaponTypes: attack types
const PickListTable& spellListTable();   // SpellList: spells of scrolls, wands, potions...
const PickListTable& whereFlagTable();   // WhereFlag: apply locations of object affects
const FlagTable& containerFlagsTable();  // ConBV: container flags

// Routing values of the weapon types window.
inline constexpr std::string_view kWeaponTypesForMobile = "1"; // the mobile's bare-hand attack
inline constexpr std::string_view kWeaponTypesForObject = "0"; // the object's value 3

} // namespace tessary
