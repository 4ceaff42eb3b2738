/*
 * Answers which record a number of the open document names, where a record is defined and which
 * numbers name it, and puts the answers into words for the user. Lookups go through the document's
 * live records first and then through the world index, where the file listed as the document's is
 * skipped so that its records are not counted twice. Nothing is kept between calls: the caller
 * passes the records in and gets values back. A resulting place without a file counts characters
 * of the document, while one with a file counts bytes of that file, so the two offsets must not be
 * mixed.
 */
#include "navigate/RecordLinks.h"

#include "world/FormatTables.h"

#include <algorithm>
#include <cctype>

namespace tessary::navigate {

namespace {

using world::RecordType;
using world::ReferenceRole;

// Vnums as the server stores them, in 16 bits.
bool sameVnum(int a, int b)
{
    // Only the low 16 bits count: 65537 matches 1, and -1 matches 65535. The document's records
    // are compared through this, so a plain == there would miss such pairs.
    return (a & 0xFFFF) == (b & 0xFFFF);
}

std::size_t shifted(std::size_t place, std::ptrdiff_t by)
{
    // The sum is made in signed arithmetic so that a negative shift moves the place back: 120
    // shifted by -5 gives 115.
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(place) + by);
}

bool holds(const world::Span& span, std::size_t position)
{
    // Both ends count, so a span from 10 to 14 also holds 14, where the caret stands after the
    // last digit.
    return span.begin <= position && position <= span.end;
}

std::string directionWord(int direction)
{
    for (const world::Direction& d : world::directions()) {
        if (d.number == direction) {
            std::string word(d.name);
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return word;
        }
    }
    // A direction the table doesn't list still gets a readable word: 12 would become "D12".
    return "D" + std::to_string(direction);
}

// What a reference is to the record it names, by its role: {direction} is
// an exit's, {from} the vnum of the record holding it (a zone command's: its
// zone's), {line} its line.
struct RoleWords {
    ReferenceRole role;
    const char* pattern;
};
// describe() takes the first row with the reference's role and fills in the braces. Each "{" needs
// its "}" in the same pattern, because describe() steps over the name by its length and would
// otherwise run past the end of the text.
constexpr RoleWords kRoleWords[] = {
    {ReferenceRole::ExitRoom, "exit {direction} from {from}"},
    {ReferenceRole::ExitKey, "key of the exit {direction} from {from}"},
    {ReferenceRole::ZoneMobile, "loaded by zone {from}, line {line}"},
    {ReferenceRole::ZoneObject, "loaded by zone {from}, line {line}"},
    {ReferenceRole::ZoneRoom, "reset by zone {from}, line {line}"},
    {ReferenceRole::ZoneContainer, "container in zone {from}, line {line}"},
    {ReferenceRole::ShopProduct, "sold by shop {from}"},
    {ReferenceRole::ShopKeeper, "keeper of shop {from}"},
    {ReferenceRole::ShopRoom, "room of shop {from}"},
    {ReferenceRole::ZoneBottom, "bottom of zone {from}'s range"},
    {ReferenceRole::ZoneTop, "top of zone {from}'s range"},
    {ReferenceRole::ContainerKey, "key of container {from}"},
};

// The words for a kind of record.
struct KindWords {
    RecordType type;
    const char* word;
    const char* plural;
};
// A zone command has the same words as its zone. A type without a row gives an empty string from
// kindWord() and kindPlural().
constexpr KindWords kKindWords[] = {
    {RecordType::Room, "room", "Rooms"},        {RecordType::Mobile, "mobile", "Mobiles"},
    {RecordType::Object, "object", "Objects"},  {RecordType::Zone, "zone", "Zones"},
    {RecordType::ZoneCommand, "zone", "Zones"}, {RecordType::Shop, "shop", "Shops"},
};

} // namespace

std::optional<NamedRecord> numberAt(const world::LiveRecords& records, std::size_t position)
{
    const std::optional<std::size_t> index = records.indexAt(position);
    // The caret just after the last character of a record stands at the
    // next record's start: the number before it is still the one meant.
    std::optional<std::size_t> before;
    if (position > 0)
        before = records.indexAt(position - 1);
    // The record at the position is tried first, then the one holding the character before it.
    // Inside a record both are the same one, and the second pass finds nothing new.
    for (const std::optional<std::size_t>& at : {index, before}) {
        if (!at)
            continue;
        const world::LiveRecord record = records.at(*at);
        // References are tried before the record's own number, so a reference wins where both
        // would hold the position.
        for (const world::LiveReference& reference : record.references) {
            if (holds(reference.span, position))
                return NamedRecord{world::referencedType(reference.role), reference.vnum,
                                   reference.span, false};
        }
        // A zone command is left out here because it has no number of its own that others name;
        // only its references count.
        if (record.type != RecordType::ZoneCommand && position >= record.hashLine.begin &&
            position <= record.hashLine.end)
            return NamedRecord{record.type, record.vnum, record.hashLine, true};
    }
    return std::nullopt;
}

std::optional<NamedRecord> recordAt(const world::LiveRecords& records, std::size_t position)
{
    const std::optional<std::size_t> index = records.indexAt(position);
    if (!index)
        return std::nullopt;
    const world::LiveRecord record = records.at(*index);
    // Only the type changes: the vnum is taken over as it is, since a command already carries its
    // zone's number.
    const RecordType type = record.type == RecordType::ZoneCommand ? RecordType::Zone : record.type;
    // The span is the "#" line even when the position lies deep in the record's body, so callers
    // can't take it to surround the position.
    return NamedRecord{type, record.vnum, record.hashLine, true};
}

std::optional<Definition> definitionOf(const Records& records, RecordType type, int vnum)
{
    std::optional<Definition> found;
    // The spans handed to the visitor are not yet places in the text: the shift that comes with
    // each record has to be added. numberAt() uses at() instead, whose spans are compared with the
    // position directly.
    records.document.visit([&](const world::LiveRecord& record, std::ptrdiff_t shift) {
        if (record.type != type || !sameVnum(record.vnum, vnum))
            return true;
        found =
            Definition{Place{std::nullopt, shifted(record.hashLine.begin, shift)}, record.name, {}};
        // Keys of exits are references too, so the role is checked to keep only the rooms the
        // exits lead to.
        for (const world::LiveReference& reference : record.references)
            if (reference.role == ReferenceRole::ExitRoom)
                found->exits.emplace_back(reference.index, reference.vnum);
        // Ends the visit at the first match, so among records with the same vnum the earliest in
        // the document wins.
        return false;
    });
    if (found)
        return found;
    if (!records.world)
        return std::nullopt;
    for (const world::RecordLocation& at : records.world->find(type, vnum)) {
        // The document has already been searched. Taking its file from the index would bring back
        // a record that was deleted or renumbered in the text but is still on disk. Without a
        // document file the comparison is never true and no file is skipped.
        if (at.file == records.documentFile)
            continue;
        const world::ParsedRecord& record = records.world->record(at);
        Definition definition{Place{at.file, record.hashLine.begin}, std::string(record.name), {}};
        for (const world::RecordReference& reference : record.references)
            if (reference.role == ReferenceRole::ExitRoom)
                definition.exits.emplace_back(reference.index, reference.vnum);
        return definition;
    }
    return std::nullopt;
}

int lineOf(std::string_view bytes, std::size_t offset)
{
    offset = std::min(offset, bytes.size());
    return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
}

std::vector<FoundReference> referencesTo(const Records& records, RecordType type, int vnum)
{
    std::vector<FoundReference> found;
    records.document.visit([&](const world::LiveRecord& record, std::ptrdiff_t shift) {
        for (const world::LiveReference& reference : record.references) {
            // The type is compared as well as the vnum, since room 3001 and object 3001 are
            // different records.
            if (world::referencedType(reference.role) != type || !sameVnum(reference.vnum, vnum))
                continue;
            // The line stays 0 for the document's references; the caller works it out from the
            // text.
            found.push_back({Place{std::nullopt, shifted(reference.span.begin, shift)},
                             reference.role, record.type, record.vnum, reference.index, 0});
        }
        return true;
    });
    if (!records.world)
        return found;
    const world::WorldIndex& index = *records.world;
    // In reading order, and in the order of its bytes within a file.
    std::vector<world::ReferenceLocation> places;
    for (const world::ReferenceLocation& at : index.referencesTo(type, vnum))
        if (at.from.file != records.documentFile)
            places.push_back(at);
    // The order is also what the line counting below rests on: offsets within one file must not go
    // down, or the range to count would run backwards.
    std::stable_sort(
        places.begin(), places.end(),
        [&index](const world::ReferenceLocation& a, const world::ReferenceLocation& b) {
            if (a.from.file != b.from.file)
                return a.from.file < b.from.file;
            return index.reference(a).span.begin < index.reference(b).span.begin;
        });
    // The lines are counted once through each file.
    std::optional<std::size_t> countedFile;
    std::size_t countedTo = 0;
    int line = 1;
    for (const world::ReferenceLocation& at : places) {
        const world::ParsedRecord& holder = index.record(at.from);
        const world::RecordReference& reference = index.reference(at);
        const std::string_view bytes = index.file(at.from.file).bytes;
        const std::size_t offset = std::min(reference.span.begin, bytes.size());
        if (countedFile != at.from.file) {
            countedFile = at.from.file;
            countedTo = 0;
            line = 1;
        }
        // Adds only the line breaks since the previous reference. With references at bytes 40 and
        // 90, the second step counts from 40 to 90, and two on the same line add nothing.
        line +=
            static_cast<int>(std::count(bytes.begin() + countedTo, bytes.begin() + offset, '\n'));
        countedTo = offset;
        found.push_back({Place{at.from.file, reference.span.begin}, reference.role, holder.type,
                         holder.vnum, reference.index, line});
    }
    return found;
}

std::string describe(const FoundReference& reference)
{
    for (const RoleWords& words : kRoleWords) {
        if (words.role != reference.role)
            continue;
        std::string text;
        for (const char* at = words.pattern; *at; ++at) {
            if (*at != '{') {
                text += *at;
                continue;
            }
            const std::string_view rest(at);
            // For "{from}" the "}" is at 5, so four characters are taken after the brace, giving
            // "from".
            const std::string_view name = rest.substr(1, rest.find('}') - 1);
            if (name == "direction")
                text += directionWord(reference.direction);
            else if (name == "from")
                text += std::to_string(reference.fromVnum);
            else if (name == "line")
                text += std::to_string(reference.line);
            // Moves from "{" to the matching "}", which the loop's own step then passes.
            at += name.size() + 1;
        }
        return text;
    }
    return {};
}

std::string exitList(const std::vector<std::pair<int, int>>& exits)
{
    std::string text;
    for (const auto& [direction, room] : exits) {
        if (!text.empty())
            text += ", ";
        // The exits keep the order they were given in and are not sorted by direction.
        text += directionWord(direction) + " " + std::to_string(room);
    }
    return text;
}

std::string kindWord(RecordType type, bool capital)
{
    for (const KindWords& words : kKindWords) {
        if (words.type != type)
            continue;
        std::string word(words.word);
        if (capital)
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        return word;
    }
    return {};
}

std::string kindPlural(RecordType type)
{
    for (const KindWords& words : kKindWords)
        if (words.type == type)
            return words.plural;
    return {};
}

std::string notFound(RecordType type, int vnum)
{
    return "No " + kindWord(type, false) + " " + std::to_string(vnum) + " in this world";
}

std::string referenceCount(RecordType type, int vnum, std::size_t references, std::size_t files)
{
    std::string text = kindWord(type, true) + " " + std::to_string(vnum) + ": ";
    // The file count is ignored here, so callers may pass anything for it when there are no
    // references.
    if (references == 0)
        return text + "no references";
    text += std::to_string(references) + (references == 1 ? " reference" : " references");
    text += " in " + std::to_string(files) + (files == 1 ? " file" : " files");
    return text;
}

} // namespace tessary::navigate
