/*
 * Parses object records into facts and fields, and reports what the server would reject, log or
 * correct. The path runs through read: the alias list and three more strings, three numeric lines,
 * checks on their values, and last readBlocks for the E, A and trigger blocks. readTypeLine splits
 * the first numeric line and leaves its flag words in m_flags and m_flagFields. Once all three
 * lines are in, read turns those words into bits and sets m_wear, which checkValues needs. A form
 * error ends the record, while a doubtful value is only warned about.
 */
#include "world/ObjectReader.h"

#include "world/DrinkNames.h"
#include "world/FieldScanner.h"
#include "world/FlagField.h"
#include "world/RecordFields.h"
#include "world/RecordFileReader.h"
#include "world/Spells.h"

#include <array>
#include <string>

namespace tessary::world {

namespace {

constexpr std::string_view kNear = "object";

constexpr int kMaxAffects = 6;
// Inclusive upper bound for the spell level of scrolls, potions, wands and staffs: 34 passes and
// 35 is warned about.
constexpr int kHighestLevel = 34;

// Object types whose values the server looks at when it boots.
constexpr int kScroll = 2;
constexpr int kWand = 3;
constexpr int kStaff = 4;
constexpr int kPotion = 10;
constexpr int kContainer = 15;
constexpr int kDrinkContainer = 17;
constexpr int kFountain = 23;

// One numeric line of an object, as the checker names it and the server's
// message counts it; its layout is the dialect's.
struct NumericLine {
    std::string_view code;
    std::string_view ordinal; // in the server's message
};

// Entry n belongs to line n of the dialect's object record, so the entries must stay in the order
// of the lines in the file.
constexpr std::array<NumericLine, 3> kNumericLines{{
    {.code = "obj-flags-form", .ordinal = "first"},
    {.code = "obj-values-form", .ordinal = "second"},
    {.code = "obj-weight-form", .ordinal = "third"},
}};

// The most numbers a line of the layout gives the checks below.
constexpr std::size_t kLineFields = 4;

// Besides what the base holds, an object keeps its flag words and wear bits in members, because
// they are produced in one method and used in another. They are valid only after readTypeLine has
// run for the current record.
class ObjectReader : RecordReader {
public:
    ObjectReader(LineReader& reader, FileFacts& facts) : RecordReader(reader, facts) {}

    // Stores the object before reading its body, so a record that fails later keeps its entry with
    // the vnum and place, while type and wear are filled in only after the three numeric lines
    // have been read.
    RecordEnd read(int vnum, const Line& hashLine)
    {
        m_vnum = vnum;
        // Taken before the new entry is added, so the size is that entry's index.
        record().facts = m_facts.objects.size();
        // The reference is used down to the checks on the values. Adding another object to the
        // vector before then could move its elements and leave the reference dangling.
        ObjectFacts& object = m_facts.objects.emplace_back();
        object.vnum = vnum;
        object.place = hashLine.whole();
        // Read apart from the other strings because an empty alias list ends the record, while
        // they may be empty. The result is also kept for the drink alias check at the end.
        const StringRead alias = m_reader.readString(kNear, vnum, LineReader::Shape::OneLine);
        if (!alias.ok)
            return RecordEnd::FileEnded;
        addField(stringField(FieldName::AliasList, alias), TextPart::Text);
        if (alias.empty) {
            m_sink.error(alias.first.place(0, 1), "obj-alias-empty",
                         "an object needs an alias list (the keywords players type)",
                         "Null obj name or format error at or near object #" + vnumText());
            return RecordEnd::Failed;
        }
        std::string_view shortDesc;
        for (const FieldName name :
             {FieldName::ShortDesc, FieldName::LongDesc, FieldName::ActionDesc}) {
            const StringRead text =
                m_reader.readString(kNear, vnum,
                                    name == FieldName::ShortDesc ? LineReader::Shape::OneLine
                                                                 : LineReader::Shape::Text);
            if (!text.ok)
                return RecordEnd::FileEnded;
            addField(stringField(name, text), TextPart::Text);
            if (name == FieldName::ShortDesc) {
                record().name = text.text;
                // Kept for the drink alias message, which quotes the short description.
                shortDesc = text.text;
            }
        }

        std::array<Line, 3> lines;
        std::array<std::array<Place, kLineFields>, 3> places{};
        std::array<std::array<int, kLineFields>, 3> numbers{};
        const std::span<const LineLayout> layouts = dialect().record(FileKind::Object)->lines;
        // Stops at the shorter of the two lists, so neither index can run past its end.
        for (std::size_t n = 0; n < kNumericLines.size() && n < layouts.size(); ++n) {
            const NumericLine& numeric = kNumericLines[n];
            const LineLayout& layout = layouts[n];
            const std::optional<Line> line = m_reader.getLine();
            if (!line) {
                m_sink.error(m_reader.endPlace(), numeric.code,
                             "the file ends where the \"" + std::string(layout.layout) +
                                 "\" line should be",
                             numericText(numeric, layout, 0));
                return RecordEnd::FileEnded;
            }
            lines[n] = *line;
            // The type line holds flag words as well as numbers, so it cannot go through the
            // number loop below.
            if (n == 0) {
                if (!readTypeLine(*line, layout, numbers[0][0], places[0][0]))
                    return failedAt(m_reader, *line);
                continue;
            }
            FieldScanner scan(line->text);
            // At most four fields go into the arrays, whatever the layout asks for; that is the
            // room they have.
            const int needed = std::min(layout.least, static_cast<int>(kLineFields));
            int got = 0;
            // The loop stops at the first field that is not a number, and got is then the number
            // of good ones. For "1 2 x 4" with four needed it is 2, which is what the server's
            // message shows as "got 2".
            for (; got < needed; ++got) {
                if (!scan.number(numbers[n][got]))
                    break;
                places[n][got] =
                    line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
                const LayoutField& field = layout.fields[static_cast<std::size_t>(got)];
                addField(scannedField(field.name, *line, scan, field.index));
            }
            if (got < needed) {
                m_sink.error(line->whole(), numeric.code,
                             "the line must read \"" + std::string(layout.layout) + "\"",
                             numericText(numeric, layout, got));
                return failedAt(m_reader, *line);
            }
            // Fields the layout names past the ones it needs (a level, a timer).
            for (int value = 0; static_cast<std::size_t>(got) < layout.fields.size() &&
                                scan.number(value);
                 ++got) {
                // The count goes on from the required fields: with three needed and five named, up
                // to two more are taken here. They are recorded as fields but not checked, and a
                // missing one is no error.
                const LayoutField& field = layout.fields[static_cast<std::size_t>(got)];
                addField(scannedField(field.name, *line, scan, field.index));
            }
        }
        object.type = numbers[0][0];
        const int lastType = dialect().vocabulary.lastItemType;
        // Only a warning: the type is kept as read, and the checks below do nothing for a type
        // they do not know.
        if (object.type < 1 || object.type > lastType)
            m_sink.warning(places[0][0], "obj-type-range",
                           "object type " + std::to_string(object.type) + " is not a type (1-" +
                               std::to_string(lastType) + ")");
        const Vocabulary& vocabulary = dialect().vocabulary;
        // The words lie in three runs of m_flagFields each: extra, wear, affects. With four per
        // kind, extra takes slots 0-3, wear 4-7 and affects 8-11, so part 1 is read from slots 1,
        // 5 and 9.
        for (std::size_t i = 0; i < m_flagFields; ++i) {
            const int part = static_cast<int>(i);
            readFlags(m_flags[i], lines[0], vocabulary.objectExtraField, dialect(), m_sink, part);
            const std::uint64_t wear = readFlags(m_flags[m_flagFields + i], lines[0],
                                                 vocabulary.objectWearField, dialect(), m_sink, part);
            // Only the first wear word is kept in the facts. The later ones are still checked by
            // readFlags, but their bits are dropped.
            if (i == 0)
                object.wear = wear;
            // Layouts without affects, and converted lines that leave them out, have an empty slot
            // here, which is skipped rather than read as a flag field.
            if (!m_flags[2 * m_flagFields + i].empty())
                readFlags(m_flags[2 * m_flagFields + i], lines[0], vocabulary.mobileAffectField,
                          dialect(), m_sink, part);
        }
        // Must come before checkValues, which tests bit 0 of it.
        m_wear = object.wear;
        checkValues(object.type, numbers[1], places[1], numbers[2], places[2]);
        // A container's value 2 is the vnum of its key (none at 0 or below).
        if (object.type == kContainer && numbers[1][2] > 0)
            addReference(m_facts, record(), ReferenceRole::ContainerKey, numbers[1][2],
                         places[1][2]);
        if (object.type == kDrinkContainer && dialect().logged.drinkAlias)
            checkDrinkAlias(alias, shortDesc);
        return readBlocks();
    }

private:
    // The type line: the type and the flag fields, in the dialect's layout
    // or an older one it converts; false (reported) when it does not read.
    bool readTypeLine(const Line& line, const LineLayout& layout, int& type, Place& typePlace)
    {
        // The word count picks the layout before any field is scanned, as it does for the flags
        // line of a mobile.
        const int count = wordCount(line.text);
        const bool converted = layout.converted(count);
        const std::span<const LayoutField> names =
            converted ? layout.convertedFields : layout.fields;
        // Extra and wear flags (and affects, where the layout has them), as
        // many fields each as the flag layout writes.
        m_flagFields = converted ? 1 : static_cast<std::size_t>(dialect().flagLayout.fields);
        // A converted line needs three fields: type, extra and wear. Its affects word is optional
        // and is tried separately below.
        const std::size_t least = converted ? 3 : static_cast<std::size_t>(layout.least);
        // Empties the slots left from an earlier call. The caller takes an empty slot to mean that
        // there are no affects, so an old word would be read as this object's.
        m_flags.fill({});
        FieldScanner scan(line.text);
        std::size_t got = 0;
        // Records the field just scanned and counts it. The count moves only on success, so it is
        // both the index of the next name and the number of fields that read.
        const auto kept = [&](bool read) {
            if (read) {
                const LayoutField& field = names[got++];
                addField(scannedField(field.name, line, scan, field.index));
            }
            return read;
        };
        bool read = kept(scan.number(type));
        if (read)
            typePlace = line.place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
        // Name 0 is the type, so the flag word for name got goes into slot got - 1: the first word
        // after the type lands in slot 0. The slot is picked before kept raises the count. Twelve
        // slots allow for three kinds of four words.
        while (read && got < names.size() && got < least)
            read = kept(scan.word(m_flags[got - 1]));
        // The result is dropped on purpose: an older line without the affects word is still
        // complete.
        if (converted && got < names.size())
            kept(scan.word(m_flags[got - 1]));
        // A line that is not converted must also have the layout's number of words, whether or not
        // its fields could be scanned.
        if (!read || (!converted && count < layout.least)) {
            // The count given to the server's message depends on the layout: with one word per
            // kind it is the fields that were scanned, with several it is the words on the line.
            // Nine words where thirteen are needed give "expecting 13 args, got 9".
            m_sink.error(line.whole(), kNumericLines[0].code,
                         "the line must read \"" + std::string(layout.layout) + "\"" +
                             (m_flagFields == 1 ? ""
                                                : ", with the flags in " +
                                                      std::to_string(m_flagFields) +
                                                      " fields each (" +
                                                      std::to_string(layout.least) + " fields)"),
                         numericText(kNumericLines[0], layout,
                                     m_flagFields == 1 ? static_cast<int>(got) : count));
            return false;
        }
        if (converted)
            m_sink.warning(line.whole(), "obj-flags-converted",
                           "a 3.x type line: the server converts this record to its 128-bit "
                           "layout and rewrites the file");
        return true;
    }

    // The expected number is the layout's own least, not the limit of four used for the arrays. A
    // line that is missing altogether is passed as 0.
    std::string numericText(const NumericLine& numeric, const LineLayout& layout, int got) const
    {
        return "Format error in " + std::string(numeric.ordinal) + " numeric line (expecting " +
               std::to_string(layout.least) + " args, got " + std::to_string(got) + "), object #" +
               vnumText();
    }

    // What the server logs, or corrects without a word, about the values.
    void checkValues(int type, const std::array<int, 4>& v, const std::array<Place, 4>& at,
                     const std::array<int, 4>& w, const std::array<Place, 4>& wat)
    {
        // Here v and at are the numbers and places of the values line, w and wat those of the
        // weight line, where w[0] is the weight and w[2] the rent.
        if (w[0] < 0)
            m_sink.warning(wat[0], "obj-weight-negative", "a negative weight: the server logs it");
        if (w[2] < 0)
            m_sink.warning(wat[2], "obj-rent-negative",
                           "a negative rent per day: the server logs it");
        if (type == kDrinkContainer || type == kFountain) {
            // In dialects with the narrowed checks, two cases go unreported: contents above a
            // capacity of 0 or less, and a low weight on an object whose wear bit 0 is not set.
            const bool narrowed = dialect().logged.drinkChecksNarrowed;
            if (v[1] > v[0] && (!narrowed || v[0] > 0))
                m_sink.warning(at[1], "obj-drink-capacity",
                               "the container holds more (" + std::to_string(v[1]) +
                                   ") than its capacity (" + std::to_string(v[0]) +
                                   "): the server logs it");
            // With contents of 10 and a weight of 7, the warning gives the corrected weight as 10
            // + 5 = 15. This is tested apart from the capacity, so one container can get both
            // warnings.
            if (w[0] < v[1] && (!narrowed || (m_wear & 1) != 0))
                m_sink.warning(wat[0], "obj-drink-weight",
                               "the container weighs less than its contents: the server sets "
                               "its weight to " +
                                   std::to_string(v[1] + 5));
        }
        // The two groups use their values differently: scrolls and potions hold spells in values 1
        // to 3, while wands and staffs hold the maximum charges in 1, the charges left in 2 and a
        // single spell in 3.
        const bool spellHolder = type == kScroll || type == kPotion;
        const bool wandOrStaff = type == kWand || type == kStaff;
        if (!spellHolder && !wandOrStaff)
            return;
        if (v[0] < 0 || v[0] > kHighestLevel)
            m_sink.warning(at[0], "obj-spell-level",
                           "spell level " + std::to_string(v[0]) +
                               " is outside 0-34: the server logs it");
        // Starts at 3 for wands and staffs so that their charges are not taken for spell numbers.
        // Spell 0 is tested first because it gets its own message.
        for (int i = wandOrStaff ? 3 : 1; i < 4; ++i)
            if (v[i] == 0)
                m_sink.warning(at[i], "obj-spell-undefined",
                               "spell 0 is no spell (-1 is none): a full boot logs the object's "
                               "\"UNDEFINED spell #0\"");
            else if (!isSpellOrNone(dialect().vocabulary.spells, v[i]))
                m_sink.warning(at[i], "obj-spell-unknown",
                               "spell " + std::to_string(v[i]) +
                                   " is not a spell: the server logs it");
        // Equal numbers are fine: a full wand with 5 of 5 charges gives no warning.
        if (wandOrStaff && v[2] > v[1])
            m_sink.warning(at[2], "obj-charges",
                           "more charges (" + std::to_string(v[2]) + ") than the maximum (" +
                               std::to_string(v[1]) + "): the server logs it");
    }

    // 3.1 wants a drink container's last alias (after the last blank) to be
    // a liquid's name; it logs the object with the vnum -1.
    void checkDrinkAlias(const StringRead& alias, std::string_view shortDesc)
    {
        // Without a blank, find_last_of gives npos, and adding 1 wraps to 0, so a single alias is
        // taken whole. In "barrel water" the blank is at 6, and the text from 7 on is "water".
        const std::string_view last = alias.text.substr(alias.text.find_last_of(' ') + 1);
        if (isDrinkName(dialect().vocabulary.drinkNames, last))
            return;
        m_sink.warning(alias.first.place(0, alias.text.size()), "obj-drink-alias",
                       "the last alias, \"" + std::string(last) +
                           "\", is not a liquid's name (water, beer, wine, ale, ...): the " +
                           std::string(dialect().name) + " server logs \"Object #-1 (" +
                           std::string(shortDesc) + ") doesn't have drink type as last alias. (" +
                           std::string(alias.text) + ")\"");
    }

    // The flag words of the type line as typed: extra first, then wear, then affects, with
    // m_flagFields words each. These are views that do not own their text.
    std::array<std::string_view, 12> m_flags;
    // Words per kind of flag: 1 for a converted line, otherwise the number in the dialect's flag
    // layout. It can be at most 4, since m_flags has twelve slots for three kinds.
    std::size_t m_flagFields = 1;
    std::uint64_t m_wear = 0; // the object's wear flags (bit 0: it can be taken)

    // Takes blocks in whatever order they come until a line starting with "#" or "$" ends the
    // object. The first character alone decides what a line is, unless readTriggerLine claims the
    // line first.
    RecordEnd readBlocks()
    {
        int affects = 0;
        int extraDescs = 0;
        for (;;) {
            const std::optional<Line> line = m_reader.getLine();
            if (!line)
                return RecordEnd::Done; // the file loop reports the missing "$"
            // Has to come before the switch, where a trigger line would otherwise fall to the
            // default case and fail the record.
            if (readTriggerLine(*line))
                continue;
            switch (line->text.front()) {
            case '#':
            case '$':
                // The line belongs to whatever follows this object, so it is put back to be read
                // again.
                m_reader.pushBack(*line);
                return RecordEnd::Done;
            case 'E':
                m_reader.mark(*line, 0, 1, TextPart::Marker);
                // The counter is raised after use, so the first description gets number 0. A false
                // result is treated as the end of the file.
                if (!readExtraDesc(kNear, extraDescs++))
                    return RecordEnd::FileEnded;
                break;
            case 'A': {
                m_reader.mark(*line, 0, 1, TextPart::Marker);
                // Counted before the test, so the sixth block passes and the seventh fails at
                // once, without its line of numbers being read.
                if (++affects > kMaxAffects) {
                    m_sink.error(line->whole(), "obj-affect-count",
                                 "a seventh A block: an object has six at most",
                                 "Too many A fields (6 max)");
                    return RecordEnd::Failed;
                }
                const std::optional<Line> numbers = m_reader.getLine();
                int value = 0;
                // The scanner needs some text even when the file has ended, so it gets an empty
                // view. The missing line itself is dealt with in the condition below.
                FieldScanner scan(numbers ? numbers->text : std::string_view{});
                // The counter has already been raised for this block, so the first affect gets
                // index 0.
                const int index = affects - 1;
                const auto kept = [&](bool read, FieldName name) {
                    if (read)
                        addField(scannedField(name, *numbers, scan, index));
                    return read;
                };
                // The test for a missing line must stay first: kept dereferences numbers, and the
                // || makes sure it is not called without a line.
                if (!numbers || !kept(scan.number(value), FieldName::AffectWhere) ||
                    !kept(scan.number(value), FieldName::AffectValue)) {
                    m_sink.error(numbers ? numbers->whole() : m_reader.endPlace(),
                                 "obj-affect-form",
                                 "the line after A must hold two numbers: location, modifier",
                                 "Format error in 'A' field");
                    // A line that is there but malformed fails this record only, while a missing
                    // one means that the file is over. The place of the error is chosen the same
                    // way.
                    return numbers ? failedAt(m_reader, *numbers) : RecordEnd::FileEnded;
                }
                break;
            }
            default:
                m_sink.error(line->whole(), "obj-expect-block",
                             "an object goes on with an E (extra description) or A (affect) "
                             "block, or the next record",
                             "Format error in object #" + vnumText() +
                                 ": expecting 'E', 'A', '$', or next object number");
                // Unlike "#" and "$", the unexpected line is not put back here.
                return RecordEnd::Failed;
            }
        }
    }
};

} // namespace

// The only name here that other code can link to; the class, its tables and constants are local to
// this source.
void readObjectFile(LineReader& reader, std::string_view fileName, FileFacts& facts)
{
    readRecordsWith<ObjectReader>(reader, fileName, kObjectRecords, facts);
}

} // namespace tessary::world
