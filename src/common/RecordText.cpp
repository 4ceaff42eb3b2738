/*
 * Builds a record's text piece by piece, with CR LF line ends and a tilde closing each text field.
 * The RecordText methods append to m_text and return the object, so calls chain. The free
 * functions complete or trim line ends and find where lines start.
 */
#include "common/RecordText.h"

#include <algorithm>

namespace tessary {

bool endsWithCrLf(std::string_view text)
{
    return text.ends_with(kCrLf);
}

std::string withFinalLineEnd(std::string text)
{
    if (!endsWithCrLf(text))
        text += kCrLf;
    return text;
}

std::string_view withoutFinalLineEnd(std::string_view text)
{
    if (endsWithCrLf(text))
        text.remove_suffix(kCrLf.size());
    return text;
}

std::size_t lineStartOf(std::string_view text, std::size_t position)
{
    if (position == 0 || text.empty())
        return 0;
    // The search starts one byte before the position, so an LF at the position still belongs to
    // the line it ends: in "ab\ncd", position 2 gives 0 and position 3 gives 3.
    const std::size_t before = text.rfind('\n', std::min(position, text.size()) - 1);
    return before == std::string_view::npos ? 0 : before + 1;
}

std::size_t nextLineStart(std::string_view text, std::size_t position)
{
    const std::size_t end = text.find('\n', position);
    return end == std::string_view::npos ? text.size() : end + 1;
}

RecordText& RecordText::line(std::string_view text)
{
    m_text += text;
    m_text += kCrLf;
    return *this;
}

RecordText& RecordText::textField(std::string_view text)
{
    m_text += text;
    m_text += "~";
    m_text += kCrLf;
    return *this;
}

std::string descriptionBytes(std::string_view text, EmptyText empty)
{
    // Without this case an empty text becomes a blank line before the tilde.
    if (text.empty() && empty == EmptyText::TildeAlone)
        return {};
    return withFinalLineEnd(std::string(text));
}

std::string_view lastLineBytes(std::string_view text)
{
    // Strips repeated line ends, not just one: "a\r\n\r\n" becomes "a", so lastLineField() puts
    // its tilde right after the "a".
    while (endsWithCrLf(text))
        text.remove_suffix(kCrLf.size());
    return text;
}

RecordText& RecordText::description(std::string_view text, Empty empty)
{
    m_text += descriptionBytes(text, empty);
    return line("~");
}

RecordText& RecordText::lastLineField(std::string_view text)
{
    return textField(lastLineBytes(text));
}

RecordText& RecordText::raw(std::string_view text)
{
    m_text += text;
    return *this;
}

} // namespace tessary
