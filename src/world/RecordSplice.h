#pragma once

#include "world/ParsedRecord.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// An edited record's values in the terms of its file, so that an edit of a
// record that exists changes only the bytes of the fields whose values
// changed. Each record file builds them from its fields (roomValues beside
// roomRecord, ...); spliceRecord compares two of them over the spans the
// parser read.

// One field as the builder writes it. `name` and `index` are the parser's
// (world::Field): "shortDesc", "values" 2, "exit.room" 0.
struct FieldValue {
    std::string_view name{};
    int index = -1;
    // The bytes the field's span holds when the builder writes it (a text
    // string without its "~"; a description with its final line end).
    std::string text{};
    // A flag field: compared as the set of flags it stands for, and written
    // in the form the field has in the file (see spliceRecord).
    bool flags = false;
    // Whether the builder writes the field at all (a zone command's third
    // argument goes with the kinds that take one).
    bool written = true;
};

// A block of lines of a record that a dialog shows: an exit, an affect, an
// extra description, a line of a list (a shop's product), an E-section line.
struct BlockValue {
    // Its fields are the parser's fields named `kind` or `kind` + "."
    // something ("exit.description", ...); the first names the block's first
    // field, where a block of the file starts.
    std::string_view kind{};
    // Its place in the dialog (an exit's row, an affect's place): a block of
    // the same kind and identity in the two values is the same block, edited.
    // -1: an entry of a list, known by its fields alone.
    int identity = -1;
    // The parser's index its fields carry (the number after "D"); -1 any.
    int parsedIndex = -1;
    // Whether the block starts with a line of its own before its first field
    // ("D0", "A", "E").
    bool headerLine = false;
    // Where the first block of its kind goes in a record that has none: after
    // the line of the last of these fields.
    std::span<const std::string_view> firstAfter{};
    std::vector<FieldValue> fields{};
    std::string text{}; // the block's lines as the builder writes them
};

struct RecordValues {
    std::vector<FieldValue> fields{};
    std::vector<BlockValue> blocks{};
};

// A change to the bytes of a record's file: `text` in place of `span`.
struct ByteEdit {
    world::Span span;
    std::string text;

    friend bool operator==(const ByteEdit&, const ByteEdit&) = default;
};

// How changed flag fields are written.
enum class ChangedFlags {
    InTheirForm, // a field written as a number stays a number, letters stay letters
    AsLetters,   // in letter form whatever they stood as
};

// The edits that turn `record`, read from `bytes` with the values `before`,
// into the record with the values `after`, each field in its own place:
// - a field whose value is the same in both is left as it stands, whatever
//   its form in the file; a changed one has its span's bytes replaced. A
//   changed flag field is written in numeric form when the field stands in
//   the file as digits (unless `flags` asks for letters), in letter form
//   otherwise. A field `after` no longer writes goes with the blank before
//   it; one it writes that the record lacks follows the field before it, a
//   blank between them.
// - a block of `before` is the first block of the record of its kind (and
//   parsed index) whose fields hold its values, each taken once; blocks
//   `before` does not hold stay as they stand. A block of `after` that
//   `before` lacks goes in after the last block of its kind in the record,
//   or after the line of its `firstAfter` fields when there is none; one
//   `after` lacks goes with its lines; a block in both has its changed
//   fields spliced.
// Nothing when the edit cannot be made so (a block of `before` or a field
// that the record does not hold where it must be): the record is then
// written whole by its builder.
// The edits lie apart, in the order of the bytes.
std::optional<std::vector<ByteEdit>> spliceRecord(const world::ParsedRecord& record,
                                                  std::string_view bytes,
                                                  const RecordValues& before,
                                                  const RecordValues& after,
                                                  ChangedFlags flags = ChangedFlags::InTheirForm);

// `bytes` with `edits` (apart, in order, spans of `bytes`) made.
std::string applyEdits(std::string_view bytes, const std::vector<ByteEdit>& edits);

} // namespace tessary
