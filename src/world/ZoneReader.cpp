#include "world/ZoneReader.h"

#include "world/FieldScanner.h"
#include "world/FormatTables.h"
#include "world/RecordFields.h"
#include "world/RecordFileReader.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace tessary::world {

namespace {

// The most numbers a zone header line holds in any layout.
constexpr std::size_t kLongestHeader = 12;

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
        const VnumRule& vnums = m_reader.dialect().vnums;
        zone.vnum = vnums.kept(number);
        startRecord(m_facts.records, RecordType::Zone, zone.vnum, *line);
        addField(scannedField(FieldName::VirtualNumber, *line, scan));
        noteNumber(m_facts.records.back(), *line, scan);
        if (zone.vnum != number)
            m_sink.warning(line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart()),
                           "zon-vnum-wrap",
                           "a zone number above " + std::to_string(vnums.highest) + " wraps to " +
                               std::to_string(zone.vnum));
        holdInBuffer(*line);
        // The name is one line, cut at a "~" if it has one.
        const std::optional<Line> name = m_reader.getLine();
        if (name) {
            holdInBuffer(*name);
            std::string_view text = name->text.substr(0, name->text.find('~'));
            if (text.size() == name->text.size())
                while (!text.empty() && text.back() == '\r')
                    text.remove_suffix(1);
            addField(partField(FieldName::ZoneName, *name, text));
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
    void addField(const Field& field) { keepField(m_facts, m_facts.records.back(), field); }
    const Vocabulary& vocabulary() const { return m_reader.dialect().vocabulary; }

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
        const ZoneRule& rule = m_reader.dialect().zones;
        const std::string server =
            "Format error in " + std::string(rule.headerLine) + " of " + m_file;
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
        // The header reads as the first (longest) layout whose numbers the
        // line holds; one number more than the longest is read shifted.
        const std::size_t longest = rule.headers.front().fields.size();
        const std::size_t shortest = rule.headers.back().fields.size();
        FieldScanner scan(line->text);
        std::array<int, kLongestHeader> n{};
        std::array<Place, kLongestHeader> at{};
        std::size_t count = 0;
        while (count < std::min(longest + 1, n.size()) && scan.number(n[count])) {
            at[count] = line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
            ++count;
        }
        if (count < shortest && name->text == "\r") {
            // 3.0 keeps a CR LF blank line: the lone CR is the name.
            Diagnostic& d = m_sink.error(
                name->whole(), "zon-header-form",
                "a blank line with a CR LF end before the zone's name: the " +
                    std::string(m_reader.dialect().name) +
                    " server takes the lone CR for the name and the name for the header line",
                server);
            d.related.push_back({line->whole(), "the server reads this line as the header line"});
            return false;
        }
        if (count < shortest && name->text.find('~') == std::string_view::npos &&
            line->text.find('~') != std::string_view::npos) {
            Diagnostic& d = m_sink.error(name->whole(), "zon-header-form",
                                         "the zone's name runs over two lines: the server "
                                         "reads the name as one line, and its second line as "
                                         "the header line",
                                         server);
            d.related.push_back({line->whole(), "the server reads this line as the header line"});
            return false;
        }
        const auto fits = [count](const ZoneHeaderLayout& header) {
            return header.fields.size() <= count;
        };
        // Another server's layout stops the boot; the zone is read as that
        // layout to go on.
        std::span<const ZoneHeaderLayout> layouts = rule.headers;
        if (count < shortest &&
            std::any_of(rule.refusedHeaders.begin(), rule.refusedHeaders.end(), fits)) {
            layouts = rule.refusedHeaders;
            m_sink.error(line->whole(), "zon-header-three",
                         "a three-number (3.0) header, \"top lifespan reset_mode\": the " +
                             std::string(m_reader.dialect().name) +
                             " server reads \"bottom top lifespan reset_mode\" and stops; the "
                             "zone's bottom room goes first (" +
                             std::to_string(zone.vnum * 100) + " by custom)",
                         server);
        } else if (count < shortest) {
            m_sink.error(line->whole(), "zon-header-form", std::string(rule.headerTooShort),
                         server);
            return false;
        }
        const auto layout = std::find_if(layouts.begin(), layouts.end(), fits);
        const std::size_t read = layout->fields.size();
        const std::size_t first = layout->hasBottom ? 1 : 0; // the top's place
        const int mode = n[read - 1];
        const Place modePlace = at[read - 1];
        zone.ranged = true;
        ParsedRecord& record = m_facts.records.back();
        const auto headerField = [&](FieldName fieldName, std::size_t i) {
            keepField(m_facts, record,
                      {fieldName, -1, spanOf(at[i]),
                       m_reader.bytes().substr(at[i].offset, at[i].length)});
        };
        zone.bottom = layout->hasBottom ? n[0] : zone.vnum * 100;
        zone.top = n[first];
        if (layout->hasBottom && zone.bottom > zone.top)
            m_sink.error(line->place(at[0].offset - line->offset,
                                     at[1].offset + at[1].length - at[0].offset),
                         "zon-range-inverted",
                         "the zone's bottom room " + std::to_string(zone.bottom) +
                             " is above its top room " + std::to_string(zone.top),
                         "Zone " + std::to_string(zone.vnum) + " bottom (" +
                             std::to_string(zone.bottom) + ") > top (" + std::to_string(zone.top) +
                             ").");
        for (std::size_t i = 0; i < read; ++i)
            headerField(layout->fields[i], i);
        if (layout->hasBottom)
            addReference(m_facts, record, ReferenceRole::ZoneBottom, zone.bottom, at[0]);
        addReference(m_facts, record, ReferenceRole::ZoneTop, zone.top, at[first]);
        const bool shifted = count > read && rule.longerHeaderShifts;
        if (shifted)
            m_sink.warning(line->whole(), "zon-header-four",
                           "a four-number header: the " + std::string(m_reader.dialect().name) +
                               " server reads \"top lifespan reset_mode\", so the top becomes " +
                               std::to_string(n[0]) +
                               " and the zone's rooms fall into the next zone");
        if (!shifted && (mode < 0 || mode > 2))
            m_sink.warning(modePlace, "zon-reset-mode",
                           "reset mode " + std::to_string(mode) +
                               " is neither 0 (never), 1 (when deserted) nor 2 (always)");
        return true;
    }

    // A fault the server that counts the zone's commands first stops at,
    // after it has read them all: a format error among them comes first.
    void countMismatch(const Place& place, std::string_view code, std::string message)
    {
        m_sink.error(place, code, std::move(message), "Zone command count mismatch").noticedAt =
            m_reader.bytes().size() + 1;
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

    // What the commands read so far leave for the next: the objects loaded
    // in this zone (for P), whether an M came before, and which commands
    // never run.
    struct CommandsSoFar {
        std::vector<int> loaded;
        bool mobileLoaded = false;
        NeverRun neverRun;
    };

    void readCommands(ZoneFacts& zone)
    {
        CommandsSoFar sofar;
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
            if (at < text.size() && text[at] == '*')
                continue;
            if (at == text.size()) {
                // Only a CR LF blank line of 3.0 gets here: 3.1 skips it.
                blankCommand(*line);
                continue;
            }
            if (!readCommandLine(zone, *line, at, sofar))
                return;
        }
    }

    // The command line `line`, its letter at `at`; false when it is the line
    // that ends the commands.
    bool readCommandLine(ZoneFacts& zone, const Line& line, std::size_t at, CommandsSoFar& sofar)
    {
        const ZoneCommandRule& rule = m_reader.dialect().zoneCommands;
        const std::string serverName(m_reader.dialect().name);
        const std::string_view text = line.text;
        const Place linePlace = line.whole();
        const char c = text[at];
        if (at > 0 && rule.counted)
            countMismatch(linePlace, "zon-command-indent",
                          "a command line starting with blanks: the " + serverName +
                              " server counts the zone's commands differently and stops");
        if (c == 'S' || c == '$') {
            m_facts.endLine = Span{line.lineStart, line.offset + text.size()};
            if (c == '$' && rule.counted)
                countMismatch(linePlace, "zon-command-end",
                              "the commands end with \"$\": the " + serverName +
                                  " server needs an \"S\" line");
            warnTextAfterEnd(m_reader, c == 'S');
            return false;
        }
        const ZoneCommandLetter* known = commandLetter(line, at);

        const int needed =
            1 + (known ? static_cast<int>(known->arguments.size()) : rule.unknownArguments);
        ParsedRecord& record =
            startRecord(m_facts.records, RecordType::ZoneCommand, zone.vnum, line);
        record.facts = zone.commands.size(); // its entry among the zone's commands
        keepField(m_facts, record, partField(FieldName::Letter, line, text.substr(at, 1)));
        ZoneCommandFacts command;
        command.command = c;
        command.place = linePlace;
        int ifFlag = 0;
        Place ifPlace;
        if (!commandNumbers(line, at, needed, record, command, ifFlag, ifPlace)) {
            std::string shown(text);
            while (!shown.empty() && shown.back() == '\r')
                shown.pop_back();
            m_sink.error(linePlace, "zon-command-form",
                         std::string("the command \"") + c + "\" needs " + std::to_string(needed) +
                             " numbers after its letter (if-flag " +
                             (needed == 4 ? "and three arguments)" : "and two arguments)"),
                         "Format error in " + m_file + ", line " +
                             std::to_string(m_reader.serverLineCount()) + ": '" + shown + "'");
            return true;
        }
        if (ifFlag != 0 && ifFlag != 1)
            m_sink.warning(ifPlace, "zon-if-flag",
                           "if-flag " + std::to_string(ifFlag) +
                               " is neither 0 (always) nor 1 (if the command before was "
                               "done)");
        checkCommand(command, sofar.loaded, sofar.mobileLoaded);
        checkNeverRun(command, ifFlag, ifPlace, sofar.neverRun);
        addCommandReferences(command, record);
        zone.commands.push_back(command);
        return true;
    }

    // The command of the letter at `at` of `line`, none for a letter that
    // is no command; what the server makes of the letter is reported.
    const ZoneCommandLetter* commandLetter(const Line& line, std::size_t at)
    {
        const ZoneCommandRule& rule = m_reader.dialect().zoneCommands;
        const std::string serverName(m_reader.dialect().name);
        const std::string_view text = line.text;
        const char c = text[at];
        const ZoneCommandLetter* known = rule.command(c);
        if (!known) {
            if (rule.counted)
                countMismatch(line.place(at, 1), "zon-command-unknown",
                              std::string("unknown zone command \"") + c + "\"");
            else
                m_sink.warning(line.place(at, 1), "zon-command-unknown",
                               std::string("unknown zone command \"") + c + "\": the " +
                                   serverName + " server takes it and it does nothing");
        }
        if (rule.counted && at + 1 < text.size() && text[at + 1] == '\t')
            countMismatch(line.place(at + 1, 1), "zon-command-tab",
                          "a tab right after the command letter: the " + serverName +
                              " server counts the zone's commands differently and stops");
        return known;
    }

    // The `needed` numbers after the letter at `at`: the if-flag, then the
    // command's arguments, each kept as a field of `record`. False when the
    // line has fewer.
    bool commandNumbers(const Line& line, std::size_t at, int needed, ParsedRecord& record,
                        ZoneCommandFacts& command, int& ifFlag, Place& ifPlace)
    {
        FieldScanner scan(line.text, at + 1);
        for (int count = 0; count < needed; ++count) {
            int value = 0;
            if (!scan.number(value))
                return false;
            const Place place = line.place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
            keepField(m_facts, record,
                      count == 0 ? scannedField(FieldName::IfFlag, line, scan)
                                 : scannedField(FieldName::Arguments, line, scan, count - 1));
            if (count == 0) {
                ifFlag = value;
                ifPlace = place;
            } else {
                command.args[count - 1] = {value, place};
            }
        }
        return true;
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
                           "a blank line with a CR LF end: the " +
                               std::string(m_reader.dialect().name) +
                               " server reads it as a command with no letter, its numbers taken "
                               "from what the line before left in its buffer (\"" +
                               shown + "\"): a phantom command that loads nothing");
            return;
        }
        std::string echoed;
        for (const char c : line.text)
            echoed += c == '\r' ? std::string("\\r") : std::string(1, c);
        m_sink.error(line.whole(), "zon-blank-command",
                     "a blank line with a CR LF end: the " + std::string(m_reader.dialect().name) +
                         " server reads it as a command needing four numbers, which it takes "
                         "from what the line before left in its buffer (\"" +
                         shown + "\"), and finds too few",
                     "Format error in " + m_file + ", line " +
                         std::to_string(m_reader.serverLineCount()) + ": '" + echoed + "'");
    }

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
    // The records a command's arguments name, as its letter's description
    // says; an unknown letter names none.
    void addCommandReferences(const ZoneCommandFacts& command, ParsedRecord& record) const
    {
        const ZoneCommandLetter* known = m_reader.dialect().zoneCommands.command(command.command);
        if (!known)
            return;
        for (std::size_t i = 0; i < known->arguments.size() && i < command.args.size(); ++i) {
            const ZoneArgument& argument = known->arguments[i];
            const Reference& arg = command.args[i];
            if (argument.refers && arg.vnum != argument.none)
                addReference(m_facts, record, *argument.refers, arg.vnum, arg.place);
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
            if (c == 'E' &&
                (a[2].vnum < 0 || a[2].vnum > vocabulary().equipPositions.back().number))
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
            if (a[1].vnum < 0 || a[1].vnum >= static_cast<int>(vocabulary().directions.size()))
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
