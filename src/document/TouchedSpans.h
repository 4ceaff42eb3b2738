#pragma once

#include <cstddef>
#include <vector>

namespace tessary {

// The stretches of a text that edits have touched since a base version of
// it (the bytes last read or written), so that Save encodes those and copies
// the rest from the base. Each stretch is known where it lies in the text now
// and where it lay in the base; between two stretches the text is the base's,
// moved by what the edits before it took away or added. Edits that touch or
// adjoin a stretch join it; past `limit` stretches they all join into one,
// from the first to the last.
class TouchedSpans {
public:
    struct Span {
        int start = 0; // [start, end) in the text now
        int end = 0;
        int baseStart = 0; // [baseStart, baseEnd) in the base
        int baseEnd = 0;
    };

    explicit TouchedSpans(std::size_t limit = 1024) : m_limit(limit) {}

    // Nothing is touched: the text is the base.
    void clear() { m_spans.clear(); }
    // `removed` characters at `position` of the text went, `added` came.
    void edit(int position, int removed, int added);

    // In the order of the text, apart from one another.
    const std::vector<Span>& spans() const { return m_spans; }
    bool empty() const { return m_spans.empty(); }
    // The characters of the text now that the stretches hold.
    long long touchedCharacters() const;

private:
    std::vector<Span> m_spans;
    std::size_t m_limit;
};

} // namespace tessary
