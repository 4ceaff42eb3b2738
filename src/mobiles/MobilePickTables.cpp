#include "mobiles/MobilePickTables.h"

#include "world/FormatTables.h"

#include <deque>
#include <initializer_list>
#include <span>
#include <string>

namespace tessary {

namespace {

// A box for each of `order`'s bits (all of `values` in their order when
// none is given), named by the bit's letter.
std::vector<FlagBox> letterBoxes(std::span<const world::NamedValue> values,
                                 std::initializer_list<int> order = {})
{
    static constexpr std::string_view kLetters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<int> bits(order);
    if (bits.empty())
        for (const world::NamedValue& value : values)
            bits.push_back(value.number);
    std::vector<FlagBox> boxes;
    for (const int bit : bits)
        boxes.push_back({.name = kLetters.substr(static_cast<std::size_t>(bit), 1),
                         .caption = world::nameOf(values, bit),
                         .flag = bit});
    return boxes;
}

// The prompt's lines "4 - Sleeping", one for each of `numbers`; they stay as
// long as the prompts.
std::vector<std::string_view> numberedLines(std::span<const world::NamedValue> values,
                                            std::initializer_list<int> numbers)
{
    static std::deque<std::string> texts;
    std::vector<std::string_view> lines;
    for (const int number : numbers)
        lines.push_back(texts.emplace_back(std::to_string(number) + " - " +
                                           std::string(world::nameOf(values, number))));
    return lines;
}

} // namespace

const FlagTable& mobActionTable()
{
    // Flag 3 ("is a mobile") is the server's own: it sets it on every mobile.
    // The boxes: what a mobile does, whom it attacks, what it withstands.
    static const FlagTable table{
        .name = "MobAction",
        .caption = "Mob Action BitVector",
        .boxes = letterBoxes(world::circleVocabulary().mobileActions,
                             {0, 1, 2, 5, 6, 7, 11, 12, 8, 9, 10, 4, 13, 14, 15, 16, 17}),
        .columnSizes = {17},
        .form = FlagForm::Letter,
        .clearAfterOk = false,
        .routing = {.values = {kFlagsForSimpleMobile, kFlagsForEnhancedMobile}},
    };
    return table;
}

const FlagTable& mobAffectionTable()
{
    // Flags 8, 11, 14, 16, 17 and 20 are set by spells and the server, not by
    // a builder: the vocabulary leaves them out.
    static const FlagTable table{
        .name = "MobAffection",
        .caption = "Mob Affection BitVector",
        .boxes = letterBoxes(world::circleVocabulary().mobileAffects),
        .columnSizes = {16},
        .form = FlagForm::Letter,
        .clearAfterOk = false,
        .routing = {.values = {kFlagsForSimpleMobile, kFlagsForEnhancedMobile}},
        .border = Border::Sizable,
    };
    return table;
}

std::string promptText(const ChoicePrompt& prompt)
{
    std::string text;
    for (std::size_t i = 0; i < prompt.lines.size(); ++i) {
        // The line feed goes before each line but the first, so the text has none at its end, and
        // a prompt without lines gives an empty string.
        if (i > 0)
            text += '\n';
        text += prompt.lines[i];
    }
    return text;
}

namespace {

// The positions a builder gives: sleeping, resting, sitting, standing.
const std::vector<std::string_view> kPositions =
    numberedLines(world::circleVocabulary().positions, {4, 5, 6, 8});

} // namespace

const ChoicePrompt& loadPositionPrompt()
{
    static const ChoicePrompt prompt{.title = "Load Position", .lines = kPositions};
    return prompt;
}

const ChoicePrompt& defaultPositionPrompt()
{
    static const ChoicePrompt prompt{.title = "Default Position", .lines = kPositions};
    return prompt;
}

const ChoicePrompt& sexPrompt()
{
    static const ChoicePrompt prompt{
        .title = "Mob's Sex", .lines = numberedLines(world::circleVocabulary().sexes, {0, 1, 2})};
    return prompt;
}

} // namespace tessary
