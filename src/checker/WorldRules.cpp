/*
 * Adds the diagnostics that one file cannot settle alone: vnums doubled or out of order, rooms
 * outside their zones, and references to records that are not found. checkWorldRules runs the
 * order checks straight over the files, then builds one Tables for the reference checks. Those ask
 * two questions: VnumTable says whether a record exists, LoadOrder whether the server's search
 * would reach it. The checks add diagnostics and leave the facts unchanged, so pointers into the
 * facts hold throughout. The start rooms come last, and only for a whole world.
 */
#include "checker/WorldRules.h"

#include "world/DiagnosticSink.h"
#include "world/Dialect.h"
#include "world/FieldScanner.h"
#include "world/RoomZones.h"
#include "world/StartRooms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tessary::check {

using namespace tessary::world;

namespace {

// The records of one kind, found through the world's index: the first
// definition the server reads, with what its file's reader learnt of it.
template <class Facts>
class VnumTable {
public:
    // The index is kept by reference and has to outlive the table. `facts` picks the vector in
    // FileFacts that holds this kind's records, which lets one template serve several kinds.
    VnumTable(const WorldIndex& index, RecordType type, FileKind kind,
              const std::vector<Facts> FileFacts::*facts)
        : m_index(index), m_type(type), m_facts(facts), m_any(index.hasFilesOf(kind))
    {
    }
    // Returns null when no file defines the vnum. Otherwise the pointer leads into the vector in
    // that file's facts, and holds only while the vector is not changed.
    const Facts* find(int vnum) const
    {
        const std::span<const RecordLocation> found = m_index.find(m_type, vnum);
        if (found.empty())
            return nullptr;
        // A duplicated vnum has several locations, of which the front one is taken. The `facts`
        // number of its record is a position in that file's vector, not a vnum.
        const RecordLocation& at = found.front();
        return &(m_index.file(at.file).facts.*m_facts)[m_index.record(at).facts];
    }
    // Tells a kind that was not given from a kind that lacks one vnum. Where it is false the
    // checks keep quiet about references to that kind: without mobile files, every mobile would
    // look missing.
    bool any() const { return m_any; }

private:
    const WorldIndex& m_index;
    RecordType m_type;
    const std::vector<Facts> FileFacts::*m_facts;
    bool m_any;
};

// The server's look-up of one kind: a binary search over its records in the
// order it loads them, which misses records that stand out of ascending
// order (and may miss others around them). Worked out once for every vnum
// in use; nothing to work out when the vnums ascend.
class LoadOrder {
public:
    template <class Facts>
    LoadOrder(const std::vector<CheckedFile>& files, FileKind kind,
              const std::vector<Facts> FileFacts::*facts)
    {
        std::vector<int> vnums;
        for (const CheckedFile& file : files)
            if (file.kind == kind)
                for (const Facts& record : file.facts.*facts)
                    vnums.push_back(record.vnum);
        // Equal neighbours count as sorted, so 10, 20, 20 needs no search. Leaving here also
        // covers a kind without records, which search() could not take, as it reads an entry
        // before it tests the bounds.
        if (std::is_sorted(vnums.begin(), vnums.end()))
            return;
        m_missed.resize(kVnums);
        // Runs the search for each vnum, because a descent alone does not tell which records are
        // lost. With 10, 30, 20 the first probe is 30; the search for 20 goes left, meets 10 and
        // gives up, so 20 is marked, while 10 and 30 are found.
        for (const int vnum : vnums)
            if (!search(vnums, vnum))
                m_missed[slot(vnum)] = true;
    }

    // Whether the search misses `vnum` (taken in 16 bits, as stored), a
    // record that exists.
    bool misses(int vnum) const { return !m_missed.empty() && m_missed[slot(vnum)]; }

private:
    static constexpr std::size_t kVnums = std::size_t{1} << 16;
    // Brings a vnum into 0 to 65535, so a negative one has a slot too: -1 goes to 65535. Marking
    // and asking both go through here and so agree on the slot.
    static std::size_t slot(int vnum) { return static_cast<std::uint16_t>(wrap16(vnum)); }

    // The server's search, as it is written.
    static bool search(const std::vector<int>& vnums, int vnum)
    {
        std::ptrdiff_t bottom = 0;
        // Signed, because `top` can fall to -1: with two entries and a vnum below both, the first
        // probe is at 0 and `top` becomes -1. The next middle, (0 - 1) / 2, is rounded towards
        // zero, so the read stays inside the list.
        std::ptrdiff_t top = static_cast<std::ptrdiff_t>(vnums.size()) - 1;
        for (;;) {
            const std::ptrdiff_t middle = (bottom + top) / 2;
            const int at = vnums[static_cast<std::size_t>(middle)];
            if (at == vnum)
                return true;
            // Tested after the comparison, so that the last entry left is still looked at. The
            // order of these steps decides which records an unsorted list loses, so it has to stay
            // the server's.
            if (bottom >= top)
                return false;
            if (at > vnum)
                top = middle - 1;
            else
                bottom = middle + 1;
        }
    }

    std::vector<bool> m_missed; // by slot; empty when the vnums ascend
};

// Why a record that exists is not found.
const std::string kMissedInOrder = "but the vnums of its kind do not ascend in load order, so the "
                                   "server's binary search misses it";

// The look-ups for the four kinds that other records name by vnum. Ask a VnumTable before its
// LoadOrder: misses() speaks of records that exist, so used alone it would let a missing one pass.
struct Tables {
    Tables(const WorldIndex& index, const std::vector<CheckedFile>& files)
        : rooms(index, RecordType::Room, FileKind::World, &FileFacts::rooms),
          mobiles(index, RecordType::Mobile, FileKind::Mobile, &FileFacts::mobiles),
          objects(index, RecordType::Object, FileKind::Object, &FileFacts::objects),
          triggers(index, RecordType::Trigger, FileKind::Trigger, &FileFacts::triggers),
          roomOrder(files, FileKind::World, &FileFacts::rooms),
          mobileOrder(files, FileKind::Mobile, &FileFacts::mobiles),
          objectOrder(files, FileKind::Object, &FileFacts::objects),
          triggerOrder(files, FileKind::Trigger, &FileFacts::triggers)
    {
    }
    VnumTable<RoomFacts> rooms;
    VnumTable<RecordFacts> mobiles;
    VnumTable<ObjectFacts> objects;
    VnumTable<RecordFacts> triggers;
    LoadOrder roomOrder;
    LoadOrder mobileOrder;
    LoadOrder objectOrder;
    LoadOrder triggerOrder;
};

std::string_view kindWord(FileKind kind)
{
    switch (kind) {
    case FileKind::World:
        return "room";
    case FileKind::Mobile:
        return "mobile";
    case FileKind::Object:
        return "object";
    case FileKind::Zone:
        return "zone";
    case FileKind::Shop:
        return "shop";
    case FileKind::Trigger:
        return "trigger";
    case FileKind::Quest:
        return "quest";
    }
    return "";
}

// The front part of a diagnostic code, as in "mob-vnum-order". Only the room has the same text
// here as in kindWord(), so the two cannot stand in for each other.
std::string_view kindCode(FileKind kind)
{
    switch (kind) {
    case FileKind::World:
        return "room";
    case FileKind::Mobile:
        return "mob";
    case FileKind::Object:
        return "obj";
    case FileKind::Zone:
        return "zon";
    case FileKind::Shop:
        return "shp";
    case FileKind::Trigger:
        return "trg";
    case FileKind::Quest:
        return "qst";
    }
    return "";
}

// Vnums must ascend across the files of a kind: the server finds records by a
// binary search.
template <class Facts>
void checkOrder(std::vector<CheckedFile>& files, FileKind kind,
                std::vector<Facts> FileFacts::*records)
{
    struct Entry {
        CheckedFile* file;
        const Facts* facts;
    };
    // Joins the kind's files into one list, so that the first record of a file is compared with
    // the last of the file before. The entries point into `files`, which must not grow or move
    // meanwhile.
    std::vector<Entry> sequence;
    for (CheckedFile& file : files)
        if (file.kind == kind)
            for (const Facts& record : file.facts.*records)
                sequence.push_back({&file, &record});
    // The first record of each vnum, in reading order.
    std::vector<std::size_t> byVnum(sequence.size());
    for (std::size_t i = 0; i < byVnum.size(); ++i)
        byVnum[i] = i;
    // Sorts positions, not records. It must be stable: records with the same vnum then stay in
    // reading order, and the earliest leads its group.
    std::stable_sort(byVnum.begin(), byVnum.end(), [&](std::size_t a, std::size_t b) {
        return sequence[a].facts->vnum < sequence[b].facts->vnum;
    });
    std::vector<std::size_t> firstOf(sequence.size());
    // A record equal to its neighbour in the sorted list takes over the neighbour's answer, so a
    // whole group points to its first record. For vnums 5, 3, 5 the sorted positions are 1, 0, 2
    // and firstOf becomes 0, 1, 0: only the last record is a duplicate.
    for (std::size_t k = 0; k < byVnum.size(); ++k)
        firstOf[byVnum[k]] =
            k > 0 && sequence[byVnum[k - 1]].facts->vnum == sequence[byVnum[k]].facts->vnum
                ? firstOf[byVnum[k - 1]]
                : byVnum[k];

    const std::string code(kindCode(kind));
    const std::string what(kindWord(kind));
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const Entry& e = sequence[i];
        DiagnosticSink sink(e.file->name, e.file->diagnostics);
        const int vnum = e.facts->vnum;
        // A duplicate gets this warning alone, even where its vnum also falls: in 10, 20, 10 the
        // third record is a second #10 and is not reported as out of order.
        if (firstOf[i] != i) {
            const Entry& first = sequence[firstOf[i]];
            sink.warning(e.facts->place, code + "-vnum-duplicate",
                         "a second " + what + " #" + std::to_string(vnum) + " (the first is at " +
                             first.file->name + ":" + std::to_string(first.facts->place.line) +
                             "): the server cannot find one of them");
        } else if (i > 0 && vnum < sequence[i - 1].facts->vnum) {
            // The comparison is with the record just before, not with the highest so far: in 10,
            // 30, 20, 25 only 20 is reported.
            sink.warning(e.facts->place, code + "-vnum-order",
                         what + " #" + std::to_string(vnum) + " comes after #" +
                             std::to_string(sequence[i - 1].facts->vnum) +
                             ": vnums must ascend, or the server's search misses records");
        }
    }
}

// A room belongs to the first zone whose top is at least its vnum, searched
// from the zone of the room before (the server keeps that zone's place in its
// zone table, and names a zone by that place, counted from 0). Which number
// of the room is compared, and with what first, is the server's
// (VnumRule::roomsPlacedAsWritten, RoomZoneOrder).
void checkRoomZones(std::vector<CheckedFile>& files, Server server)
{
    const world::Dialect& dialect = world::dialectOf(server);
    std::vector<const ZoneFacts*> zones;
    for (const CheckedFile& file : files)
        if (file.kind == FileKind::Zone)
            for (const ZoneFacts& zone : file.facts.zones)
                zones.push_back(&zone);
    if (zones.empty())
        return;
    const bool aboveTop = dialect.zones.roomZones == world::RoomZoneOrder::AboveTopBefore;
    std::vector<world::ZoneSpan> spans;
    for (const ZoneFacts* zone : zones)
        spans.push_back({zone->bottom, zone->top});
    // Holds one number per room, in file and record order, and `placed` answers in that order. The
    // loop further down walks the rooms again, so both must keep the same filter and order.
    std::vector<int> vnums;
    for (const CheckedFile& file : files)
        if (file.kind == FileKind::World)
            for (const RoomFacts& room : file.facts.rooms)
                vnums.push_back(dialect.vnums.roomsPlacedAsWritten ? room.number : room.vnum);
    const std::vector<world::RoomZone> placed =
        world::placeRoomsInZones(vnums, spans, dialect.zones.roomZones);
    std::size_t at = 0;
    for (CheckedFile& file : files) {
        if (file.kind != FileKind::World)
            continue;
        DiagnosticSink sink(file.name, file.diagnostics);
        for (const RoomFacts& room : file.facts.rooms) {
            const int vnum = vnums[at];
            // `at` moves on before the branches, because two of them leave with `continue`. A room
            // that did not advance it would shift the zones of the rooms after it.
            const world::RoomZone where = placed[at++];
            const std::size_t z = where.zone;
            const std::string v = std::to_string(vnum);
            // Under AboveTopBefore the limit broken is the top of the zone before, so `z` must be
            // at least 1 here; otherwise it is the bottom of zone `z` itself.
            if (where.fault == world::RoomZone::Fault::Below) {
                const std::string why =
                    aboveTop
                        ? "at or below the top room " + std::to_string(zones[z - 1]->top) +
                              " of zone " + std::to_string(zones[z - 1]->vnum) + ", the zone before"
                        : "below the bottom room " + std::to_string(zones[z]->bottom) +
                              " of that zone";
                sink.error(room.place, "room-below-zone",
                           "room #" + v + " comes after rooms of zone " +
                               std::to_string(zones[z]->vnum) + " but lies " + why,
                           "Room #" + v + " is below zone " + std::to_string(z) + ".");
                continue;
            }
            if (where.fault == world::RoomZone::Fault::Outside) {
                sink.error(room.place, "room-outside-zone",
                           "room #" + v + " is above the top room of every zone",
                           "Room " + v + " is outside of any zone.");
                continue;
            }
            // Neither server looks at the bottom of the zone a room moves on
            // to: a room between two zones joins the next one.
            const ZoneFacts& zone = *zones[z];
            // With zones of 3000 to 3099 and 4000 to 4099, room #3500 is above the first top and
            // not above the second, so it lands in the second zone although 3500 is below 4000.
            // The same gap is an error instead of a warning when the room's layout is converted.
            if (vnum < zone.bottom && room.converted)
                sink.error(room.place, "room-zone-crash",
                           "room #" + v + " falls between two zones (below zone " +
                               std::to_string(zone.vnum) + "'s rooms, which start at " +
                               std::to_string(zone.bottom) +
                               ") and is in the older layout the server converts: that crashes "
                               "the server at boot (signal 11)",
                           "");
            else if (vnum < zone.bottom)
                sink.warning(room.place, "room-zone-range",
                             "room #" + v + " falls into zone " + std::to_string(zone.vnum) +
                                 ", whose rooms start at " + std::to_string(zone.bottom) +
                                 " (the top of the zone before is lower than the room): the "
                                 "server puts it there without a word");
        }
    }
}

void missing(DiagnosticSink& sink, const Reference& ref, const std::string& code,
             const std::string& what)
{
    sink.warning(ref.place, code, what + " #" + std::to_string(ref.vnum) + " does not exist");
}

// Exits name rooms, and the caller enters only when there are room files, so they need no test of
// any(). Keys name objects, whose files may be absent, so they have their own.
void checkRooms(std::vector<CheckedFile>& files, const Tables& t)
{
    for (CheckedFile& file : files) {
        if (file.kind != FileKind::World)
            continue;
        DiagnosticSink sink(file.name, file.diagnostics);
        for (const RoomFacts& room : file.facts.rooms)
            for (const ExitFacts& exit : room.exits) {
                // A destination of -1 is not looked up. A room that exists but is missed gets a
                // code of its own, because there the order of the vnums is the cause and not the
                // number in the exit.
                if (exit.destination.vnum != -1 && !t.rooms.find(exit.destination.vnum))
                    sink.warning(exit.destination.place, "room-exit-missing",
                                 "the exit leads to room #" +
                                     std::to_string(exit.destination.vnum) +
                                     ", which does not exist: the server makes it lead nowhere");
                else if (exit.destination.vnum != -1 && t.roomOrder.misses(exit.destination.vnum))
                    sink.warning(exit.destination.place, "room-exit-unfound",
                                 "the exit leads to room #" +
                                     std::to_string(exit.destination.vnum) + ", which exists, " +
                                     kMissedInOrder + " and makes the exit lead nowhere");
                if (t.objects.any() && exit.key.vnum != -1 && exit.key.vnum != 0 &&
                    !t.objects.find(exit.key.vnum))
                    sink.warning(exit.key.place, "room-key-missing",
                                 "the key, object #" + std::to_string(exit.key.vnum) +
                                     ", does not exist: the door cannot be unlocked");
            }
    }
}

// Which wear flag lets a mobile wear an object at an equip position.
int wearBitOf(int position)
{
    // The index is the equip position, the value a bit number in the object's wear flags.
    // Positions 1 and 2 share bit 1, and 14 and 15 share bit 12; position 0 has -1, no bit of its
    // own. With 18 entries, the caller must pass 0 to 17.
    static constexpr std::array<int, 18> bits{-1, 1, 1, 2,  2,  3,  4,  5,  6,
                                              7,  8, 9, 10, 11, 12, 12, 13, 14};
    return bits[static_cast<std::size_t>(position)];
}

void checkZoneCommands(std::vector<CheckedFile>& files, const Tables& t)
{
    for (CheckedFile& file : files) {
        if (file.kind != FileKind::Zone)
            continue;
        DiagnosticSink sink(file.name, file.diagnostics);
        // The server finds each record a command names by its binary search.
        const auto need = [&sink](bool present, bool exists, const LoadOrder& order,
                                  const Reference& ref, std::string_view what) {
            // `present` is false when no file of the kind was given, and then nothing can be said.
            // Past this line the record is either missing or missed by the search: the server logs
            // the same for both, but the codes differ.
            if (!present || (exists && !order.misses(ref.vnum)))
                return;
            const std::string v = std::to_string(ref.vnum);
            const std::string logged = "the server logs \"Invalid vnum " + v + ", cmd disabled\"";
            if (!exists)
                sink.warning(ref.place, "zon-vnum-missing",
                             std::string(what) + " #" + v + " does not exist: " + logged);
            else if (order.misses(ref.vnum))
                sink.warning(ref.place, "zon-vnum-unfound",
                             std::string(what) + " #" + v + " exists, " + kMissedInOrder + ": " +
                                 logged);
        };
        const auto room = [&](const Reference& r) {
            need(t.rooms.any(), t.rooms.find(r.vnum), t.roomOrder, r, "room");
        };
        const auto object = [&](const Reference& r) {
            need(t.objects.any(), t.objects.find(r.vnum), t.objectOrder, r, "object");
        };
        for (const ZoneFacts& zone : file.facts.zones)
            for (const ZoneCommandFacts& c : zone.commands) {
                // Every argument is held as a Reference, but its meaning hangs on the command
                // letter: a[2] is a room for 'O', an equip position for 'E' and a second object
                // for 'P'.
                const auto& a = c.args;
                switch (c.command) {
                case 'M':
                    need(t.mobiles.any(), t.mobiles.find(a[0].vnum), t.mobileOrder, a[0], "mobile");
                    room(a[2]);
                    break;
                case 'O':
                    object(a[0]);
                    if (a[2].vnum != -1)
                        room(a[2]);
                    break;
                case 'G':
                    object(a[0]);
                    break;
                case 'E': {
                    object(a[0]);
                    // Looked up again for its type and wear flags. A missing object gives null and
                    // has been reported just above, so the wear rule then stays silent.
                    const ObjectFacts* o = t.objects.find(a[0].vnum);
                    const int position = a[2].vnum;
                    if (o && position >= 0 && position < 18) {
                        const int bit = wearBitOf(position);
                        // At position 0 an object of type 1 fits, and so does one with bit 14, the
                        // bit of position 17. Elsewhere one bit decides: position 5 asks for bit
                        // 3, so wear flags of 8 fit and flags of 4 do not.
                        const bool fits = bit < 0 ? o->type == 1 || (o->wear >> 14 & 1)
                                                  : (o->wear >> bit & 1) != 0;
                        if (!fits)
                            sink.warning(a[2].place, "zon-equip-wear",
                                         "object #" + std::to_string(a[0].vnum) +
                                             "'s wear flags do not allow equip position " +
                                             std::to_string(position));
                    }
                    break;
                }
                case 'P':
                    object(a[0]);
                    object(a[2]);
                    break;
                case 'D': {
                    room(a[0]);
                    // a[1] is a direction, compared as a plain number with those of the room's
                    // exits. A missing room has been reported already, so its door gets no second
                    // warning.
                    const RoomFacts* r = t.rooms.find(a[0].vnum);
                    if (r &&
                        std::none_of(r->exits.begin(), r->exits.end(),
                                     [&](const ExitFacts& e) { return e.direction == a[1].vnum; }))
                        sink.warning(a[1].place, "zon-door-no-exit",
                                     "room #" + std::to_string(a[0].vnum) +
                                         " has no exit in direction " + std::to_string(a[1].vnum));
                    break;
                }
                case 'R':
                    room(a[0]);
                    object(a[1]);
                    break;
                case 'T':
                    // The room is looked up for every type, then the trigger.
                    room(a[2]);
                    need(t.triggers.any(), t.triggers.find(a[1].vnum), t.triggerOrder, a[1],
                         "trigger");
                    break;
                case 'V':
                    room(a[2]);
                    break;
                default:
                    break;
                }
            }
    }
}

// The "T" lines of rooms, mobiles and objects: a trigger the server does not
// find is logged and attaches nothing.
void checkAttachments(std::vector<CheckedFile>& files, const Tables& t)
{
    if (!t.triggers.any())
        return;
    for (CheckedFile& file : files) {
        DiagnosticSink sink(file.name, file.diagnostics);
        for (const TriggerAttachment& a : file.facts.attachments) {
            const std::string v = std::to_string(a.trigger.vnum);
            if (!t.triggers.find(a.trigger.vnum))
                sink.warning(a.trigger.place, "trg-attach-missing",
                             "trigger #" + v +
                                 " does not exist: the server logs it and attaches nothing");
            else if (t.triggerOrder.misses(a.trigger.vnum))
                sink.warning(a.trigger.place, "trg-attach-unfound",
                             "trigger #" + v + " exists, " + kMissedInOrder +
                                 ": the server logs it as non-existent and attaches nothing");
        }
    }
}

// A quest's questmaster is looked for when the zones reset.
void checkQuests(std::vector<CheckedFile>& files, const Tables& t)
{
    if (!t.mobiles.any())
        return;
    for (CheckedFile& file : files) {
        if (file.kind != FileKind::Quest)
            continue;
        DiagnosticSink sink(file.name, file.diagnostics);
        for (const QuestFacts& quest : file.facts.quests) {
            // -1 and 65535 are the same pattern in 16 bits, so neither is looked up.
            const int master = quest.questmaster.vnum;
            if (master != -1 && master != 65535 && !t.mobiles.find(master))
                sink.warning(quest.questmaster.place, "qst-master-missing",
                             "the questmaster, mobile #" + std::to_string(master) +
                                 ", does not exist: a full boot logs it and no one gives the "
                                 "quest");
        }
    }
}

void checkShops(std::vector<CheckedFile>& files, const Tables& t)
{
    for (CheckedFile& file : files) {
        if (file.kind != FileKind::Shop)
            continue;
        DiagnosticSink sink(file.name, file.diagnostics);
        for (const ShopFacts& shop : file.facts.shops) {
            // Products, keeper and rooms are guarded apart, since a set may hold shops and objects
            // but no mobiles.
            if (t.objects.any()) {
                for (const Reference& product : shop.products) {
                    if (!t.objects.find(product.vnum))
                        sink.warning(product.place, "shp-product-missing",
                                     "product object #" + std::to_string(product.vnum) +
                                         " does not exist: the server drops it");
                    else if (t.objectOrder.misses(product.vnum))
                        sink.warning(product.place, "shp-product-unfound",
                                     "product object #" + std::to_string(product.vnum) +
                                         " exists, " + kMissedInOrder + " and drops it");
                }
            }
            // The second branch repeats the guards because it is also reached when the first fails
            // for want of mobile files or of a keeper.
            if (t.mobiles.any() && shop.hasKeeper && !t.mobiles.find(shop.keeper.vnum))
                sink.warning(shop.keeper.place, "shp-keeper-missing",
                             "the shopkeeper, mobile #" + std::to_string(shop.keeper.vnum) +
                                 ", does not exist: the shop never trades");
            else if (t.mobiles.any() && shop.hasKeeper && t.mobileOrder.misses(shop.keeper.vnum))
                sink.warning(shop.keeper.place, "shp-keeper-unfound",
                             "the shopkeeper, mobile #" + std::to_string(shop.keeper.vnum) +
                                 ", exists, " + kMissedInOrder + ": the shop never trades");
            if (t.rooms.any())
                for (const Reference& room : shop.rooms)
                    if (!t.rooms.find(room.vnum))
                        missing(sink, room, "shp-room-missing", "the shop's room");
        }
    }
}

} // namespace

void checkWorldRules(std::vector<CheckedFile>& files, const WorldIndex& index,
                     const WorldScope& scope, Server server, std::vector<Diagnostic>& world,
                     const std::string& worldName)
{
    // These compare records within one kind and need no index, so they run even for a single file.
    // Zones and quests are not put through them.
    checkOrder(files, FileKind::World, &FileFacts::rooms);
    checkOrder(files, FileKind::Mobile, &FileFacts::mobiles);
    checkOrder(files, FileKind::Object, &FileFacts::objects);
    checkOrder(files, FileKind::Shop, &FileFacts::shops);
    checkOrder(files, FileKind::Trigger, &FileFacts::triggers);
    // A file on its own cannot show whether the records it names exist, so the rest waits for a
    // set. A whole world goes on even with one file or none, since its start rooms have to be
    // there.
    if (files.size() < 2 && !scope.wholeWorld)
        return;

    const Tables t(index, files);
    checkRoomZones(files, server);
    if (t.rooms.any())
        checkRooms(files, t);
    checkZoneCommands(files, t);
    checkShops(files, t);
    checkAttachments(files, t);
    checkQuests(files, t);

    if (scope.wholeWorld) {
        // These problems lie in no single file, so they go to `world` under `worldName` and have
        // an empty place.
        DiagnosticSink sink(worldName, world);
        // Why the server does not find a start room, if it does not.
        const auto missingStartRoom = [&t](int vnum,
                                           std::string_view what) -> std::optional<std::string> {
            const std::string v = std::to_string(vnum);
            // The reason is left without an ending, so that each caller can add what the server
            // does about it. No value means that the room is found.
            if (!t.rooms.find(vnum))
                return "the world has no room #" + v + ", " + std::string(what);
            if (t.roomOrder.misses(vnum))
                return "room #" + v + ", " + std::string(what) + ", exists, " + kMissedInOrder;
            return std::nullopt;
        };
        // Only this room gives an error: the server uses it in place of the other two, which
        // therefore give warnings.
        if (const auto why = missingStartRoom(kMortalStartRoom.vnum, "the mortal start room"))
            sink.error({}, "world-start-room", *why,
                       "Mortal start room does not exist. Change in config.c.");
        if (const auto why = missingStartRoom(kImmortalStartRoom.vnum, "the immortal start room"))
            sink.warning({}, "world-immort-room",
                         *why + ": the server logs it and uses the mortal start room");
        if (const auto why = missingStartRoom(kFrozenStartRoom.vnum, "the frozen start room"))
            sink.warning({}, "world-frozen-room",
                         *why + ": the server logs it and uses the mortal start room");
    }
}

} // namespace tessary::check
