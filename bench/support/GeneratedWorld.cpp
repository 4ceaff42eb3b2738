/*
 * Builds the text of numbered zones in memory and writes it out as a tree of world files with one
 * index per folder. writeWorld walks a table of five kinds, each pairing a folder and an extension
 * with a function that turns a zone number into that file's whole text. Those functions share no
 * state, only arithmetic: a zone's records start at zone * 100, and rooms, mobiles, objects,
 * resets and the shop refer to one another by offsets from that base. Nothing is random, so the
 * same constants give the same bytes on every run.
 */
#include "support/GeneratedWorld.h"

#include <fstream>
#include <string>

namespace tessary::bench {

namespace fs = std::filesystem;

namespace {

// Each paragraph ends in a newline, so the "~" that closes a description lands on its own line.
// The functions below index this array with % 4, which must follow a change in the number of
// entries.
const char* const kParagraphs[] = {
    "   You stand on a wide street paved with worn grey cobbles.  Shops and\n"
    "taverns line both sides, their painted signs creaking in the wind, and\n"
    "the smell of fresh bread drifts from a bakery somewhere to the east.\n",
    "   Ancient trees crowd close to the narrow trail here, their branches\n"
    "woven into a roof that lets only a little green light through.  Moss\n"
    "covers every stone, and small animals rustle in the undergrowth.\n",
    "   The tunnel widens into a low cave.  Water drips from the ceiling and\n"
    "gathers in shallow pools on the uneven floor, and the walls glitter\n"
    "faintly where veins of some pale mineral catch the light of your torch.\n",
    "   A cold wind howls across the bare rock of the mountain pass.  Far\n"
    "below, the valley lies hidden under a blanket of cloud, and the path\n"
    "winds on between boulders as large as houses.\n",
};

std::string zoneRooms(int zone)
{
    std::string text;
    const int base = zone * 100;
    for (int i = 0; i < kRooms; ++i) {
        const int vnum = base + i;
        text += "#" + std::to_string(vnum) + "\n";
        text += "A Place Of Zone " + std::to_string(zone) + "~\n";
        // Five picks from four paragraphs, starting at i, so neighbouring rooms differ: room 2
        // gets paragraphs 2, 3, 0, 1, 2.
        for (int p = 0; p < 5; ++p)
            text += kParagraphs[(i + p) % 4];
        text += "~\n" + std::to_string(zone) + (i % 3 ? " d" : " 0") + " " +
                std::to_string(i % 10) + "\n";
        // The rooms form one line from west to east, and its ends leave out the exit that would
        // leave the zone: in zone 3, room 300 has no D3 and room 399 no D1.
        if (i + 1 < kRooms)
            text += "D1\nThe street goes on to the east.\n~\n~\n0 -1 " + std::to_string(vnum + 1) +
                    "\n";
        if (i > 0)
            text += "D3\nThe street goes on to the west.\n~\ndoor~\n1 " +
                    std::to_string(base + 10) + " " + std::to_string(vnum - 1) + "\n";
        text += "E\nsign signs~\n" + std::string(kParagraphs[i % 4]) + "~\n";
        text += "S\n";
    }
    return text + "$~\n";
}

std::string zoneMobiles(int zone)
{
    std::string text;
    for (int i = 0; i < kMobiles; ++i) {
        const std::string vnum = std::to_string(zone * 100 + i);
        text += "#" + vnum +
                "\nguard soldier~\nthe town guard~\n"
                "A town guard stands here, watching the street.\n~\n" +
                std::string(kParagraphs[i % 4]) + std::string(kParagraphs[(i + 1) % 4]) +
                std::string(kParagraphs[(i + 2) % 4]) + "~\nab 0 500 " + (i % 2 ? "E" : "S") +
                "\n10 10 2 3d8+60 1d8+3\n500 9000\n8 8 1\n";
        // Odd mobiles are of the extended type, whose named values follow the plain lines and need
        // a closing "E"; even ones end with the plain lines.
        if (i % 2)
            text += "BareHandAttack: 4\nStr: 18\nStrAdd: 50\nDex: 15\nE\n";
    }
    return text + "$\n";
}

std::string zoneObjects(int zone)
{
    std::string text;
    for (int i = 0; i < kObjects; ++i) {
        const std::string vnum = std::to_string(zone * 100 + i);
        text += "#" + vnum +
                "\nsword long steel~\na long steel sword~\n"
                "A long steel sword lies here, gleaming.\n~\n~\n5 g an\n0 3 6 3\n12 400 40\n"
                "E\nsword~\n" +
                std::string(kParagraphs[i % 4]) + "~\nA\n18 1\nA\n19 2\n";
    }
    return text + "$~\n";
}

std::string zoneResets(int zone)
{
    const int base = zone * 100;
    std::string text = "#" + std::to_string(zone) + "\nZone " + std::to_string(zone) + "~\n" +
                       std::to_string(base + 99) + " 15 2\n";
    // E and G act on the mobile loaded by the M before them, so the three lines must keep this
    // order. The last mobile, 29, goes to room base + 87, still inside the zone, and gets objects
    // base + 29 and base + 30.
    for (int i = 0; i < kMobiles; ++i) {
        const std::string mob = std::to_string(base + i);
        const std::string room = std::to_string(base + i * 3);
        text += "M 0 " + mob + " 1 " + room + "\t(a guard)\n";
        text += "E 1 " + std::to_string(base + i % kObjects) + " 10 16\n";
        text += "G 1 " + std::to_string(base + (i + 1) % kObjects) + " 10\n";
    }
    for (int i = 0; i < 10; ++i)
        text += "O 0 " + std::to_string(base + i) + " 5 " + std::to_string(base + 50 + i) + "\n";
    text += "D 0 " + std::to_string(base + 5) + " 1 1\n";
    return text + "S\n$\n";
}

std::string zoneShop(int zone)
{
    const int base = zone * 100;
    // The %s and %d belong to the shop file and are copied as they stand, since the text is only
    // concatenated here. Each -1 ends a list.
    return "CircleMUD v3.0 Shop File~\n#" + std::to_string(base) + "~\n" +
           std::to_string(base + 1) + "\n" + std::to_string(base + 2) +
           "\n-1\n1.10\n0.90\nWEAPON\nARMOR\n-1\n"
           "%s Sorry, I haven't got exactly that item.~\n%s You don't seem to have that.~\n"
           "%s I don't buy such items.~\n%s That is too expensive for me!~\n"
           "%s You can't afford it!~\n%s That'll be %d coins, thanks.~\n"
           "%s You'll get %d coins for it!~\n0\n0\n" +
           std::to_string(base) + "\n0\n" + std::to_string(base + 7) + "\n-1\n0\n28\n0\n0\n$~\n";
}

void writeFile(const fs::path& path, const std::string& text)
{
    // Binary mode keeps "\n" as one byte on every platform, so the file's length matches
    // text.size(). The temporary stream flushes and closes at the end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

std::uintmax_t writeWorld(const fs::path& world)
{
    struct Kind {
        const char* folder;
        const char* extension;
        std::string (*text)(int);
    };
    const Kind kinds[] = {{"wld", ".wld", zoneRooms},
                          {"mob", ".mob", zoneMobiles},
                          {"obj", ".obj", zoneObjects},
                          {"zon", ".zon", zoneResets},
                          {"shp", ".shp", zoneShop}};
    std::uintmax_t bytes = 0;
    for (const Kind& kind : kinds) {
        const fs::path dir = world / kind.folder;
        fs::create_directories(dir);
        std::string index;
        for (int zone = 0; zone < kZones; ++zone) {
            const std::string name = std::to_string(zone) + kind.extension;
            const std::string text = kind.text(zone);
            writeFile(dir / name, text);
            bytes += text.size();
            index += name + "\n";
        }
        // The index lists the names in zone order and ends with "$"; its own bytes stay out of the
        // returned sum.
        writeFile(dir / "index", index + "$\n");
    }
    return bytes;
}

} // namespace tessary::bench
