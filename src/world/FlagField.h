#pragma once

#include "world/LineReader.h"

#include <cstdint>
#include <string_view>

namespace tessary::world {

// A flag field of a record: what the server knows of its bits.
struct FlagFieldInfo {
    std::string_view code;  // code prefix: "room-flags"
    std::string_view what;  // "room flag"
    int known;              // bits 0 to known-1 mean something
    int serverOwnFrom = -1; // bits from here up to known-1 the server sets itself
};

inline constexpr FlagFieldInfo kRoomFlags{
    .code = "room-flags", .what = "room flag", .known = 16, .serverOwnFrom = 11};
inline constexpr FlagFieldInfo kMobActionFlags{
    .code = "mob-action", .what = "mobile action flag", .known = 18};
inline constexpr FlagFieldInfo kMobAffectFlags{
    .code = "mob-affect", .what = "mobile affection flag", .known = 22};
inline constexpr FlagFieldInfo kObjExtraFlags{
    .code = "obj-extra", .what = "object extra flag", .known = 17};
inline constexpr FlagFieldInfo kObjWearFlags{
    .code = "obj-wear", .what = "object wear flag", .known = 15};

// Reads a flag field as the server does (digits only: a number; otherwise
// "a"-"z" bits 0-25 and "A"-"Z" bits 26-51, other characters dropped) and
// warns about what it loses or does not know. Returns the bits kept.
std::uint64_t readFlags(std::string_view field, const Line& line, const FlagFieldInfo& info,
                        Server server, DiagnosticSink& sink);

} // namespace tessary::world
