#pragma once

#include <array>
#include <string_view>

namespace tessary::world {

// The rooms the server puts players in by number (its config.c): without the
// mortal start room it stops booting; without the others it logs it and uses
// the mortal one.
struct StartRoom {
    int vnum;
    std::string_view role;
    bool needed; // the server stops without it
};

inline constexpr StartRoom kMortalStartRoom{3001, "the mortal start room", true};
inline constexpr StartRoom kImmortalStartRoom{1204, "the immortal start room", false};
inline constexpr StartRoom kFrozenStartRoom{1202, "the frozen start room", false};

inline constexpr std::array<StartRoom, 3> kStartRooms{kMortalStartRoom, kImmortalStartRoom,
                                                      kFrozenStartRoom};

} // namespace tessary::world
