/*
 * Reads the bodies of trigger and quest records, each by a reader class that readRecordsWith runs
 * over the file. A reader takes the strings and number lines in the order they stand in the file,
 * adds a field to the record for each value it reads, and stops at the first part that cannot be
 * read. Facts about the record go into FileFacts at the same time, and messages go to the sink.
 * The RecordEnd that comes back tells whether the record was complete, failed, or met the end of
 * the file.
 */
#include "world/TriggerReader.h"

#include "world/FieldScanner.h"
#include "world/RecordFields.h"
#include "world/RecordFileReader.h"

#include <array>
#include <string>

namespace tessary::world {

namespace {

constexpr std::string_view kTriggerNear = "trigger";
constexpr std::string_view kQuestNear = "quest";

// The attach types: what a trigger may be attached to.
constexpr int kLastAttachType = 2; // 0 mobile, 1 object, 2 room

// Whether a text holds nothing but white space.
bool blank(std::string_view text)
{
    // An empty text is blank too, since the search finds nothing in it.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Reads one trigger at a time, from the line after its "#" line, which has been taken already and
// comes in as `hashLine`.
class TriggerReader : RecordReader {
public:
    TriggerReader(LineReader& reader, FileFacts& facts) : RecordReader(reader, facts) {}

    // Name, attach line, argument list and script must be read in this order, as each starts where
    // the one before it ended. Fields added before a failure stay in the record.
    RecordEnd read(int vnum, const Line& hashLine)
    {
        m_vnum = vnum;
        // The index is taken before the push, so that it names the entry the next line adds.
        record().facts = m_facts.triggers.size();
        m_facts.triggers.push_back({vnum, hashLine.whole()});
        const StringRead name = m_reader.readString(kTriggerNear, vnum, LineReader::Shape::OneLine);
        if (!name.ok)
            return RecordEnd::FileEnded;
        addField(stringField(FieldName::Name, name));
        record().name = name.text;

        const std::optional<Line> line = m_reader.getLine();
        if (!line) {
            m_sink.error(m_reader.endPlace(), "trg-attach-form",
                         "the file ends where the trigger's \"attach_type flags "
                         "[numeric_argument]\" line should be",
                         "");
            return RecordEnd::FileEnded;
        }
        // Only the attach type is required. "0 g 100" gives three fields, while "2" gives the
        // attach type alone and no message.
        FieldScanner scan(line->text);
        int attach = 0;
        std::string_view flags;
        if (!scan.number(attach)) {
            m_sink.error(line->whole(), "trg-attach-form",
                         "the line after the trigger's name must read \"attach_type flags "
                         "[numeric_argument]\"",
                         "");
            return failedAt(m_reader, *line);
        }
        // The place is worked out now because the scanner moves on to the later fields, and the
        // warning about the attach type comes after them.
        const Place attachPlace =
            line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
        addField(scannedField(FieldName::AttachType, *line, scan));
        if (scan.word(flags))
            addField(scannedField(FieldName::TriggerTypes, *line, scan));
        int argument = 0;
        if (scan.number(argument))
            addField(scannedField(FieldName::NumericArgument, *line, scan));
        // A type out of range is only a warning: the reading goes on, so that the two strings
        // below are still taken.
        if (attach < 0 || attach > kLastAttachType)
            m_sink.warning(attachPlace, "trg-attach-type",
                           "attach type " + std::to_string(attach) +
                               " is neither 0 (mobile), 1 (object) nor 2 (room): the server "
                               "takes it unchecked and the trigger never fires as meant");

        const StringRead arguments = m_reader.readString(kTriggerNear, vnum);
        if (!arguments.ok)
            return RecordEnd::FileEnded;
        addField(stringField(FieldName::ArgumentList, arguments));
        const StringRead script = m_reader.readString(kTriggerNear, vnum);
        if (!script.ok)
            return RecordEnd::FileEnded;
        addField(stringField(FieldName::Script, script));
        if (blank(script.text)) {
            // For an empty script the place is one character long, so that the message has
            // something to point at; otherwise it covers the first line.
            m_sink.error(script.first.place(0, script.empty ? 1 : script.first.text.size()),
                         "trg-script-empty",
                         "an empty script (or one of blank lines only) crashes the server at "
                         "boot (signal 11)",
                         "");
            return RecordEnd::Failed;
        }
        return RecordEnd::Done;
    }
};

// The numeric lines of a quest, as the server counts them.
struct QuestLine {
    // Only the first `count` entries mean anything. The line of three numbers leaves the other
    // four at the enum's zero value.
    std::array<FieldName, 7> fields;
    std::size_t count;
};

// The order is that of the file, both of the lines and of the numbers on each: a value gets its
// field from its position alone.
constexpr std::array<QuestLine, 3> kQuestLines{{
    {{FieldName::QuestType, FieldName::Questmaster, FieldName::QuestFlags, FieldName::Target, FieldName::PreviousQuest, FieldName::NextQuest,
      FieldName::Prerequisite},
     7},
    {{FieldName::Points, FieldName::Penalty, FieldName::MinimumLevel, FieldName::MaximumLevel, FieldName::TimeLimit, FieldName::ReturnMobile,
      FieldName::Quantity},
     7},
    {{FieldName::Gold, FieldName::Experience, FieldName::RewardObject}, 3},
}};

// Reads one quest at a time: five strings, the lines of kQuestLines, then whatever stands before
// the "S" line.
class QuestReader : RecordReader {
public:
    QuestReader(LineReader& reader, FileFacts& facts) : RecordReader(reader, facts) {}

    RecordEnd read(int vnum, const Line& hashLine)
    {
        m_vnum = vnum;
        record().facts = m_facts.quests.size();
        // This reference into the vector is used until the numbers are read, so no other quest may
        // be added to m_facts.quests meanwhile.
        QuestFacts& quest = m_facts.quests.emplace_back();
        quest.vnum = vnum;
        quest.place = hashLine.whole();
        for (const FieldName name :
             {FieldName::Name, FieldName::Description, FieldName::AcceptText, FieldName::DoneText, FieldName::QuitText}) {
            // The name has to fit on one line; the other four strings may run over several.
            const StringRead text = m_reader.readString(
                kQuestNear, vnum,
                name == FieldName::Name ? LineReader::Shape::OneLine : LineReader::Shape::Text);
            if (!text.ok)
                return RecordEnd::FileEnded;
            addField(stringField(name, text));
            if (name == FieldName::Name)
                record().name = text.text;
        }
        for (const QuestLine& numeric : kQuestLines) {
            const std::optional<Line> line = m_reader.getLine();
            if (!line) {
                m_sink.error(m_reader.endPlace(), "qst-numbers-form",
                             "the file ends where the quest's numeric line should be",
                             "Format error in numeric line (expected " +
                                 std::to_string(numeric.count) + ", got 0)");
                return RecordEnd::FileEnded;
            }
            FieldScanner scan(line->text);
            std::size_t got = 0;
            // The count is tested before the scan, so numbers past the expected ones are left
            // unread and the field array is not overrun. `got` grows only after a number was read:
            // six numbers on a line of seven leave it at 6, and the message says "expected 7, got
            // 6".
            for (int value = 0; got < numeric.count && scan.number(value); ++got) {
                const Place place =
                    line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
                const FieldName field = numeric.fields[got];
                addField(scannedField(field, *line, scan));
                // Values are kept as they are read, so a line that turns out too short still
                // leaves its first ones in the facts.
                keep(quest, field, {value, place});
            }
            if (got < numeric.count) {
                m_sink.error(line->whole(), "qst-numbers-form",
                             "the line must hold " + std::to_string(numeric.count) +
                                 " numbers: " + names(numeric),
                             "Format error in numeric line (expected " +
                                 std::to_string(numeric.count) + ", got " + std::to_string(got) +
                                 ")");
                return failedAt(m_reader, *line);
            }
        }
        // The server skips lines up to one starting with "S".
        for (;;) {
            const std::optional<Line> line = m_reader.getLine();
            if (!line) {
                m_sink.error(m_reader.endPlace(), "qst-end-missing",
                             "the file ends before the quest's \"S\" line", "");
                return RecordEnd::FileEnded;
            }
            // Only the first character counts, so "S" and "Stop" both end the quest. A "#" line
            // met before it is skipped like any other.
            if (line->text.front() == 'S')
                return RecordEnd::Done;
        }
    }

private:
    // Lists the used fields with a blank between them, for the message about a short line.
    static std::string names(const QuestLine& numeric)
    {
        std::string all;
        for (std::size_t i = 0; i < numeric.count; ++i)
            all += (i ? " " : "") + std::string(fieldNameText(numeric.fields[i]));
        return all;
    }

    // -1 and 65535 name no record.
    static bool names(int vnum) { return vnum != -1 && vnum != 65535; }

    // Stores the four numbers that refer to other records; the remaining fields pass through
    // without effect.
    void keep(QuestFacts& quest, FieldName field, const Reference& ref)
    {
        // The value is stored even when it names nothing, but only a real number becomes a
        // reference: a next quest of -1 ends up in quest.next and adds no reference.
        const auto refer = [&](Reference& into, ReferenceRole role) {
            into = ref;
            if (names(ref.vnum))
                addReference(m_facts, record(), role, ref.vnum, ref.place);
        };
        if (field == FieldName::Questmaster)
            refer(quest.questmaster, ReferenceRole::QuestMaster);
        else if (field == FieldName::PreviousQuest)
            refer(quest.previous, ReferenceRole::QuestPrevious);
        else if (field == FieldName::NextQuest)
            refer(quest.next, ReferenceRole::QuestNext);
        else if (field == FieldName::RewardObject)
            refer(quest.reward, ReferenceRole::QuestReward);
    }
};

} // namespace

void readTriggerFile(LineReader& reader, std::string_view fileName, FileFacts& facts)
{
    readRecordsWith<TriggerReader>(reader, fileName, kTriggerRecords, facts);
}

void readQuestFile(LineReader& reader, std::string_view fileName, FileFacts& facts)
{
    readRecordsWith<QuestReader>(reader, fileName, kQuestRecords, facts);
}

} // namespace tessary::world
