#include "checker/RecordCheck.h"

#include "world/ParsedFile.h"

#include <algorithm>
#include <string>

namespace tessary::check {

using namespace tessary::world;

namespace {

// What a file holds before and after the record, so that the record is read
// as a file of its kind of its own.
struct Frame {
    std::string_view before;
    std::string_view after;
};

std::optional<Frame> frameOf(FileKind kind)
{
    switch (kind) {
    case FileKind::World:
    case FileKind::Object:
    case FileKind::Trigger:
    case FileKind::Quest:
        return Frame{"", "$~\r\n"};
    case FileKind::Mobile:
        return Frame{"", "$\r\n"};
    case FileKind::Shop:
        return Frame{"CircleMUD v3.0 Shop File~\r\n", "$~\r\n"};
    case FileKind::Zone:
        break;
    }
    return std::nullopt;
}

std::string withLineEnds(std::string text, bool crLf)
{
    if (!crLf)
        std::erase(text, '\r');
    return text;
}

// Text a whole-number or dice field would not hold: nothing, words with
// blanks between them, or a fraction.
bool doubtful(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == text.npos)
        return true;
    const std::size_t last = text.find_last_not_of(" \t");
    const std::string_view word = text.substr(first, last - first + 1);
    return word.find_first_of(" \t.") != word.npos;
}

bool overlaps(const Span& span, std::size_t from, std::size_t to)
{
    return span.begin < to && from < std::max(span.end, span.begin + 1);
}

// The dialog field a problem comes from; -1 when none.
int fieldOf(const Diagnostic& d, const ParsedRecord& record, std::span<const DialogField> fields)
{
    const std::size_t from = d.place.offset;
    const std::size_t to = from + std::max<std::size_t>(d.place.length, 1);
    const auto indexOf = [&fields](const Field& parsed) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == parsed.name && fields[i].index == parsed.index)
                return static_cast<int>(i);
        return -1;
    };
    std::vector<const Field*> touched;
    for (const Field& parsed : record.fields)
        if (overlaps(parsed.span, from, to))
            touched.push_back(&parsed);
    // A problem inside one field is that field's.
    if (touched.size() == 1 && touched.front()->span.begin <= from &&
        to <= std::max(touched.front()->span.end, touched.front()->span.begin + 1))
        return indexOf(*touched.front());
    // A problem with a line: the fields read on it and those never read
    // (the read stopped, or a field was left empty), in the record's order.
    int firstTouched = -1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DialogField& f = fields[i];
        const bool onLine = std::any_of(touched.begin(), touched.end(), [&f](const Field* p) {
            return p->name == f.name && p->index == f.index;
        });
        const bool read = record.field(f.name, f.index) != nullptr;
        if (onLine && firstTouched < 0)
            firstTouched = static_cast<int>(i);
        if ((onLine || !read) && doubtful(f.text))
            return static_cast<int>(i);
    }
    return firstTouched;
}

} // namespace

bool RecordCheck::stopsBoot() const
{
    return std::any_of(problems.begin(), problems.end(), [](const RecordProblem& p) {
        return p.diagnostic.severity == Severity::Error;
    });
}

RecordCheck checkRecord(FileKind kind, std::string_view record, Server server, bool crLf,
                        std::span<const DialogField> fields)
{
    RecordCheck check;
    const std::optional<Frame> frame = frameOf(kind);
    if (!frame)
        return check;
    const std::string bytes = withLineEnds(
        std::string(frame->before) + std::string(record) + std::string(frame->after), crLf);
    const ParsedFile file = parseFile(bytes, kind, server);
    const ParsedRecord* read = file.records().empty() ? nullptr : &file.records().front();
    // A "#" line that does not read starts no record: its problem is the
    // first field's, the record's number.
    const std::size_t start = frame->before.size();
    const std::size_t firstLineEnd = bytes.find('\n', start);
    for (const Diagnostic& d : file.diagnostics) {
        int field = -1;
        if (read)
            field = fieldOf(d, *read, fields);
        else if (!fields.empty() && d.place.offset >= start && d.place.offset < firstLineEnd)
            field = 0;
        check.problems.push_back({d, field});
    }
    return check;
}

} // namespace tessary::check
