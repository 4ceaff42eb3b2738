/*
 * Turns a server into its version text and back by exact match, and words the problem when an
 * option value names neither.
 */
#include "world/Server.h"

namespace tessary::world {

std::string_view serverName(Server server)
{
    return server == Server::V30 ? "3.0" : "3.1";
}

std::optional<Server> serverFromName(std::string_view name)
{
    if (name == "3.0")
        return Server::V30;
    if (name == "3.1")
        return Server::V31;
    return std::nullopt;
}

// problem is written only on failure; a good value leaves it as it was.
std::optional<Server> serverOption(std::string_view value, std::string& problem)
{
    const std::optional<Server> server = serverFromName(value);
    if (!server)
        problem = "--server takes 3.0 or 3.1, not " + std::string(value);
    return server;
}

} // namespace tessary::world
