#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// One line that differs between a text and the text it would become: a line
// of the first that goes (`removed`), or a line of the second that comes.
struct LineChange {
    int line = 0; // 1-based: a line that goes in the first text, one that comes in the second
    bool removed = false;
    std::string text; // without its line end

    friend bool operator==(const LineChange&, const LineChange&) = default;
};

// The lines that differ between `before` and `after` (lines end with LF, a CR
// before it belonging to the line end), fewest first: a longest run of common
// lines is kept, the rest listed in the order of the texts.
std::vector<LineChange> lineChanges(std::string_view before, std::string_view after);

// The changes for the builder to read: "line 5: - 30 8 0" and "line 5: + 30 d 0",
// one a line.
std::string describeLineChanges(const std::vector<LineChange>& changes);

} // namespace tessary
