#pragma once

// A generated lib/world folder of about 56 MB: a realistic zone (rooms with
// exits and extra descriptions, mobiles of both types, objects with affects,
// reset commands, a shop) repeated for zones 0 to 326 with its vnums moved;
// or for the zones of a list (the renumbering tests, a world with gaps).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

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
// The same for the zones in `zones` only, in that order.
std::uintmax_t writeGeneratedWorld(const std::filesystem::path& world, std::span<const int> zones);

// The zones 0 to count - 1, less those in `without`.
std::vector<int> zonesUpTo(int count, std::span<const int> without = {});

} // namespace tessary::bench
