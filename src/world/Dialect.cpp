/*
 * Looks up servers and the parts of their descriptions by linear search, and wraps record numbers
 * into a server's range. Both dialect searches walk the one list that dialects() holds.
 */
#include "world/Dialect.h"

#include "world/CircleDialects.h"
#include "world/TbaDialect.h"

#include <array>

namespace tessary::world {

int VnumRule::kept(int number) const
{
    // With a range of -32768 to 32767 the span is 65536, and 40000 becomes -25536. The wider type
    // keeps the subtraction from overflowing.
    const long long span = static_cast<long long>(highest) - lowest + 1;
    long long n = (static_cast<long long>(number) - lowest) % span;
    // The remainder takes the dividend's sign: -32769 gives -1, then 65535, and so 32767.
    if (n < 0)
        n += span;
    return static_cast<int>(n + lowest);
}

const ZoneCommandLetter* ZoneCommandRule::command(char letter) const
{
    for (const ZoneCommandLetter& c : commands)
        if (c.letter == letter)
            return &c;
    return nullptr;
}

const RecordLayout* Dialect::record(FileKind kind) const
{
    for (const RecordLayout& layout : records)
        if (layout.kind == kind)
            return &layout;
    return nullptr;
}

const LineLayout& Dialect::line(FileKind kind, FieldName first) const
{
    // The kind must have a record with at least one numeric line.
    const RecordLayout* found = record(kind);
    for (const LineLayout& l : found->lines)
        if (!l.fields.empty() && l.fields.front().name == first)
            return l;
    return found->lines.front();
}

std::span<const Dialect* const> dialects()
{
    // The first entry is also what dialectOf() returns for a server that is not in the list.
    static const std::array<const Dialect*, 3> all{&circle30(), &circle31(), &tba()};
    return all;
}

const Dialect& dialectOf(Server server)
{
    for (const Dialect* dialect : dialects())
        if (dialect->server == server)
            return *dialect;
    return *dialects().front();
}

const Dialect* dialectNamed(std::string_view name)
{
    for (const Dialect* dialect : dialects())
        if (dialect->name == name)
            return dialect;
    return nullptr;
}

} // namespace tessary::world
