#pragma once

#include "common/PickTables.h"

namespace tessary {

// The named values of object records, as pick-list and flag windows offer
// them. Each table lives as long as the program.
const PickListTable& liquidTypesTable(); // LiquidTypes: drink container liquids
const PickListTable& weaponTypesTable(); // WeaponTypes: attack types
const PickListTable& spellListTable();   // SpellList: spells of scrolls, wands, potions...
const PickListTable& whereFlagTable();   // WhereFlag: apply locations of object affects
const FlagTable& containerFlagsTable();  // ConBV: container flags

// Routing values of the shared windows.
inline constexpr int kWeaponTypesForMobile = 1; // WeaponTypes: the mobile's bare-hand attack
inline constexpr int kWeaponTypesForObject = 0; // WeaponTypes: the object's value 3

} // namespace tessary
