#pragma once

#include "lsp/TextDocument.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tessary::lsp {

using Json = nlohmann::json;

// The protocol's Position, Range and Location, both ways.
Json positionJson(const Position& position);
Json rangeJson(const Range& range);
Json locationJson(const std::string& uri, const Range& range);
Position positionOf(const Json& json);
Range rangeOf(const Json& json);

} // namespace tessary::lsp
