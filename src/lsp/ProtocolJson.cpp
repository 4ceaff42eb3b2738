/*
 * Translates positions, ranges and locations between the server's structs and the protocol's JSON,
 * building each larger shape from the smaller ones.
 */
#include "lsp/ProtocolJson.h"

namespace tessary::lsp {

Json positionJson(const Position& position)
{
    return {{"line", position.line}, {"character", position.character}};
}

Json rangeJson(const Range& range)
{
    return {{"start", positionJson(range.start)}, {"end", positionJson(range.end)}};
}

Json locationJson(const std::string& uri, const Range& range)
{
    return {{"uri", uri}, {"range", rangeJson(range)}};
}

Position positionOf(const Json& json)
{
    // A missing member, or text where a number belongs, throws a JSON exception.
    return {json.at("line").get<std::size_t>(), json.at("character").get<std::size_t>()};
}

Range rangeOf(const Json& json)
{
    return {positionOf(json.at("start")), positionOf(json.at("end"))};
}

} // namespace tessary::lsp
