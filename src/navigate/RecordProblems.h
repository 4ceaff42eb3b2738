#pragma once

#include "world/Diagnostic.h"
#include "world/ParsedFile.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tessary::navigate {

// What a check found in one record: how many errors and warnings, and the
// first of them in the file's order.
struct RecordProblem {
    int errors = 0;
    int warnings = 0;
    world::Severity firstSeverity = world::Severity::Warning;
    std::string first;
};

// The problems of a check by the record they lie in. A zone command's
// problems belong to its zone: the browser shows the zone, not its commands.
class RecordProblems {
public:
    void add(world::RecordType type, int vnum, const world::Diagnostic& diagnostic);
    // The record's problems; null when it has none.
    const RecordProblem* find(world::RecordType type, int vnum) const;
    bool empty() const { return m_problems.empty(); }

private:
    std::map<std::pair<world::RecordType, int>, RecordProblem> m_problems;
};

// The record of `file` whose span holds the byte at `offset`; none before the
// first record or after the last.
const world::ParsedRecord* recordHolding(const world::ParsedFile& file, std::size_t offset);

} // namespace tessary::navigate
