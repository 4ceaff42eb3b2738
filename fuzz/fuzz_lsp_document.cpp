// Fuzz target for the language server's documents: the input is a series of
// edits (a range in the editor's lines and UTF-16 code units, and a text over
// a small alphabet holding CR, LF, a Latin-1 letter, a character with no byte
// and one outside the Basic Multilingual Plane), applied both to a
// TextDocument and to a plain list of the characters the editor holds.
// After every edit:
// - the document's bytes are the characters' bytes ("?" for one with none);
// - its lines are the editor's lines (split at CR LF, LF or a lone CR);
// - each byte offset is at the editor's position of its character, and that
//   position is at that offset again (the LF of a CR LF is at its line's
//   end).
#include "lsp/TextDocument.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tessary;
using namespace tessary::lsp;

namespace {

constexpr char32_t kAlphabet[] = {U'a',      U'\r',         U'\n', U'\u00e9',
                                  U'\u20ac', U'\U0001F600', U'#',  U'~'};

[[noreturn]] void fail(const char* what, std::size_t at)
{
    std::fprintf(stderr, "%s (at %zu)\n", what, at);
    std::abort();
}

std::size_t unitsOf(char32_t c)
{
    return c > 0xFFFF ? 2 : 1;
}

std::string utf8Of(const std::u32string& text)
{
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The editor's text, one character at a time.
struct Model {
    std::u32string text;

    bool breakAt(std::size_t i) const
    {
        return text[i] == U'\n' ||
               (text[i] == U'\r' && !(i + 1 < text.size() && text[i + 1] == U'\n'));
    }

    std::vector<std::size_t> lineStarts() const
    {
        std::vector<std::size_t> starts{0};
        for (std::size_t i = 0; i < text.size(); ++i)
            if (breakAt(i))
                starts.push_back(i + 1);
        return starts;
    }

    std::size_t lineEnd(const std::vector<std::size_t>& starts, std::size_t line) const
    {
        if (line + 1 >= starts.size())
            return text.size();
        std::size_t end = starts[line + 1] - 1;
        if (text[end] == U'\n' && end > starts[line] && text[end - 1] == U'\r')
            --end;
        return end;
    }

    // A position's character: past the line's end at the end, inside a pair
    // of code units at the character.
    std::size_t indexAt(const Position& p) const
    {
        const std::vector<std::size_t> starts = lineStarts();
        if (p.line >= starts.size())
            return text.size();
        const std::size_t end = lineEnd(starts, p.line);
        std::size_t units = 0;
        for (std::size_t i = starts[p.line]; i < end; ++i) {
            units += unitsOf(text[i]);
            if (units > p.character)
                return i;
        }
        return end;
    }

    std::string bytes() const
    {
        std::string out;
        for (const char32_t c : text)
            out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
        return out;
    }
};

void check(const TextDocument& document, const Model& model)
{
    if (document.bytes() != model.bytes())
        fail("the bytes differ", 0);
    const std::vector<std::size_t> starts = model.lineStarts();
    if (document.lineCount() != starts.size())
        fail("the line counts differ", starts.size());
    std::size_t line = 0;
    std::size_t units = 0;
    for (std::size_t i = 0; i <= model.text.size(); ++i) {
        const bool inCrLf =
            i > 0 && i < model.text.size() && model.text[i] == U'\n' && model.text[i - 1] == U'\r';
        if (!inCrLf) {
            const Position expected{line, units};
            if (document.positionAt(i) != expected)
                fail("an offset is at the wrong position", i);
            if (document.offsetAt(expected) != i)
                fail("a position is at the wrong offset", i);
        } else if (document.positionAt(i) != Position{line, units}) {
            fail("the LF of a CR LF is not at its line's end", i);
        }
        if (i == model.text.size())
            break;
        if (model.breakAt(i)) {
            ++line;
            units = 0;
        } else if (!(model.text[i] == U'\r' && !model.breakAt(i))) {
            units += unitsOf(model.text[i]);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TextDocument document("file:///w/1.wld", FileKind::World, 0, "");
    Model model;
    int version = 0;
    for (std::size_t at = 0; at + 5 <= size;) {
        const Position from{data[at] % 8u, data[at + 1] % 8u};
        const Position to{data[at + 2] % 8u, data[at + 3] % 8u};
        const std::size_t length = data[at + 4] % 8u;
        at += 5;
        std::u32string inserted;
        for (std::size_t k = 0; k < length && at < size; ++k, ++at)
            inserted.push_back(kAlphabet[data[at] % std::size(kAlphabet)]);

        std::size_t begin = model.indexAt(from);
        std::size_t end = model.indexAt(to);
        if (end < begin)
            std::swap(begin, end);
        model.text.replace(begin, end - begin, inserted);
        document.replace({from, to}, utf8Of(inserted), ++version);
        check(document, model);
    }
    return 0;
}
