/*
 * Turns the parts the world parser finds in a document into the protocol's semantic tokens. The
 * parts come as byte spans; the writer cuts them at the client's line ends and packs five numbers
 * for each piece, placed relative to the piece before. The type number sent is the part's enum
 * value, which is also its index in the list of names given to the client, so table and enum must
 * agree.
 */
#include "lsp/SemanticTokens.h"

#include "world/TextParts.h"

#include <array>

namespace tessary::lsp {

namespace {

using world::TextPart;

struct TokenType {
    TextPart part;
    std::string_view name;
};

// Rows must follow the order of TextPart, since the row's index is what a token carries.
constexpr std::array kTokenTypes{
    TokenType{TextPart::RecordNumber, "class"}, TokenType{TextPart::Text, "string"},
    TokenType{TextPart::Tilde, "operator"},     TokenType{TextPart::Numbers, "number"},
    TokenType{TextPart::Marker, "keyword"},     TokenType{TextPart::Command, "function"},
    TokenType{TextPart::Comment, "comment"},    TokenType{TextPart::ListEnd, "enumMember"},
    TokenType{TextPart::Keyword, "property"},
};

// Checked at compile time. The size test beside it catches a part added at the enum's end, which
// the order alone would not show.
constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < kTokenTypes.size(); ++i)
        if (static_cast<std::size_t>(kTokenTypes[i].part) != i)
            return false;
    return true;
}
static_assert(inEnumOrder() && kTokenTypes.size() == world::kTextPartCount,
              "a token type's index is its part's value");

// Keeps a reference to the document, which must outlive it. Spans must be added in ascending
// order, because the distances are unsigned.
class TokenWriter {
public:
    explicit TokenWriter(const TextDocument& document) : m_document(document) {}

    // A coloured span of the text's bytes, cut where the client's lines end
    // (a lone CR inside a line of the file ends a line there).
    void add(std::size_t from, std::size_t to, TextPart kind)
    {
        // If a line's text ends at 50 and the next begins at 52, the span 45 to 60 becomes 45 to
        // 50 and 52 to 60.
        while (from < to) {
            const Position start = m_document.positionAt(from);
            const std::size_t lineEnd = m_document.lineEnd(start.line);
            const std::size_t cut = std::min(to, lineEnd);
            // Nothing is left on this line when the span begins at or within its line end, so no
            // empty token is written.
            if (cut > from)
                push(start, m_document.units(from, cut), kind);
            // The last line has no following start to go on from.
            if (start.line + 1 >= m_document.lineCount())
                break;
            from = m_document.lineStart(start.line + 1);
        }
    }

    std::vector<std::uint32_t> take() { return std::move(m_data); }

private:
    void push(const Position& start, std::size_t length, TextPart kind)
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

    const TextDocument& m_document;
    std::vector<std::uint32_t> m_data;
    // Starting from 0, 0 makes the first token's distances its absolute place.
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

std::vector<std::uint32_t> semanticTokens(const TextDocument& document, world::Server server)
{
    if (!document.kind())
        return {};
    TokenWriter writer(document);
    // The parts of the file's bytes as the server reads them.
    for (const world::PartSpan& span : world::readParts(document.bytes(), *document.kind(), server))
        writer.add(span.begin, span.end, span.part);
    return writer.take();
}

} // namespace tessary::lsp
