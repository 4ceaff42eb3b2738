#pragma once

// A generated lib/world folder: a realistic zone (rooms with exits and extra
// descriptions, mobiles of both types, objects with affects, reset commands,
// a shop) repeated for each zone number given, its vnums moved to
// zone * 100. All 327 zones from 0 to 326 (the last below the 16-bit limit)
// make about 56 MB.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

inline constexpr int kGeneratedZones = 327;

// Writes the world's kind folders, files and indexes into `world`; the bytes
// of the files written.
std::uintmax_t writeGeneratedWorld(const std::filesystem::path& world, std::span<const int> zones);

// The zones 0 to count - 1, less those in `without`.
std::vector<int> zonesUpTo(int count, std::span<const int> without = {});
