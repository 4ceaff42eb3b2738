/*
 * Collects a check's diagnostics by record, and finds the record of a parsed file that covers a
 * byte offset. add and find both turn a zone command into its zone, so that they agree on the key.
 */
#include "navigate/RecordProblems.h"

#include <algorithm>

namespace tessary::navigate {

void RecordProblems::add(world::RecordType type, int vnum, const world::Diagnostic& diagnostic)
{
    if (type == world::RecordType::ZoneCommand)
        type = world::RecordType::Zone;
    RecordProblem& problem = m_problems[{type, vnum}];
    // Both counts are zero only in an entry just created, so the first diagnostic added stays the
    // first.
    if (problem.errors + problem.warnings == 0) {
        problem.firstSeverity = diagnostic.severity;
        problem.first = diagnostic.message;
    }
    if (diagnostic.severity == world::Severity::Error)
        ++problem.errors;
    else
        ++problem.warnings;
}

const RecordProblem* RecordProblems::find(world::RecordType type, int vnum) const
{
    if (type == world::RecordType::ZoneCommand)
        type = world::RecordType::Zone;
    const auto it = m_problems.find({type, vnum});
    return it == m_problems.end() ? nullptr : &it->second;
}

const world::ParsedRecord* recordHolding(const world::ParsedFile& file, std::size_t offset)
{
    const auto& records = file.records();
    // The records stand in file order: the last one starting at or before
    // the offset is the only one that can hold it.
    auto after = std::upper_bound(
        records.begin(), records.end(), offset,
        [](std::size_t at, const world::ParsedRecord& record) { return at < record.span.begin; });
    if (after == records.begin())
        return nullptr;
    // With records starting at 0, 50 and 120, offset 60 gives the second; at or past that one's
    // end it lies in no record.
    const world::ParsedRecord& record = *std::prev(after);
    return offset < record.span.end ? &record : nullptr;
}

} // namespace tessary::navigate
