#pragma once

#include "lsp/ProtocolJson.h"
#include "lsp/WorldView.h"

#include <optional>
#include <span>
#include <string_view>

namespace tessary::lsp {

// A number in a file that names a record: a record's own number ("#3001")
// or a reference to one (an exit's room, a zone command's mobile, ...).
struct VnumAt {
    world::RecordType type = world::RecordType::Room;
    int vnum = 0;
    world::Span span; // the number's digits
};

// The number at (or just after) a byte offset of `file`.
std::optional<VnumAt> vnumAt(const ViewFile& file, std::size_t offset);

// The answers to the navigation requests, over the records of `view`; the
// position is in `file`, one of the view's files.
Json definition(const WorldView& view, const ViewFile& file, const Position& position);
Json references(const WorldView& view, const ViewFile& file, const Position& position,
                bool withDeclaration);
Json hover(const WorldView& view, const ViewFile& file, const Position& position);
Json documentSymbols(const WorldView& view, const ViewFile& file);
Json prepareRename(const ViewFile& file, const Position& position);
// Renumbers the record under the position (a zone's own number: the whole
// zone) to `newName` with the renumbering planner: every number that names
// it, records moved where their numbers belong and files in their index
// files, as a workspace edit of text edits. A RequestError when the position
// names no record, the new number is not one the server can hold, or the
// plan is refused (its reasons, as the command line gives them).
Json rename(const WorldView& view, const ViewFile& file, const Position& position,
            std::string_view newName);

// The records of `views` whose number starts with a number of `query` and
// whose name has words starting with its other words (in any case), as
// symbol informations appended to `out` up to `limit` in all.
void workspaceSymbols(std::span<const WorldView* const> views, std::string_view query,
                      std::size_t limit, Json& out);

} // namespace tessary::lsp
