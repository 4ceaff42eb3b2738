#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessary::world {

// The server whose loader the checker follows.
enum class Server {
    V30, // CircleMUD 3.0 on a Unix-like host: keeps the CR of a CR LF line
    V31, // CircleMUD 3.1: strips CR, skips blank lines, four-number zone header
};

std::string_view serverName(Server server); // "3.0", "3.1"
std::optional<Server> serverFromName(std::string_view name);

// The server a --server option names; none, with the problem said, when its
// value names neither.
std::optional<Server> serverOption(std::string_view value, std::string& problem);

} // namespace tessary::world
