#pragma once

#include "common/NumberRules.h"
#include "world/RecordSplice.h"
#include "world/ParsedRecord.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

inline constexpr std::size_t kShopMessages = 7;

// The fields of one shop record, as the builder typed them.
struct ShopFields {
    std::string shopNumber;                          // after "#", followed by "~"
    std::vector<std::string> products;               // object vnums the shop sells
    std::string sellProfit;                          // price factor when the shop sells
    std::string buyProfit;                           // price factor when the shop buys
    std::vector<std::string> buyTypes;               // item type names the shop buys
    std::array<std::string, kShopMessages> messages; // each followed by "~"
    std::string temper;                              // -1, 0 or 1
    std::string shopFlags;                           // numeric form
    std::string keeper;                              // the shopkeeper's mobile vnum
    std::string withWho;                             // with-who flags, numeric form
    std::vector<std::string> rooms;                  // rooms the shop trades in
    std::array<std::string, 4> hours;                // open 1, close 1, open 2, close 2

    // The text after the last hour up to the next record, written back as
    // it stood.
    std::string after{};
};

// The record of a shop file, every line ending with CR LF: "#vnum~", the
// products and "-1", the two profits, the buy types and "-1", the seven
// messages, temper, shop flags, keeper, with-who flags, the rooms and "-1",
// and the four hours. Every field is written as it stands.
std::string shopRecord(const ShopFields& fields);

// The mirror of shopRecord: the fields of the shop `record` that the parser
// read from `bytes`, each as the builder would have typed it.
ShopFields shopFieldsOf(const world::ParsedRecord& record, std::string_view bytes);

// The shop's values as an edit of a shop that exists compares them
// (spliceRecord): its fields, and each entry of its three lists as a block.
RecordValues shopValues(const ShopFields& fields);

// Whether `after` has as many products, buy types and rooms as `before`: an
// edit of a shop of the old layout, whose lists hold a fixed number of lines,
// may change its entries but not their number.
bool sameListLengths(const ShopFields& before, const ShopFields& after);

// The bounds of the shop dialog's number fields.
Bounds shopVnumBounds();  // shop number, keeper, products, rooms: below 0 becomes 0
Bounds profitBounds();    // below 0.01 becomes 0.01
Bounds temperBounds();    // below -1 becomes -1
Bounds shopFlagsBounds(); // shop and with-who flags: below 0 becomes 0
Bounds shopHourBounds();  // below 0 becomes 0, above 24 becomes 24, except 28

// The lines of the temper prompt: "-1 - Just Message", " 0 - Pukes On
// Player", " 1 - Smokes Joint".
std::vector<std::string> temperLegend();

// The form in which entries of the shop's lists are compared: upper case.
std::string canonicalEntry(std::string_view text);

// Where `entry` goes in a list kept in ascending text order without regard
// to case ("100" before "20"), or nothing when an entry of the same
// canonical form is there already.
std::optional<std::size_t> listPlace(const std::vector<std::string>& entries,
                                     std::string_view entry);

// The item type name a typed buy type stands for: the server's name of an
// object type, in any case ("light" is LIGHT); DRINKCON stands for the
// server's LIQ CONTAINER. Nothing for any other text, which the server would
// not read as a type.
std::optional<std::string> buyTypeName(std::string_view typed);

} // namespace tessary
