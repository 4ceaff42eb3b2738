/*
 * Drives the reading of record files: readRecordFile takes line after line, starts a record at a
 * "#" line, hands its body to the caller's function and goes by the RecordEnd that comes back. The
 * helpers before it settle how a file ends, at a "$" line or at a number of `endsFile` or more.
 * RecordReader supplies steps for a body, extra descriptions and trigger lines, and writes to the
 * last entry of `facts.records`. They share one LineReader, so a line read too far must be given
 * back before the next step runs.
 */
#include "world/RecordFileReader.h"

#include "world/FieldScanner.h"
#include "world/RecordFields.h"

#include <string>

namespace tessary::world {

namespace {

// Whether nothing but a "$" line (and blanks) follows the current line.
bool onlyEndLineFollows(LineReader& reader)
{
    if (!reader.textAfter())
        return true;
    // This line is not given back: the caller stops reading the file whichever way the answer
    // goes.
    const std::optional<Line> line = reader.getLine();
    return line && line->text.front() == '$' && !reader.textAfter();
}

// Whether nothing but a "#" line numbered `endsFile` or more (and blanks)
// follows the current line; taken from the reader if so.
bool onlyLastVnumFollows(LineReader& reader, int endsFile)
{
    const std::optional<Place> rest = reader.textAfter();
    if (!rest)
        return false;
    const std::optional<Line> line = reader.getLine();
    int vnum = 0;
    if (line && line->text.front() == '#' && FieldScanner(line->text, 1).number(vnum) &&
        vnum >= endsFile && !reader.textAfter())
        return true;
    // Given back so that warnTextAfterEnd, which runs next, finds it still unread. Were `endsFile`
    // 99999, a final "#99999" would be taken above, while "#1200" would come back here.
    if (line)
        reader.pushBack(*line);
    return false;
}

// What follows the current line is passed over: noted so when the parts are.
void passOverRest(LineReader& reader)
{
    if (const std::optional<Place> rest = reader.textAfter(); rest && reader.parts())
        reader.parts()->passOver(rest->offset);
}

// The "$" line that ends the records, and what follows it.
void readEndLine(LineReader& reader, const Line& line, FileFacts& facts, int endsFile)
{
    markEndLine(reader, line);
    facts.endLine = Span{line.lineStart, line.offset + line.text.size()};
    // Older stock files put their "#99999" after the "$" line.
    const std::optional<Place> rest = reader.textAfter();
    // `rest` is taken beforehand because a successful check has already moved the reader past the
    // trailer. When nothing follows at all the check is false too, and warnTextAfterEnd then stays
    // silent.
    if (!onlyLastVnumFollows(reader, endsFile))
        warnTextAfterEnd(reader);
    else if (rest && reader.parts())
        reader.parts()->passOver(rest->offset);
}

// The number of a "#" line, noted as the record's number when it reads.
bool readRecordNumber(LineReader& reader, const Line& line, FieldScanner& scan, int& vnum)
{
    // On success the number stays the last field scanned, which the caller relies on for its
    // place, its field and noteNumber.
    if (!scan.number(vnum))
        return false;
    reader.mark(line, 0, scan.fieldEnd(), TextPart::RecordNumber);
    return true;
}

} // namespace

RecordEnd failedAt(LineReader& reader, const Line& line)
{
    // After Failed, readRecordFile skips ahead to a "#" or "$" line; one already taken would be
    // lost, and its record with it, if it were not given back.
    if (line.text.front() == '#' || line.text.front() == '$')
        reader.pushBack(line);
    return RecordEnd::Failed;
}

bool RecordReader::readExtraDesc(std::string_view near, int index)
{
    // Both strings get the same `index`, which pairs them later. The keywords stay kept even when
    // the description then fails.
    for (const FieldName name : {FieldName::ExtraDescKeywords, FieldName::ExtraDescDescription}) {
        const StringRead text =
            m_reader.readString(near, m_vnum,
                                name == FieldName::ExtraDescKeywords ? LineReader::Shape::OneLine
                                                                     : LineReader::Shape::Text);
        if (!text.ok)
            return false;
        addField(stringField(name, text, index), TextPart::Text);
    }
    return true;
}

bool RecordReader::readTriggerLine(const Line& line)
{
    const TriggerLines& rule = dialect().triggerLines;
    if (rule.letter == 0 || line.text.front() != rule.letter)
        return false;
    FieldScanner scan(line.text, 1);
    int vnum = 0;
    // A malformed line still counts as read, so the caller does not take it for something else,
    // and it uses up no index. With the letter "T", "T1200" ends here because a blank must follow
    // the letter; the size test comes first so that a lone "T" is not indexed past its end.
    if (line.text.size() < 2 || !FieldScanner::isBlank(line.text[1]) || !scan.number(vnum)) {
        m_sink.warning(line.whole(), rule.code,
                       "a trigger line must read \"T\" and the trigger's number: the server "
                       "logs it and attaches nothing");
        return true;
    }
    const Place place = line.place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
    // Numbered from 0 in each record.
    if (m_triggersOf != m_facts.records.size()) {
        // The count of records serves as the current record's identity. startRecord raises it, so
        // the first trigger line of the third record finds 3 against an older value and numbering
        // restarts at 0.
        m_triggersOf = m_facts.records.size();
        m_triggers = 0;
    }
    addField(scannedField(FieldName::Trigger, line, scan, static_cast<int>(m_triggers++)));
    addReference(m_facts, record(), ReferenceRole::Trigger, vnum, place);
    // Noted whatever `keepFields` and `keepReferences` say, unlike the two calls above.
    m_facts.attachments.push_back({{vnum, place}, record().type, m_vnum});
    return true;
}

void RecordReader::readTriggerLines()
{
    while (const std::optional<Line> line = m_reader.getLine()) {
        if (!readTriggerLine(*line)) {
            m_reader.pushBack(*line);
            return;
        }
    }
}

void markEndLine(LineReader& reader, const Line& line)
{
    reader.mark(line, 0, 1, TextPart::Marker);
    if (line.text.size() > 1 && line.text[1] == '~')
        reader.mark(line, 1, 1, TextPart::Tilde);
}

void warnTextAfterEnd(LineReader& reader, bool endLineAllowed)
{
    // At most one "$" line is let pass; text after it is still warned about.
    if (endLineAllowed && reader.textAfter()) {
        const std::optional<Line> line = reader.getLine();
        if (line && line->text.front() != '$')
            reader.pushBack(*line);
        else if (line)
            markEndLine(reader, *line);
    }
    if (const std::optional<Place> rest = reader.textAfter()) {
        if (reader.parts())
            reader.parts()->passOver(rest->offset);
        reader.sink().warning(*rest, "file-text-after-end",
                              "text after the line that ends the file: the server never reads it");
    }
}

void readRecordFile(LineReader& reader, std::string_view fileName, const RecordKind& kind,
                    FileFacts& facts, const std::function<RecordEnd(int vnum, const Line&)>& body)
{
    DiagnosticSink& sink = reader.sink();
    const std::string word(kind.serverWord);
    const std::string code(kind.code);
    const VnumRule& vnums = reader.dialect().vnums;
    int last = -1; // the server's number of the record before: -1 before the first
    bool anyLine = false;
    // The records read end where the next "#" or "$" line (or the file) starts.
    std::size_t open = facts.records.size();
    // startRecord leaves a record's span empty, and this sets its end once the next boundary is
    // known. `open` moves along so that a closed record is not touched again. A stray line
    // starting with neither character closes nothing and stays within the record before it.
    const auto close = [&facts, &open](std::size_t at) {
        for (; open < facts.records.size(); ++open)
            facts.records[open].span.end = at;
    };
    for (;;) {
        const std::optional<Line> line = reader.getLine();
        if (!line)
            close(reader.bytes().size());
        else if (line->text.front() == '#' || line->text.front() == '$')
            close(line->lineStart);
        if (!line) {
            if (!anyLine)
                sink.error(reader.endPlace(), "file-empty",
                           "the file is empty: a " + std::string(kind.what) +
                               " file needs at least its \"$\" line",
                           word + " file " + std::string(fileName) + " is empty!");
            else
                sink.error(reader.endPlace(), code + "-eof", "the file ends without its \"$\" line",
                           "expecting a new " + word + ", but file ended!");
            return;
        }
        anyLine = true;
        const char first = line->text.front();
        if (first == '$') {
            readEndLine(reader, *line, facts, vnums.endsFile);
            return;
        }
        // Holds for the branches that start no record: after a bad number or a stray line, the
        // loop skips on to the next "#" or "$".
        RecordEnd end = RecordEnd::Failed;
        if (first == '#') {
            int vnum = 0;
            FieldScanner scan(line->text, 1);
            if (!readRecordNumber(reader, *line, scan, vnum)) {
                sink.error(line->whole(), code + "-vnum-form",
                           "a \"#\" line whose number does not read",
                           "Format error after " + word + " #" + std::to_string(last));
            } else if (vnum >= vnums.endsFile) {
                // For the server the file ends at this line, as at a "$". The
                // stock files' trailer, "#99999" and then "$~", loses nothing.
                facts.endLine = Span{line->lineStart, line->offset + line->text.size()};
                // Must come before onlyEndLineFollows, which moves the reader on.
                passOverRest(reader);
                if (!onlyEndLineFollows(reader))
                    sink.warning(line->whole(), code + "-vnum-end",
                                 "a " + std::string(kind.what) + " numbered " +
                                     std::to_string(vnums.endsFile) +
                                     " or more ends the file: the server reads nothing after it");
                return;
            } else {
                const Place place =
                    line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
                const int kept = vnums.kept(vnum);
                if (vnum != kept)
                    sink.warning(place, code + "-vnum-wrap",
                                 "a " + std::string(kind.what) + " number above " +
                                     std::to_string(vnums.highest) + " wraps to " +
                                     std::to_string(kept));
                // The number before wrapping, for later messages; the body gets `kept`.
                last = vnum;
                sink.endRunOn();
                ++facts.recordCount;
                // The record must exist before the body runs, since RecordReader::record() takes
                // the last entry.
                ParsedRecord& record = startRecord(facts.records, kind.type, kept, *line);
                keepField(facts, record, scannedField(FieldName::VirtualNumber, *line, scan),
                          TextPart::RecordNumber);
                noteNumber(record, *line, scan);
                end = body(kept, *line);
            }
        } else {
            sink.error(line->whole(), code + "-expect-record",
                       "a " + std::string(kind.what) + " record must start here with \"#\"",
                       "Format error in " + word + " file " + std::string(fileName) + " near " +
                           word + " #" + std::to_string(last));
        }
        // The body has already reported the early end, so no second error is raised here; the open
        // record runs to the last byte.
        if (end == RecordEnd::FileEnded) {
            close(reader.bytes().size());
            return;
        }
        if (end == RecordEnd::Failed)
            reader.skipTo("#$");
    }
}

} // namespace tessary::world
