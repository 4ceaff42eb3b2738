#pragma once

#include "common/PickTables.h"
#include "world/RecordSplice.h"
#include "world/ParsedRecord.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// One affect of an object: the attribute it changes and by how much.
struct ObjectAffect {
    std::string where = "0"; // apply location; 0 switches the affect off
    std::string value = "0"; // the modifier
};

inline constexpr std::size_t kObjectAffects = 6;

// The fields of one object record, as the builder typed them.
struct ObjectFields {
    std::string virtualNumber;   // after "#"
    std::string aliasList;       // keywords, followed by "~"
    std::string shortDesc;       // followed by "~"
    std::string longDesc;        // may hold several lines; "~" right after the last
    std::string actionDesc;      // followed by "~"
    int typeNumber = 1;          // first number of the type line
    std::vector<int> extraFlags; // the checked extra flags (flag k is 2^k)
    std::vector<int> wearFlags;  // the checked wear flags
    std::array<std::string, 4> values{"0", "0", "0", "0"}; // the values line, value 0 to 3
    std::string weight = "0";
    std::string cost = "0";
    std::string rentDay = "0";
    std::array<ObjectAffect, kObjectAffects> affects; // "A" blocks, in this order

    // What the dialog does not show of an object it was filled from, written
    // back as it stood: the flags it has no box for, the blocks other than
    // the active affects (extra descriptions, an affect of location 0),
    // written after the affects, and the text after them up to the next
    // record.
    std::vector<int> keptExtraFlags{};
    std::vector<int> keptWearFlags{};
    std::string keptBlocks{};
    std::string after{};
};

// The record of an object file: every line ends with CR LF; nothing follows
// the last affect block (or the weight line when no affect is active).
std::string objectRecord(const ObjectFields& fields);

// The mirror of objectRecord: the fields of the object `record` that the
// parser read from `bytes`, each as the builder would have typed it.
ObjectFields objectFieldsOf(const world::ParsedRecord& record, std::string_view bytes);

// The object's values as an edit of an object that exists compares them
// (spliceRecord): its fields, and its active affects as blocks (each its
// place in the dialog).
RecordValues objectValues(const ObjectFields& fields);

// Whether an affect writes its block: its where number is not 0 (text that
// does not begin with a number counts as 0).
bool affectIsActive(const ObjectAffect& affect);

// The window a value label opens for an object type.
enum class ValueWindow {
    None,
    SpellList,   // routed by the value's number (1, 2 or 3)
    WeaponTypes, // routed to the object's value 3
    LiquidTypes,
    ConBV, // container flags, numeric form
};

// One object type as the object dialog offers it.
struct ObjectType {
    std::string_view caption;                    // the option button's caption
    int number;                                  // the type number written in the record
    std::string_view serverName;                 // the name a shop's buy list gives the type
    std::array<std::string_view, 4> valueLabels; // captions of value 0 to value 3
    std::array<ValueWindow, 4> valueWindows;     // what clicking each caption opens
};

// The nineteen types in button order (Option1 to Option19), the first being
// the start value; numbers 6, 7, 11 and 14 are not offered.
const std::vector<ObjectType>& objectTypes();

// The type buttons: four rows of five, five, five and four.
extern const OptionLayout kObjectTypeLayout;

// The extra flags (Effect1 to Effect17) and wear flags (Wear1 to Wear15) of
// the type line, each in letter form.
const FlagTable& extraFlagsTable();
const FlagTable& wearFlagsTable();

} // namespace tessary
