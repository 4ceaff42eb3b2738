#include "world/ZoneReader.h"

#include "world/FieldScanner.h"
#include "world/FormatTables.h"
#include "world/RecordFields.h"
#include "world/RecordFileReader.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tessary::world {

namespace {

constexpr int kLastEquipPosition = 17;
const int kDirections = static_cast<int>(directions().size());

class ZoneReader {
public:
    ZoneReader(LineReader& reader, std::string_view fileName, FileFacts& facts)
        : m_reader(reader), m_sink(reader.sink()), m_file(fileName), m_facts(facts)
    {
    }

    void read()
    {
        const std::optional<Line> line = m_reader.getLine();
        int number = 0;
        FieldScanner scan(line ? line->text : std::string_view{}, 1);
        if (!line || line->text.front() != '#' || !scan.number(number)) {
            m_sink.error(line ? line->whole() : m_reader.endPlace(), "zon-vnum-form",
                         "a zone file starts with \"#\" and the zone's number",
                         "Format error in " + m_file + ", line " +
                             std::to_string(m_reader.serverLineCount()));
            return;
        }
        ++m_facts.recordCount;
        ZoneFacts& zone = m_facts.zones.emplace_back();
        zone.place = line->whole();
        zone.vnum = wrap16(number);
        startRecord(m_facts.records, RecordType::Zone, zone.vnum, *line);
        addField(scannedField("virtualNumber", *line, scan), TextPart::RecordNumber);
        m_reader.mark(*line, 0, scan.fieldEnd(), TextPart::RecordNumber);
        if (zone.vnum != number)
            m_sink.warning(line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart()),
                           "zon-vnum-wrap",
                           "a zone number above 32767 wraps to " + std::to_string(zone.vnum));
        holdInBuffer(*line);
        // The name is one line, cut at a "~" if it has one.
        const std::optional<Line> name = m_reader.getLine();
        if (name) {
            holdInBuffer(*name);
            std::string_view text = name->text.substr(0, name->text.find('~'));
            if (text.size() == name->text.size())
                while (!text.empty() && text.back() == '\r')
                    text.remove_suffix(1);
            addField(partField("zoneName", *name, text), TextPart::Text);
            if (text.size() < name->text.size() && name->text[text.size()] == '~')
                m_reader.mark(*name, text.size(), 1, TextPart::Tilde);
            m_facts.records.back().name = text;
        }
        if (readHeader(zone, name))
            readCommands(zone);
        // The zone runs to the end of the file; each command to the next one.
        for (std::size_t i = 0; i < m_facts.records.size(); ++i)
            m_facts.records[i].span.end = i + 1 < m_facts.records.size()
                                              ? m_facts.records[i + 1].span.begin
                                              : m_reader.bytes().size();
        m_facts.records.front().span.end = m_reader.bytes().size();
    }

private:
    void addField(const Field& field, TextPart part = TextPart::Numbers)
    {
        keepField(m_facts, m_facts.records.back(), field, part);
    }

    // The line the loader's buffer now holds: it copies each line it reads
    // over the one before, so the bytes after its end are the last line's.
    void holdInBuffer(const Line& line)
    {
        const std::size_t size = std::min(line.text.size(), m_buffer.size() - 1);
        std::copy_n(line.text.begin(), size, m_buffer.begin());
        m_buffer[size] = '\0';
    }

    bool readHeader(ZoneFacts& zone, const std::optional<Line>& name)
    {
        const std::string server = "Format error in 3-constant line of " + m_file;
        if (!name) {
            m_sink.error(m_reader.endPlace(), "zon-header-form",
                         "the file ends where the zone's name line should be", server);
            return false;
        }
        const std::optional<Line> line = m_reader.getLine();
        if (!line) {
            m_sink.error(m_reader.endPlace(), "zon-header-form",
                         "the file ends where the zone's header line should be", server);
            return false;
        }
        holdInBuffer(*line);
        FieldScanner scan(line->text);
        std::array<int, 4> n{};
        std::array<Place, 4> at{};
        int count = 0;
        while (count < 4 && scan.number(n[count])) {
            at[count] = line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
            ++count;
        }
        const bool v31 = m_reader.server() == Server::V31;
        if (count < 3 && name->text == "\r") {
            // 3.0 keeps a CR LF blank line: the lone CR is the name.
            Diagnostic& d = m_sink.error(
                name->whole(), "zon-header-form",
                "a blank line with a CR LF end before the zone's name: the 3.0 server takes the "
                "lone CR for the name and the name for the header line",
                server);
            d.related.push_back({line->whole(), "the server reads this line as the header line"});
            return false;
        }
        if (count < 3 && name->text.find('~') == std::string_view::npos &&
            line->text.find('~') != std::string_view::npos) {
            Diagnostic& d = m_sink.error(name->whole(), "zon-header-form",
                                         "the zone's name runs over two lines: the server "
                                         "reads the name as one line, and its second line as "
                                         "the header line",
                                         server);
            d.related.push_back({line->whole(), "the server reads this line as the header line"});
            return false;
        }
        if (count < 3) {
            m_sink.error(line->whole(), "zon-header-form",
                         v31 ? "the header line needs \"bottom top lifespan reset_mode\" (or "
                               "\"top lifespan reset_mode\")"
                             : "the header line needs three numbers: top room, lifespan, "
                               "reset mode",
                         server);
            return false;
        }
        int mode = n[2];
        Place modePlace = at[2];
        zone.ranged = true;
        ParsedRecord& record = m_facts.records.back();
        const auto headerField = [&](std::string_view fieldName, std::size_t i) {
            keepField(m_facts, record,
                      {fieldName, -1, spanOf(at[i]),
                       m_reader.bytes().substr(at[i].offset, at[i].length)});
        };
        if (count == 4 && v31) {
            zone.bottom = n[0];
            zone.top = n[1];
            mode = n[3];
            modePlace = at[3];
            if (zone.bottom > zone.top)
                m_sink.error(line->place(at[0].offset - line->offset,
                                         at[1].offset + at[1].length - at[0].offset),
                             "zon-range-inverted",
                             "the zone's bottom room " + std::to_string(zone.bottom) +
                                 " is above its top room " + std::to_string(zone.top),
                             "Zone " + std::to_string(zone.vnum) + " bottom (" +
                                 std::to_string(zone.bottom) + ") > top (" +
                                 std::to_string(zone.top) + ").");
            headerField("bottomRoomNumber", 0);
            headerField("topRoomNumber", 1);
            headerField("lifeSpan", 2);
            headerField("resetMode", 3);
            addReference(m_facts, record, ReferenceRole::ZoneBottom, zone.bottom, at[0]);
            addReference(m_facts, record, ReferenceRole::ZoneTop, zone.top, at[1]);
        } else {
            zone.bottom = zone.vnum * 100;
            zone.top = n[0];
            headerField("topRoomNumber", 0);
            headerField("lifeSpan", 1);
            headerField("resetMode", 2);
            addReference(m_facts, record, ReferenceRole::ZoneTop, zone.top, at[0]);
            if (count == 4)
                m_sink.warning(line->whole(), "zon-header-four",
                               "a four-number header: the 3.0 server reads \"top lifespan "
                               "reset_mode\", so the top becomes " +
                                   std::to_string(n[0]) +
                                   " and the zone's rooms fall into the next zone");
        }
        if ((count == 3 || v31) && (mode < 0 || mode > 2))
            m_sink.warning(modePlace, "zon-reset-mode",
                           "reset mode " + std::to_string(mode) +
                               " is neither 0 (never), 1 (when deserted) nor 2 (always)");
        return true;
    }

    void readCommands(ZoneFacts& zone)
    {
        const bool v31 = m_reader.server() == Server::V31;
        // Objects loaded so far in this zone, for P; whether an M came before.
        std::vector<int> loaded;
        bool mobileLoaded = false;
        NeverRun neverRun;
        for (;;) {
            const std::optional<Line> line = m_reader.getLine();
            if (!line) {
                m_sink.error(m_reader.endPlace(), "zon-eof",
                             "the file ends before the \"S\" line that ends the zone's commands",
                             "Format error in " + m_file + " - premature end of file");
                return;
            }
            holdInBuffer(*line);
            const std::string_view text = line->text;
            std::size_t at = 0;
            while (at < text.size() && FieldScanner::isBlank(text[at]))
                ++at;
            if (at < text.size() && text[at] == '*') {
                m_reader.mark(*line, at, text.size() - at, TextPart::Comment);
                continue;
            }
            if (at == text.size()) {
                // Only a CR LF blank line of 3.0 gets here: 3.1 skips it.
                blankCommand(*line);
                continue;
            }
            const Place linePlace = line->whole();
            const char c = text[at];
            if (at > 0 && v31)
                m_sink.error(linePlace, "zon-command-indent",
                             "a command line starting with blanks: the 3.1 server counts the "
                             "zone's commands differently and stops",
                             "Zone command count mismatch");
            if (c == 'S' || c == '$') {
                m_reader.mark(*line, at, 1, TextPart::Marker);
                m_facts.endLine = Span{line->lineStart, line->offset + text.size()};
                if (c == '$' && v31)
                    m_sink.error(linePlace, "zon-command-end",
                                 "the commands end with \"$\": the 3.1 server needs an \"S\" "
                                 "line",
                                 "Zone command count mismatch");
                warnTextAfterEnd(m_reader, c == 'S');
                return;
            }
            const ZoneCommandLetter* known = zoneCommandOf(c);
            if (!known) {
                if (v31)
                    m_sink.error(line->place(at, 1), "zon-command-unknown",
                                 std::string("unknown zone command \"") + c + "\"",
                                 "Zone command count mismatch");
                else
                    m_sink.warning(line->place(at, 1), "zon-command-unknown",
                                   std::string("unknown zone command \"") + c +
                                       "\": the 3.0 server takes it and it does nothing");
            }
            if (v31 && at + 1 < text.size() && text[at + 1] == '\t')
                m_sink.error(line->place(at + 1, 1), "zon-command-tab",
                             "a tab right after the command letter: the 3.1 server counts the "
                             "zone's commands differently and stops",
                             "Zone command count mismatch");

            const int needed = known && known->threeArguments ? 4 : 3;
            ParsedRecord& record =
                startRecord(m_facts.records, RecordType::ZoneCommand, zone.vnum, *line);
            record.facts = zone.commands.size(); // its entry among the zone's commands
            keepField(m_facts, record, partField("letter", *line, text.substr(at, 1)),
                      TextPart::Command);
            FieldScanner scan(text, at + 1);
            ZoneCommandFacts command;
            command.command = c;
            command.place = linePlace;
            int ifFlag = 0;
            Place ifPlace;
            int count = 0;
            for (; count < needed; ++count) {
                int value = 0;
                if (!scan.number(value))
                    break;
                const Place place =
                    line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
                keepField(m_facts, record,
                          count == 0 ? scannedField("ifFlag", *line, scan)
                                     : scannedField("arguments", *line, scan, count - 1));
                if (count == 0) {
                    ifFlag = value;
                    ifPlace = place;
                } else {
                    command.args[count - 1] = {value, place};
                }
            }
            if (count < needed) {
                std::string shown(text);
                while (!shown.empty() && shown.back() == '\r')
                    shown.pop_back();
                m_sink.error(linePlace, "zon-command-form",
                             std::string("the command \"") + c + "\" needs " +
                                 std::to_string(needed) + " numbers after its letter (if-flag " +
                                 (needed == 4 ? "and three arguments)" : "and two arguments)"),
                             "Format error in " + m_file + ", line " +
                                 std::to_string(m_reader.serverLineCount()) + ": '" + shown + "'");
                continue;
            }
            if (ifFlag != 0 && ifFlag != 1)
                m_sink.warning(ifPlace, "zon-if-flag",
                               "if-flag " + std::to_string(ifFlag) +
                                   " is neither 0 (always) nor 1 (if the command before was "
                                   "done)");
            checkCommand(command, loaded, mobileLoaded);
            checkNeverRun(command, ifFlag, ifPlace, neverRun);
            addCommandReferences(command, record);
            zone.commands.push_back(command);
        }
    }

    // A blank line with a CR LF end in 3.0: a command whose letter is the
    // empty character, which the loader takes for a four-number command. Its
    // numbers are scanned from the loader's buffer one past the line's end,
    // where the line before left its bytes.
    void blankCommand(const Line& line)
    {
        const std::size_t from = std::min(line.text.size() + 1, m_buffer.size() - 1);
        const std::string_view rest(m_buffer.data() + from);
        FieldScanner scan(rest);
        int value = 0;
        int count = 0;
        while (count < 4 && scan.number(value))
            ++count;
        std::string shown(rest.substr(0, rest.find_last_not_of(" \t\r") + 1));
        if (count == 4) {
            m_sink.warning(line.whole(), "zon-blank-command",
                           "a blank line with a CR LF end: the 3.0 server reads it as a "
                           "command with no letter, its numbers taken from what the line "
                           "before left in its buffer (\"" +
                               shown + "\"): a phantom command that loads nothing");
            return;
        }
        std::string echoed;
        for (const char c : line.text)
            echoed += c == '\r' ? std::string("\\r") : std::string(1, c);
        m_sink.error(line.whole(), "zon-blank-command",
                     "a blank line with a CR LF end: the 3.0 server reads it as a command "
                     "needing four numbers, which it takes from what the line before left in "
                     "its buffer (\"" +
                         shown + "\"), and finds too few",
                     "Format error in " + m_file + ", line " +
                         std::to_string(m_reader.serverLineCount()) + ": '" + echoed + "'");
    }

    // The server runs a command of if-flag 1 (any but 0) only when the one
    // before it ran; before the zone's first command nothing ran, and a
    // command it skips leaves that as it was. So the first command of
    // if-flag 1, and each of if-flag 1 after it, never runs; nor does a G or E give to the
    // mobile of an M that never runs, nor a P put into the object of one.
    struct NeverRun {
        bool first = true;          // no command came before
        bool previous = true;       // the command before never runs (or there is none)
        bool lastMobile = false;    // the zone's last M never runs
        std::vector<int> neverLoad; // vnums whose last load never runs
    };

    void checkNeverRun(const ZoneCommandFacts& command, int ifFlag, const Place& ifPlace,
                       NeverRun& state)
    {
        const char c = command.command;
        const auto& a = command.args;
        const bool neverRuns = ifFlag != 0 && state.previous;
        if (neverRuns) {
            m_sink.warning(ifPlace, "zon-never-runs",
                           "if-flag " + std::to_string(ifFlag) +
                               (state.first ? " on the zone's first command: nothing ran before "
                                              "it, so the server never runs it"
                                            : " after a command that never runs: the server "
                                              "never runs this one either"));
        } else if ((c == 'G' || c == 'E') && state.lastMobile) {
            m_sink.warning(command.place, "zon-never-runs",
                           std::string("\"") + c +
                               "\" after an \"M\" that never runs: the object goes to another "
                               "mobile, or to none");
        } else if (c == 'P' && std::find(state.neverLoad.begin(), state.neverLoad.end(),
                                         a[2].vnum) != state.neverLoad.end()) {
            m_sink.warning(command.place, "zon-never-runs",
                           "\"P\" into object " + std::to_string(a[2].vnum) +
                               ", whose load before it never runs");
        }
        state.previous = neverRuns;
        state.first = false;
        if (c == 'M')
            state.lastMobile = neverRuns;
        if (c == 'O' || c == 'G' || c == 'E' || c == 'P') {
            std::erase(state.neverLoad, a[0].vnum);
            if (neverRuns)
                state.neverLoad.push_back(a[0].vnum);
        }
    }

    // What the arguments of a command name: M mobile room, O object room,
    // G object, E object (position), P object (count) container, D room,
    // R room object.
    void addCommandReferences(const ZoneCommandFacts& command, ParsedRecord& record) const
    {
        const auto& a = command.args;
        const auto add = [this, &record](ReferenceRole role, const Reference& arg) {
            addReference(m_facts, record, role, arg.vnum, arg.place);
        };
        switch (command.command) {
        case 'M':
            add(ReferenceRole::ZoneMobile, a[0]);
            add(ReferenceRole::ZoneRoom, a[2]);
            break;
        case 'O':
            add(ReferenceRole::ZoneObject, a[0]);
            if (a[2].vnum != -1) // loaded nowhere
                add(ReferenceRole::ZoneRoom, a[2]);
            break;
        case 'G':
        case 'E':
            add(ReferenceRole::ZoneObject, a[0]);
            break;
        case 'P':
            add(ReferenceRole::ZoneObject, a[0]);
            add(ReferenceRole::ZoneContainer, a[2]);
            break;
        case 'D':
            add(ReferenceRole::ZoneRoom, a[0]);
            break;
        case 'R':
            add(ReferenceRole::ZoneRoom, a[0]);
            add(ReferenceRole::ZoneObject, a[1]);
            break;
        default:
            break;
        }
    }

    // The rules of one command that the zone file shows on its own.
    void checkCommand(const ZoneCommandFacts& command, std::vector<int>& loaded, bool& mobileLoaded)
    {
        const char c = command.command;
        const auto& a = command.args;
        if (std::string_view("MOGEP").find(c) != std::string_view::npos && a[1].vnum <= 0)
            m_sink.warning(a[1].place, "zon-max-existing",
                           "a max-existing count of " + std::to_string(a[1].vnum) +
                               ": the command never loads anything");
        switch (c) {
        case 'M':
            mobileLoaded = true;
            break;
        case 'G':
        case 'E':
            if (!mobileLoaded)
                m_sink.warning(command.place, "zon-no-mobile",
                               std::string("\"") + c +
                                   "\" with no \"M\" before it in the zone: there is no mobile "
                                   "to give the object to");
            if (c == 'E' && (a[2].vnum < 0 || a[2].vnum > kLastEquipPosition))
                m_sink.warning(a[2].place, "zon-equip-position",
                               "equip position " + std::to_string(a[2].vnum) +
                                   " is not a position (0-17)");
            loaded.push_back(a[0].vnum);
            break;
        case 'O':
            loaded.push_back(a[0].vnum);
            break;
        case 'P':
            if (std::find(loaded.begin(), loaded.end(), a[2].vnum) == loaded.end())
                m_sink.warning(a[2].place, "zon-put-order",
                               "\"P\" puts into object " + std::to_string(a[2].vnum) +
                                   ", which no O, G, E or P loads before it in the zone");
            loaded.push_back(a[0].vnum);
            break;
        case 'D':
            if (a[1].vnum < 0 || a[1].vnum >= kDirections)
                m_sink.warning(a[1].place, "zon-door-direction",
                               "direction " + std::to_string(a[1].vnum) +
                                   " is not a direction (0-5)");
            if (a[2].vnum < 0 || a[2].vnum > 2)
                m_sink.warning(a[2].place, "zon-door-state",
                               "door state " + std::to_string(a[2].vnum) +
                                   " is neither 0 (open), 1 (closed) nor 2 (locked)");
            break;
        default:
            break;
        }
    }

    LineReader& m_reader;
    DiagnosticSink& m_sink;
    std::string m_file;
    FileFacts& m_facts;
    std::array<char, 256> m_buffer{}; // the loader's line buffer
};

} // namespace

void readZoneFile(LineReader& reader, std::string_view fileName, FileFacts& facts)
{
    ZoneReader(reader, fileName, facts).read();
}

} // namespace tessary::world
