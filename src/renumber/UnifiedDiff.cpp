/*
 * Turns the byte edits of one file into the text of a unified diff. Edits that touch the same
 * lines are gathered into a block, the block's new text is built, and those lines alone are diffed
 * against the old ones. The changed runs of every block go into one list, numbered by whole-file
 * lines, which is then cut into hunks with context around them. Edits must come ascending and
 * apart, since each block is built by copying forward from one edit to the next.
 */
#include "renumber/UnifiedDiff.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tessary::renumber {

namespace {

// A file's text cut into lines, each with its line end.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line may lack a line end and is still kept; empty text gives no lines at all.
        std::size_t end = text.find('\n', at);
        end = end == text.npos ? text.size() : end + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    return lines;
}

// A run of lines replaced: old lines [oldAt, oldAt + removed.size()) by
// `added`, which start at line newAt of the new text (0-based).
struct Change {
    std::size_t oldAt = 0;
    std::size_t newAt = 0;
    // Views, not copies: removed lines point into the old bytes and added ones into a block's new
    // text, so both must outlive the Change.
    std::vector<std::string_view> removed;
    std::vector<std::string_view> added;
};

// The shortest edit script from `a` to `b` (Myers), as runs of changed lines;
// line numbers offset by `oldBase` and `newBase`.
void diffLines(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
               std::size_t oldBase, std::size_t newBase, std::vector<Change>& out)
{
    const long n = static_cast<long>(a.size());
    const long m = static_cast<long>(b.size());
    const long max = n + m;
    std::vector<long> v(static_cast<std::size_t>(2 * max + 2), 0);
    std::vector<std::vector<long>> trace;
    const auto at = [max](long k) { return static_cast<std::size_t>(k + max); };
    long found = -1;
    for (long d = 0; d <= max && found < 0; ++d) {
        // The diagonals d - 1 reached, for the walk back: only -d to d.
        trace.emplace_back(v.begin() + static_cast<std::ptrdiff_t>(at(-d)),
                           v.begin() + static_cast<std::ptrdiff_t>(at(d)) + 1);
        for (long k = -d; k <= d; k += 2) {
            // Reach diagonal k from k + 1 by adding a line (x stays) or from k - 1 by removing one
            // (x grows), whichever got further. A tie takes the removal.
            long x = (k == -d || (k != d && v[at(k - 1)] < v[at(k + 1)])) ? v[at(k + 1)]
                                                                          : v[at(k - 1)] + 1;
            long y = x - k;
            while (x < n && y < m &&
                   a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) {
                ++x;
                ++y;
            }
            v[at(k)] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    // Walk back from the end: each step is one line removed or added.
    struct Step {
        bool removed;
        long x;
        long y;
    };
    std::vector<Step> steps;
    long x = n;
    long y = m;
    for (long d = found; d > 0; --d) {
        const std::vector<long>& pv = trace[static_cast<std::size_t>(d)];
        const auto was = [&pv, d](long k) { return pv[static_cast<std::size_t>(k + d)]; };
        const long k = x - y;
        // This must stay the same test as in the search above. It reads the values round d started
        // from, so it finds the step that was really taken.
        const bool down = k == -d || (k != d && was(k - 1) < was(k + 1));
        const long prevK = down ? k + 1 : k - 1;
        const long prevX = was(prevK);
        const long prevY = prevX - prevK;
        // A step keeps the position before it, which is the index of the line removed from `a` or
        // added from `b`. Equal lines passed after it leave no step.
        steps.push_back(down ? Step{false, prevX, prevY} : Step{true, prevX, prevY});
        x = prevX;
        y = prevY;
    }
    std::reverse(steps.begin(), steps.end());
    for (const Step& s : steps) {
        const std::size_t ox = oldBase + static_cast<std::size_t>(s.x);
        const std::size_t ny = newBase + static_cast<std::size_t>(s.y);
        // A step joins the last run only if it starts where that run ends in both texts; otherwise
        // equal lines lie between. Replacing one line gives a removal at (0,0) and an addition at
        // (1,0), which make one run. As `out` is shared, runs of neighbouring blocks join too.
        const bool joins = !out.empty() && out.back().oldAt + out.back().removed.size() == ox &&
                           out.back().newAt + out.back().added.size() == ny;
        if (!joins)
            out.push_back({ox, ny, {}, {}});
        if (s.removed)
            out.back().removed.push_back(a[static_cast<std::size_t>(s.x)]);
        else
            out.back().added.push_back(b[static_cast<std::size_t>(s.y)]);
    }
}

void writeLine(std::string& out, char mark, std::string_view line)
{
    out += mark;
    out += line;
    if (line.empty() || line.back() != '\n')
        out += "\n\\ No newline at end of file\n";
}

// `from` is 0-based and the header 1-based: 26 with 7 lines gives "27,7", while 0 with none gives
// "0,0".
std::string range(std::size_t from, std::size_t count)
{
    // A range of no lines is named by the line before it.
    return std::to_string(count == 0 ? from : from + 1) + "," + std::to_string(count);
}

} // namespace

std::string unifiedDiff(std::string_view name, std::string_view bytes, std::span<const Edit> edits,
                        int context)
{
    if (edits.empty())
        return {};
    std::vector<std::size_t> starts{0}; // the first byte of every line
    // A line end at the very end of the file starts no further line, which keeps these starts in
    // step with linesOf.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' && i + 1 < bytes.size())
            starts.push_back(i + 1);
    const auto lineAt = [&starts](std::size_t offset) {
        return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) -
                                        starts.begin()) -
               1;
    };
    const std::vector<std::string_view> oldLines = linesOf(bytes);
    const auto lineEnd = [&](std::size_t line) {
        return line + 1 < starts.size() ? starts[line + 1] : bytes.size();
    };

    // The edits in blocks of whole lines; each block's lines diffed.
    std::vector<Change> changes;
    std::vector<std::string> texts; // the blocks' new text, kept for the views
    // There is at most one text per edit, so the vector never grows past this. Growing would move
    // the strings, and short ones can hold their characters inside themselves, leaving the views
    // in `changes` dangling.
    texts.reserve(edits.size());
    long shift = 0; // lines the blocks so far added, less those they removed
    for (std::size_t i = 0; i < edits.size();) {
        const std::size_t first = lineAt(edits[i].span.begin);
        // The span's end is exclusive, so an edit ending just after a line end stays off the next
        // line. An insertion, whose span is empty, counts as touching the line it begins on.
        std::size_t last = lineAt(std::max(edits[i].span.end, edits[i].span.begin + 1) - 1);
        std::size_t j = i + 1;
        // Two numbers on one line must share a block, or that line would be diffed twice, each
        // time with only one of them changed.
        while (j < edits.size() && lineAt(edits[j].span.begin) <= last) {
            last = std::max(last, lineAt(std::max(edits[j].span.end, edits[j].span.begin + 1) - 1));
            ++j;
        }
        const std::size_t begin = starts[first];
        const std::size_t end = lineEnd(last);
        std::string& text = texts.emplace_back();
        std::size_t at = begin;
        for (std::size_t e = i; e < j; ++e) {
            text.append(bytes.substr(at, edits[e].span.begin - at));
            text.append(edits[e].text);
            at = edits[e].span.end;
        }
        text.append(bytes.substr(at, end - at));
        const std::vector<std::string_view> before(
            oldLines.begin() + static_cast<std::ptrdiff_t>(first),
            oldLines.begin() + static_cast<std::ptrdiff_t>(last + 1));
        const std::vector<std::string_view> after = linesOf(text);
        diffLines(before, after, first, static_cast<std::size_t>(static_cast<long>(first) + shift),
                  changes);
        shift += static_cast<long>(after.size()) - static_cast<long>(before.size());
        i = j;
    }
    // Edits that put back the same text leave no changed line, and so no diff.
    if (changes.empty())
        return {};

    std::string out = "--- a/" + std::string(name) + "\n+++ b/" + std::string(name) + "\n";
    const std::size_t c = static_cast<std::size_t>(context);
    for (std::size_t h = 0; h < changes.size();) {
        std::size_t e = h + 1;
        while (e < changes.size() &&
               changes[e].oldAt <= changes[e - 1].oldAt + changes[e - 1].removed.size() + 2 * c)
            ++e;
        const Change& head = changes[h];
        const Change& tail = changes[e - 1];
        const std::size_t from = head.oldAt > c ? head.oldAt - c : 0;
        const std::size_t to = std::min(oldLines.size(), tail.oldAt + tail.removed.size() + c);
        // The lines between `from` and the first change are the same in both texts, so the new
        // start lies equally far back.
        const std::size_t newFrom = head.newAt - (head.oldAt - from);
        std::size_t newCount = to - from;
        for (std::size_t k = h; k < e; ++k)
            newCount = newCount + changes[k].added.size() - changes[k].removed.size();
        out += "@@ -" + range(from, to - from) + " +" + range(newFrom, newCount) + " @@\n";
        std::size_t line = from;
        for (std::size_t k = h; k < e; ++k) {
            for (; line < changes[k].oldAt; ++line)
                writeLine(out, ' ', oldLines[line]);
            for (const std::string_view removed : changes[k].removed)
                writeLine(out, '-', removed);
            for (const std::string_view added : changes[k].added)
                writeLine(out, '+', added);
            // `line` counts old lines only, so it skips the removed ones and added lines do not
            // move it.
            line += changes[k].removed.size();
        }
        for (; line < to; ++line)
            writeLine(out, ' ', oldLines[line]);
        h = e;
    }
    return out;
}

} // namespace tessary::renumber
