#pragma once

#include "lsp/TextDocument.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessary::lsp {

// The token types a client is told of, one for each class of the colouring
// (Highlight), in the order of that enum: a token's type is its class's
// place in this list. The names are the protocol's standard types, so that
// an editor's theme colours them.
const std::vector<std::string_view>& semanticTokenTypes();

// The classes of every part of the document's text, in the protocol's
// relative form: for each token the line and start it moves by, its length
// and its type (no modifiers). A document of no kind has none.
std::vector<std::uint32_t> semanticTokens(const TextDocument& document);

} // namespace tessary::lsp
