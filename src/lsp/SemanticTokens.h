#pragma once

#include "lsp/TextDocument.h"
#include "world/Server.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessary::lsp {

// The token types a client is told of, one for each part of the text the
// parser tells (world::TextPart), in the order of that enum: a token's type
// is its part's place in this list. The names are the protocol's standard types, so that
// an editor's theme colours them.
const std::vector<std::string_view>& semanticTokenTypes();

// The parts of the document's text as `server` reads it, in the protocol's
// relative form: for each token the line and start it moves by, its length
// and its type (no modifiers). A document of no kind has none.
std::vector<std::uint32_t> semanticTokens(const TextDocument& document, world::Server server);

} // namespace tessary::lsp
