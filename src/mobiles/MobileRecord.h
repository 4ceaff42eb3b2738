#pragma once

#include "common/NumberRules.h"
#include "world/RecordSplice.h"
#include "world/ParsedRecord.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tessary {

// The extra fields of a type E mobile: bare-hand attack and abilities.
inline constexpr std::size_t kExtraFieldCount = 8;
using ExtraValues = std::array<std::string, kExtraFieldCount>;

// One extra field: its control (objectName and caption), the keyword
// that starts its line in the record, and its bounds. The order is the order
// of the lines in the record.
struct ExtraField {
    std::string_view name;
    std::string_view caption;
    std::string_view keyword; // ends with the blank before the value
    Bounds bounds;
};
const std::array<ExtraField, kExtraFieldCount>& extraFields();
// The bare-hand attack, the one chosen from the attack types window.
inline constexpr std::size_t kBareHandAttack = 0;

// The fields of one mobile record, as the builder typed them.
struct MobileFields {
    std::string virtualNumber; // after "#"
    std::string aliasList;     // keywords, followed by "~"
    std::string shortDesc;     // followed by "~"
    std::string longDesc;      // one line, "~" on the line after it
    std::string detailedDesc;  // any number of lines, "~" on a line of its own
    std::string actionBV;      // letter form; empty is written as 0
    std::string affectionBV;   // letter form; empty is written as 0
    std::string alignment;     // the flags line ends with it and the type letter
    std::string level;         // level, THAC0, armor class, hit points, damage: one line
    std::string thac0;
    std::string armorClass;
    std::string maxHitPoints;   // dice, NdS+B
    std::string bareHandDamage; // dice, NdS+B
    std::string gold;           // gold and experience: one line
    std::string experience;
    std::string loadPosition; // the positions and sex: the last line of a type S mobile
    std::string defaultPosition;
    std::string sex;
    // A type E mobile's extra fields, in extraFields() order; a type
    // S mobile has none.
    std::optional<ExtraValues> extras;

    // What the dialogs do not show of a mobile they were filled from, written
    // back as it stood: the E-section lines they do not write (a keyword they
    // do not know, a value of 0, a field given twice), before the "E" line,
    // and the text after the record's last line up to the next record.
    std::string keptEspecs{};
    std::string after{};
};

// The record of a mobile file. Type S ends with the positions line; type E
// goes on with a line per extra field that is not 0 and the line "E".
// Every line ends with CR LF.
std::string mobileRecord(const MobileFields& fields);

// The mirror of mobileRecord: the fields of the mobile `record` (of either
// type) that the parser read from `bytes`, each as the builder would have
// typed it.
MobileFields mobileFieldsOf(const world::ParsedRecord& record, std::string_view bytes);

// The mobile's values as an edit of a mobile that exists compares them
// (spliceRecord): its fields, and each E-section line it writes as a block.
RecordValues mobileValues(const MobileFields& fields);

// The bounds of the mobile dialogs' number fields.
struct MobileNumberBounds {
    Bounds virtualNumber; // below 0 becomes 0
    Bounds alignment;     // -1000 to 1000
    Bounds level;         // 1 to 30
    Bounds thac0;         // 0 to 20
    Bounds armorClass;    // -10 to 10
    Bounds gold;          // below 0 becomes 0
    Bounds experience;    // below 0 becomes 0
    Bounds sex;           // 0, 1 or 2; anything else becomes 0
};
const MobileNumberBounds& mobileNumberBounds();

// A dice field as the server reads it, NdS+B: "3d8" becomes "3d8+0" and
// "1d8-2" becomes "1d8+-2" (a negative bonus); any other text stays as it is.
std::string normaliseDice(std::string_view text);

} // namespace tessary
