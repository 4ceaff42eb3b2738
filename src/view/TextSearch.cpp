/*
 * Finds a needle in a QTextDocument one block at a time, comparing UTF-16 units directly. The
 * constructor prepares the needle once; the public searches then hand block or paragraph text to
 * indexIn or lastIndexIn, which check the characters with matchesAt and the word borders with
 * standsAlone. An index inside a block becomes a document position by adding the block's own
 * position. An empty needle is turned away before any of this, since indexIn reads the needle's
 * first character unchecked.
 */
#include "view/TextSearch.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <utility>

namespace tessary {

namespace {

// The text is characters of one byte each (Latin-1, and a few symbols for the
// bytes a text widget would swallow), so matching looks these up in tables;
// any other character is folded and classed as Qt does.
struct Latin1Tables {
    // Folded values need 16 bits: the micro sign, 0xB5, folds to U+03BC, outside the table's own
    // range.
    std::array<char16_t, 256> folded{};
    std::array<bool, 256> word{};
};

const Latin1Tables& latin1()
{
    // Built once, at the first call, and only read after that.
    static const Latin1Tables tables = [] {
        Latin1Tables t;
        for (char16_t c = 0; c < 256; ++c) {
            t.folded[c] = QChar(c).toCaseFolded().unicode();
            t.word[c] = QChar(c).isLetterOrNumber() || c == u'_';
        }
        return t;
    }();
    return tables;
}

char16_t folded(char16_t c, const Latin1Tables& t)
{
    return c < 256 ? t.folded[c] : QChar(c).toCaseFolded().unicode();
}

bool isWordCharacter(char16_t c)
{
    return c < 256 ? latin1().word[c] : QChar(c).isLetterOrNumber();
}

} // namespace

// Folding goes character by character, so m_folded is as long as m_needle and either size gives a
// match's length. Only the pointer to the document is kept, so the document must outlive the
// search.
TextSearch::TextSearch(const QTextDocument* text, QString needle, SearchOptions options)
    : m_text(text), m_needle(std::move(needle)), m_options(options)
{
    m_folded.reserve(static_cast<std::size_t>(m_needle.size()));
    const Latin1Tables& t = latin1();
    for (const QChar c : std::as_const(m_needle))
        m_folded.push_back(m_options.matchCase ? c.unicode() : folded(c.unicode(), t));
}

// Reads as many characters as the needle has with no bounds check: indexIn and lastIndexIn keep
// `index` at or below the last start that leaves room.
bool TextSearch::matchesAt(const char16_t* text, qsizetype index) const
{
    const char16_t* at = text + index;
    const qsizetype n = static_cast<qsizetype>(m_folded.size());
    if (m_options.matchCase)
        return std::equal(m_folded.begin(), m_folded.end(), at);
    const Latin1Tables& t = latin1();
    for (qsizetype k = 0; k < n; ++k)
        if (folded(at[k], t) != m_folded[static_cast<std::size_t>(k)])
            return false;
    return true;
}

bool TextSearch::standsAlone(QStringView text, qsizetype index) const
{
    if (!m_options.wholeWord)
        return true;
    // The paragraph's edges count as word borders. "cat" at 0 passes in "cat, dog" but fails in
    // "cat_s", where index 3 holds "_".
    const qsizetype end = index + static_cast<qsizetype>(m_folded.size());
    return (index == 0 || !isWordCharacter(text.at(index - 1).unicode())) &&
           (end >= text.size() || !isWordCharacter(text.at(end).unicode()));
}

int TextSearch::indexIn(QStringView text, int from) const
{
    // The last start that leaves room: 7 for 10 characters and a needle of 3. It is negative when
    // the text is shorter than the needle, and then the loop does not run.
    const qsizetype last = text.size() - static_cast<qsizetype>(m_folded.size());
    const char16_t* d = text.utf16();
    const char16_t first = m_folded.front();
    const Latin1Tables& t = latin1();
    // The first character is looked for on its own: most do not match it.
    for (qsizetype i = std::max(0, from); i <= last; ++i) {
        const char16_t c = m_options.matchCase ? d[i] : folded(d[i], t);
        if (c == first && matchesAt(d, i) && standsAlone(text, i))
            return static_cast<int>(i);
    }
    return -1;
}

int TextSearch::lastIndexIn(QStringView text, int from) const
{
    if (from < 0)
        return -1;
    const qsizetype last = text.size() - static_cast<qsizetype>(m_folded.size());
    const char16_t* d = text.utf16();
    for (qsizetype i = std::min<qsizetype>(from, last); i >= 0; --i)
        if (matchesAt(d, i) && standsAlone(text, i))
            return static_cast<int>(i);
    return -1;
}

void TextSearch::matchesIn(QStringView paragraph, int offset, std::vector<int>& starts) const
{
    if (m_needle.isEmpty())
        return;
    const int length = this->length();
    // Steps on by a whole match, so matches do not overlap: "aa" in "aaaa" gives 0 and 2.
    for (int i = indexIn(paragraph, 0); i >= 0; i = indexIn(paragraph, i + length))
        starts.push_back(offset + i);
}

QTextCursor TextSearch::selected(int position) const
{
    QTextCursor c(const_cast<QTextDocument*>(m_text));
    c.setPosition(position);
    c.setPosition(position + static_cast<int>(m_needle.size()), QTextCursor::KeepAnchor);
    return c;
}

QTextCursor TextSearch::next(int from) const
{
    if (m_needle.isEmpty())
        return {};
    for (QTextBlock b = m_text->findBlock(std::max(0, from)); b.isValid(); b = b.next()) {
        // The difference is above zero only in the first block; later blocks are searched from
        // their start.
        const int i = indexIn(b.text(), std::max(0, from - b.position()));
        if (i >= 0)
            return selected(b.position() + i);
    }
    return {};
}

QTextCursor TextSearch::previous(int from) const
{
    if (m_needle.isEmpty())
        return {};
    const int length = static_cast<int>(m_needle.size());
    QTextBlock b = m_text->findBlock(std::max(0, from));
    // A position past the end has no block, so the search starts from the last one.
    if (!b.isValid())
        b = m_text->lastBlock();
    for (; b.isValid(); b = b.previous()) {
        const QString text = b.text();
        // A match must end by `from`, so it starts at least `length` earlier. With `from` 20, a
        // block at 12 holding 30 characters and a needle of 3, this is min(30, 8) - 3 = 5. A
        // negative result makes lastIndexIn return -1, and the search goes on in the block before.
        const int lastStart = std::min(static_cast<int>(text.size()), from - b.position()) - length;
        const int i = lastIndexIn(text, lastStart);
        if (i >= 0)
            return selected(b.position() + i);
    }
    return {};
}

bool TextSearch::isMatch(const QTextCursor& selection) const
{
    if (m_needle.isEmpty() || !selection.hasSelection())
        return false;
    // A match at the selection's start is the first one found from there, so comparing both ends
    // settles it.
    const QTextCursor found = next(selection.selectionStart());
    return !found.isNull() && found.selectionStart() == selection.selectionStart() &&
           found.selectionEnd() == selection.selectionEnd();
}

std::vector<std::pair<int, int>> TextSearch::all(int from, int to) const
{
    std::vector<std::pair<int, int>> found;
    if (m_needle.isEmpty())
        return found;
    const int length = static_cast<int>(m_needle.size());
    for (QTextBlock b = m_text->findBlock(std::max(0, from)); b.isValid() && b.position() < to;
         b = b.next()) {
        const QString text = b.text();
        for (int i = indexIn(text, std::max(0, from - b.position())); i >= 0;
             i = indexIn(text, i + length)) {
            // Later matches in this block end further on still, so the block is done.
            if (b.position() + i + length > to)
                break;
            found.emplace_back(b.position() + i, length);
        }
    }
    return found;
}

} // namespace tessary
