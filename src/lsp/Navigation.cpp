/*
 * Answers an editor's navigation requests from records that are already parsed. The requests made
 * at a position turn it into a byte offset, have vnumAt find the number there as a record type and
 * number, and look that pair up in the WorldView. The spans found become line ranges in the JSON
 * answer. The two symbol lists need no position and walk the records themselves, in file order.
 * Renaming hands the pair to the view's renumbering planner and rewrites the plan's byte edits as
 * text edits. Nothing here changes a view or a file.
 */
#include "lsp/Navigation.h"

#include "lsp/ClientText.h"
#include "lsp/FileUri.h"
#include "lsp/RequestError.h"
#include "world/Dialect.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>

namespace tessary::lsp {

using world::ParsedRecord;
using world::RecordType;
using world::Span;

namespace {

// How each kind of record is named and shown as a symbol (the protocol's
// SymbolKind numbers).
struct RecordTypeInfo {
    RecordType type;
    std::string_view title; // "Room"
    std::string_view noun;  // "room"
    int symbolKind;
};

constexpr std::array kRecordTypes{
    RecordTypeInfo{RecordType::Room, "Room", "room", 23},              // Struct
    RecordTypeInfo{RecordType::Mobile, "Mobile", "mobile", 5},         // Class
    RecordTypeInfo{RecordType::Object, "Object", "object", 19},        // Object
    RecordTypeInfo{RecordType::Zone, "Zone", "zone", 2},               // Module
    RecordTypeInfo{RecordType::ZoneCommand, "Command", "command", 24}, // Event
    RecordTypeInfo{RecordType::Shop, "Shop", "shop", 11},              // Interface
};

// A type missing from the table gets the first entry, Room, so a new record type needs its own row
// to be named rightly.
const RecordTypeInfo& infoOf(RecordType type)
{
    for (const RecordTypeInfo& info : kRecordTypes)
        if (info.type == type)
            return info;
    return kRecordTypes[0];
}

// Both ends count, so a cursor just after the last digit still finds its number: the span 10 to 14
// holds offset 14. An empty span therefore holds its own begin.
bool contains(const Span& span, std::size_t offset)
{
    return span.begin <= offset && offset <= span.end;
}

Range rangeOf(const ViewFile& file, const Span& span)
{
    return file.text().rangeOf(span.begin, span.end - span.begin);
}

Json locationOf(const ViewFile& file, const Span& span)
{
    return locationJson(file.uri, rangeOf(file, span));
}

// The records of a file in order, the one holding `offset`.
const ParsedRecord* recordAt(const ViewFile& file, std::size_t offset)
{
    const std::vector<ParsedRecord>& records = file.records();
    // The search needs the records sorted by where they begin. With records beginning at 0, 50 and
    // 120 and offset 60 it stops at the one at 120, and the first step back gives the one at 50.
    auto it =
        std::upper_bound(records.begin(), records.end(), offset,
                         [](std::size_t at, const ParsedRecord& r) { return at < r.span.begin; });
    // A number at the very end of a record's span is that record's.
    for (int tries = 0; tries < 2 && it != records.begin(); ++tries) {
        // The nearest record beginning at or before the offset is tried first, then the one before
        // it. An offset further from both belongs to no record, as does one before the first.
        --it;
        if (contains(it->span, offset))
            return &*it;
    }
    return nullptr;
}

// "The Temple Of Midgaard"; a shop by its keeper.
std::string recordName(const WorldView& view, const ParsedRecord& record)
{
    if (record.type != RecordType::Shop)
        return utf8FromBytes(record.name);
    // A shop is named after the mobile its keeper reference points to, so its name depends on what
    // else the view holds.
    for (const world::RecordReference& r : record.references)
        if (r.role == world::ReferenceRole::ShopKeeper) {
            const std::vector<ViewRecord> keepers = view.records(RecordType::Mobile, r.vnum);
            // Several mobiles may share the number; the first found gives the name. With none in
            // the view the number itself is shown.
            if (!keepers.empty())
                return "kept by " + utf8FromBytes(keepers.front().record->name);
            return "kept by mobile #" + std::to_string(r.vnum);
        }
    // A shop without a keeper reference has an empty name, and symbolName and hover then leave out
    // their separator.
    return {};
}

// "#3001 The Temple Of Midgaard"
std::string symbolName(const WorldView& view, const ParsedRecord& record)
{
    const std::string name = recordName(view, record);
    return "#" + std::to_string(record.vnum) + (name.empty() ? "" : " " + name);
}

// Turns "no number here" into an error response. Rename uses it, while the other position requests
// answer null in that case.
VnumAt requireVnum(const std::optional<VnumAt>& at)
{
    if (!at)
        throw RequestError{kRequestFailed, "no record number here"};
    return *at;
}

// The test for empty is needed because all_of is true of an empty range. Signs are refused too, so
// "-5" is no number here.
bool isNumber(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

// Bytes from 0x80 up count as letters, so an accented Latin-1 letter does not split a word. The
// parameter is unsigned because isalnum must not be given a negative value.
bool isWordByte(unsigned char c)
{
    return std::isalnum(c) || c >= 0x80;
}

// A letter in lower case: ASCII, and the Latin-1 capitals.
char lowered(char ch)
{
    const auto c = static_cast<unsigned char>(ch);
    // In both ranges the small letter lies 0x20 above its capital, as 0xC9 becomes 0xE9. 0xD7 is
    // the multiplication sign in the midst of the capitals and stays as it is.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<char>(c + 0x20);
    return ch;
}

// The words of a text (runs of letters and digits), in lower case.
std::vector<std::string> wordsOf(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (isWordByte(static_cast<unsigned char>(c))) {
            word.push_back(lowered(c));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no promised content, so it is cleared before the next word
            // is gathered.
            word.clear();
        }
    }
    // The last word has no separator after it to push it: "Temple-3001" gives "temple" in the loop
    // and "3001" here.
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// A search split up by workspaceSymbols. A record must satisfy all entries of both lists, and an
// empty list rules nothing out. The words must already be in lower case, since hasWordStarting
// lowers the name's side alone.
struct Query {
    std::vector<std::string> numbers; // each a prefix of the record's number
    std::vector<std::string> words;   // each a prefix of a word of its name, in bytes
};

// Compares decimal digits, not values: "30" matches 30 and 3001 but not 130. A query number longer
// than the record's compares unequal, so it fails without a length check.
bool numberMatches(const Query& query, const ParsedRecord& record)
{
    if (query.numbers.empty())
        return true;
    const std::string vnum = std::to_string(record.vnum);
    for (const std::string& n : query.numbers)
        if (vnum.compare(0, n.size(), n) != 0)
            return false;
    return true;
}

// Whether a word of `name` starts with `word`, in any case.
bool hasWordStarting(std::string_view name, std::string_view word)
{
    // Adding on the left keeps the unsigned sizes from wrapping round when the name is shorter
    // than the word; the loop is then not entered.
    for (std::size_t i = 0; i + word.size() <= name.size(); ++i) {
        // A place right after a word byte is inside a word, so "gaard" does not match "Midgaard"
        // while "mid" does.
        if (i > 0 && isWordByte(static_cast<unsigned char>(name[i - 1])))
            continue;
        std::size_t k = 0;
        while (k < word.size() && lowered(name[i + k]) == word[k])
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

// The bytes of a record's name, for the search: a shop's keeper's.
std::string_view searchedName(const WorldView& view, const ParsedRecord& record,
                              std::string& storage)
{
    if (record.type != RecordType::Shop)
        return record.name;
    // The text is put together in the caller's storage because a view is returned. That view holds
    // until the storage is next written, so it must be used before the next call with the same
    // string. Unlike recordName, this adds the names of all mobiles with the keeper's number, and
    // no number when there is none.
    storage = "kept by";
    for (const world::RecordReference& r : record.references)
        if (r.role == world::ReferenceRole::ShopKeeper)
            for (const ViewRecord& keeper : view.records(RecordType::Mobile, r.vnum))
                storage += " " + std::string(keeper.record->name);
    return storage;
}

// Words may match in any order, and two of them may match the same word of the name. Without
// words, as in a search for "3001", every name passes.
bool nameMatches(const Query& query, std::string_view name)
{
    return std::all_of(query.words.begin(), query.words.end(),
                       [&](const std::string& w) { return hasWordStarting(name, w); });
}

} // namespace

// Finds the record round the offset first, then looks through that record's numbers. The result
// says which record is named, not whether it exists: a reference to a missing room still gives its
// type and number.
std::optional<VnumAt> vnumAt(const ViewFile& file, std::size_t offset)
{
    const ParsedRecord* record = recordAt(file, offset);
    if (!record)
        return std::nullopt;
    // References come before the record's own number, so where the two touch, the reference wins.
    // Its type follows from its role, not from the record it stands in.
    for (const world::RecordReference& r : record->references)
        if (contains(r.span, offset))
            return VnumAt{world::referencedType(r.role), r.vnum, r.span};
    // A zone command can be reached through its references alone; its own number is not offered as
    // a name.
    if (record->type == RecordType::ZoneCommand)
        return std::nullopt;
    const Span own = record->number();
    // An empty span means there are no digits to point at. Without the first test, contains would
    // accept an offset right at it.
    if (own.end > own.begin && contains(own, offset))
        return VnumAt{record->type, record->vnum, own};
    return std::nullopt;
}

// Null means no number under the cursor; an empty array means a number that no record in the view
// has. Records sharing a number give one location each, at their whole "#" line.
Json definition(const WorldView& view, const ViewFile& file, const Position& position)
{
    const std::optional<VnumAt> at = vnumAt(file, file.text().offsetAt(position));
    if (!at)
        return nullptr;
    Json locations = Json::array();
    for (const ViewRecord& r : view.records(at->type, at->vnum))
        locations.push_back(locationOf(*r.file, r.record->hashLine));
    return locations;
}

Json references(const WorldView& view, const ViewFile& file, const Position& position,
                bool withDeclaration)
{
    const std::optional<VnumAt> at = vnumAt(file, file.text().offsetAt(position));
    if (!at)
        return nullptr;
    Json locations = Json::array();
    // The records' own numbers come first, marked by their digits alone, where definition marks
    // the whole line.
    if (withDeclaration)
        for (const ViewRecord& r : view.records(at->type, at->vnum))
            locations.push_back(locationOf(*r.file, r.record->number()));
    for (const ViewReference& r : view.references(at->type, at->vnum))
        locations.push_back(locationOf(*r.file, r.span));
    return locations;
}

Json hover(const WorldView& view, const ViewFile& file, const Position& position)
{
    const std::optional<VnumAt> at = vnumAt(file, file.text().offsetAt(position));
    if (!at)
        return nullptr;
    const RecordTypeInfo& info = infoOf(at->type);
    const std::vector<ViewRecord> found = view.records(at->type, at->vnum);
    const std::size_t referred = view.references(at->type, at->vnum).size();
    std::string text;
    // A number without a record still gets an answer, so that a dangling reference can be seen
    // along with how often it is named.
    if (found.empty())
        text = "No " + std::string(info.noun) + " #" + std::to_string(at->vnum) + " in this " +
               (view.isWorld() ? "world" : "file");
    for (const ViewRecord& r : found) {
        const std::string name = recordName(view, *r.record);
        text += (text.empty() ? "" : "\n") + std::string(info.title) + " #" +
                std::to_string(at->vnum) + (name.empty() ? "" : ": " + name) + "\n" +
                r.file->shown + ", line " +
                std::to_string(r.file->text().positionAt(r.record->hashLine.begin).line + 1);
    }
    text += "\nNamed " + std::to_string(referred) + (referred == 1 ? " time" : " times") +
            " in the " + (view.isWorld() ? "world" : "file");
    return {{"contents", {{"kind", "plaintext"}, {"value", text}}},
            {"range", rangeJson(rangeOf(file, at->span))}};
}

// Builds a tree two levels deep in one pass. A zone command is hung on the symbol pushed last, so
// this relies on commands following their zone in the file's records.
Json documentSymbols(const WorldView& view, const ViewFile& file)
{
    Json symbols = Json::array();
    for (const ParsedRecord& record : file.records()) {
        if (record.type == RecordType::ZoneCommand) {
            // A zone's commands are its children; its range runs to the last.
            if (symbols.empty())
                continue;
            // A reference into the array, used before anything more is pushed to it, as growth
            // could move the symbol.
            Json& zone = symbols.back();
            const std::string_view line = file.bytes().substr(
                record.hashLine.begin, record.hashLine.end - record.hashLine.begin);
            const Range range = rangeOf(file, record.hashLine);
            zone["children"].push_back({{"name", utf8FromBytes(line)},
                                        {"kind", infoOf(record.type).symbolKind},
                                        {"range", rangeJson(range)},
                                        {"selectionRange", rangeJson(range)}});
            // Each command moves the end further down while the start stays, so the range covers
            // the children added so far.
            zone["range"]["end"] = positionJson(range.end);
            continue;
        }
        const RecordTypeInfo& info = infoOf(record.type);
        Json symbol = {{"name", symbolName(view, record)},
                       {"detail", info.noun},
                       {"kind", info.symbolKind},
                       {"range", rangeJson(rangeOf(file, record.span))},
                       {"selectionRange", rangeJson(rangeOf(file, record.number()))}};
        if (record.type == RecordType::Zone)
            symbol["children"] = Json::array();
        symbols.push_back(std::move(symbol));
    }
    return symbols;
}

// Null tells the client that nothing here can be renamed. The placeholder is written from the
// parsed value, so leading zeros in the file do not show in it.
Json prepareRename(const ViewFile& file, const Position& position)
{
    const std::optional<VnumAt> at = vnumAt(file, file.text().offsetAt(position));
    if (!at)
        return nullptr;
    return {{"range", rangeJson(rangeOf(file, at->span))},
            {"placeholder", std::to_string(at->vnum)}};
}

Json rename(const WorldView& view, const ViewFile& file, const Position& position,
            std::string_view newName)
{
    const VnumAt at = requireVnum(vnumAt(file, file.text().offsetAt(position)));
    int vnum = -1;
    const auto [end, ec] = std::from_chars(newName.data(), newName.data() + newName.size(), vnum);
    const world::VnumRule& vnums = world::dialectOf(view.server()).vnums;
    // The digit test keeps out a minus sign, which from_chars would accept. The error code catches
    // digits too many for an int, and the rule's own test comes last, on a value fully read: it
    // refuses a number the server would keep as a different one.
    if (!isNumber(newName) || ec != std::errc() || end != newName.data() + newName.size() ||
        vnums.kept(vnum) != vnum)
        throw RequestError{kInvalidParams, "the new number must be a number from 0 to " +
                                               std::to_string(vnums.highest) + ", not \"" +
                                               std::string(newName) + "\""};
    // The renumbering planner's change: every number naming the record, the
    // records moved where their numbers belong, files moved in their index
    // files, refused for the same reasons as the command line gives.
    const PlannedRenumbering planned = view.planRenumbering({at.type, at.vnum, std::nullopt}, vnum);
    // A reference into `planned`, which also holds the world and index bytes the plan was made
    // with, so it must stay in scope until the edits are written.
    const renumber::Renumbering& plan = planned.plan;
    if (!plan.possible()) {
        std::string reasons;
        for (const std::string& conflict : plan.conflicts)
            reasons += (reasons.empty() ? "" : "; ") + conflict;
        throw RequestError{kRequestFailed, "cannot renumber " + plan.title + ": " + reasons};
    }
    // Each file's edits as text edits (a moved record: its old stretch of
    // lines written anew), so that any client can apply them.
    Json changes = Json::object();
    for (const renumber::FileChange& change : plan.files) {
        // The plan numbers files as the view does, which planRenumbering has checked for a world.
        // The marker kIndexFile, or a number past the view's files, means the text must come from
        // the change itself.
        const bool ofView =
            change.file != renumber::FileChange::kIndexFile && change.file < view.files().size();
        // Declared outside the branch because `text` may refer to it until the edits are done. It
        // serves to turn byte spans into lines and characters.
        std::optional<TextDocument> indexText;
        if (!ofView)
            indexText = TextDocument::ofBytes(uriOfPath(std::filesystem::absolute(change.path)),
                                              std::nullopt, change.bytes);
        const TextDocument& text = ofView ? view.files()[change.file]->text() : *indexText;
        const std::string uri = ofView ? view.files()[change.file]->uri : text.uri();
        Json edits = Json::array();
        // Ranges are measured in the text before any edit, as the protocol expects of edits to one
        // document, so earlier edits need no shifting of later ones.
        for (const renumber::Edit& edit : change.edits)
            edits.push_back({{"range", rangeJson(text.rangeOf(edit.span.begin,
                                                              edit.span.end - edit.span.begin))},
                             {"newText", utf8FromBytes(edit.text)}});
        changes[uri] = std::move(edits);
    }
    return {{"changes", std::move(changes)}};
}

void workspaceSymbols(std::span<const WorldView* const> views, std::string_view queryText,
                      std::size_t limit, Json& out)
{
    Query query;
    // The query is brought to the files' byte form first, so words compare byte by byte. "3001
    // Temple" gives the number "3001" and the word "temple"; "2nd" is a word, since not all of it
    // is digits.
    for (std::string& word : wordsOf(bytesFromUtf8(queryText).bytes))
        (isNumber(word) ? query.numbers : query.words).push_back(std::move(word));
    std::string storage;
    for (const WorldView* view : views)
        for (const auto& file : view->files())
            for (const ParsedRecord& record : file->records()) {
                // The number test comes first because it needs no look-up, while a shop's name has
                // to be gathered from its keepers.
                if (record.type == RecordType::ZoneCommand || !numberMatches(query, record))
                    continue;
                // Counts what the caller already had in `out`, so the limit holds over all
                // appended results together and ends the walk through all views.
                if (out.size() >= limit)
                    return;
                if (!nameMatches(query, searchedName(*view, record, storage)))
                    continue;
                out.push_back({{"name", symbolName(*view, record)},
                               {"kind", infoOf(record.type).symbolKind},
                               {"location", locationOf(*file, record.hashLine)},
                               {"containerName", file->shown}});
            }
}

} // namespace tessary::lsp
