/*
 * Describes the kinds of zone command the dialog offers and turns one command between its line in
 * the file, ZoneCommandFields and the values an edit compares. The command letter steers it all:
 * writesFourth finds the kind by its letter and decides whether the third argument goes on the
 * line, for zoneCommandRecord and zoneCommandValues alike. zoneCommandFieldsOf keeps the rest of
 * the line and the lines after it, so that writing the command again brings them back.
 */
#include "rooms/ZoneCommandRecord.h"

#include "world/FormatTables.h"

#include "common/NumberRules.h"
#include "common/RecordText.h"

#include <algorithm>

namespace tessary {

namespace {

using enum ZoneCommandPicker;

// Every kind's first caption is the if-flag's, and opens its prompt.
constexpr std::string_view kIfFlagLabel = "If Flag:";

} // namespace

// The if-flag is the first number, so a command with three arguments has four. The answer comes
// from the format's own table; a letter unknown there gives false.
bool ZoneCommandKind::fourthNumber() const
{
    const world::ZoneCommandLetter* command = world::zoneCommandOf(letter);
    return command && command->threeArguments();
}

const std::vector<ZoneCommandKind>& zoneCommandKinds()
{
    // Labels and pickers pair by place: 0 is the if-flag, 1 to 3 the arguments. An empty last
    // label belongs to a kind without a third argument.
    static const std::vector<ZoneCommandKind> kinds{
        {.caption = "Load a Mobile",
         .letter = 'M',
         .labels = {kIfFlagLabel, "Mobile VNum:", "Max Existing:", "Room VNum:"},
         .pickers = {IfFlagPrompt, None, None, None}},
        {.caption = "Load an Object",
         .letter = 'O',
         .labels = {kIfFlagLabel, "Object VNum:", "Max Existing:", "Room VNum:"},
         .pickers = {IfFlagPrompt, None, None, None}},
        {.caption = "Give Object to Mobile",
         .letter = 'G',
         .labels = {kIfFlagLabel, "Object VNum:", "Max Existing:", ""},
         .pickers = {IfFlagPrompt, None, None, None}},
        {.caption = "Equip Mobile With Object",
         .letter = 'E',
         .labels = {kIfFlagLabel, "Object VNum:", "Max Existing:", "Equip Pos:"},
         .pickers = {IfFlagPrompt, None, None, Location}},
        {.caption = "Put Object in Object",
         .letter = 'P',
         .labels = {kIfFlagLabel, "Object VNum:", "Max Existing:", "Into Obj VNum:"},
         .pickers = {IfFlagPrompt, None, None, None}},
        {.caption = "Set the State of a Door",
         .letter = 'D',
         .labels = {kIfFlagLabel, "Room VNum:", "Exit Number:", "State:"},
         .pickers = {IfFlagPrompt, None, Exits, DoorState}},
        {.caption = "Remove Object from Room",
         .letter = 'R',
         .labels = {kIfFlagLabel, "Room VNum:", "Object VNum:", ""},
         .pickers = {IfFlagPrompt, None, None, None}},
    };
    return kinds;
}

const OptionLayout kZoneCommandLayout{
    .namePrefix = "Option", .firstNumber = 1, .fill = Fill::DownColumns, .lineSizes = {7}};

namespace {

// Whether the command's line has a fourth number.
bool writesFourth(char letter)
{
    // A letter outside the seven kinds gives false even if the format's table knows it, since the
    // kind is looked up first.
    const auto& kinds = zoneCommandKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const ZoneCommandKind& k) { return k.letter == letter; });
    return kind != kinds.end() && kind->fourthNumber();
}

} // namespace

RecordValues zoneCommandValues(const ZoneCommandFields& f)
{
    RecordValues values;
    // The third argument is listed for every letter, and `written` says whether it belongs on the
    // line.
    values.fields = {{.name = "letter", .text = std::string(1, f.letter)},
                     {.name = "ifFlag", .text = f.ifFlag},
                     {.name = "arguments", .index = 0, .text = f.arguments[0]},
                     {.name = "arguments", .index = 1, .text = f.arguments[1]},
                     {.name = "arguments",
                      .index = 2,
                      .text = f.arguments[2],
                      .written = writesFourth(f.letter)}};
    return values;
}

std::string zoneCommandRecord(const ZoneCommandFields& f)
{
    const bool fourth = writesFourth(f.letter);
    std::string line =
        std::string(1, f.letter) + " " + f.ifFlag + " " + f.arguments[0] + " " + f.arguments[1];
    if (fourth)
        line += " " + f.arguments[2];
    // The comment is joined without a blank because it holds its own: "M 0 3010 1 3062" and "
    // guard" give "M 0 3010 1 3062 guard".
    return RecordText{}.line(line + f.comment).raw(f.after).text();
}

ZoneCommandFields zoneCommandFieldsOf(const world::ParsedRecord& record, std::string_view bytes)
{
    ZoneCommandFields f;
    // Ends up behind the last field of the line, whatever order the fields come in; the comment is
    // cut from there.
    std::size_t last = record.hashLine.begin;
    for (const world::Field& field : record.fields) {
        // front() needs a non-empty text; without one the letter keeps its start value 'M'.
        if (field.name == world::FieldName::Letter && !field.text.empty())
            f.letter = field.text.front();
        else if (field.name == world::FieldName::IfFlag)
            f.ifFlag = field.text;
        else if (field.name == world::FieldName::Arguments && field.index >= 0 &&
                 static_cast<std::size_t>(field.index) < f.arguments.size())
            f.arguments[static_cast<std::size_t>(field.index)] = field.text;
        last = std::max(last, field.span.end);
    }
    const std::size_t next = nextLineStart(bytes, record.hashLine.begin);
    f.comment = withoutFinalLineEnd(bytes.substr(last, next - last));
    // `after` stays empty when the record ends with the command's own line.
    if (next < record.span.end)
        f.after = bytes.substr(next, record.span.end - next);
    return f;
}

std::string normaliseZoneArgument(std::string_view text)
{
    // "12abc" becomes "12" and "-5" becomes "0"; there is no upper bound.
    return normaliseNumber(text, {Bound::below("0")});
}

std::string normaliseIfFlag(std::string_view text)
{
    // Out of range on either side gives "1", so "-1" does not become "0" as it would in an
    // argument field.
    return normaliseWholeNumber(text, "1", {Bound::below("0", "1"), Bound::above("1", "1")});
}

} // namespace tessary
