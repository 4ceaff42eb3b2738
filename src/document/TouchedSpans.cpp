#include "document/TouchedSpans.h"

#include <algorithm>
#include <iterator>

namespace tessary {

namespace {

// How much longer a stretch is now than it was in the base.
int grownBy(const TouchedSpans::Span& s)
{
    return (s.end - s.start) - (s.baseEnd - s.baseStart);
}

} // namespace

void TouchedSpans::edit(int position, int removed, int added)
{
    if (removed == 0 && added == 0)
        return;
    const int editEnd = position + removed;
    // The first stretch that reaches the edit, and the stretches from it that
    // the edit touches or adjoins.
    auto first = std::find_if(m_spans.begin(), m_spans.end(),
                              [position](const Span& s) { return s.end >= position; });
    int shiftBefore = 0;
    for (auto it = m_spans.begin(); it != first; ++it)
        shiftBefore += grownBy(*it);
    auto last = first;
    int shiftThrough = shiftBefore;
    while (last != m_spans.end() && last->start <= editEnd) {
        shiftThrough += grownBy(*last);
        ++last;
    }
    Span joined;
    const int change = added - removed;
    if (first != last && first->start <= position) {
        joined.start = first->start;
        joined.baseStart = first->baseStart;
    } else {
        // Untouched text before: the base's, moved by the stretches before it.
        joined.start = position;
        joined.baseStart = position - shiftBefore;
    }
    if (first != last && std::prev(last)->end >= editEnd) {
        joined.end = std::prev(last)->end + change;
        joined.baseEnd = std::prev(last)->baseEnd;
    } else {
        joined.end = position + added;
        joined.baseEnd = editEnd - shiftThrough;
    }
    for (auto it = last; it != m_spans.end(); ++it) {
        it->start += change;
        it->end += change;
    }
    const auto at = m_spans.erase(first, last);
    m_spans.insert(at, joined);
    if (m_spans.size() > m_limit) {
        Span all{m_spans.front().start, m_spans.back().end, m_spans.front().baseStart,
                 m_spans.back().baseEnd};
        m_spans.assign(1, all);
    }
}

long long TouchedSpans::touchedCharacters() const
{
    long long n = 0;
    for (const Span& s : m_spans)
        n += s.end - s.start;
    return n;
}

} // namespace tessary
