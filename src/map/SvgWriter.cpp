/*
 * Builds the document in one string that each call appends to. The depth counter starts at 1 for
 * the root's children and drives both the indent and the closing of groups, so each closeGroup
 * needs an openGroup before it. Attribute values and text content pass through the escaper, while
 * element and attribute names are written as given.
 */
#include "map/SvgWriter.h"

#include <cmath>

namespace tessary::map {

SvgWriter::SvgWriter(double width, double height)
{
    m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
            number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) +
            ' ' + number(height) + "\">\n";
}

std::string SvgWriter::number(double value)
{
    // Rounding to whole tenths first lets a carry reach the whole part: 12.96 becomes 130 and
    // prints as "13".
    const long long tenths = std::llround(value * 10);
    const long long whole = tenths / 10;
    const long long tenth = std::llabs(tenths % 10);
    // Integer division loses the sign between -1 and 0, so -0.5, with tenths -5 and whole 0, gets
    // its minus here.
    std::string text = (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (tenth != 0)
        text += '.' + std::to_string(tenth);
    return text;
}

std::string SvgWriter::escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Numeric references keep the output in ASCII, which agrees with the UTF-8
            // declaration: byte 0xE9 becomes "&#233;".
            if (byte >= 0x80)
                out += "&#" + std::to_string(byte) + ';';
            else if (byte >= 0x20 && byte != 0x7f)
                out += c;
        }
    }
    return out;
}

void SvgWriter::indent()
{
    m_out.append(static_cast<std::size_t>(m_depth) * 2, ' ');
}

void SvgWriter::attributesOf(const Attributes& attributes)
{
    for (const auto& [name, value] : attributes) {
        m_out += ' ';
        m_out += name;
        m_out += "=\"" + escaped(value) + '"';
    }
}

void SvgWriter::openGroup(const Attributes& attributes)
{
    indent();
    m_out += "<g";
    attributesOf(attributes);
    m_out += ">\n";
    ++m_depth;
}

void SvgWriter::closeGroup()
{
    --m_depth;
    indent();
    m_out += "</g>\n";
}

void SvgWriter::element(std::string_view name, const Attributes& attributes)
{
    indent();
    m_out += '<';
    m_out += name;
    attributesOf(attributes);
    m_out += "/>\n";
}

void SvgWriter::text(double x, double y, std::string_view content, const Attributes& attributes)
{
    indent();
    m_out += "<text x=\"" + number(x) + "\" y=\"" + number(y) + '"';
    attributesOf(attributes);
    m_out += '>' + escaped(content) + "</text>\n";
}

std::string SvgWriter::finish()
{
    while (m_depth > 1)
        closeGroup();
    // The end tag goes on the returned copy and not into m_out, so a second call gives the same
    // document.
    return m_out + "</svg>\n";
}

} // namespace tessary::map
