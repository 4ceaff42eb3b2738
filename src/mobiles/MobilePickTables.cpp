/*
 * Holds the fixed data behind the pick windows and input prompts of the mobile dialogs. Two tables
 * list the action and affection flags as check boxes, and three prompts list the numbers a
 * position or sex field takes. Each accessor builds its object on the first call and then returns
 * a reference to that same object, so callers may keep the reference. promptText turns a prompt's
 * lines into one string.
 */
#include "mobiles/MobilePickTables.h"

namespace tessary {

// A box's name is the letter of its flag number counted from a = 0, so "l" goes with 11 and "r"
// with 17; keep the two in step. The boxes are not in flag order (11 and 12 stand before 8, and 4
// follows 10), so a position in the list says nothing about the flag. The one column size, 17,
// equals the number of boxes and has to change with them.
const FlagTable& mobActionTable()
{
    // Flag 3 ("is a mobile") is the server's own: it sets it on every mobile.
    static const FlagTable table{
        .name = "MobAction",
        .caption = "Mob Action BitVector",
        .boxes = {{.name = "a", .caption = "Special Procedures", .flag = 0},
                  {.name = "b", .caption = "Sentinel", .flag = 1},
                  {.name = "c", .caption = "Scavenger", .flag = 2},
                  {.name = "f", .caption = "Aggressive", .flag = 5},
                  {.name = "g", .caption = "Stay in Zone", .flag = 6},
                  {.name = "h", .caption = "Wimpy", .flag = 7},
                  {.name = "l", .caption = "Remembers Attacker", .flag = 11},
                  {.name = "m", .caption = "Helps Other Fighting Mobs", .flag = 12},
                  {.name = "i", .caption = "Agressive - Evil", .flag = 8},
                  {.name = "j", .caption = "Agressive - Good", .flag = 9},
                  {.name = "k", .caption = "Agressive - Neutral", .flag = 10},
                  {.name = "e", .caption = "Cannot be Backstabbed", .flag = 4},
                  {.name = "n", .caption = "Cannot be Charmed", .flag = 13},
                  {.name = "o", .caption = "Cannot be Summoned", .flag = 14},
                  {.name = "p", .caption = "Cannot be put to Sleep", .flag = 15},
                  {.name = "q", .caption = "Cannot be Bashed", .flag = 16},
                  {.name = "r", .caption = "Cannot be Blinded", .flag = 17}},
        .columnSizes = {17},
        .form = FlagForm::Letter,
        .clearAfterOk = false,
        .routing = {.values = {kFlagsForSimpleMobile, kFlagsForEnhancedMobile}},
    };
    return table;
}

// The letters follow the flag numbers here too, with gaps where flags are left out: "h" is 7 and
// the next box, "j", is 9. The 16 in columnSizes is again the number of boxes.
const FlagTable& mobAffectionTable()
{
    // Flags 8, 11, 14, 16, 17 and 20 are set by spells and the server, not by
    // a builder.
    static const FlagTable table{
        .name = "MobAffection",
        .caption = "Mob Affection BitVector",
        .boxes = {{.name = "a", .caption = "Blind", .flag = 0},
                  {.name = "b", .caption = "Invisible", .flag = 1},
                  {.name = "c", .caption = "Detect Alignment", .flag = 2},
                  {.name = "d", .caption = "Detect Invisible", .flag = 3},
                  {.name = "e", .caption = "Detect Magic", .flag = 4},
                  {.name = "f", .caption = "Sence Life", .flag = 5},
                  {.name = "g", .caption = "WaterWalk", .flag = 6},
                  {.name = "h", .caption = "Sanctuary", .flag = 7},
                  {.name = "j", .caption = "Cursed", .flag = 9},
                  {.name = "k", .caption = "Infravision", .flag = 10},
                  {.name = "m", .caption = "Protection - Evil", .flag = 12},
                  {.name = "n", .caption = "Protection - Good", .flag = 13},
                  {.name = "p", .caption = "Not Trackable", .flag = 15},
                  {.name = "s", .caption = "Sneak", .flag = 18},
                  {.name = "t", .caption = "Hide", .flag = 19},
                  // Flag 21 marks a charmed creature that follows its master;
                  // immunity to charm is the action flag n.
                  {.name = "v", .caption = "Charmed", .flag = 21}},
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

// Shared by both position prompts, which copy it on their first call; that call must come after
// this file's static initialisation. The numbers skip 7, so take a choice from its text, not from
// its index.
const std::vector<std::string_view> kPositions = {"4 - Sleeping", "5 - Resting", "6 - Sitting",
                                                  "8 - Standing"};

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
    // These choices match the sex bounds in mobileNumberBounds, 0 to 2; a new choice needs both
    // changed.
    static const ChoicePrompt prompt{
        .title = "Mob's Sex",
        .lines = {"0 - Neutral (it/its)", "1 - Male (he/his)", "2 - Female (she/her)"}};
    return prompt;
}

} // namespace tessary
