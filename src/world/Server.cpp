/*
 * Turns a server into its name, and a name or option value back into a server, by looking it up in
 * the dialects.
 */
#include "world/Server.h"

#include "world/Dialect.h"

namespace tessary::world {

std::string_view serverName(Server server)
{
    return dialectOf(server).name;
}

std::optional<Server> serverFromName(std::string_view name)
{
    if (const Dialect* dialect = dialectNamed(name))
        return dialect->server;
    return std::nullopt;
}

std::optional<Server> serverOption(std::string_view value, std::string& problem)
{
    const std::optional<Server> server = serverFromName(value);
    if (!server) {
        // "3.0 or 3.1"; with more servers "3.0, 3.1 or ...".
        const auto all = dialects();
        std::string names;
        // The last name is joined by " or ", earlier ones after the first by a comma.
        for (std::size_t i = 0; i < all.size(); ++i)
            names += (i == 0                ? ""
                      : i + 1 == all.size() ? " or "
                                            : ", ") +
                     std::string(all[i]->name);
        // Written only on failure; a good value leaves problem as it was.
        problem = "--server takes " + names + ", not " + std::string(value);
    }
    return server;
}

} // namespace tessary::world
