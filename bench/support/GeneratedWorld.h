#pragma once

// A generated lib/world folder of about 56 MB: a realistic zone (rooms with
// exits and extra descriptions, mobiles of both types, objects with affects,
// reset commands, a shop) repeated for zones 0 to 326 with its vnums moved.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tessary::bench {

inline constexpr int kGeneratedZones = 327; // zone 326 ends at 32699, below the 16-bit limit

// The files of one zone, each ending with its kind's terminator line.
std::string zoneRooms(int zone);
std::string zoneMobiles(int zone);
std::string zoneObjects(int zone);
std::string zoneResets(int zone);
std::string zoneShop(int zone);

// Writes every zone's files and the index files into `world`; returns the
// bytes of the world files written.
std::uintmax_t writeGeneratedWorld(const std::filesystem::path& world);

} // namespace tessary::bench
