// Fuzz target for the renumbering planner. The input builds a small world
// that boots cleanly (zones in ascending order in their index, each room in
// its zone's range, rooms ascending across their files, two zones' rooms
// sometimes in one file, exits between the rooms, 3.0 or 3.1 zone headers)
// and a request (a zone or a room, and the number it is to take). The plan
// either refuses with its reasons, or its change applied to the files and
// the index files yields a world that the server reads (files in index
// order, rooms found by halving, each room placed in a zone by the loader's
// walk) as the old one renumbered: the same exits found, the same zone for
// every room.
#include "renumber/Renumbering.h"
#include "world/ParsedFile.h"
#include "world/WorldIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace tessary;
using namespace tessary::world;

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    // Past the end of the input this gives 0 without end, so a short input still builds a complete
    // world and request from the zeros.
    int next() { return m_at < m_size ? m_data[m_at++] : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

struct File {
    std::string name; // "lib/world/wld/12.wld"
    FileKind kind;
    std::string bytes;
};

struct Index {
    FileKind kind;
    std::string path;
    std::string bytes;
};

// The index lists the files of one kind in the order `files` holds them, each by the part of its
// name after the last slash, so "lib/world/wld/12.wld" becomes "12.wld". A "$" line closes it,
// which is where `wordsOf` stops.
std::string indexOf(const std::vector<File>& files, FileKind kind)
{
    std::string text;
    for (const File& f : files)
        if (f.kind == kind)
            text += f.name.substr(f.name.rfind('/') + 1) + "\n";
    return text + "$\n";
}

// The words an index lists, in order.
std::vector<std::string> wordsOf(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        if (at > start) {
            // A word that begins with "$" ends the list: it is not returned itself, and nothing
            // after it is read.
            if (text[start] == '$')
                break;
            words.emplace_back(text.substr(start, at - start));
        }
    }
    return words;
}

using Renumbered = std::function<int(RecordType, int)>;

// The world as the server holds it after boot, numbers passed through
// `renumbered`: each room's zone ("stop" where the boot stops) and each
// exit's room as the halving search finds it ("nowhere" where it misses).
std::vector<std::string> serverRead(const std::vector<const File*>& rooms,
                                    const std::vector<const File*>& zones, Server server,
                                    const Renumbered& renumbered)
{
    // The load order is kept exactly as the index gives it. `loaded` is not sorted, because the
    // halving search below has to miss where files out of order would make it miss.
    std::deque<ParsedFile> parsed;
    std::vector<int> loaded;
    for (const File* f : rooms) {
        parsed.push_back(parseFile(f->bytes, FileKind::World, server, f->name));
        for (const ParsedRecord& r : parsed.back().records())
            loaded.push_back(r.vnum);
    }
    struct Zone {
        int vnum, bottom, top;
    };
    std::vector<Zone> ranges;
    for (const File* f : zones) {
        const ParsedFile zone = parseFile(f->bytes, FileKind::Zone, server, f->name);
        if (!zone.facts.zones.empty() && !zone.records().empty())
            ranges.push_back({zone.records().front().vnum, zone.facts.zones.front().bottom,
                              zone.facts.zones.front().top});
    }
    // Halving relies on ascending numbers. With 300, 100, 250 loaded, a search for 300 looks at
    // 100, then at 250, and ends as "nowhere" although the room is there. The search compares the
    // file's own numbers; only the answer goes through `renumbered`. An empty world starts with
    // high at -1 and misses at once.
    const auto found = [&](int vnum) {
        int low = 0;
        int high = static_cast<int>(loaded.size()) - 1;
        while (low <= high) {
            const int mid = (low + high) / 2;
            if (loaded[mid] == vnum)
                return std::to_string(renumbered(RecordType::Room, vnum));
            (loaded[mid] > vnum ? high : low) = loaded[mid] > vnum ? mid - 1 : mid + 1;
        }
        return std::string("nowhere");
    };
    std::vector<std::string> read;
    // `z` lives outside both loops and only moves forward, so a room is placed from where the room
    // before it left the walk. This is what makes the order of rooms and zones matter.
    std::size_t z = 0;
    bool stopped = false;
    for (const ParsedFile& file : parsed)
        for (const ParsedRecord& record : file.records()) {
            const std::string name = std::to_string(renumbered(RecordType::Room, record.vnum));
            std::string zone = "stop";
            // The bottom is compared for 3.1 only, and with the zone the walk stands at before it
            // moves on.
            if (!stopped && z < ranges.size() &&
                (server == Server::V30 || record.vnum >= ranges[z].bottom)) {
                while (z < ranges.size() && record.vnum > ranges[z].top)
                    ++z;
                // A room at or below the top of the zone before belongs to a zone already passed.
                // With tops 199 and 299, room 250 moves the walk to the second zone; a 3.0 room
                // 150 after it is not above 199 and stays at "stop". Running off the end of the
                // zones gives "stop" too.
                if (z < ranges.size() && (z == 0 || record.vnum > ranges[z - 1].top))
                    zone = std::to_string(renumbered(RecordType::Zone, ranges[z].vnum));
            }
            // Once one room stops the boot, every later room reads "stop" as well, even one whose
            // zone would fit.
            stopped = stopped || zone == "stop";
            read.push_back(name + " in " + zone);
            for (const RecordReference& ref : record.references)
                if (ref.role == ReferenceRole::ExitRoom)
                    read.push_back(name + " -> " + found(ref.vnum));
        }
    // Sorting takes the load order out of the comparison: a renumbered room may move to another
    // place or file, and only what the server finds has to agree. Repeated lines are kept, so two
    // exits to one room still count twice.
    std::sort(read.begin(), read.end());
    return read;
}

// The abort is what makes the fuzzer record the input as a failure. An empty list prints nothing
// for its side.
void fail(const char* what, const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::fprintf(stderr, "%s\n", what);
    for (const std::string& s : a)
        std::fprintf(stderr, "  before: %s\n", s.c_str());
    for (const std::string& s : b)
        std::fprintf(stderr, "  after:  %s\n", s.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    const Server server = in.next() % 2 ? Server::V31 : Server::V30;

    // Zones in ascending order, each with rooms in its range.
    std::set<int> zoneSet;
    // One to five draws from 1..60. The set drops repeats and sorts, so there may be fewer zones
    // than draws, in the ascending order the loader's walk needs.
    const int zoneCount = 1 + in.next() % 5;
    for (int i = 0; i < zoneCount; ++i)
        zoneSet.insert(1 + in.next() % 60);
    const std::vector<int> zones(zoneSet.begin(), zoneSet.end());
    std::vector<std::vector<int>> roomsOf;
    std::vector<int> allRooms;
    for (const int z : zones) {
        std::set<int> rooms;
        const int count = in.next() % 5;
        // Zone 12 draws its rooms from 1200..1299. The ranges of two zones never overlap, so
        // appending zone by zone leaves `allRooms` ascending and without duplicates.
        for (int i = 0; i < count; ++i)
            rooms.insert(z * 100 + in.next() % 100);
        roomsOf.emplace_back(rooms.begin(), rooms.end());
        allRooms.insert(allRooms.end(), rooms.begin(), rooms.end());
    }
    // The exits and the room request pick by remainder of `allRooms.size()`, which would divide by
    // zero for a world without rooms.
    if (allRooms.empty())
        return 0;

    std::vector<File> files;
    std::string wld;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        for (const int vnum : roomsOf[i]) {
            wld += "#" + std::to_string(vnum) + "\nRoom~\nPlain.\n~\n" + std::to_string(zones[i]) +
                   " 0 0\n";
            // Up to two exits, D0 and D1, each to a room taken from `allRooms`, so the old world
            // has no exit that leads nowhere.
            const int exits = in.next() % 3;
            for (int e = 0; e < exits; ++e)
                wld += "D" + std::to_string(e) + "\n~\n~\n0 -1 " +
                       std::to_string(
                           allRooms[static_cast<std::size_t>(in.next()) % allRooms.size()]) +
                       "\n";
            wld += "S\n";
        }
        // A zone's rooms end their file, or share it with the next zone's.
        if (i + 1 == zones.size() || in.next() % 4 != 0) {
            // When the file is not closed here, `wld` keeps its rooms and the next zone's are
            // added behind them: zones 1 and 2 sharing a file end up in 2.wld. The last zone
            // closes its file whatever the byte, so no rooms are left over.
            files.push_back({"lib/world/wld/" + std::to_string(zones[i]) + ".wld", FileKind::World,
                             wld + "$~\n"});
            wld.clear();
        }
    }
    for (const int z : zones) {
        const std::string n = std::to_string(z);
        // For zone 12 a 3.1 header reads "1200 1299 10 2" and a 3.0 header "1299 10 2", without
        // the bottom.
        const std::string header =
            server == Server::V31 ? n + "00 " + n + "99 10 2\n" : n + "99 10 2\n";
        files.push_back({"lib/world/zon/" + n + ".zon", FileKind::Zone,
                         "#" + n + "\nZone " + n + "~\n" + header + "S\n$\n"});
    }
    // The world index stays first and the zone index second: the reads before and after the change
    // take them by position.
    std::vector<Index> indexes{
        {FileKind::World, "lib/world/wld/index", indexOf(files, FileKind::World)},
        {FileKind::Zone, "lib/world/zon/index", indexOf(files, FileKind::Zone)}};

    // The request.
    renumber::RenumberTarget target;
    int to = 0;
    Renumbered renumbered;
    // A zone's new number is 0..199, so it can be its own, a taken one or one beyond the zones
    // drawn. Its rooms move along by whole hundreds: zone 12 to 30 turns room 1234 into 1234 + 18
    // * 100 = 3034.
    if (in.next() % 2) {
        const int zone = zones[static_cast<std::size_t>(in.next()) % zones.size()];
        to = in.next() % 200;
        target = {RecordType::Zone, zone, std::nullopt};
        renumbered = [zone, to](RecordType type, int vnum) {
            if (type == RecordType::Zone)
                return vnum == zone ? to : vnum;
            return vnum / 100 == zone ? vnum + (to - zone) * 100 : vnum;
        };
    } else {
        const int room = allRooms[static_cast<std::size_t>(in.next()) % allRooms.size()];
        // Half the choices stay in the room's own hundred (1234 gives 1200..1299). The others are
        // multiples of 25 up to 6375, which can fall in another zone or in none.
        to = in.next() % 2 ? room / 100 * 100 + in.next() % 100 : in.next() * 25;
        target = {RecordType::Room, room, std::nullopt};
        renumbered = [room, to](RecordType type, int vnum) {
            return type == RecordType::Room && vnum == room ? to : vnum;
        };
    }

    // Growing a deque at its end leaves references to its earlier elements valid, which a vector
    // would not when it reallocates.
    std::deque<ParsedFile> parsed;
    WorldIndex index;
    std::map<FileKind, int> order;
    for (const File& f : files) {
        parsed.push_back(parseFile(f.bytes, f.kind, server, f.name));
        // The order counts from 0 separately for each kind and is set before the file goes into
        // the index. It matches the place in the index text because both follow `files`.
        parsed.back().order = order[f.kind]++;
        index.add(parsed.back());
    }
    std::vector<renumber::IndexText> texts;
    for (const Index& ix : indexes) {
        renumber::IndexText text{ix.kind, ix.path, ix.bytes, {}};
        // Each word is recorded as its start and the offset just past its end, searching on from
        // the word before: "1.wld" and "2.wld" on two lines give 0 to 5 and 6 to 11. The "$" is
        // not among the words.
        std::size_t at = 0;
        for (const std::string& word : wordsOf(ix.bytes)) {
            at = ix.bytes.find(word, at);
            text.words.push_back({at, at + word.size()});
            at += word.size();
        }
        texts.push_back(std::move(text));
    }
    const renumber::Renumbering plan = renumber::planRenumbering(index, target, to, texts);

    const auto inOrder = [](const std::vector<File>& all, const std::string& indexBytes,
                            FileKind kind) {
        // The slash in the match keeps "1.wld" from taking "11.wld". The pointers go into `all`,
        // so that vector must not change while the list is in use.
        std::vector<const File*> listed;
        for (const std::string& word : wordsOf(indexBytes))
            for (const File& f : all)
                if (f.kind == kind && f.name.ends_with("/" + word))
                    listed.push_back(&f);
        return listed;
    };
    const auto same = [](RecordType, int vnum) { return vnum; };
    // The old files are read with their numbers already translated, the changed ones later with
    // `same`, so both lists speak in new numbers and can be compared directly.
    const std::vector<std::string> before =
        serverRead(inOrder(files, indexes[0].bytes, FileKind::World),
                   inOrder(files, indexes[1].bytes, FileKind::Zone), server, renumbered);
    // This checks the generator and the model of the server before the plan is judged. Without it,
    // a world broken before and after alike could pass as equal.
    for (const std::string& s : before)
        if (s.ends_with("nowhere") || s.ends_with("stop"))
            fail("the generated world does not boot cleanly", before, {});

    if (!plan.possible()) {
        for (const std::string& reason : plan.conflicts)
            if (reason.empty())
                fail("a refusal without a reason", before, {});
        return 0;
    }
    // The change goes into copies, so the old texts stay as they were. A changed path is looked
    // for among the files and the indexes alike, and each match takes the edited text whole.
    std::vector<File> after = files;
    std::vector<Index> afterIndexes = indexes;
    for (const renumber::FileChange& change : plan.files) {
        const std::string bytes = renumber::applyEdits(change.bytes, change.edits);
        for (File& f : after)
            if (f.name == change.path)
                f.bytes = bytes;
        for (Index& ix : afterIndexes)
            if (ix.path == change.path)
                ix.bytes = bytes;
    }
    const std::vector<std::string> read =
        serverRead(inOrder(after, afterIndexes[0].bytes, FileKind::World),
                   inOrder(after, afterIndexes[1].bytes, FileKind::Zone), server, same);
    // For zone 12 taking number 30, room 1234 reads "3034 in 30" from the old files through the
    // translation, and the changed files must give the same line by themselves.
    if (read != before)
        fail(("the world read back is not the old one renumbered: " + plan.title).c_str(), before,
             read);
    return 0;
}
