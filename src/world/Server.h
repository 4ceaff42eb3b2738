#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessary::world {

// The server whose loader the checker follows: the key of its description
// (world/Dialect.h), which says everything that differs between servers.
// Nothing outside world/ compares these values.
enum class Server {
    V30, // CircleMUD 3.0 on a Unix-like host
    V31, // CircleMUD 3.1
    Tba, // tbaMUD
};

// The server a check follows when the builder chose none.
inline constexpr Server kDefaultServer = Server::V30;

std::string_view serverName(Server server); // its description's name: "3.0", "3.1"
std::optional<Server> serverFromName(std::string_view name);

// The server a --server option names; none, with the problem said, when its
// value names none of them.
std::optional<Server> serverOption(std::string_view value, std::string& problem);

} // namespace tessary::world
