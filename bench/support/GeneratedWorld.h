#pragma once

// The generated world the benchmarks measure: a realistic zone (rooms with
// exits and extra descriptions, mobiles of both types, objects with affects,
// reset commands, a shop) repeated for zones 0 to 326 with its vnums moved,
// about 56 MB in the server's lib/world layout.
#include <cstdint>
#include <filesystem>

namespace tessary::bench {

constexpr int kZones = 327; // zone 326 ends at 32699, below the 16-bit limit
constexpr int kRooms = 100;
constexpr int kMobiles = 30;
constexpr int kObjects = 40;

// Writes the world's index files and its zones' files into `world`; the
// bytes of the zones' files.
std::uintmax_t writeWorld(const std::filesystem::path& world);

} // namespace tessary::bench
