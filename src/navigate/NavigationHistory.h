#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace tessary::navigate {

// A place the caret stood: a character of a file (an empty name: of the
// document in front, which has no file yet).
struct CaretPlace {
    std::string file;
    int position = 0;

    friend bool operator==(const CaretPlace&, const CaretPlace&) = default;
};

// The places jumped from, for Go > Back and Go > Forward: each jump (to a
// definition, a record, a reference, a room of the map) leaves the place it
// started from on the back list and empties the forward list; Back goes to
// the last place left and keeps the place it leaves for Forward, and Forward
// the other way. The lists keep the latest kLimit places.
class NavigationHistory {
public:
    static constexpr std::size_t kLimit = 100;

    // A jump starts at `from`. The same place twice in a row is kept once.
    void jumpedFrom(CaretPlace from);
    // The place to go back to from `here`, if any; `here` is kept for
    // Forward.
    std::optional<CaretPlace> back(CaretPlace here);
    // The place to go forward to from `here`, if any; `here` is kept for
    // Back.
    std::optional<CaretPlace> forward(CaretPlace here);

    bool canGoBack() const { return !m_back.empty(); }
    bool canGoForward() const { return !m_forward.empty(); }

private:
    static void keep(std::deque<CaretPlace>& places, CaretPlace place);

    std::deque<CaretPlace> m_back;    // latest last
    std::deque<CaretPlace> m_forward; // nearest last
};

} // namespace tessary::navigate
