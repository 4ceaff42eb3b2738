/*
 * Parses mobile records into facts and fields, and reports through m_sink what the server would
 * reject, clamp or convert. The path runs through read: four strings, the flags line,
 * readSimpleLines for the three numeric lines, then readEspecs when the type letter is E, and last
 * the trigger lines. The steps share the base class's reader, current record and m_vnum, and take
 * lines from that one reader, so their order is the order of the file. The RecordEnd they return
 * tells whether the record was read to its end, failed, or ran into the end of the file. Warnings
 * never stop a record.
 */
#include "world/MobileReader.h"

#include "world/FieldScanner.h"
#include "world/FlagField.h"
#include "world/RecordFields.h"
#include "world/RecordFileReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace tessary::world {

namespace {

constexpr std::string_view kNear = "mob";

// An E-section keyword and the range the server clamps its value to.
struct EspecKeyword {
    std::string_view name;
    // Both bounds are inclusive: a value equal to low or high is not reported as out of range.
    int low;
    int high;
    int meaningfulHigh; // values above it are kept but mean nothing
};

// The position in this table is stored as the index of the record's Extras field (Str is 1, Cha is
// 7), and the dialect's extra keywords are numbered on from the table's size, so the first of them
// is 8. Inserting or reordering entries changes those indexes.
constexpr std::array<EspecKeyword, 8> kEspecKeywords{{
    {.name = "BareHandAttack", .low = 0, .high = 99, .meaningfulHigh = 14},
    {.name = "Str", .low = 3, .high = 25, .meaningfulHigh = 25},
    {.name = "StrAdd", .low = 0, .high = 100, .meaningfulHigh = 100},
    {.name = "Int", .low = 3, .high = 25, .meaningfulHigh = 25},
    {.name = "Wis", .low = 3, .high = 25, .meaningfulHigh = 25},
    {.name = "Dex", .low = 3, .high = 25, .meaningfulHigh = 25},
    {.name = "Con", .low = 3, .high = 25, .meaningfulHigh = 25},
    {.name = "Cha", .low = 3, .high = 25, .meaningfulHigh = 25},
}};

// Setting bit 0x20 folds the case of ASCII letters: 'S' (0x53) and 's' (0x73) both become 0x73.
// The sizes must be compared first, because this form of std::equal reads as many characters of b
// as a has.
bool sameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

// Holds no data of its own: the reader, the facts, the sink and the current record come from the
// base. Inheritance is private, so outside code sees only the constructor and read. The private
// methods build their messages from m_vnum and therefore depend on read having set it.
class MobileReader : RecordReader {
public:
    MobileReader(LineReader& reader, FileFacts& facts) : RecordReader(reader, facts) {}

    // Adds the mobile to the facts before reading its body, so a record that fails later still has
    // its entry with the vnum and the place of the "#" line. An early return leaves the fields
    // gathered so far in the record.
    RecordEnd read(int vnum, const Line& hashLine)
    {
        m_vnum = vnum;
        // The size before the push_back is the index of the entry about to be added: with five
        // mobiles stored, the new one is number 5. Swapping these two statements would make the
        // index one too high.
        record().facts = m_facts.mobiles.size();
        m_facts.mobiles.push_back({vnum, hashLine.whole()});
        for (const FieldName name : {FieldName::AliasList, FieldName::ShortDesc,
                                     FieldName::LongDesc, FieldName::DetailedDesc}) {
            // The first two strings are asked for as a single line, the other two as text that may
            // have more. The loop's order is the order of the strings in the file.
            const StringRead text =
                m_reader.readString(kNear, vnum,
                                    name == FieldName::AliasList || name == FieldName::ShortDesc
                                        ? LineReader::Shape::OneLine
                                        : LineReader::Shape::Text);
            // A string that cannot be read to its end ends the whole file, not only this record,
            // so none of the lines below are tried.
            if (!text.ok)
                return RecordEnd::FileEnded;
            addField(stringField(name, text), TextPart::Text);
            if (name == FieldName::ShortDesc)
                record().name = text.text;
        }

        // Shared by the two form errors of the flags line. As a lambda it builds the text only
        // when one of them is reported.
        const auto server = [this] {
            return "Format error after string section of mob #" + vnumText();
        };
        const std::optional<Line> line = m_reader.getLine();
        if (!line) {
            m_sink.error(m_reader.endPlace(), "mob-flags-form",
                         "the file ends where the mobile's \"action affection alignment type\" "
                         "line should be",
                         server());
            return RecordEnd::FileEnded;
        }
        // The line's layout: the dialect's, or an older one it converts.
        const LineLayout& layout = dialect().record(FileKind::Mobile)->lines.front();
        // The word count alone decides which layout the line is read with, before any field is
        // scanned.
        const int count = wordCount(line->text);
        const bool converted = layout.converted(count);
        const std::span<const LayoutField> names =
            converted ? layout.convertedFields : layout.fields;
        // The last two names are alignment and type, and the rest split evenly into action and
        // affection words. Four names give (4 - 2) / 2 = 1 word of each kind, ten names give 4.
        // The flags array has eight slots, so four of each kind is the limit, and a layout needs
        // at least two names or the unsigned subtraction wraps.
        const std::size_t flagFields = (names.size() - 2) / 2;
        FieldScanner scan(line->text);
        std::array<std::string_view, 8> flags;
        int alignment = 0;
        char type = 0;
        std::size_t at = 0;
        // Records the field the scanner has just read, so it must be called directly on the result
        // of a scan. The index moves on only after a success, which keeps names in step with the
        // scanner.
        const auto kept = [&](bool read, TextPart part = TextPart::Numbers) {
            if (read) {
                const LayoutField& field = names[at++];
                addField(scannedField(field.name, *line, scan, field.index), part);
            }
            return read;
        };
        bool read = true;
        // Action words fill the first half of flags and affection words the second, so affection
        // word i is found at flags[flagFields + i].
        for (std::size_t i = 0; read && i < 2 * flagFields; ++i)
            read = kept(scan.word(flags[i]));
        // The && chain stops at the first field that does not read, so nothing after it is scanned
        // or recorded.
        read = read && kept(scan.number(alignment)) && kept(scan.character(type), TextPart::Marker);
        // A line that is not converted must also have enough words: one with fewer than the
        // layout's least is refused even if the scanner got a value for each field. A converted
        // line has already been matched by its count.
        if (!read || (!converted && count < layout.least)) {
            m_sink.error(line->whole(), "mob-flags-form",
                         layout.least == 4
                             ? std::string("the line after the descriptions needs four fields: "
                                           "action flags, affection flags, alignment, type")
                             : "the line after the descriptions needs " +
                                   std::to_string(layout.least) +
                                   " fields: action flags and affection flags in " +
                                   std::to_string((layout.least - 2) / 2) +
                                   " fields each, alignment, type (or the older four)",
                         server());
            return failedAt(m_reader, *line);
        }
        // The type is the last field scanned, so the scanner's field start is still the position
        // of its letter. Another scan before this line would move the place that the type error
        // points at.
        const Place typePlace = line->place(scan.fieldStart(), 1);
        if (converted)
            m_sink.warning(line->whole(), "mob-flags-converted",
                           "a 3.x flags line: the server converts this record to its 128-bit "
                           "layout and rewrites the file, its affection flags each moved up " +
                               std::to_string(dialect().flagLayout.affectsFrom) + " bit");
        // The last argument is the word's number among its own kind. With four words each,
        // flags[5] is affection word 1, and its bits are read as belonging to the second word of
        // that field.
        for (std::size_t i = 0; i < flagFields; ++i) {
            readFlags(flags[i], *line, dialect().vocabulary.mobileActionField, dialect(), m_sink,
                      static_cast<int>(i));
            readFlags(flags[flagFields + i], *line, dialect().vocabulary.mobileAffectField,
                      dialect(), m_sink, static_cast<int>(i));
        }
        // Clearing bit 0x20 accepts both cases: 's' (0x73) becomes 'S' (0x53). The messages below
        // still show the letter as typed.
        const char upper = static_cast<char>(type & ~0x20);
        if (upper != 'S' && upper != 'E') {
            m_sink.error(typePlace, "mob-type",
                         std::string("mobile type \"") + type + "\": only S and E exist",
                         "Unsupported mob type '" + std::string(1, type) + "' in mob #" +
                             vnumText());
            return RecordEnd::Failed;
        }
        // Type S and type E share these three lines, so they are read before the type matters
        // again.
        if (const RecordEnd end = readSimpleLines(); end != RecordEnd::Done)
            return end;
        const RecordEnd end = upper == 'E' ? readEspecs() : RecordEnd::Done;
        // Trigger lines follow the E section, so they are looked for only when the part before
        // them ended normally. After a failure or the end of the file the reader does not stand at
        // their start.
        if (end == RecordEnd::Done)
            readTriggerLines();
        return end;
    }

private:
    // The three numeric lines every mobile has.
    RecordEnd readSimpleLines()
    {
        // The server names the three lines by their position after the type letter, so each has
        // its own message builder in this method.
        const auto first = [this] {
            return "Format error in mob #" + vnumText() + ", first line after S flag";
        };
        std::optional<Line> line = m_reader.getLine();
        if (!line) {
            m_sink.error(m_reader.endPlace(), "mob-dice-form",
                         "the file ends where the \"level thac0 ac NdS+B NdS+B\" line should be",
                         first());
            return RecordEnd::FileEnded;
        }
        // The fields that read before the bad one have already been added and stay in the record.
        if (!readDiceLine(*line)) {
            m_sink.error(line->whole(), "mob-dice-form",
                         "the line must read \"level thac0 ac NdS+B NdS+B\" (hit points and "
                         "damage, with a literal d and +)",
                         first());
            return failedAt(m_reader, *line);
        }

        const auto second = [this] {
            return "Format error in mob #" + vnumText() + ", second line after S flag";
        };
        line = m_reader.getLine();
        if (!line) {
            m_sink.error(m_reader.endPlace(), "mob-gold-form",
                         "the file ends where the \"gold experience\" line should be", second());
            return RecordEnd::FileEnded;
        }
        FieldScanner gold(line->text);
        int value = 0;
        // The scan in the argument runs before this body, so the scanner describes the number just
        // read. Only the field is recorded: value is a throwaway that the second number
        // overwrites.
        const auto keptGold = [&](bool read, FieldName name) {
            if (read)
                addField(scannedField(name, *line, gold));
            return read;
        };
        // The || stops at a bad gold value, so experience is never scanned from the wrong place.
        if (!keptGold(gold.number(value), FieldName::Gold) ||
            !keptGold(gold.number(value), FieldName::Experience)) {
            m_sink.error(line->whole(), "mob-gold-form",
                         "the line must hold two numbers: gold, experience", second());
            return failedAt(m_reader, *line);
        }

        const auto last = [this] { return "Format error in last line of mob #" + vnumText(); };
        line = m_reader.getLine();
        if (!line) {
            m_sink.error(m_reader.endPlace(), "mob-position-form",
                         "the file ends where the \"load_position default_position sex\" line "
                         "should be",
                         last());
            return RecordEnd::FileEnded;
        }
        FieldScanner scan(line->text);
        // There is room for four numbers though the line needs three, so that a fourth can be
        // noticed and its place reported.
        std::array<int, 4> numbers{};
        std::array<Place, 4> places{};
        int count = 0;
        const LineLayout& positions = dialect().line(FileKind::Mobile, FieldName::LoadPosition);
        const auto kept = static_cast<int>(positions.fields.size());
        // The count is tested first because numbers[count] would be out of bounds at 4. A fifth
        // number is never looked at.
        while (count < 4 && scan.number(numbers[count])) {
            places[count] = line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
            // A number past the layout's named fields is counted for the check below but does not
            // become a field.
            if (count < kept)
                addField(scannedField(positions.fields[static_cast<std::size_t>(count)].name, *line,
                                      scan));
            ++count;
        }
        if (count < positions.least) {
            m_sink.error(line->whole(), "mob-position-form",
                         "the line must hold three numbers: load position, default position, "
                         "sex",
                         last());
            return failedAt(m_reader, *line);
        }
        // kAnyMore stands for no upper limit. With a limit of three, only a count of four gets in
        // here, so places[3] has been filled by the loop.
        if (positions.most != kAnyMore && count > positions.most) {
            m_sink.error(places[3], "mob-position-form",
                         "a fourth number on the \"" + std::string(positions.layout) +
                             "\" line: the " + std::string(dialect().name) +
                             " server takes exactly three",
                         last());
            return RecordEnd::Failed;
        }
        // Load and default position share one range, taken from the dialect's vocabulary: with
        // nine names, 8 passes, and 9 or -1 is warned about. The record goes on either way.
        for (int i = 0; i < 2; ++i)
            if (numbers[i] < 0 ||
                numbers[i] >= static_cast<int>(dialect().vocabulary.positions.size()))
                m_sink.warning(places[i], "mob-position-range",
                               "position " + std::to_string(numbers[i]) +
                                   " is not a position (0-8): the server takes it unchecked");
        if (numbers[2] < 0 || numbers[2] >= static_cast<int>(dialect().vocabulary.sexes.size()))
            m_sink.warning(places[2], "mob-sex-range",
                           "sex " + std::to_string(numbers[2]) +
                               " is neither 0 (neutral), 1 (male) nor 2 (female)");
        return RecordEnd::Done;
    }

    // "%d %d %d %dd%d+%d %dd%d+%d": all nine values must read.
    bool readDiceLine(const Line& line)
    {
        // For "5 15 5 3d8+10 1d4+2" the first loop records 5, 15 and 5 as three fields, and the
        // second records "3d8+10" and "1d4+2" as one field each.
        FieldScanner scan(line.text);
        int value = 0;
        for (const FieldName name : {FieldName::Level, FieldName::Thac0, FieldName::ArmorClass}) {
            if (!scan.number(value))
                return false;
            addField(scannedField(name, line, scan));
        }
        for (const FieldName name : {FieldName::MaxHitPoints, FieldName::BareHandDamage}) {
            // Blanks are skipped before the start is noted, otherwise the recorded dice text would
            // begin with the space in front of it.
            scan.skipBlanks();
            const std::size_t from = scan.position();
            // The three numbers only prove the form, so they can share one variable. The field
            // keeps the text as typed, from the noted start to where the scanner stopped.
            if (!scan.number(value) || !scan.literal('d') || !scan.number(value) ||
                !scan.literal('+') || !scan.number(value))
                return false;
            addField(partField(name, line, line.text.substr(from, scan.position() - from)));
        }
        return true;
    }

    // Reads lines until one ends the section. A keyword line never ends it, even when readEspec
    // warns about it.
    RecordEnd readEspecs()
    {
        for (;;) {
            const std::optional<Line> line = m_reader.getLine();
            if (!line) {
                m_sink.error(m_reader.endPlace(), "mob-espec-unterminated",
                             "the file ends inside the E section of a type E mobile: its "
                             "\"E\" line is missing",
                             "Unexpected end of file");
                return RecordEnd::FileEnded;
            }
            const std::string_view text = line->text;
            if (text == "E") {
                m_reader.mark(*line, 0, 1, TextPart::Marker);
                return RecordEnd::Done;
            }
            // Matches E followed by nothing but carriage returns. A bare "E" would match as well,
            // so the exact test above must come first, while a keyword that merely starts with E
            // goes on to readEspec.
            if (text.front() == 'E' && text.find_first_not_of('\r', 1) == text.npos) {
                // 3.0 keeps the CR: "E\r" is not the end of the section.
                m_sink.error(line->whole(), "mob-espec-unterminated",
                             "the E section must end with a line that is exactly \"E\": the " +
                                 std::string(dialect().name) +
                                 " server reads \"E\\r\" here (CR LF line end)",
                             unterminatedText(*line));
                // The error is reported, but the section is taken as ended here, so the caller
                // goes on with the trigger lines instead of reading the following records as
                // keywords.
                return RecordEnd::Done;
            }
            if (text.front() == '#') {
                m_sink.error(line->whole(), "mob-espec-unterminated",
                             "a new record starts before the \"E\" line that ends the mobile's "
                             "E section",
                             "Unterminated E section in mob #" + vnumText());
                // Put back so that the next record's first line can be read again; otherwise that
                // record would be lost along with this one.
                m_reader.pushBack(*line);
                return RecordEnd::Failed;
            }
            readEspec(*line);
        }
    }

    // What the server says when an "E\r" line does not end the section: the
    // next "#" line finds it unterminated, or the file ends.
    std::string unterminatedText(const Line& line) const
    {
        // Searches from this line to the end of the file, not only the next line. The newline in
        // the pattern makes sure that "#" starts a line: in "E\r\n#101" it is found, while a "#"
        // inside a text line does not count.
        const std::string_view rest = m_reader.bytes().substr(line.offset);
        const bool recordFollows = rest.find("\n#") != rest.npos;
        return recordFollows ? "Unterminated E section in mob #" + vnumText()
                             : std::string("Unexpected end of file");
    }

    void readEspec(const Line& line)
    {
        // Without a colon the position is npos, and substr then yields the whole line as the
        // keyword, which the warning below uses as its place.
        const std::size_t colon = line.text.find(':');
        const std::string_view keyword = line.text.substr(0, colon);
        if (colon != line.text.npos) {
            // The keyword and its ":", then the value as numbers.
            std::size_t from = 0;
            while (from < colon && FieldScanner::isBlank(line.text[from]))
                ++from;
            // Marking happens before the lookup, so an unknown keyword is marked too. In "Str: 18"
            // the colon is at 3: "Str:" is marked as four characters from 0, and "18" as two
            // characters from 3 + 1 + 1 = 5.
            m_reader.mark(line, from, colon + 1 - from, TextPart::Keyword);
            const std::string_view value = line.text.substr(colon + 1);
            const std::size_t first = value.find_first_not_of(" \t\r");
            if (first != value.npos)
                m_reader.mark(line, colon + 1 + first, value.find_last_not_of(" \t\r") + 1 - first,
                              TextPart::Numbers);
        }
        const EspecKeyword* known = nullptr;
        int index = -1;
        // The keyword is compared as typed, blanks included, so "Str :" does not match Str.
        if (colon != line.text.npos)
            for (std::size_t k = 0; k < kEspecKeywords.size(); ++k)
                if (sameWord(keyword, kEspecKeywords[k].name)) {
                    known = &kEspecKeywords[k];
                    index = static_cast<int>(k);
                }
        // The server's own keywords beyond these: numbers of 0 to 100.
        EspecKeyword extra{};
        // The extra entry is declared outside the loop because known points at it until the end of
        // the method.
        if (colon != line.text.npos && !known)
            for (std::size_t k = 0; k < dialect().extraEspecs.size(); ++k)
                if (sameWord(keyword, dialect().extraEspecs[k])) {
                    extra = {.name = dialect().extraEspecs[k],
                             .low = 0,
                             .high = 100,
                             .meaningfulHigh = 100};
                    known = &extra;
                    index = static_cast<int>(kEspecKeywords.size() + k);
                }
        if (!known) {
            m_sink.warning(line.place(keyword), "mob-espec-keyword",
                           colon == line.text.npos
                               ? "an E-section line without \":\": the server logs "
                                 "\"unrecognized espec keyword\" and skips it"
                               : "unknown E-section keyword \"" + std::string(keyword) +
                                     "\": the server logs it and skips the line");
            return;
        }
        const std::string_view rest = line.text.substr(colon + 1);
        // The value as typed: the line's rest without the white space around it.
        const std::size_t from = std::min(rest.find_first_not_of(" \t\r"), rest.size());
        const std::size_t to = rest.find_last_not_of(" \t\r") + 1;
        addField(partField(FieldName::Extras, line, rest.substr(from, std::max(from, to) - from),
                           index));
        const int value = leadingNumber(rest);
        const Place place = line.place(rest);
        const std::string name(known->name);
        // At most one of the two warnings is given. BareHandAttack 120 is reported as stored as
        // 99, while 20 is kept but means nothing. For the other keywords both upper limits are
        // equal, so the second branch is reached by BareHandAttack alone and its text can speak of
        // attack types.
        if (value < known->low || value > known->high)
            m_sink.warning(place, "mob-espec-range",
                           name + " " + std::to_string(value) + " is outside " +
                               std::to_string(known->low) + "-" + std::to_string(known->high) +
                               ": the server stores " +
                               std::to_string(std::clamp(value, known->low, known->high)));
        else if (value > known->meaningfulHigh)
            m_sink.warning(place, "mob-espec-range",
                           name + " " + std::to_string(value) + " means nothing (0-" +
                               std::to_string(known->meaningfulHigh) + " are attack types)");
    }
};

} // namespace

// The one way in from other code: the reader class and its tables are local to this source.
void readMobileFile(LineReader& reader, std::string_view fileName, FileFacts& facts)
{
    readRecordsWith<MobileReader>(reader, fileName, kMobileRecords, facts);
}

} // namespace tessary::world
