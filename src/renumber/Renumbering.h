#pragma once

#include "world/ParsedRecord.h"
#include "world/WorldIndex.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::renumber {

using world::RecordType;

// What to renumber: one room, mobile, object or shop, or a whole zone (type
// Zone, `vnum` its number): the zone's rooms, mobiles, objects and shops and
// its header's range all move by (new zone - old zone) * 100.
struct RenumberTarget {
    RecordType type = RecordType::Room;
    int vnum = 0;
    // The definition meant, when the caller knows it (the record under the
    // caret); otherwise the only one there is.
    std::optional<world::RecordLocation> at;
};

// A run of a file's bytes and the text that takes its place.
struct Edit {
    world::Span span;
    std::string text;
};

// A line whose numbers change: its number (1-based) and text before and
// after, without its line end.
struct LineChange {
    int line = 0;
    std::string before;
    std::string after;
};

// The change of one file: its edits (ascending, apart) and what they show.
struct FileChange {
    static constexpr std::size_t kIndexFile = static_cast<std::size_t>(-1);

    std::size_t file = kIndexFile;  // in the world index; kIndexFile for an index file
    std::string path;               // the file's path, as the world index names it
    std::string_view bytes;         // its bytes now, which the edits change
    std::string name;               // "wld/30.wld"
    std::vector<Edit> edits;        // what to apply to the file's bytes
    std::vector<LineChange> lines;  // every line a number changes on
    std::vector<std::string> moves; // records (an index: files) that change their place in it
    int numbers = 0;                // numbers rewritten
};

// A renumbering worked out over a world: what stops it (if anything), and
// the change of every file it touches (worked out for the preview even when
// something stops it): the world's files in reading order, then the index
// files whose lines move.
struct Renumbering {
    std::string title;                  // "zone 30 to 130"
    std::vector<std::string> conflicts; // why it cannot be done; empty when it can
    std::vector<FileChange> files;
    int records = 0; // records renumbered

    bool possible() const { return conflicts.empty(); }
    int numbers() const;
};

// A kind's index file as it stands: the files it lists, in order (the spans
// of their names), so that a file can move to keep the numbers ascending.
struct IndexText {
    FileKind kind = FileKind::World;
    std::string path;
    std::string_view bytes;
    std::vector<world::Span> words;
};

// Works out renumbering `target` to `to` over every file of `world` (read as
// its server reads them, with their records' fields). Nothing is changed:
// the result says what would be.
// Given the world's index files, a file all of whose numbers move goes to
// its place in its index when its numbers would break the order there.
Renumbering planRenumbering(const world::WorldIndex& world, const RenumberTarget& target, int to,
                            std::span<const IndexText> indexes = {});

// `bytes` with `edits` (ascending, apart) applied.
std::string applyEdits(std::string_view bytes, std::span<const Edit> edits);

// "room", "mobile", "object", "zone", "shop" (a zone command: "zone").
std::string_view recordWord(RecordType type);

// A file's name as a change shows it: its kind folder and its own name
// ("wld/30.wld").
std::string shownName(std::string_view path);

} // namespace tessary::renumber
