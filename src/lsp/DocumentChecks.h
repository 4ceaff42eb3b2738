#pragma once

#include "checker/Checker.h"
#include "lsp/TextDocument.h"

#include <filesystem>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace tessary::lsp {

// An open document's problems, as the checker found them in its bytes.
struct DocumentProblems {
    const TextDocument* document = nullptr;
    std::vector<world::Diagnostic> diagnostics;
};

// The lib/world folder of a document's file, if it lies in one.
std::optional<std::filesystem::path> worldOfDocument(const TextDocument& document);

// Checks `documents` as they stand, each among `open` (every open document):
// a document whose file the index files of its lib/world folder list is
// checked with that whole world, every open document of the world read from
// its text instead of its file (one world check serves all of them); any
// other document is checked on its own as a file of its kind. A document of
// no kind has no problems. None when `stop` is requested before the checks
// are done.
std::optional<std::vector<DocumentProblems>>
checkDocuments(std::span<const TextDocument* const> documents,
               std::span<const TextDocument* const> open, world::Server server,
               std::stop_token stop = {});

} // namespace tessary::lsp
