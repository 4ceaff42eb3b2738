#include "common/RecordText.h"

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

RecordText& RecordText::description(std::string_view text, Empty empty)
{
    if (!text.empty() || empty == Empty::EmptyLine)
        m_text += withFinalLineEnd(std::string(text));
    return line("~");
}

RecordText& RecordText::lastLineField(std::string_view text)
{
    while (endsWithCrLf(text))
        text.remove_suffix(kCrLf.size());
    return textField(text);
}

RecordText& RecordText::raw(std::string_view text)
{
    m_text += text;
    return *this;
}

} // namespace tessary
