#include "world/ZoneReader.h"

#include "world/FieldScanner.h"
#include "world/FlagField.h"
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

constexpr std::array<std::string_view, 6> kCountWords{"no", "one", "two", "three", "four", "five"};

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
        addField(scannedField(FieldName::VirtualNumber, *line, scan), TextPart::RecordNumber);
        noteNumber(m_facts.records.back(), *line, scan);
        m_reader.mark(*line, 0, scan.fieldEnd(), TextPart::RecordNumber);
        if (zone.vnum != number)
            m_sink.warning(line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart()),
                           "zon-vnum-wrap",
                           "a zone number above " + std::to_string(vnums.highest) + " wraps to " +
                               std::to_string(zone.vnum));
        holdInBuffer(*line);
        // The builders (where the server has them) and the name are a line
        // each, cut at a "~" if it has one.
        const auto oneLine = [this](FieldName fieldName) {
            const std::optional<Line> read = m_reader.getLine();
            if (read) {
                holdInBuffer(*read);
                std::string_view text = read->text.substr(0, read->text.find('~'));
                if (text.size() == read->text.size())
                    while (!text.empty() && text.back() == '\r')
                        text.remove_suffix(1);
                addField(partField(fieldName, *read, text), TextPart::Text);
                if (text.size() < read->text.size() && read->text[text.size()] == '~')
                    m_reader.mark(*read, text.size(), 1, TextPart::Tilde);
                if (fieldName == FieldName::ZoneName)
                    m_facts.records.back().name = text;
            }
            return read;
        };
        std::optional<Line> builders;
        if (m_reader.dialect().zones.buildersLine)
            builders = oneLine(FieldName::Builders);
        const std::optional<Line> name = builders || !m_reader.dialect().zones.buildersLine
                                             ? oneLine(FieldName::ZoneName)
                                             : std::nullopt;
        if (readHeader(zone, builders, name))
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
    const Vocabulary& vocabulary() const { return m_reader.dialect().vocabulary; }

    // The line the loader's buffer now holds: it copies each line it reads
    // over the one before, so the bytes after its end are the last line's.
    void holdInBuffer(const Line& line)
    {
        // At most 255 bytes, to leave room for the ending NUL; a longer line is cut in the buffer
        // but not in the facts.
        const std::size_t size = std::min(line.text.size(), m_buffer.size() - 1);
        std::copy_n(line.text.begin(), size, m_buffer.begin());
        // The bytes after this NUL stay from earlier lines; blankCommand reads them.
        m_buffer[size] = '\0';
    }

    // The numbers (and flag words) of a header line, as the longest layout
    // reads them.
    struct HeaderScan {
        std::array<int, kLongestHeader> n{};
        std::array<Place, kLongestHeader> at{};
        std::array<std::string_view, kLongestHeader> words{};
        std::size_t count = 0;
    };
    HeaderScan scanHeader(const Line& line) const
    {
        const ZoneRule& rule = m_reader.dialect().zones;
        const ZoneHeaderLayout& full = rule.headers.front();
        const auto flagFields = static_cast<std::size_t>(m_reader.dialect().flagLayout.fields);
        const std::size_t longest = full.fields.size();
        HeaderScan h;
        FieldScanner scan(line.text);
        while (h.count < std::min(longest + 1, h.n.size())) {
            const bool flag = full.flagsAt != std::string_view::npos && h.count >= full.flagsAt &&
                              h.count < full.flagsAt + flagFields;
            if (!(flag ? scan.word(h.words[h.count]) : scan.number(h.n[h.count])))
                break;
            h.at[h.count] = line.place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
            ++h.count;
        }
        return h;
    }

    // A header that does not read where a builders line stands before the
    // name: the server tries the layout without it, the name line read as
    // the header, and the line it took for the header is the first command.
    // On, `line`, `nameLine` and `h` are that layout's; false (reported)
    // when the name line does not read as a header either.
    bool tryWithoutBuilders(const Line& builders, const Line& name, std::optional<Line>& line,
                            std::optional<Line>& nameLine, HeaderScan& h,
                            const std::string& server)
    {
        const ZoneRule& rule = m_reader.dialect().zones;
        const std::size_t shortest = rule.headers.back().fields.size();
        const HeaderScan fixed = scanHeader(name);
        const bool refused =
            std::any_of(rule.refusedHeaders.begin(), rule.refusedHeaders.end(),
                        [&](const ZoneHeaderLayout& header) {
                            return header.fields.size() <= fixed.count;
                        });
        if (fixed.count < shortest && !refused) {
            m_sink.error(line->whole(), "zon-header-form", std::string(rule.headerTooShort),
                         server + ", " + std::string(rule.fixMessage) + " " +
                             std::string(rule.fixFailed));
            return false;
        }
        if (fixed.count >= shortest) {
            m_sink.warning(builders.whole(), "zon-builders-missing",
                           "the zone has no builders line (the 3.1 layout): the server logs \"" +
                               server + ", " + std::string(rule.fixMessage) +
                               "\" and reads the next line as the name");
        }
        // Otherwise a 3.0 header, read as one to go on. Either way the line
        // read as the builders is the name, and the name the header.
        ParsedRecord& record = m_facts.records.back();
        std::erase_if(record.fields,
                      [](const Field& field) { return field.name == FieldName::ZoneName; });
        for (Field& field : record.fields)
            if (field.name == FieldName::Builders) {
                field.name = FieldName::ZoneName;
                record.name = field.text;
            }
        m_reader.pushBack(*line);
        line = name;
        nameLine = builders;
        h = fixed;
        return true;
    }

    bool readHeader(ZoneFacts& zone, const std::optional<Line>& builders,
                    const std::optional<Line>& name)
    {
        const ZoneRule& rule = m_reader.dialect().zones;
        const std::string server =
            "Format error in " + std::string(rule.headerLine) + " of " + m_file;
        if (!name) {
            m_sink.error(m_reader.endPlace(), "zon-header-form",
                         "the file ends where the zone's name line should be", server);
            return false;
        }
        std::optional<Line> line = m_reader.getLine();
        if (!line) {
            m_sink.error(m_reader.endPlace(), "zon-header-form",
                         "the file ends where the zone's header line should be", server);
            return false;
        }
        holdInBuffer(*line);
        // The header reads as the first (longest) layout whose numbers the
        // line holds; one number more than the longest is read shifted.
        const std::size_t shortest = rule.headers.back().fields.size();
        HeaderScan h = scanHeader(*line);
        std::optional<Line> nameLine = name;
        if (h.count < shortest && builders && !rule.fixMessage.empty() &&
            !tryWithoutBuilders(*builders, *name, line, nameLine, h, server))
            return false;
        const std::array<int, kLongestHeader>& n = h.n;
        const std::array<Place, kLongestHeader>& at = h.at;
        const std::size_t count = h.count;
        if (count < shortest && nameLine->text == "\r") {
            // 3.0 keeps a CR LF blank line: the lone CR is the name.
            Diagnostic& d = m_sink.error(
                nameLine->whole(), "zon-header-form",
                "a blank line with a CR LF end before the zone's name: the " +
                    std::string(m_reader.dialect().name) +
                    " server takes the lone CR for the name and the name for the header line",
                server);
            d.related.push_back({line->whole(), "the server reads this line as the header line"});
            return false;
        }
        if (count < shortest && nameLine->text.find('~') == std::string_view::npos &&
            line->text.find('~') != std::string_view::npos) {
            Diagnostic& d = m_sink.error(nameLine->whole(), "zon-header-form",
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
                         rule.fixFailed.empty() ? server
                                                : server + ", " + std::string(rule.fixMessage) +
                                                      " " + std::string(rule.fixFailed));
        } else if (count < shortest) {
            m_sink.error(line->whole(), "zon-header-form", std::string(rule.headerTooShort),
                         server);
            return false;
        }
        const auto layout = std::find_if(layouts.begin(), layouts.end(), fits);
        const std::size_t read = layout->fields.size();
        const std::size_t first = layout->hasBottom ? 1 : 0; // the top's place
        const std::size_t modeAt = static_cast<std::size_t>(
            std::find(layout->fields.begin(), layout->fields.end(), FieldName::ResetMode) -
            layout->fields.begin());
        const int mode = n[std::min(modeAt, read - 1)];
        const Place modePlace = at[std::min(modeAt, read - 1)];
        zone.ranged = true;
        ParsedRecord& record = m_facts.records.back();
        const std::size_t flagsAt = layout->flagsAt;
        const auto flagFields = static_cast<std::size_t>(m_reader.dialect().flagLayout.fields);
        const auto isFlag = [&](std::size_t i) {
            return flagsAt != std::string_view::npos && i >= flagsAt && i < flagsAt + flagFields;
        };
        const auto headerField = [&](FieldName fieldName, std::size_t i) {
            keepField(m_facts, record,
                      {fieldName, isFlag(i) ? static_cast<int>(i - flagsAt) : -1, spanOf(at[i]),
                       m_reader.bytes().substr(at[i].offset, at[i].length)});
        };
        for (std::size_t i = 0; i < read; ++i)
            if (isFlag(i))
                readFlags(h.words[i], *line, vocabulary().zoneFlagField, m_reader.dialect(),
                          m_sink, static_cast<int>(i - flagsAt));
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
        // Starts true, so that if-flag 1 on the first command is caught by the same test as one
        // after a command that never runs.
        bool previous = true;       // the command before never runs (or there is none)
        bool lastMobile = false;    // the zone's last M never runs
        std::vector<int> neverLoad; // vnums whose last load never runs
    };

    // What a trigger command attaches to: the last mobile loaded while no
    // other command came after it, the last object loaded while no M, R or
    // D came after it.
    struct Attachable {
        bool mobile = false;
        bool object = false;
    };

    // What the commands read so far leave for the next: the objects loaded
    // in this zone (for P), whether an M came before, and which commands
    // never run.
    struct CommandsSoFar {
        std::vector<int> loaded;
        bool mobileLoaded = false;
        NeverRun neverRun;
        Attachable attachable;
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
            if (at < text.size() && text[at] == '*') {
                m_reader.mark(*line, at, text.size() - at, TextPart::Comment);
                continue;
            }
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
            m_reader.mark(line, at, 1, TextPart::Marker);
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
        keepField(m_facts, record, partField(FieldName::Letter, line, text.substr(at, 1)),
                  TextPart::Command);
        ZoneCommandFacts command;
        command.command = c;
        command.place = linePlace;
        int ifFlag = 0;
        Place ifPlace;
        if (!commandNumbers(line, at, known, needed, record, command, ifFlag, ifPlace)) {
            std::string shown(text);
            while (!shown.empty() && shown.back() == '\r')
                shown.pop_back();
            m_sink.error(linePlace, "zon-command-form",
                         std::string("the command \"") + c + "\" needs " + std::to_string(needed) +
                             " numbers after its letter (if-flag and " +
                             std::string(kCountWords[static_cast<std::size_t>(
                                 std::clamp(needed - 1, 0, 5))]) +
                             " arguments)",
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
        if (m_reader.dialect().zoneCommands.attachLetter)
            checkAttach(command, sofar.attachable);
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
    bool commandNumbers(const Line& line, std::size_t at, const ZoneCommandLetter* known,
                        int needed, ParsedRecord& record, ZoneCommandFacts& command, int& ifFlag,
                        Place& ifPlace)
    {
        FieldScanner scan(line.text, at + 1);
        for (int count = 0; count < needed; ++count) {
            int value = 0;
            std::string_view word;
            // A variable's name and value are words (V).
            const bool isWord =
                count > 0 && known && known->arguments[static_cast<std::size_t>(count - 1)].word;
            if (!(isWord ? scan.word(word) : scan.number(value)))
                return false;
            const Place place = line.place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
            keepField(m_facts, record,
                      count == 0 ? scannedField(FieldName::IfFlag, line, scan)
                                 : scannedField(FieldName::Arguments, line, scan, count - 1));
            if (count == 0) {
                ifFlag = value;
                ifPlace = place;
            } else if (static_cast<std::size_t>(count - 1) < command.args.size()) {
                command.args[static_cast<std::size_t>(count - 1)] = {value, place};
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

    // Gives at most one warning: a command that never runs itself is not also told about its
    // mobile or container. The state is read first and updated after, since it describes the
    // commands before this one.
    void checkNeverRun(const ZoneCommandFacts& command, int ifFlag, const Place& ifPlace,
                       NeverRun& state)
    {
        const char c = command.command;
        const auto& a = command.args;
        // If-flags 1, 1, 0, 1 from the zone's start make the first two never run; the 0 breaks the
        // chain, so the last is not reported here.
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
            // a[2] is the container. It is in neverLoad only when its latest load before this
            // command never runs.
            m_sink.warning(command.place, "zon-never-runs",
                           "\"P\" into object " + std::to_string(a[2].vnum) +
                               ", whose load before it never runs");
        }
        state.previous = neverRuns;
        state.first = false;
        // A later M that can run clears the mark, so the G and E after it are not reported.
        if (c == 'M')
            state.lastMobile = neverRuns;
        if (c == 'O' || c == 'G' || c == 'E' || c == 'P') {
            // Erased first, so that the latest load decides: a load that can run clears the vnum,
            // and one that never runs puts it back once.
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
    void checkAttach(const ZoneCommandFacts& command, Attachable& open)
    {
        const char c = command.command;
        const auto& a = command.args;
        if (c == m_reader.dialect().zoneCommands.attachLetter) {
            const int type = a[0].vnum;
            if (type < 0 || type > 2)
                m_sink.warning(a[0].place, "zon-trigger-type",
                               "trigger type " + std::to_string(type) +
                                   " is neither 0 (mobile), 1 (object) nor 2 (room): the "
                                   "command attaches nothing");
            else if (type == 0 && !open.mobile)
                m_sink.warning(a[0].place, "zon-trigger-nothing",
                               "a mobile trigger with no \"M\" right before it (another command "
                               "came between): the server attaches it to nothing, without a "
                               "word");
            else if (type == 1 && !open.object)
                m_sink.warning(a[0].place, "zon-trigger-nothing",
                               "an object trigger with no O, P, G or E before it since the last "
                               "M, R or D: the server attaches it to nothing, without a word");
            return;
        }
        if (c == 'V')
            return;
        open.mobile = c == 'M';
        if (c == 'O' || c == 'P' || c == 'G' || c == 'E')
            open.object = true;
        else if (c == 'M' || c == 'R' || c == 'D')
            open.object = false;
    }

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

// Nothing is returned: a refused file shows as an error in the reader's sink.
void readZoneFile(LineReader& reader, std::string_view fileName, FileFacts& facts)
{
    ZoneReader(reader, fileName, facts).read();
}

} // namespace tessary::world
