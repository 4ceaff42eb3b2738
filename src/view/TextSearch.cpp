#include "view/TextSearch.h"

#include <QTextBlock>
#include <QTextDocument>

namespace tessary {

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

TextSearch::TextSearch(const QTextDocument* text, QString needle, SearchOptions options)
    : m_text(text), m_needle(std::move(needle)), m_options(options)
{
}

bool TextSearch::standsAlone(const QString& text, int index) const
{
    if (!m_options.wholeWord)
        return true;
    const int end = index + static_cast<int>(m_needle.size());
    return (index == 0 || !isWordCharacter(text.at(index - 1))) &&
           (end >= text.size() || !isWordCharacter(text.at(end)));
}

int TextSearch::indexIn(const QString& text, int from) const
{
    const Qt::CaseSensitivity cs = m_options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (auto i = text.indexOf(m_needle, from, cs); i >= 0; i = text.indexOf(m_needle, i + 1, cs))
        if (standsAlone(text, static_cast<int>(i)))
            return static_cast<int>(i);
    return -1;
}

int TextSearch::lastIndexIn(const QString& text, int from) const
{
    const Qt::CaseSensitivity cs = m_options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (from < 0)
        return -1;
    for (auto i = text.lastIndexOf(m_needle, from, cs); i >= 0;
         i = i == 0 ? -1 : text.lastIndexOf(m_needle, i - 1, cs))
        if (standsAlone(text, static_cast<int>(i)))
            return static_cast<int>(i);
    return -1;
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
    if (!b.isValid())
        b = m_text->lastBlock();
    for (; b.isValid(); b = b.previous()) {
        const QString text = b.text();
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
            if (b.position() + i + length > to)
                break;
            found.emplace_back(b.position() + i, length);
        }
    }
    return found;
}

} // namespace tessary
