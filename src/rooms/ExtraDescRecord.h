#pragma once

#include "world/RecordSplice.h"
#include "world/ParsedRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessary {

// An extra description: what a player sees on looking at one of the keywords.
struct ExtraDescFields {
    std::string keywords;
    std::string description; // any number of lines, CR LF between them
};

// The "E" block of a room or object record: "E", keywords~, the description,
// "~".
std::string extraDescRecord(const ExtraDescFields& fields);

// The extra description block of a room or object that the parser read from
// `bytes` and that holds the byte at `offset`: its span, from its "E" line
// to the line of its "~", and its fields (the mirror of extraDescRecord).
struct ExtraDescBlock {
    world::Span span;
    ExtraDescFields fields;
    int index = 0; // the parser's index of its fields
};

// The values of the extra description block `index` of a room or an object,
// as an edit of it compares them (spliceRecord): the one block.
RecordValues extraDescValues(const ExtraDescFields& fields, int index);
std::optional<ExtraDescBlock> extraDescAt(const world::ParsedRecord& record, std::string_view bytes,
                                          std::size_t offset);

} // namespace tessary
