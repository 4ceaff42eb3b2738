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
    bool taken = false;

    const world::Field* field(world::FieldName name) const
    {
        for (const world::Field* f : fields)
            if (f->name == name)
                return f;
        return nullptr;
    }
};

// The record's blocks of `kind`: a block starts at a field named `first`,
// or at a field of the kind that follows one of another.
std::vector<ParsedBlock> blocksOf(const world::ParsedRecord& record, std::string_view bytes,
                                  world::BlockKind kind, std::optional<world::FieldName> first,
                                  bool headerLine)
{
    std::vector<ParsedBlock> blocks;
    bool inBlock = false;
    for (const world::Field& field : record.fields) {
        if (world::blockKindOf(field.name) != kind) {
            inBlock = false;
            continue;
        }
        if (!inBlock || field.name == first)
            blocks.emplace_back();
        inBlock = true;
        blocks.back().fields.push_back(&field);
    }
    for (ParsedBlock& block : blocks) {
        const std::size_t firstLine = lineStartOf(bytes, block.fields.front()->span.begin);
        std::size_t end = 0;
        for (const world::Field* f : block.fields)
            end = std::max(end, f->span.end);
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
    if (!a.written)
        return true;
    if (a.flags)
        return trimmed(flagSetOf(a.text)) == trimmed(flagSetOf(b.text));
    return a.text == b.text;
}

bool digitsOnly(std::string_view text)
{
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

const FieldValue* valueNamed(const std::vector<FieldValue>& values, world::FieldName name,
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
    if (a.fields.size() != b.fields.size())
        return false;
    for (std::size_t i = 0; i < a.fields.size(); ++i)
        if (a.fields[i].name != b.fields[i].name || !sameValue(a.fields[i], b.fields[i]))
            return false;
    return true;
}

// The edits of one splice, made field by field and block by block.
class Splice {
public:
    Splice(const world::ParsedRecord& record, std::string_view bytes, ChangedFlags flags)
        : m_record(record), m_bytes(bytes), m_flags(flags)
    {
    }

    // The single fields' edits; false when one cannot be made in place.
    bool fields(const std::vector<FieldValue>& before, const std::vector<FieldValue>& after)
    {
        for (std::size_t i = 0; i < after.size(); ++i) {
            const FieldValue& now = after[i];
            const FieldValue* was = valueNamed(before, now.name, now.index);
            if (was && sameValue(*was, now))
                continue;
            const world::Field* field = m_record.field(now.name, now.index);
            if (now.written && field)
                replace(field->span, now);
            else if (now.written && !insertAfterPrevious(std::span(after).first(i), now))
                return false;
            else if (!now.written && field)
                removeWithBlank(*field);
        }
        return true;
    }

    // The blocks' edits; false when a block of `before` is not in the record
    // or a new block has no place.
    bool blocks(const std::vector<BlockValue>& before, const std::vector<BlockValue>& after)
    {
        std::vector<ParsedBlock*> placeOf;
        if (!place(before, placeOf))
            return false;
        std::vector<bool> kept(before.size(), false);
        for (const BlockValue& block : after) {
            if (const std::optional<std::size_t> b = partnerOf(before, kept, block)) {
                kept[*b] = true;
                if (!editBlock(*placeOf[*b], before[*b], block))
                    return false;
            } else if (!insertBlock(block)) {
                return false;
            }
        }
        for (std::size_t b = 0; b < before.size(); ++b)
            if (!kept[b])
                m_edits.push_back({placeOf[b]->lines, {}});
        return true;
    }

    // The edits in the order of the bytes; nothing when two overlap.
    std::optional<std::vector<ByteEdit>> edits() &&
    {
        std::stable_sort(m_edits.begin(), m_edits.end(), [](const ByteEdit& a, const ByteEdit& b) {
            return a.span.begin < b.span.begin;
        });
        for (std::size_t i = 1; i < m_edits.size(); ++i)
            if (m_edits[i].span.begin < m_edits[i - 1].span.end)
                return std::nullopt;
        return std::move(m_edits);
    }

private:
    void replace(const world::Span& span, const FieldValue& value)
    {
        m_edits.push_back(
            {span,
             writtenText(value, m_bytes.substr(span.begin, span.end - span.begin), m_flags)});
    }

    // A field the record lacks follows the field before it that the record
    // has, on its line.
    bool insertAfterPrevious(std::span<const FieldValue> previousValues, const FieldValue& now)
    {
        const world::Field* previous = nullptr;
        for (std::size_t p = previousValues.size(); p-- > 0 && !previous;)
            previous = m_record.field(previousValues[p].name, previousValues[p].index);
        if (!previous)
            return false;
        m_edits.push_back({{previous->span.end, previous->span.end}, " " + now.text});
        return true;
    }

    // A field no longer written goes with the blank before it, from the end
    // of the field before it on its line.
    void removeWithBlank(const world::Field& field)
    {
        std::optional<std::size_t> from;
        for (const world::Field& other : m_record.fields)
            if (other.span.end <= field.span.begin &&
                m_bytes.substr(other.span.end, field.span.begin - other.span.end).find('\n') ==
                    std::string_view::npos)
                from = std::max(from.value_or(0), other.span.end);
        m_edits.push_back({{from.value_or(field.span.begin), field.span.end}, {}});
    }

    std::vector<ParsedBlock>& blocksOfKind(const BlockValue& block)
    {
        const auto found = m_parsed.find(block.kind);
        if (found != m_parsed.end())
            return found->second;
        const std::optional<world::FieldName> first =
            block.fields.empty() ? std::nullopt : std::optional(block.fields[0].name);
        return m_parsed[block.kind] = blocksOf(m_record, m_bytes, block.kind, first, block.headerLine);
    }

    // Each block of `before` in the record, each parsed block taken once.
    bool place(const std::vector<BlockValue>& before, std::vector<ParsedBlock*>& placeOf)
    {
        for (const BlockValue& block : before) {
            std::vector<ParsedBlock>& candidates = blocksOfKind(block);
            const auto found =
                std::find_if(candidates.begin(), candidates.end(),
                             [&](const ParsedBlock& p) { return !p.taken && holds(p, block); });
            if (found == candidates.end())
                return false;
            found->taken = true;
            placeOf.push_back(&*found);
        }
        return true;
    }

    // The block of `before` that `block` of `after` is.
    static std::optional<std::size_t> partnerOf(const std::vector<BlockValue>& before,
                                                const std::vector<bool>& kept,
                                                const BlockValue& block)
    {
        for (std::size_t b = 0; b < before.size(); ++b) {
            const BlockValue& was = before[b];
            if (kept[b] || was.kind != block.kind)
                continue;
            if (block.identity >= 0 ? was.identity == block.identity : sameBlock(was, block))
                return b;
        }
        return std::nullopt;
    }

    // The changed fields of a block in both.
    bool editBlock(const ParsedBlock& place, const BlockValue& was, const BlockValue& now)
    {
        for (const FieldValue& value : now.fields) {
            const FieldValue* old = valueNamed(was.fields, value.name, value.index);
            if (old && sameValue(*old, value))
                continue;
            const world::Field* field = place.field(value.name);
            if (!field)
                return false;
            replace(field->span, value);
        }
        return true;
    }

    // A new block: after the last of its kind, or after its first place.
    bool insertBlock(const BlockValue& block)
    {
        const std::vector<ParsedBlock>& ofItsKind = blocksOfKind(block);
        std::size_t at = 0;
        if (!ofItsKind.empty()) {
            at = ofItsKind.back().lines.end;
        } else {
            std::optional<std::size_t> last;
            for (const world::Field& field : m_record.fields)
                if (std::find(block.firstAfter.begin(), block.firstAfter.end(), field.name) !=
                    block.firstAfter.end())
                    last = std::max(last.value_or(0), field.span.end);
            if (!last)
                return false;
            at = nextLineStart(m_bytes, *last);
        }
        m_edits.push_back({{at, at}, block.text});
        return true;
    }

    const world::ParsedRecord& m_record;
    std::string_view m_bytes;
    ChangedFlags m_flags;
    std::vector<ByteEdit> m_edits;
    std::map<world::BlockKind, std::vector<ParsedBlock>> m_parsed;
};

} // namespace

std::optional<std::vector<ByteEdit>> spliceRecord(const world::ParsedRecord& record,
                                                  std::string_view bytes,
                                                  const RecordValues& before,
                                                  const RecordValues& after, ChangedFlags flags)
{
    Splice splice(record, bytes, flags);
    if (!splice.fields(before.fields, after.fields) || !splice.blocks(before.blocks, after.blocks))
        return std::nullopt;
    return std::move(splice).edits();
}

std::string applyEdits(std::string_view bytes, const std::vector<ByteEdit>& edits)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    for (const ByteEdit& edit : edits) {
        out += bytes.substr(at, edit.span.begin - at);
        out += edit.text;
        at = edit.span.end;
    }
    out += bytes.substr(at);
    return out;
}

} // namespace tessary
