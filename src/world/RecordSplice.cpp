/*
 * Compares two sets of values for one record and turns the differences into replacements,
 * insertions and removals on the bytes the record was read from. Single fields are compared first;
 * then each old block is tied to the lines it came from, new blocks are paired with old ones, and
 * unpaired old blocks are dropped. All spans refer to the unedited bytes, so edits are only
 * collected here, then sorted and checked for overlap before being returned. Applying them is a
 * separate pass that relies on that order. An empty optional means the differences could not be
 * placed, while an empty list means nothing changed.
 */
#include "world/RecordSplice.h"

#include "world/FieldName.h"

#include "common/BitVector.h"
#include "common/RecordText.h"

#include <algorithm>
#include <map>

namespace tessary {

namespace {

// The lines of one block of the record and its fields, in file order.
struct ParsedBlock {
    world::Span lines;
    std::vector<const world::Field*> fields;
    // Set once a block of `before` has claimed these lines, so two blocks with equal values claim
    // two different places.
    bool taken = false;

    const world::Field* field(std::string_view name) const
    {
        for (const world::Field* f : fields)
            if (world::fieldNameText(f->name) == name)
                return f;
        return nullptr;
    }
};

// The record's field of the value list's name (the parser's name as text,
// world::fieldNameText) and index.
const world::Field* fieldOf(const world::ParsedRecord& record, std::string_view name, int index)
{
    for (const world::Field& f : record.fields)
        if (f.index == index && world::fieldNameText(f.name) == name)
            return &f;
    return nullptr;
}

// The character after the kind must be a dot or nothing: "exit" and "exit.room" are of kind
// "exit", "exits" is not.
bool ofKind(std::string_view name, std::string_view kind)
{
    return name.starts_with(kind) && (name.size() == kind.size() || name[kind.size()] == '.');
}

// The record's blocks of `kind`: a block starts at a field named `first`,
// or at a field of the kind that follows one of another.
std::vector<ParsedBlock> blocksOf(const world::ParsedRecord& record, std::string_view bytes,
                                  std::string_view kind, std::string_view first, bool headerLine)
{
    std::vector<ParsedBlock> blocks;
    bool inBlock = false;
    for (const world::Field& field : record.fields) {
        if (!ofKind(world::fieldNameText(field.name), kind)) {
            inBlock = false;
            continue;
        }
        // Neighbouring blocks of one kind have no other field between them, so only the recurrence
        // of `first` separates them. Fields named first, second, first give two blocks.
        if (!inBlock || world::fieldNameText(field.name) == first)
            blocks.emplace_back();
        inBlock = true;
        blocks.back().fields.push_back(&field);
    }
    for (ParsedBlock& block : blocks) {
        const std::size_t firstLine = lineStartOf(bytes, block.fields.front()->span.begin);
        std::size_t end = 0;
        for (const world::Field* f : block.fields)
            end = std::max(end, f->span.end);
        // With a header line, the byte before the first field's line belongs to the line above,
        // and the span starts at that line's start. The check for 0 keeps the subtraction from
        // wrapping at the start of the bytes.
        block.lines = {headerLine && firstLine > 0 ? lineStartOf(bytes, firstLine - 1) : firstLine,
                       nextLineStart(bytes, end)};
    }
    return blocks;
}

// A text without the line ends at its end: a description read back without
// its final line end matches the bytes it was read from.
std::string_view withoutLineEnds(std::string_view text)
{
    while (text.ends_with('\n') || text.ends_with('\r'))
        text.remove_suffix(1);
    return text;
}

// Drops the unset flags at the end, so sets of different lengths compare equal when the same flags
// are set: {true, false, false} and {true} both become {true}.
FlagSet trimmed(FlagSet flags)
{
    while (!flags.empty() && !flags.back())
        flags.pop_back();
    return flags;
}

bool sameValue(const FieldValue& a, const FieldValue& b)
{
    if (a.written != b.written)
        return false;
    // Two fields that are both left out are equal whatever text they carry.
    if (!a.written)
        return true;
    if (a.flags)
        return trimmed(flagSetOf(a.text)) == trimmed(flagSetOf(b.text));
    return a.text == b.text;
}

bool digitsOnly(std::string_view text)
{
    // Empty text is not a number, so a flag field whose span is empty gets the letter form.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What a changed field writes into the span that held `standing`.
std::string writtenText(const FieldValue& value, std::string_view standing, ChangedFlags form)
{
    if (!value.flags)
        return value.text;
    const FlagSet flags = flagSetOf(value.text);
    return digitsOnly(standing) && form == ChangedFlags::InTheirForm ? numericForm(flags)
                                                                     : letterForm(flags);
}

const FieldValue* valueNamed(const std::vector<FieldValue>& values, std::string_view name,
                             int index)
{
    for (const FieldValue& v : values)
        if (v.name == name && v.index == index)
            return &v;
    return nullptr;
}

// Whether the parsed block holds the values of `block`.
bool holds(const ParsedBlock& parsed, const BlockValue& block)
{
    // `front()` is valid because blocksOf gives each block a field as soon as it creates it.
    if (block.parsedIndex >= 0 && parsed.fields.front()->index != block.parsedIndex)
        return false;
    for (const FieldValue& value : block.fields) {
        const world::Field* field = parsed.field(value.name);
        if (!field || withoutLineEnds(field->text) != withoutLineEnds(value.text))
            return false;
    }
    return true;
}

bool sameBlock(const BlockValue& a, const BlockValue& b)
{
    // Fields are compared position by position, so the same values in another order make a
    // different block.
    if (a.fields.size() != b.fields.size())
        return false;
    for (std::size_t i = 0; i < a.fields.size(); ++i)
        if (a.fields[i].name != b.fields[i].name || !sameValue(a.fields[i], b.fields[i]))
            return false;
    return true;
}

} // namespace

std::optional<std::vector<ByteEdit>> spliceRecord(const world::ParsedRecord& record,
                                                  std::string_view bytes,
                                                  const RecordValues& before,
                                                  const RecordValues& after, ChangedFlags flags)
{
    std::vector<ByteEdit> edits;
    const auto replace = [&](const world::Span& span, const FieldValue& value) {
        edits.push_back({span, writtenText(value, bytes.substr(span.begin, span.end - span.begin),
                                           flags)});
    };

    // The single fields.
    for (std::size_t i = 0; i < after.fields.size(); ++i) {
        // Only the fields of `after` are walked, so a field is removed by its `written` being
        // false, not by its absence from the list.
        const FieldValue& now = after.fields[i];
        const FieldValue* was = valueNamed(before.fields, now.name, now.index);
        if (was && sameValue(*was, now))
            continue;
        const world::Field* field = fieldOf(record, now.name, now.index);
        if (now.written && field) {
            replace(field->span, now);
        } else if (now.written) {
            // It follows the field before it that the record has, on its line.
            const world::Field* previous = nullptr;
            // Looks backwards for the nearest field the record has: for i = 2 it tries 1, then 0.
            // When two neighbouring fields are both missing, both are inserted at the same offset,
            // and the stable sort below keeps their order.
            for (std::size_t p = i; p-- > 0 && !previous;)
                previous = fieldOf(record, after.fields[p].name, after.fields[p].index);
            if (!previous)
                return std::nullopt;
            edits.push_back({{previous->span.end, previous->span.end}, " " + now.text});
        } else if (field) {
            // It goes with the blank before it, from the end of the field
            // before it on its line.
            std::optional<std::size_t> from;
            for (const world::Field& other : record.fields)
                if (other.span.end <= field->span.begin &&
                    bytes.substr(other.span.end, field->span.begin - other.span.end)
                            .find('\n') == std::string_view::npos)
                    from = std::max(from.value_or(0), other.span.end);
            // For "12 34" with fields at [0, 2) and [3, 5), removing the second erases [2, 5) and
            // leaves "12". A field with none before it on its line loses only its own span.
            edits.push_back({{from.value_or(field->span.begin), field->span.end}, {}});
        }
    }

    // The blocks, kind by kind.
    std::map<std::string_view, std::vector<ParsedBlock>> parsed;
    // Each kind is split once, using the first block asked for. `placeOf` keeps pointers into
    // these vectors, which stay valid because map insertions don't move existing values and the
    // vectors aren't resized afterwards.
    const auto blocksOfKind = [&](const BlockValue& block) -> std::vector<ParsedBlock>& {
        const auto found = parsed.find(block.kind);
        if (found != parsed.end())
            return found->second;
        const std::string_view first = block.fields.empty() ? block.kind : block.fields[0].name;
        return parsed[block.kind] = blocksOf(record, bytes, block.kind, first, block.headerLine);
    };
    // Each block of `before` in the record.
    std::vector<ParsedBlock*> placeOf;
    for (const BlockValue& block : before.blocks) {
        std::vector<ParsedBlock>& candidates = blocksOfKind(block);
        const auto found =
            std::find_if(candidates.begin(), candidates.end(),
                         [&](const ParsedBlock& p) { return !p.taken && holds(p, block); });
        if (found == candidates.end())
            return std::nullopt;
        found->taken = true;
        placeOf.push_back(&*found);
    }
    // Each block of `after` with the block of `before` it is.
    std::vector<bool> kept(before.blocks.size(), false);
    const auto partnerOf = [&](const BlockValue& block) -> std::optional<std::size_t> {
        for (std::size_t b = 0; b < before.blocks.size(); ++b) {
            const BlockValue& was = before.blocks[b];
            if (kept[b] || was.kind != block.kind)
                continue;
            // List entries have no identity and pair by value. If `before` has two equal entries
            // and `after` has one, the first is kept and the second is removed.
            if (block.identity >= 0 ? was.identity == block.identity : sameBlock(was, block))
                return b;
        }
        return std::nullopt;
    };
    for (const BlockValue& block : after.blocks) {
        if (const std::optional<std::size_t> b = partnerOf(block)) {
            kept[*b] = true;
            const ParsedBlock& place = *placeOf[*b];
            for (const FieldValue& now : block.fields) {
                const FieldValue* was = valueNamed(before.blocks[*b].fields, now.name, now.index);
                if (was && sameValue(*was, now))
                    continue;
                const world::Field* field = place.field(now.name);
                if (!field)
                    return std::nullopt;
                replace(field->span, now);
            }
            continue;
        }
        // A new block: after the last of its kind, or after its first place.
        const std::vector<ParsedBlock>& ofItsKind = blocksOfKind(block);
        std::size_t at = 0;
        if (!ofItsKind.empty()) {
            // This holds even when that last block is itself being removed: a removal of [40, 60)
            // and an insertion at 60 touch without overlapping.
            at = ofItsKind.back().lines.end;
        } else {
            std::optional<std::size_t> last;
            for (const world::Field& field : record.fields)
                if (std::find(block.firstAfter.begin(), block.firstAfter.end(),
                              world::fieldNameText(field.name)) !=
                    block.firstAfter.end())
                    last = std::max(last.value_or(0), field.span.end);
            if (!last)
                return std::nullopt;
            at = nextLineStart(bytes, *last);
        }
        edits.push_back({{at, at}, block.text});
    }
    for (std::size_t b = 0; b < before.blocks.size(); ++b)
        if (!kept[b])
            edits.push_back({placeOf[b]->lines, {}});

    // Stable, so several new blocks inserted at one offset keep the order they have in `after`.
    std::stable_sort(edits.begin(), edits.end(), [](const ByteEdit& a, const ByteEdit& b) {
        return a.span.begin < b.span.begin;
    });
    // Once sorted, checking neighbours is enough. Edits that merely touch pass.
    for (std::size_t i = 1; i < edits.size(); ++i)
        if (edits[i].span.begin < edits[i - 1].span.end)
            return std::nullopt;
    return edits;
}

std::string applyEdits(std::string_view bytes, const std::vector<ByteEdit>& edits)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    // Copies the untouched bytes up to each edit, then its text, and skips what it replaces:
    // "abcdef" with [1, 3) replaced by "X" gives "aXdef". Overlapping or unordered edits would
    // make the unsigned length wrap.
    for (const ByteEdit& edit : edits) {
        out += bytes.substr(at, edit.span.begin - at);
        out += edit.text;
        at = edit.span.end;
    }
    out += bytes.substr(at);
    return out;
}

} // namespace tessary
