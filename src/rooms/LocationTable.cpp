/*
 * Builds the pick list of equip positions from the vocabulary on the first call and returns a
 * reference to that one table from then on, so callers share it and must not expect a copy.
 */
#include "rooms/LocationTable.h"

#include "world/FormatTables.h"

namespace tessary {

const PickListTable& locationTable()
{
    static const PickListTable table{
        .name = "Location",
        .caption = "Equip Position",
        // Every position, in number order.
        .choices =
            [] {
                std::vector<PickChoice> choices;
                for (const world::NamedValue& place : world::circleVocabulary().equipPositions)
                    choices.push_back({.caption = place.name, .value = place.number});
                return choices;
            }(),
        .columnSizes = {9, 9},
        .defaultValue = std::nullopt,
    };
    return table;
}

} // namespace tessary
