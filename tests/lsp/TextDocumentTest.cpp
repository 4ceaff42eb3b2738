// An editor's positions (lines split at LF, CR LF or a lone CR; UTF-16 code
// units) over the bytes of a world file, and the edits it sends.
#include "lsp/TextDocument.h"
#include "lsp/FileUri.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tessary::lsp {
namespace {

struct Edit {
    Range range;
    std::string text;
};

struct Place {
    std::size_t offset;
    Position position;
};

struct Clamped {
    Position position;
    std::size_t offset;
};

struct DocumentCase {
    const char* name;
    std::string text; // UTF-8, as the editor sends it
    std::vector<Edit> edits;
    std::string bytes; // the bytes after the edits
    std::size_t lines;
    std::vector<Place> places;    // byte offsets and the positions they are at, both ways
    std::vector<Clamped> clamped; // positions past their line or the text, and their offsets
};

void PrintTo(const DocumentCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextDocumentCase : public testing::TestWithParam<DocumentCase> {};

TEST_P(TextDocumentCase, MapsPositionsAndEdits)
{
    const DocumentCase& c = GetParam();
    TextDocument document("file:///w/30.wld", FileKind::World, 1, c.text);
    int version = 1;
    for (const Edit& edit : c.edits)
        document.replace(edit.range, edit.text, ++version);
    EXPECT_EQ(document.bytes(), c.bytes);
    EXPECT_EQ(document.version(), version);
    EXPECT_EQ(document.lineCount(), c.lines);
    for (const Place& p : c.places) {
        EXPECT_EQ(document.positionAt(p.offset), p.position) << "offset " << p.offset;
        EXPECT_EQ(document.offsetAt(p.position), p.offset) << "offset " << p.offset;
    }
    for (const Clamped& p : c.clamped)
        EXPECT_EQ(document.offsetAt(p.position), p.offset)
            << "line " << p.position.line << " character " << p.position.character;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, TextDocumentCase,
    testing::Values(
        DocumentCase{
            "line_ends",
            "ab\r\ncd\ref\ngh",
            {},
            "ab\r\ncd\ref\ngh",
            4,
            {{0, {0, 0}}, {2, {0, 2}}, {4, {1, 0}}, {7, {2, 0}}, {10, {3, 0}}, {12, {3, 2}}},
            {{{0, 9}, 2}, {{1, 99}, 6}, {{9, 0}, 12}}},
        // "é" is the byte E9; the emoji has no byte ("?") and is two code
        // units in the editor's text.
        DocumentCase{"utf16_units",
                     "Caf\u00e9 \U0001F600~\nS\n",
                     {},
                     "Caf\xe9 ?~\nS\n",
                     3,
                     {{3, {0, 3}}, {5, {0, 5}}, {6, {0, 7}}, {7, {0, 8}}, {8, {1, 0}}},
                     {{{0, 6}, 5}, {{0, 20}, 7}}},
        DocumentCase{"edits_in_order",
                     "#3001\nRoom~\n",
                     {{{{1, 0}, {1, 4}}, "Hall"}, {{{2, 0}, {2, 0}}, "S\n$~\n"}},
                     "#3001\nHall~\nS\n$~\n",
                     5,
                     {{6, {1, 0}}, {12, {2, 0}}, {17, {4, 0}}},
                     {}},
        DocumentCase{"edits_around_wide_characters",
                     "\U0001F600a \U0001F600\n",
                     // After the first emoji, then the first emoji itself.
                     {{{{0, 2}, {0, 3}}, "b"}, {{{0, 0}, {0, 2}}, "x\U0001F600y"}},
                     "x?yb ?\n",
                     2,
                     {{1, {0, 1}}, {2, {0, 3}}, {3, {0, 4}}, {5, {0, 6}}, {6, {0, 8}}},
                     {}},
        DocumentCase{"edit_joins_cr_and_lf",
                     "a\rX\nb",
                     {{{{1, 0}, {1, 1}}, ""}},
                     "a\r\nb",
                     2,
                     {{1, {0, 1}}, {3, {1, 0}}},
                     {}},
        DocumentCase{"empty_text",
                     "",
                     {{{{0, 0}, {0, 0}}, "#1\n"}},
                     "#1\n",
                     2,
                     {{0, {0, 0}}, {3, {1, 0}}},
                     {}}),
    [](const testing::TestParamInfo<DocumentCase>& row) { return row.param.name; });

// A file name's bytes, UTF-8 or not, go into a URI as percent escapes and
// come back the same: a Latin-1 "\xe9.wld" is "%E9.wld".
TEST(FileUri, ANameThatIsNotUtf8KeepsItsBytes)
{
    EXPECT_EQ(uriOfPath("/lib/world/wld/\xe9.wld"), "file:///lib/world/wld/%E9.wld");
    EXPECT_EQ(pathOfUri("file:///lib/world/wld/%E9.wld")->native(), "/lib/world/wld/\xe9.wld");
    EXPECT_EQ(pathOfUri("file:///lib/world/wld/%C3%A9.wld")->native(),
              "/lib/world/wld/\xc3\xa9.wld");
}

} // namespace
} // namespace tessary::lsp
