/*
 * Keeps two bounded stacks of caret places and moves places from one to the other as the builder
 * goes back and forward.
 */
#include "navigate/NavigationHistory.h"

#include <utility>

namespace tessary::navigate {

void NavigationHistory::keep(std::deque<CaretPlace>& places, CaretPlace place)
{
    if (!places.empty() && places.back() == place)
        return;
    places.push_back(std::move(place));
    // With the 101st place the oldest goes, so the list stays at 100.
    if (places.size() > kLimit)
        places.pop_front();
}

void NavigationHistory::jumpedFrom(CaretPlace from)
{
    keep(m_back, std::move(from));
    m_forward.clear();
}

std::optional<CaretPlace> NavigationHistory::back(CaretPlace here)
{
    // A Back from the place last left (no move since) goes one further.
    while (!m_back.empty() && m_back.back() == here)
        m_back.pop_back();
    // If the loop emptied the list, `here` is not kept for Forward.
    if (m_back.empty())
        return std::nullopt;
    // After a jump from A to B, Back at B returns A and leaves B for Forward.
    CaretPlace to = std::move(m_back.back());
    m_back.pop_back();
    keep(m_forward, std::move(here));
    return to;
}

std::optional<CaretPlace> NavigationHistory::forward(CaretPlace here)
{
    while (!m_forward.empty() && m_forward.back() == here)
        m_forward.pop_back();
    if (m_forward.empty())
        return std::nullopt;
    CaretPlace to = std::move(m_forward.back());
    m_forward.pop_back();
    keep(m_back, std::move(here));
    return to;
}

} // namespace tessary::navigate
