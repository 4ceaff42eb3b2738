/*
 * Turns a document's colouring into the protocol's token numbers: each line goes through
 * highlightLine, and a TokenWriter encodes the resulting spans in groups of five. The state
 * returned for one line is the input for the next, so lines must be taken from the file's start
 * and in order. The highlighter's lines and the client's can differ, so one span may become
 * several tokens.
 */
#include "lsp/SemanticTokens.h"

#include "common/ByteCodec.h"
#include "highlight/HighlightRules.h"

#include <array>

namespace tessary::lsp {

namespace {

struct TokenType {
    Highlight highlight;
    std::string_view name;
};

constexpr std::array kTokenTypes{
    TokenType{Highlight::RecordNumber, "class"}, TokenType{Highlight::Text, "string"},
    TokenType{Highlight::Tilde, "operator"},     TokenType{Highlight::Numbers, "number"},
    TokenType{Highlight::Marker, "keyword"},     TokenType{Highlight::Command, "function"},
    TokenType{Highlight::Comment, "comment"},    TokenType{Highlight::ListEnd, "enumMember"},
    TokenType{Highlight::Keyword, "property"},
};

// The Highlight value itself is sent as the type's index, so entries out of order would give the
// client the wrong colours. The check runs at compile time.
constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < kTokenTypes.size(); ++i)
        if (static_cast<std::size_t>(kTokenTypes[i].highlight) != i)
            return false;
    return true;
}
static_assert(inEnumOrder(), "a token type's index is its class's value");

class TokenWriter {
public:
    explicit TokenWriter(const TextDocument& document) : m_document(document) {}

    // A coloured span of the text's bytes, cut where the client's lines end
    // (a lone CR inside a line of the file ends a line there).
    void add(std::size_t from, std::size_t to, Highlight kind)
    {
        while (from < to) {
            const Position start = m_document.positionAt(from);
            const std::size_t lineEnd = m_document.lineEnd(start.line);
            const std::size_t cut = std::min(to, lineEnd);
            // A span that starts within a line ending has nothing left on that line, and no empty
            // token is sent.
            if (cut > from)
                push(start, m_document.units(from, cut), kind);
            if (start.line + 1 >= m_document.lineCount())
                break;
            from = m_document.lineStart(start.line + 1);
        }
    }

    std::vector<std::uint32_t> take() { return std::move(m_data); }

private:
    void push(const Position& start, std::size_t length, Highlight kind)
    {
        const std::size_t deltaLine = start.line - m_line;
        const std::size_t deltaStart =
            deltaLine == 0 ? start.character - m_character : start.character;
        m_data.push_back(static_cast<std::uint32_t>(deltaLine));
        m_data.push_back(static_cast<std::uint32_t>(deltaStart));
        m_data.push_back(static_cast<std::uint32_t>(length));
        m_data.push_back(static_cast<std::uint32_t>(kind));
        m_data.push_back(0);
        m_line = start.line;
        m_character = start.character;
    }

    // Held by reference, so the document must outlive the writer.
    const TextDocument& m_document;
    std::vector<std::uint32_t> m_data;
    std::size_t m_line = 0;
    std::size_t m_character = 0;
};

} // namespace

const std::vector<std::string_view>& semanticTokenTypes()
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const TokenType& t : kTokenTypes)
            list.push_back(t.name);
        return list;
    }();
    return names;
}

std::vector<std::uint32_t> semanticTokens(const TextDocument& document)
{
    if (!document.kind())
        return {};
    const FileKind kind = *document.kind();
    const std::string& bytes = document.bytes();
    TokenWriter writer(document);
    std::vector<HighlightSpan> spans;
    std::u16string characters;
    LineState state = kFileStart;
    // The file's lines as the server reads them: split at LF, the CR of a
    // CR LF not part of the line. Every byte is one character of the line.
    for (std::size_t start = 0; start <= bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        // One past the size ends the loop after a last line without LF. A text that ends in LF
        // still gets a final empty line.
        const std::size_t next = end == bytes.npos ? bytes.size() + 1 : end + 1;
        if (end == bytes.npos)
            end = bytes.size();
        // The second test is true only when an LF was found, so a CR at the very end of the text
        // stays in its line.
        if (end > start && bytes[end - 1] == '\r' && end < bytes.size())
            --end;
        const std::string_view line(bytes.data() + start, end - start);
        characters.resize(line.size());
        // The first resize makes room for one character a byte; this one trims to what was
        // decoded.
        characters.resize(bytecodec::decode(line, characters.data()));
        spans.clear();
        state = highlightLine(kind, characters, state, &spans);
        for (const HighlightSpan& span : spans)
            writer.add(start + span.start, start + span.start + span.length, span.kind);
        start = next;
    }
    return writer.take();
}

} // namespace tessary::lsp
