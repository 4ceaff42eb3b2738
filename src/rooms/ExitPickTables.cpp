#include "rooms/ExitPickTables.h"

#include "world/FormatTables.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace tessary {

namespace {

// The directions numbered `order`, in that order, as pick-list buttons.
std::vector<PickChoice> directionChoices(std::initializer_list<int> order)
{
    std::vector<PickChoice> choices;
    for (const int number : order)
        choices.push_back(
            {.caption = world::circleVocabulary().directions[static_cast<std::size_t>(number)].name,
             .value = number});
    return choices;
}

// A button shows "&&" as "&" ("&" alone marks its shortcut letter): the
// captions stay as long as the tables.
std::string_view buttonCaption(std::string_view name)
{
    static std::deque<std::string> escaped;
    if (name.find('&') == std::string_view::npos)
        return name;
    std::string caption;
    for (const char c : name) {
        caption += c;
        if (c == '&')
            caption += '&';
    }
    return escaped.emplace_back(std::move(caption));
}

} // namespace

const PickListTable& exitsTable()
{
    // The server numbers the directions north 0, east 1, south 2, west 3, up 4, down 5.
    static const PickListTable table{
        .name = "Exits",
        .caption = "Exits",
        .choices = directionChoices({0, 2, 1, 3, 4, 5}),
        .columnSizes = {6},
        .defaultValue = std::nullopt,
    };
    return table;
}

const PickListTable& doorStateTable()
{
    static const PickListTable table{
        .name = "DoorState",
        .caption = "Door State",
        .choices =
            [] {
                std::vector<PickChoice> choices;
                for (const world::NamedValue& state : world::circleVocabulary().doorStates)
                    choices.push_back(
                        {.caption = buttonCaption(state.name), .value = state.number});
                return choices;
            }(),
        .columnSizes = {3},
        .defaultValue = std::nullopt,
    };
    return table;
}

} // namespace tessary
