/*
 * Plans a change of number for a world record, or for a zone with the records it holds, and
 * returns the edits with the conflicts that stand against them; nothing is written to disk here.
 * planRenumbering hands the work to a Planner, which first settles the list of moves, then checks
 * the new numbers and the order of files, then turns the moves into text edits for each file.
 * Conflicts are gathered rather than stopping at the first, so one run tells the user as much as
 * it can. A plan with no conflicts gets a last proof that the server would place the rooms in the
 * same zones as before. Edits are byte spans into the original text, sorted and without overlap,
 * which is what applyEdits needs to build the new text.
 */
#include "renumber/Renumbering.h"

#include "renumber/Referrers.h"

#include "world/RoomZones.h"
#include "world/StartRooms.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tessary::renumber {

using namespace tessary::world;

namespace {

// Both servers keep a record's number in 16 bits: above this it wraps.
constexpr int kHighestVnum = 32767;
// A zone's numbers run from zone * 100: moving a zone by one moves them by this.
constexpr int kZoneWidth = 100;
// Conflicts of one sort listed before the rest are counted.
constexpr std::size_t kConflictsShown = 12;

// Ties a record type to the words messages use for it and to the kind of file that holds it, so
// that checks which run over several types can find the right files and index from the type alone.
struct RecordWord {
    RecordType type;
    std::string_view word;
    std::string_view plural;
    FileKind kind;
};

// A zone command is listed with the zone's words and file kind, since it is written in a zone
// file. Its entry lets messages and lookups take the type even though resolve refuses it as a
// target.
constexpr std::array<RecordWord, 6> kRecordWords{{
    {RecordType::Room, "room", "rooms", FileKind::World},
    {RecordType::Mobile, "mobile", "mobiles", FileKind::Mobile},
    {RecordType::Object, "object", "objects", FileKind::Object},
    {RecordType::Zone, "zone", "zones", FileKind::Zone},
    {RecordType::ZoneCommand, "zone", "zones", FileKind::Zone},
    {RecordType::Shop, "shop", "shops", FileKind::Shop},
}};

const RecordWord& wordOf(RecordType type)
{
    for (const RecordWord& w : kRecordWords)
        if (w.type == type)
            return w;
    // Keeps the function total: a type missing from the table would be called a room, so a new
    // RecordType that can reach this code needs an entry above.
    return kRecordWords.front();
}

std::string named(RecordType type, int vnum)
{
    return std::string(wordOf(type).word) + " " + std::to_string(vnum);
}

// The span of the number on a record's "#" line.
std::optional<Span> hashNumber(std::string_view bytes, const Span& line)
{
    // The span found covers the digits and a sign but not the "#", and is given in file offsets.
    // For a line "#3001" that begins at byte 200, `at` is 1 and `end` is 5, so the span is 201 to
    // 205.
    const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
    std::size_t at = text.find('#');
    if (at == text.npos)
        return std::nullopt;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == text.npos)
        return std::nullopt;
    std::size_t end = at;
    if (end < text.size() && (text[end] == '-' || text[end] == '+'))
        ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    // Text after the "#" that is neither a sign nor a digit gives no span, and the caller then
    // makes no edit for that line.
    if (end == at)
        return std::nullopt;
    return Span{line.begin + at, line.begin + end};
}

int lineNumber(std::string_view bytes, std::size_t offset)
{
    return 1 + static_cast<int>(std::count(
                   bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::uint64_t keyOf(const RecordLocation& at)
{
    // Packs the file into the high 32 bits and the record into the low 32, so that a location can
    // key a hash map. File 2, record 5 gives 0x200000005; two locations differ in key as long as
    // both numbers fit in 32 bits.
    return static_cast<std::uint64_t>(at.file) << 32 | static_cast<std::uint32_t>(at.record);
}

// A room with the number it has in the reading being tried. `at` stays the location in the files
// as parsed, even after a move, and that is what lets proveZones match a room before with the same
// room after.
struct RoomRead {
    RecordLocation at;
    int vnum = 0;
};

// A zone's range as one reading sees it. The file serves as the zone's identity, because its place
// in the list can change when the index is reordered.
struct ZoneRead {
    std::size_t file = 0;
    int bottom = 0;
    int top = 0;
};

// The zone of each room as the loader puts it (its place in `zones`), up to
// the room the boot stops at (`placed` rooms placed; `below`, when it stops
// at a room below a zone, that zone).
struct Placement {
    std::vector<std::size_t> zone;
    std::size_t placed = 0;
    std::optional<std::size_t> below;
};

Placement placeRooms(const std::vector<RoomRead>& rooms, const std::vector<ZoneRead>& zones,
                     RoomZoneOrder order)
{
    // Room i of `rooms` matches entry i of the result, so both lists must be in the order the
    // server loads them.
    std::vector<int> vnums;
    for (const RoomRead& room : rooms)
        vnums.push_back(room.vnum);
    std::vector<ZoneSpan> spans;
    for (const ZoneRead& zone : zones)
        spans.push_back({zone.bottom, zone.top});
    Placement placement;
    for (const RoomZone& where : placeRoomsInZones(vnums, spans, order)) {
        // The first room with a fault ends the placement, as it ends the boot. `placed` is then
        // the place in `rooms` of the room that caused it, and equals the size of `zone`.
        if (where.fault != RoomZone::Fault::None) {
            if (where.fault == RoomZone::Fault::Below)
                placement.below = where.zone;
            break;
        }
        placement.zone.push_back(where.zone);
        ++placement.placed;
    }
    return placement;
}

// One record that takes a new number.
struct Move {
    // The location in the files as parsed. It identifies the record throughout the plan, since a
    // number alone may belong to more than one definition.
    RecordLocation at;
    RecordType type = RecordType::Room;
    int from = 0;
    int to = 0;
};

// Works out one renumbering. Each step adds to shared members: resolve fills m_moves, m_zone and
// m_offset, which the checks read; moveFiles and reorder record new orders, which proveZones reads
// at the end. The state is not reset, so a Planner serves for one call of plan.
class Planner {
public:
    // Only a reference and a span are kept, so the world and the index texts must outlive the
    // Planner.
    Planner(const WorldIndex& world, std::span<const IndexText> indexes)
        : m_world(world), m_indexes(indexes)
    {
    }

    Renumbering plan(const RenumberTarget& target, int to)
    {
        m_result.title = named(target.type, target.vnum) + " to " + std::to_string(to);
        if (resolve(target, to)) {
            // From here on a conflict does not cut the plan short: the edits are built as well, so
            // a result can hold files and conflicts together, and a caller must look at the
            // conflicts before it writes anything.
            checkReadable();
            // Where a number cannot be kept at all, its place in the zones
            // and files does not matter.
            if (checkNumbers()) {
                if (m_zone)
                    checkZoneRange();
                checkFileOrder();
            }
            collectEdits();
            buildFiles();
            // Runs after moveFiles and buildFiles because it needs the new orders of files and
            // records that they leave behind. With a conflict already found, the answer is a
            // refusal in any case, and a proof built on bad numbers would only add noise.
            if (m_result.conflicts.empty() && m_counted.empty())
                proveZones();
            // Index files go last, after the files whose numbers change. They were held apart
            // because buildFiles makes the other entries from m_edits.
            for (FileChange& change : m_indexChanges)
                m_result.files.push_back(std::move(change));
            m_result.records =
                static_cast<int>(std::count_if(m_moves.begin(), m_moves.end(), [](const Move& m) {
                    // The zone's own header is left out of the count. A zone moved with 30 rooms
                    // and 10 mobiles counts 40 records, and a lone room counts 1.
                    return m.type != RecordType::Zone;
                }));
        }
        // Must follow the last check, proveZones included, as the counts are not final before
        // that.
        flushCounted();
        return std::move(m_result);
    }

private:
    void conflict(std::string text) { m_result.conflicts.push_back(std::move(text)); }

    // A conflict that can come once per record: the first few are listed,
    // the rest counted under `sort`. Whether this one is listed.
    bool listed(const std::string& sort) { return m_counted[sort]++ < kConflictsShown; }

    void flushCounted()
    {
        // With 15 taken numbers, 12 are listed and this adds "... and 3 more numbers taken". The
        // map is ordered by its text, so these lines come out in the same order on each run.
        for (const auto& [sort, seen] : m_counted)
            if (seen > kConflictsShown)
                conflict("... and " + std::to_string(seen - kConflictsShown) + " more " + sort);
    }

    std::string where(const RecordLocation& at) const
    {
        // Points at the record's "#" line, the line a user would look for when several records
        // carry one number.
        const ParsedFile& file = m_world.file(at.file);
        return shownName(file.name) + " line " +
               std::to_string(lineNumber(file.bytes, m_world.record(at).hashLine.begin));
    }

    std::string places(std::span<const RecordLocation> defs) const
    {
        std::string text;
        for (const RecordLocation& at : defs)
            text += (text.empty() ? "" : ", ") + where(at);
        return text;
    }

    // The record meant, and every record that moves with it.
    bool resolve(const RenumberTarget& target, int to)
    {
        if (target.type == RecordType::ZoneCommand) {
            // A zone command is found by its place in a zone and not by a number, so there is
            // nothing here to give a new value.
            conflict("a zone command has no number of its own: renumber its zone");
            return false;
        }
        const std::span<const RecordLocation> defs = m_world.find(target.type, target.vnum);
        RecordLocation at;
        if (target.at) {
            at = *target.at;
            // A location picks one of several records with the same number, but it must still be
            // one of those that carry the number asked for, or the request was made about a
            // different record.
            if (std::find(defs.begin(), defs.end(), at) == defs.end()) {
                conflict("there is no " + named(target.type, target.vnum) + " at that place");
                return false;
            }
        } else if (defs.empty()) {
            conflict("there is no " + named(target.type, target.vnum) + " in the world");
            return false;
        } else if (defs.size() > 1) {
            // Without a location, two definitions leave no way to choose, so the conflict names
            // the line of each and the user can tell them apart.
            conflict(named(target.type, target.vnum) + " is defined more than once (" +
                     places(defs) + "): which one each number means cannot be told");
            return false;
        } else {
            at = defs.front();
        }
        if (to == target.vnum) {
            conflict(named(target.type, target.vnum) + " is numbered " + std::to_string(to) +
                     " already");
            return false;
        }
        // The target goes in before anything else. Later steps read the zone's old and new number
        // from m_moves.front(), so this order must be kept.
        m_moves.push_back({at, target.type, target.vnum, to});
        if (target.type != RecordType::Zone)
            return true;

        const std::vector<ZoneRange> zones = m_world.zones();
        const auto zone = std::find_if(zones.begin(), zones.end(),
                                       [&at](const ZoneRange& z) { return z.zone == at; });
        // Without a range there is no telling which records belong to the zone, so the move stops
        // before the list of moves is half made.
        if (zone == zones.end()) {
            conflict(named(RecordType::Zone, target.vnum) +
                     "'s header line does not read, so its range is not known");
            return false;
        }
        m_zone = *zone;
        // Zone 30 to 45 gives (45 - 30) * 100 = 1500, so room 3001 becomes 4501. The range's own
        // bottom and top shift by the same amount, even in a zone whose range does not start at
        // its number times 100.
        m_offset = (to - target.vnum) * kZoneWidth;
        // One offset for all of them keeps the gaps and the order between the zone's records as
        // they were, which is why a file held wholly by the zone needs no sorting inside.
        for (const RecordLocation& held : m_world.recordsOfZone(*zone)) {
            const ParsedRecord& record = m_world.record(held);
            m_moves.push_back({held, record.type, record.vnum, record.vnum + m_offset});
        }
        return true;
    }

    // A number past a fatal error may not have been read: the world must
    // read as the server reads it, with its records' fields (a room's zone
    // number is a field, not a reference).
    void checkReadable()
    {
        for (std::size_t f = 0; f < m_world.fileCount(); ++f) {
            const ParsedFile& file = m_world.file(f);
            // listed adds to its count on each call, so it stands last in the condition and runs
            // only when there is something to report.
            if (!file.facts.keepFields && listed("files read without their fields"))
                conflict(shownName(file.name) + " was read without its records' fields: the "
                                                "numbers they hold cannot be renumbered");
            // Only the first error of a file is named, as what follows it may be a consequence.
            // Diagnostics of another severity do not stop a renumbering.
            const auto error =
                std::find_if(file.diagnostics.begin(), file.diagnostics.end(),
                             [](const Diagnostic& d) { return d.severity == Severity::Error; });
            if (error != file.diagnostics.end() && listed("files with errors"))
                conflict(shownName(file.name) + " line " + std::to_string(error->place.line) +
                         " has an error the server stops at (" + error->message +
                         "): numbers past it may not be read, mend it first");
        }
    }

    // False when a new number is one the server cannot keep.
    bool checkNumbers()
    {
        // Turns false only for a number out of range. A taken number is a conflict too, but the
        // later checks still make sense with it, so they are allowed to run.
        bool kept = true;
        // The records that leave their numbers. A number held by one of them is not taken: when a
        // zone with range 3000-3199 moves up by 100, room 3001 may become 3101 because the old
        // 3101 becomes 3201 in the same change.
        std::unordered_set<std::uint64_t> moving;
        for (const Move& m : m_moves)
            moving.insert(keyOf(m.at));
        if (m_zone) {
            const int bottom = m_zone->bottom + m_offset;
            const int top = m_zone->top + m_offset;
            // The whole range must fit, not only the records in it. Zone 327 with a range of 100
            // numbers would end at 32799, above 32767, and is refused even if its last room is
            // 32710.
            if (bottom < 0 || top > kHighestVnum) {
                kept = false;
                conflict(named(RecordType::Zone, m_moves.front().to) + "'s range would be " +
                         std::to_string(bottom) + "-" + std::to_string(top) + ", " +
                         (bottom < 0 ? "below 0" : "above 32767, the highest number kept"));
            }
        }
        for (const Move& m : m_moves) {
            if (m.to < 0 || m.to > kHighestVnum) {
                kept = false;
                // With a zone on the move, the conflict about its range speaks for its records.
                // Saying it again for each of them would bury it.
                if (!m_zone)
                    conflict(named(m.type, m.to) + " is " +
                             (m.to < 0 ? "below 0" : "above 32767, the highest number kept"));
                continue;
            }
            // The server finds a record by type and number, so only a record of the same type
            // counts: object 3001 does not stand in the way of a room 3001.
            for (const RecordLocation& other : m_world.find(m.type, m.to))
                if (!moving.contains(keyOf(other)) && listed("numbers taken"))
                    conflict(named(m.type, m.to) + " is taken (" + where(other) + ")");
            // A number named where no record has it: the record renumbered
            // to it would take those references, which lead nowhere now.
            if (m.type != RecordType::Zone && m_world.find(m.type, m.to).empty())
                for (const ReferenceLocation& ref : m_world.referencesTo(m.type, m.to)) {
                    const RecordReference& held = m_world.reference(ref);
                    // A zone's bottom and top are kept as references but only bound its range. A
                    // top of 3099 with no room 3099 is ordinary and takes nobody's number.
                    if (held.role == ReferenceRole::ZoneBottom ||
                        held.role == ReferenceRole::ZoneTop ||
                        !listed("numbers named though no record has them"))
                        continue;
                    const ParsedFile& file = m_world.file(ref.from.file);
                    conflict(named(m.type, m.to) + " is named on " + shownName(file.name) +
                             " line " + std::to_string(lineNumber(file.bytes, held.span.begin)) +
                             " though no " + std::string(wordOf(m.type).word) +
                             " has that number: renumbered to it, " + named(m.type, m.from) +
                             " would take that reference");
                    // One listed reference is enough to refuse this number; the rest would tell
                    // the user the same thing.
                    break;
                }
        }
        // The server finds its start rooms by number, whatever the files say.
        for (const Move& m : m_moves)
            if (m.type == RecordType::Room && m.at == firstDefinition(m))
                for (const StartRoom& start : kStartRooms)
                    if (m.from == start.vnum)
                        conflict(named(RecordType::Room, m.from) + " is " +
                                 std::string(start.role) + ": the server " +
                                 (start.needed ? "stops booting"
                                               : "logs it and puts its players elsewhere") +
                                 " without it (its number is set in the server's config.c)");
        // Only for a room moved alone: a room that moves with its zone takes the range along with
        // it. A room that lay outside the zones' ranges before the move is let through, as the
        // change did not put it there.
        const Move& first = m_moves.front();
        if (kept && first.type == RecordType::Room && !m_zone &&
            m_world.hasFilesOf(FileKind::Zone) && m_world.zoneOf(first.from) &&
            !m_world.zoneOf(first.to))
            conflict(named(RecordType::Room, first.to) +
                     " would be outside every zone's range: the server stops at such a room");
        return kept;
    }

    // The definition the server reads of the record `m` renumbers.
    RecordLocation firstDefinition(const Move& m) const
    {
        // When a number has several definitions, the one found first counts. So renumbering a
        // later copy of a start room raises no conflict: the first still answers to that number.
        const std::span<const RecordLocation> defs = m_world.find(m.type, m.from);
        return defs.empty() ? m.at : defs.front();
    }

    void checkZoneRange()
    {
        const int bottom = m_zone->bottom + m_offset;
        const int top = m_zone->top + m_offset;
        const std::string range = std::to_string(bottom) + "-" + std::to_string(top);
        const std::vector<ZoneRange> zones = m_world.zones();
        // Two closed ranges cross when each begins no later than the other ends. A new range
        // 4500-4599 crosses 4550-4649, since 4500 <= 4649 and 4550 <= 4599; it does not cross
        // 4600-4699. The zone itself is skipped, because its old range goes away and may overlap
        // the new one.
        for (const ZoneRange& z : zones)
            if (!(z.zone == m_zone->zone) && bottom <= z.top && z.bottom <= top)
                conflict("the new range " + range + " crosses " +
                         named(RecordType::Zone, m_world.record(z.zone).vnum) + "'s range " +
                         std::to_string(z.bottom) + "-" + std::to_string(z.top) + " (" +
                         shownName(m_world.file(z.zone.file).name) + ")");
        // The server places a room in the first zone whose top covers it, so
        // the zones' ranges must ascend in the order their index lists them.
        const auto self = std::find_if(zones.begin(), zones.end(), [this](const ZoneRange& z) {
            return z.zone == m_zone->zone;
        });
        const auto name = [this](const ZoneRange& z) {
            return named(RecordType::Zone, m_world.record(z.zone).vnum);
        };
        // A room between the zone before's top and this zone's bottom is this
        // zone's to the server, but not in its range: it would stay behind.
        const int below = self == zones.begin() ? -1 : (self - 1)->top;
        // With the zone before ending at 2999 and this one beginning at 3010, rooms 3000 to 3009
        // are the ones caught here. For the first zone `below` is -1, so that room 0 is looked at
        // too.
        for (std::size_t f = 0; f < m_world.fileCount(); ++f)
            if (m_world.file(f).kind == FileKind::World)
                for (const ParsedRecord& room : m_world.file(f).records())
                    if (room.vnum > below && room.vnum < m_zone->bottom &&
                        listed("rooms below the range"))
                        conflict(named(RecordType::Room, room.vnum) + " lies below " + name(*self) +
                                 "'s range " + std::to_string(m_zone->bottom) + "-" +
                                 std::to_string(m_zone->top) +
                                 ", yet the server places it in that zone: it would not move "
                                 "with it");
    }

    // A kind's files in index order: the numbers each holds before and after.
    struct Bounds {
        std::optional<std::size_t> file; // in the index; none for a listed file not read
        bool any = false;                // it holds records (a zone: a range)
        bool moved = false;              // all of them move
        // The lowest and highest number, before and after the move. They hold zeros that mean
        // nothing until `any` is set.
        int oldLow = 0, oldHigh = 0, newLow = 0, newHigh = 0;
        bool moving = false;      // some of them move
        std::vector<int> staying; // the numbers of those that stay
    };

    // Null when the caller gave no text for this kind of index. The checks still run then, but
    // files cannot be put in a new order, so a broken order becomes a conflict.
    const IndexText* indexOf(FileKind kind) const
    {
        for (const IndexText& index : m_indexes)
            if (index.kind == kind)
                return &index;
        return nullptr;
    }

    // Gives one slot for each word of the index, or one for each file when there is no index text.
    // newNumber maps the location of each moving record to its new number; a record not found in
    // it stays.
    std::vector<Bounds> boundsOf(const RecordWord& kind,
                                 const std::unordered_map<std::uint64_t, int>& newNumber) const
    {
        const IndexText* index = indexOf(kind.kind);
        std::vector<std::size_t> files;
        for (std::size_t f = 0; f < m_world.fileCount(); ++f)
            if (m_world.file(f).kind == kind.kind)
                files.push_back(f);
        // Without an index the position in this sorted list is the slot, so the sort has to follow
        // the order in which the files are read. Being stable, it leaves files of equal order as
        // they stood.
        std::stable_sort(files.begin(), files.end(), [this](std::size_t a, std::size_t b) {
            return m_world.file(a).order < m_world.file(b).order;
        });
        std::vector<Bounds> bounds(index ? index->words.size() : files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::size_t f = files[i];
            // A file's order is its position among the words of the index. A listed file that was
            // not read therefore keeps its slot empty, and the slots after it still match their
            // words.
            const std::size_t slot = index ? static_cast<std::size_t>(m_world.file(f).order) : i;
            if (slot >= bounds.size())
                continue;
            Bounds& b = bounds[slot];
            b.file = f;
            if (kind.kind == FileKind::Zone) {
                for (const ZoneRange& z : m_world.zones())
                    if (z.zone.file == f) {
                        // A zone file is measured by the zone's range and not by its record's
                        // number, since the server places rooms by the range. A file whose range
                        // is not known keeps `any` false and is passed over later.
                        const bool moved = m_zone && z.zone == m_zone->zone;
                        b = {f,
                             true,
                             moved,
                             z.bottom,
                             z.top,
                             z.bottom + (moved ? m_offset : 0),
                             z.top + (moved ? m_offset : 0),
                             moved,
                             {}};
                    }
                continue;
            }
            const std::vector<ParsedRecord>& records = m_world.file(f).records();
            // Starts true and is turned off by the first record that stays. An empty file starts
            // false, or it would count as moving with no number to place it by.
            b.moved = !records.empty();
            for (std::size_t r = 0; r < records.size(); ++r) {
                const int old = records[r].vnum;
                const auto moved = newNumber.find(keyOf({f, r}));
                const int now = moved == newNumber.end() ? old : moved->second;
                b.moved = b.moved && moved != newNumber.end();
                // The first record sets all four bounds. Comparing against the zeros they start
                // with would leave every low at 0. For a file with rooms 3000 and 3001 that move
                // by 1500, the bounds end as 3000-3001 before and 4500-4501 after.
                if (!b.any)
                    b = {f, true, b.moved, old, old, now, now, false, {}};
                if (moved != newNumber.end())
                    b.moving = true;
                else
                    b.staying.push_back(old);
                b.oldLow = std::min(b.oldLow, old);
                b.oldHigh = std::max(b.oldHigh, old);
                b.newLow = std::min(b.newLow, now);
                b.newHigh = std::max(b.newHigh, now);
            }
        }
        return bounds;
    }

    // The pairs of files holding numbers, next to each other in `order`,
    // whose new numbers do not ascend: all of them, or only those a move
    // broke (that held before as neighbours).
    static std::vector<std::pair<std::size_t, std::size_t>>
    outOfOrder(const std::vector<Bounds>& bounds, const std::vector<std::size_t>& order,
               bool onlyBroken)
    {
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        std::optional<std::size_t> last;
        for (const std::size_t i : order) {
            // An empty slot has no numbers to compare, so the files on both sides of it count as
            // neighbours.
            if (!bounds[i].any)
                continue;
            if (last) {
                const Bounds& a = bounds[*last];
                const Bounds& b = bounds[i];
                // Equal numbers count as out of order, since the next file has to begin above the
                // end of this one. Files with 3000-3099 and 3100-3199 ascend; once the first
                // becomes 4500-4599, 4599 >= 3100 makes a pair, and 3099 < 3100 shows that the
                // move broke it.
                if (a.newHigh >= b.newLow && (!onlyBroken || a.oldHigh < b.oldLow))
                    pairs.push_back({*last, i});
            }
            last = i;
        }
        return pairs;
    }

    std::string fileName(const Bounds& b, const IndexText* index, std::size_t slot) const
    {
        // A slot without a file exists only when the slots come from the index, so the index
        // pointer may be used below without a test.
        if (b.file)
            return shownName(m_world.file(*b.file).name);
        const std::string_view word = index->bytes.substr(
            index->words[slot].begin, index->words[slot].end - index->words[slot].begin);
        return shownName(index->path) + "'s " + std::string(word);
    }

    // The server looks records up by halving, and places rooms in zones by
    // their tops: a kind's numbers (a zone's range) must ascend across its
    // files in index order. Only an order the move breaks counts; a file all
    // of whose numbers move goes to its place in the index, when the index
    // is at hand and that mends it.
    void checkFileOrder()
    {
        std::unordered_map<std::uint64_t, int> newNumber;
        for (const Move& m : m_moves)
            newNumber[keyOf(m.at)] = m.to;
        // In the order the server boots them.
        for (const RecordType type : {RecordType::Zone, RecordType::Room, RecordType::Mobile,
                                      RecordType::Object, RecordType::Shop}) {
            const RecordWord& kind = wordOf(type);
            // A zone is asked about through m_zone and the other types through the moves. A type
            // with no moving record cannot have had its order broken, so it is skipped.
            if (kind.type == RecordType::Zone
                    ? !m_zone
                    : std::none_of(m_moves.begin(), m_moves.end(),
                                   [&kind](const Move& m) { return m.type == kind.type; }))
                continue;
            const std::vector<Bounds> bounds = boundsOf(kind, newNumber);
            std::vector<std::size_t> order(bounds.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // The order is the index as it stands, and only pairs that ascended before are
            // returned. A world whose files were already out of order somewhere else can still be
            // renumbered.
            const auto broken = outOfOrder(bounds, order, true);
            if (broken.empty())
                continue;
            // Moving lines of the index is tried first, and a conflict is raised only when that
            // cannot be done or does not help. On success the change is already stored in
            // m_indexChanges.
            if (const IndexText* index = indexOf(kind.kind);
                index && moveFiles(kind, bounds, *index))
                continue;
            // A file some of whose records move with a zone and some stay
            // cannot take a place in the index that suits both.
            std::vector<std::size_t> split;
            for (const auto& [a, b] : m_zone ? broken : decltype(broken){})
                for (const std::size_t i : {a, b})
                    if (bounds[i].moving && !bounds[i].staying.empty() &&
                        std::find(split.begin(), split.end(), i) == split.end())
                        split.push_back(i);
            // Each such file is named once, even when it is out of order with the neighbour on
            // either side.
            for (const std::size_t i : split)
                conflict(fileName(bounds[i], indexOf(kind.kind), i) + " holds " +
                         std::string(kind.plural) + " that move and " + std::string(kind.plural) +
                         " that stay (" + staying(kind, bounds[i]) +
                         "): the file cannot take one place in its index for both; move those "
                         "records to a file of their own first");
            for (const auto& [a, b] : broken)
                if (const std::optional<std::string> text = orderConflict(kind, bounds, a, b))
                    conflict(*text);
        }
    }

    // The records of a file that stay, by name (the first few).
    static std::string staying(const RecordWord& kind, const Bounds& b)
    {
        std::string text;
        for (std::size_t i = 0; i < b.staying.size() && i < kConflictsShown; ++i)
            text += (text.empty() ? "" : ", ") + named(kind.type, b.staying[i]);
        if (b.staying.size() > kConflictsShown)
            text += " and " + std::to_string(b.staying.size() - kConflictsShown) + " more";
        return text;
    }

    // Why the files `a` and `b` out of order stop the renumbering; nothing
    // for zones whose ranges cross (said already).
    std::optional<std::string> orderConflict(const RecordWord& kind,
                                             const std::vector<Bounds>& bounds, std::size_t a,
                                             std::size_t b) const
    {
        const IndexText* index = indexOf(kind.kind);
        if (kind.type == RecordType::Zone) {
            // The ranges cross, which checkZoneRange has already reported. Past this point one
            // range lies wholly above or below the other, and the wording further down depends on
            // that.
            if (bounds[a].newLow <= bounds[b].newHigh && bounds[b].newLow <= bounds[a].newHigh)
                return std::nullopt;
            const std::string range = std::to_string(m_zone->bottom + m_offset) + "-" +
                                      std::to_string(m_zone->top + m_offset);
            // Only one zone moves, and a pair that has just been broken must include it, so the
            // other file is the zone that stays. If the moved zone is listed second, it now lies
            // below the one before it; if it is listed first, above the one after it.
            const Bounds& other = bounds[bounds[b].moved ? a : b];
            const std::string otherName =
                named(RecordType::Zone, m_world.record({*other.file, 0}).vnum) + " (" +
                std::to_string(other.oldLow) + "-" + std::to_string(other.oldHigh) + ")";
            return bounds[b].moved ? "the new range " + range + " lies below " + otherName +
                                         ", which the zone index lists before it"
                                   : "the new range " + range + " lies above " + otherName +
                                         ", which the zone index lists after it";
        }
        return "the index lists " + fileName(bounds[a], index, a) + " (up to " +
               named(kind.type, bounds[a].newHigh) + ") before " + fileName(bounds[b], index, b) +
               " (from " + named(kind.type, bounds[b].newLow) + "): the server needs " +
               std::string(kind.plural) + " in ascending order across their files";
    }

    // The files all of whose numbers move, taken out of the index and put
    // back where their new numbers belong; false when that leaves the order
    // broken still.
    bool moveFiles(const RecordWord& kind, const std::vector<Bounds>& bounds,
                   const IndexText& index)
    {
        // Works on slots and not files, so a listed file that was not read keeps its line among
        // the files that stay.
        std::vector<std::size_t> kept;
        std::vector<std::size_t> taken;
        for (std::size_t i = 0; i < bounds.size(); ++i)
            (bounds[i].moved ? taken : kept).push_back(i);
        std::stable_sort(taken.begin(), taken.end(), [&bounds](std::size_t a, std::size_t b) {
            return bounds[a].newLow < bounds[b].newLow;
        });
        std::vector<std::size_t> order;
        std::size_t t = 0;
        // Merges the two lists: a moved file goes in front of the first staying file that begins
        // above it. With slots 0 to 3 beginning at 3000, 3100, 3500 and 5000, and the first moving
        // to 4000, the order becomes 1, 2, 0, 3. Slots without numbers attract nothing.
        for (const std::size_t k : kept) {
            while (t < taken.size() && bounds[k].any && bounds[taken[t]].newLow < bounds[k].newLow)
                order.push_back(taken[t++]);
            order.push_back(k);
        }
        while (t < taken.size())
            order.push_back(taken[t++]);
        // The moved files must stand in order with their neighbours; an order
        // the world had broken elsewhere already is not this change's.
        const auto pairs = outOfOrder(bounds, order, false);
        // If no line changes place, this cannot mend the order, so the caller has to report the
        // conflict. The same holds when a moved file still overlaps a neighbour, as when it would
        // have to stand in the middle of another file's numbers.
        if (std::is_sorted(order.begin(), order.end()) ||
            std::any_of(pairs.begin(), pairs.end(), [&bounds](const auto& pair) {
                return bounds[pair.first].moved || bounds[pair.second].moved;
            }))
            return false;
        // Kept for proveZones, which has to read the files in their new order. Slots with no file
        // behind them are left out, since there are no records to read from them.
        std::vector<std::size_t>& after = m_filesAfter[kind.kind];
        after.clear();
        for (const std::size_t slot : order)
            if (bounds[slot].file)
                after.push_back(*bounds[slot].file);

        FileChange change;
        change.path = index.path;
        change.bytes = index.bytes;
        change.name = shownName(index.path);
        const auto word = [&index](std::size_t slot) {
            const Span span = index.words[slot];
            return std::string(index.bytes.substr(span.begin, span.end - span.begin));
        };
        // Each word is replaced where it stands, by the word that now belongs in that position, so
        // spacing, line ends and whatever else lies between the words are untouched. In the order
        // 1, 2, 0, 3 the first three words change and the last gets no edit.
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (order[k] == k)
                continue;
            change.edits.push_back({index.words[k], word(order[k])});
            // Files that only shift to make room are edited too but not announced. At k == 0 there
            // is always a next entry, because an order that differs from the old one has at least
            // two.
            if (bounds[order[k]].moved)
                change.moves.push_back(
                    word(order[k]) +
                    (k == 0 ? " moves to the top of the index, before " + word(order[k + 1])
                            : " moves after " + word(order[k - 1])));
        }
        change.lines = lineChanges(index.bytes, change.edits);
        m_indexChanges.push_back(std::move(change));
        return true;
    }

    // Only gathers: edits arrive in the order of the moves, and one span may come twice.
    // buildFiles sorts them and drops the repeats.
    void edit(std::size_t file, const Span& span, int value)
    {
        m_edits[file].push_back({span, std::to_string(value)});
    }

    void collectEdits()
    {
        // These two serve the flags lines of rooms when a zone moves. Only a line that names the
        // old zone is changed: in a move of zone 30, a room whose line says 12 keeps its 12.
        const int oldZone = m_moves.front().from;
        const int newZone = m_moves.front().to;
        for (const Move& m : m_moves) {
            const ParsedFile& file = m_world.file(m.at.file);
            const ParsedRecord& record = m_world.record(m.at);
            if (const std::optional<Span> number = hashNumber(file.bytes, record.hashLine))
                edit(m.at.file, *number, m.to);
            if (m.type == RecordType::Zone) {
                // The range is written in the zone's own header and has to shift with the number,
                // or the rooms would leave the range they belong to.
                for (const RecordReference& ref : record.references)
                    if (ref.role == ReferenceRole::ZoneBottom || ref.role == ReferenceRole::ZoneTop)
                        edit(m.at.file, ref.span, ref.vnum + m_offset);
                continue;
            }
            // References are looked up by the old number in the unchanged world, so it makes no
            // difference in which order the moves are handled, even when one record's new number
            // is another's old one.
            for (const Referrer& referrer : m_referrers.of(m.type, m.from))
                edit(referrer.from.file, referrer.span, m.to);
            // The zone number on a room's flags line is not used by the
            // server, but it says which zone the room was written for.
            if (m_zone && m.type == RecordType::Room)
                if (const Field* f = record.field(FieldName::ZoneNumber);
                    f && leadingNumber(f->text) == oldZone)
                    edit(m.at.file, f->span, newZone);
        }
    }

    void buildFiles()
    {
        std::unordered_map<std::uint64_t, int> newNumber;
        for (const Move& m : m_moves)
            newNumber[keyOf(m.at)] = m.to;
        for (auto& [id, edits] : m_edits) {
            // applyEdits and lineChanges walk the text once from front to back, so they need the
            // edits in ascending order.
            std::sort(edits.begin(), edits.end(),
                      [](const Edit& a, const Edit& b) { return a.span.begin < b.span.begin; });
            // When two records with the same old number move, each enters the same references.
            // Their new numbers are equal too, so either edit can go, but applying both would
            // write the number twice.
            edits.erase(std::unique(edits.begin(), edits.end(),
                                    [](const Edit& a, const Edit& b) {
                                        return a.span.begin == b.span.begin;
                                    }),
                        edits.end());
            const ParsedFile& file = m_world.file(id);
            FileChange& change = m_result.files.emplace_back();
            change.file = id;
            change.path = file.name;
            change.bytes = file.bytes;
            change.name = shownName(file.name);
            // Counted before reorder, which may fold many of these edits into one.
            change.numbers = static_cast<int>(edits.size());
            // Has to come before the edits are moved away in the next statement and before reorder
            // changes them: the listed lines are those where a number changes, not those that only
            // change place.
            change.lines = lineChanges(file.bytes, edits);
            change.edits = std::move(edits);
            reorder(change, file, newNumber);
        }
    }

    static std::vector<LineChange> lineChanges(std::string_view bytes,
                                               const std::vector<Edit>& edits)
    {
        std::vector<LineChange> lines;
        std::size_t counted = 0;
        // `line` is the number of the line at byte `counted`. Counting newlines only from the last
        // edit onward keeps this to a single pass over the file.
        int line = 1;
        for (std::size_t i = 0; i < edits.size();) {
            const std::size_t begin = edits[i].span.begin;
            line += static_cast<int>(
                std::count(bytes.begin() + static_cast<std::ptrdiff_t>(counted),
                           bytes.begin() + static_cast<std::ptrdiff_t>(begin), '\n'));
            counted = begin;
            // On the first line rfind finds nothing, and npos + 1 wraps to 0, the start of the
            // text. The test for 0 is needed because begin - 1 would wrap there and search the
            // whole file.
            const std::size_t start = begin == 0 ? 0 : bytes.rfind('\n', begin - 1) + 1;
            std::size_t end = bytes.find('\n', begin);
            if (end == bytes.npos)
                end = bytes.size();
            // Edits on one line become one entry, so a line that names two changed numbers is
            // shown once with both. An edit must begin on a character before the newline, or `j`
            // would not pass `i` and the loop would not advance.
            std::size_t j = i;
            while (j < edits.size() && edits[j].span.begin < end)
                ++j;
            std::string_view before = bytes.substr(start, end - start);
            // Drops the carriage return of a CRLF line from what is shown. Only the display is
            // affected: the file is rewritten from the edits and keeps its line ends.
            if (!before.empty() && before.back() == '\r')
                before.remove_suffix(1);
            std::vector<Edit> inLine(edits.begin() + static_cast<std::ptrdiff_t>(i),
                                     edits.begin() + static_cast<std::ptrdiff_t>(j));
            // Makes the spans relative to the line. An edit at 120-124 in a line that starts at
            // 112 becomes 8-12.
            for (Edit& e : inLine)
                e.span = {e.span.begin - start, e.span.end - start};
            lines.push_back({line, std::string(before), applyEdits(before, inLine)});
            i = j;
        }
        return lines;
    }

    // Records whose new numbers would stand out of order in their file are
    // taken out and put back where their numbers belong; the rest keep
    // their order.
    void reorder(FileChange& change, const ParsedFile& file,
                 const std::unordered_map<std::uint64_t, int>& newNumber)
    {
        // Zone files are left in the order they have; the steps below compare record numbers, and
        // a zone is ordered by its file's place in the index.
        if (file.kind == FileKind::Zone)
            return;
        const std::vector<ParsedRecord>& records = file.records();
        const std::size_t n = records.size();
        std::vector<int> now(n);
        std::vector<char> moved(n, 0);
        for (std::size_t r = 0; r < n; ++r) {
            const auto it = newNumber.find(keyOf({change.file, r}));
            moved[r] = it != newNumber.end();
            now[r] = moved[r] ? it->second : records[r].vnum;
        }
        bool outOfOrder = false;
        // Only a neighbouring pair with a moved record in it counts, so disorder among records
        // that stay does not set off a rewrite. A zone that moves whole keeps its order and ends
        // here, with plain number edits.
        for (std::size_t r = 1; r < n && !outOfOrder; ++r)
            outOfOrder = (moved[r - 1] || moved[r]) && now[r - 1] > now[r];
        if (!outOfOrder)
            return;

        std::vector<std::size_t> kept;
        std::vector<std::size_t> taken;
        for (std::size_t r = 0; r < n; ++r)
            (moved[r] ? taken : kept).push_back(r);
        std::stable_sort(taken.begin(), taken.end(),
                         [&now](std::size_t a, std::size_t b) { return now[a] < now[b]; });
        std::vector<std::size_t> order;
        order.reserve(n);
        std::size_t t = 0;
        // The same merge as in moveFiles. In a file with rooms 3000, 3001, 3002 and 3099, where
        // 3001 becomes 3050, the order is 0, 2, 1, 3: the moved room goes in just before 3099.
        for (const std::size_t k : kept) {
            while (t < taken.size() && now[taken[t]] < now[k])
                order.push_back(taken[t++]);
            order.push_back(k);
        }
        while (t < taken.size())
            order.push_back(taken[t++]);
        // Noted for proveZones, because a room's place in the file is part of the order in which
        // the server assigns zones.
        m_recordsAfter[change.file] = order;

        // Trims the records at both ends that keep their position, so only the stretch between is
        // rewritten. For the order 0, 2, 1, 3, `first` is 1 and `last` is 3.
        std::size_t first = 0;
        while (first < n && order[first] == first)
            ++first;
        std::size_t last = n;
        while (last > first && order[last - 1] == last - 1)
            --last;
        if (first == last)
            return;

        const RecordType type = records.front().type;
        // The new text for this region is put together from record spans alone, so within it each
        // record's span must begin where the one before it ends.
        const Span region{records[first].span.begin, records[last - 1].span.end};
        std::string text;
        for (std::size_t k = first; k < last; ++k) {
            const Span span = records[order[k]].span;
            std::vector<Edit> inside;
            // The number edits are applied inside the record while its text is copied, with spans
            // made relative to the record's start, because their file offsets no longer hold once
            // the record stands elsewhere.
            for (const Edit& e : change.edits)
                if (e.span.begin >= span.begin && e.span.end <= span.end)
                    inside.push_back(
                        {{e.span.begin - span.begin, e.span.end - span.begin}, e.text});
            text += applyEdits(file.bytes.substr(span.begin, span.end - span.begin), inside);
            // Records that stay but shift to make room are not announced. The neighbours are named
            // by their new numbers, as they will read in the finished file: "room 3001, now 3050,
            // moves after room 3002".
            if (order[k] != k && moved[order[k]]) {
                const int oldVnum = records[order[k]].vnum;
                change.moves.push_back(
                    named(type, oldVnum) +
                    (now[order[k]] != oldVnum ? ", now " + std::to_string(now[order[k]])
                                              : std::string()) +
                    (k == 0 ? ", moves to the top of the file, before " +
                                  named(type, now[order[k + 1]])
                            : ", moves after " + named(type, now[order[k - 1]])));
            }
        }
        // These edits are already part of the new text. Left in, they would overlap the region's
        // edit, and applyEdits cannot take overlapping spans.
        std::erase_if(change.edits, [&region](const Edit& e) {
            return e.span.begin >= region.begin && e.span.end <= region.end;
        });
        // Finds the place that keeps the list sorted by begin, so the merged edit falls between
        // those before and after the region.
        const auto at =
            std::lower_bound(change.edits.begin(), change.edits.end(), region.begin,
                             [](const Edit& e, std::size_t begin) { return e.span.begin < begin; });
        change.edits.insert(at, Edit{region, std::move(text)});
    }

    // The files of `kind` in the order the server reads them now.
    std::vector<std::size_t> filesInOrder(FileKind kind) const
    {
        std::vector<std::size_t> files;
        for (std::size_t f = 0; f < m_world.fileCount(); ++f)
            if (m_world.file(f).kind == kind)
                files.push_back(f);
        std::stable_sort(files.begin(), files.end(), [this](std::size_t a, std::size_t b) {
            return m_world.file(a).order < m_world.file(b).order;
        });
        return files;
    }

    // The files of `kind` in the order the server reads them once changed.
    std::vector<std::size_t> filesAfter(FileKind kind) const
    {
        // An entry exists only for a kind whose index was rearranged; for the others the order now
        // is also the order after.
        const auto moved = m_filesAfter.find(kind);
        return moved != m_filesAfter.end() ? moved->second : filesInOrder(kind);
    }

    // Both servers place each room in a zone as they load the rooms
    // (world::placeRoomsInZones, the checker's rule); a renumbering must
    // leave every room in the zone it was in (the moved zone's rooms in the
    // moved zone), under the 3.0 rule and the 3.1 rule alike, whichever the
    // world is read for. Rooms are compared as the server reads them before and after:
    // the room files in index order (moved files where they go), their
    // rooms in file order (moved rooms where they go), the zones in zone
    // index order with their new ranges.
    void proveZones()
    {
        // Without both kinds of file there is no placing of rooms to compare.
        if (!m_world.hasFilesOf(FileKind::Zone) || !m_world.hasFilesOf(FileKind::World))
            return;
        std::unordered_map<std::uint64_t, int> newNumber;
        for (const Move& m : m_moves)
            newNumber[keyOf(m.at)] = m.to;
        const std::vector<ZoneRange> ranges = m_world.zones();
        const auto zonesIn = [&](const std::vector<std::size_t>& files, bool after) {
            std::vector<ZoneRead> zones;
            for (const std::size_t f : files)
                for (const ZoneRange& z : ranges)
                    if (z.zone.file == f) {
                        // Only the moved zone shifts, and only in the reading after the change.
                        // The ranges themselves come from the unchanged world both times.
                        const int shift = after && m_zone && z.zone == m_zone->zone ? m_offset : 0;
                        zones.push_back({f, z.bottom + shift, z.top + shift});
                    }
            return zones;
        };
        std::vector<RoomRead> before;
        for (const std::size_t f : filesInOrder(FileKind::World)) {
            const std::vector<ParsedRecord>& records = m_world.file(f).records();
            for (std::size_t r = 0; r < records.size(); ++r)
                if (records[r].type == RecordType::Room)
                    before.push_back({{f, r}, records[r].vnum});
        }
        std::vector<RoomRead> after;
        for (const std::size_t f : filesAfter(FileKind::World)) {
            const std::vector<ParsedRecord>& records = m_world.file(f).records();
            std::vector<std::size_t> order(records.size());
            for (std::size_t r = 0; r < order.size(); ++r)
                order[r] = r;
            // A file with no entry keeps its records in the order they are in, which is the order
            // set up above.
            if (const auto moved = m_recordsAfter.find(f); moved != m_recordsAfter.end())
                order = moved->second;
            for (const std::size_t r : order) {
                if (records[r].type != RecordType::Room)
                    continue;
                const auto renumbered = newNumber.find(keyOf({f, r}));
                // The location is the old one and the number the new one, so a lookup by location
                // finds the same room in both readings.
                after.push_back(
                    {{f, r}, renumbered == newNumber.end() ? records[r].vnum : renumbered->second});
            }
        }
        const std::vector<ZoneRead> zonesBefore = zonesIn(filesInOrder(FileKind::Zone), false);
        const std::vector<ZoneRead> zonesAfter = zonesIn(filesAfter(FileKind::Zone), true);
        for (const RoomZoneOrder rule :
             {RoomZoneOrder::AboveTopBefore, RoomZoneOrder::NotBelowBottom}) {
            const Placement was = placeRooms(before, zonesBefore, rule);
            const Placement will = placeRooms(after, zonesAfter, rule);
            // Zones are compared by file and not by their place in the list, because a rearranged
            // index shifts those places while each zone keeps its file.
            std::unordered_map<std::uint64_t, std::size_t> zoneAfter;
            for (std::size_t i = 0; i < will.placed; ++i)
                zoneAfter[keyOf(after[i].at)] = zonesAfter[will.zone[i]].file;
            const std::string ruleName = rule == RoomZoneOrder::AboveTopBefore
                                             ? "the 3.0 rule (the first zone whose top covers it)"
                                             : "the 3.1 rule (within its zone's bottom and top)";
            bool stopSaid = false;
            // Covers only the rooms that were placed before. Where the boot already stopped at
            // some room, the rooms from there on had no zone to lose.
            for (std::size_t i = 0; i < was.placed; ++i) {
                const RoomRead& room = before[i];
                const std::size_t zone = zonesBefore[was.zone[i]].file;
                const auto now = zoneAfter.find(keyOf(room.at));
                if (now != zoneAfter.end() && now->second == zone)
                    continue;
                if (now == zoneAfter.end()) {
                    // A room without a zone afterwards means the boot would stop at or before it,
                    // so the conflict names the room that stops it and not this one. It is said
                    // once for each rule, since the rooms after it are missing for the same
                    // reason.
                    if (!stopSaid && will.placed < after.size())
                        conflict("the server would stop at " + roomName(after[will.placed]) +
                                 " under " + ruleName + ": " +
                                 (will.below ? "it would lie below " +
                                                   zoneName(zonesAfter[*will.below].file, true)
                                             : std::string("it would be outside every zone")));
                    stopSaid = true;
                    continue;
                }
                // Both rules share this count, so a room that changes zone under each takes two of
                // the listed places.
                if (listed("rooms that would change zone"))
                    conflict(roomName(room) + " would fall in " + zoneName(now->second, true) +
                             " instead of " + zoneName(zone, false) + " under " + ruleName);
            }
        }
    }

    std::string roomName(const RoomRead& room) const
    {
        // Gives the number the user knows, with the new one beside it when the room is among those
        // that move.
        const int old = m_world.record(room.at).vnum;
        for (const Move& m : m_moves)
            if (m.at == room.at && m.to != old)
                return named(RecordType::Room, old) + " (to be " + std::to_string(m.to) + ")";
        return named(RecordType::Room, old);
    }

    std::string zoneName(std::size_t file, bool after) const
    {
        // Record 0 of a zone file is taken to be the zone's header. With `after` set, the moved
        // zone goes by its new number, to match the state the message describes.
        const int vnum = m_world.record({file, 0}).vnum;
        return named(RecordType::Zone,
                     after && m_zone && m_zone->zone.file == file ? m_moves.front().to : vnum);
    }

    const WorldIndex& m_world;
    Renumbering m_result;
    std::vector<Move> m_moves; // the target first
    // Set only when the target is a zone, so it also tells the two sorts of renumbering apart
    // throughout the class.
    std::optional<ZoneRange> m_zone;
    // Stays 0 for a single record; it has a meaning only together with m_zone.
    int m_offset = 0;
    // Keyed by file and ordered, so the changed files come out in the order in which the world
    // holds them.
    std::map<std::size_t, std::vector<Edit>> m_edits;
    // How many conflicts of each sort were met, those not listed included; listed adds to it and
    // flushCounted reads it.
    std::map<std::string, std::size_t> m_counted;
    // Built from m_world, and members are set up in the order they are declared, so this line must
    // stay below m_world.
    Referrers m_referrers{m_world};
    std::span<const IndexText> m_indexes;
    std::vector<FileChange> m_indexChanges; // index files whose lines move
    // A kind's files in their new index order, where the index changes.
    std::map<FileKind, std::vector<std::size_t>> m_filesAfter;
    // A file's records in their new order, where they move in it.
    std::map<std::size_t, std::vector<std::size_t>> m_recordsAfter;
};

} // namespace

int Renumbering::numbers() const
{
    int total = 0;
    for (const FileChange& f : files)
        total += f.numbers;
    return total;
}

Renumbering planRenumbering(const WorldIndex& world, const RenumberTarget& target, int to,
                            std::span<const IndexText> indexes)
{
    // A new Planner for each call, since plan uses up its state and moves the result out.
    return Planner(world, indexes).plan(target, to);
}

// The edits must be sorted by begin, must not overlap and must lie within the text. Spans refer to
// the original bytes, so an earlier edit that changes the length does not disturb a later one.
std::string applyEdits(std::string_view bytes, std::span<const Edit> edits)
{
    std::string text;
    std::size_t size = bytes.size();
    // Works out the exact final size so that the text is allocated once. Putting "1000" over the
    // 999 in "M 0 999 1" gives 9 - 3 + 4 = 10 bytes.
    for (const Edit& e : edits)
        size = size - (e.span.end - e.span.begin) + e.text.size();
    text.reserve(size);
    std::size_t at = 0;
    for (const Edit& e : edits) {
        // Copies the untouched bytes between the last edit and this one, then the new text, then
        // skips the bytes replaced. What follows the last edit is added after the loop, so with no
        // edits the result is a plain copy.
        text.append(bytes.substr(at, e.span.begin - at));
        text.append(e.text);
        at = e.span.end;
    }
    text.append(bytes.substr(at));
    return text;
}

std::string_view recordWord(RecordType type)
{
    return wordOf(type).word;
}

std::string shownName(std::string_view path)
{
    // Keeps the last folder and the file name, enough to tell files apart in a message:
    // "lib/world/wld/30.wld" is shown as "wld/30.wld", and a bare "30.wld" stays as it is. The
    // joined form uses forward slashes on each platform.
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.parent_path().filename();
    return folder.empty() ? file.filename().string() : (folder / file.filename()).generic_string();
}

} // namespace tessary::renumber
