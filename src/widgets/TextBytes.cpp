/*
 * Converts editor text to file bytes and back through bytecodec, and puts "?" in place of
 * characters the codec cannot represent. The field functions rely on the default CR LF line end of
 * toBytes().
 */
#include "widgets/TextBytes.h"

#include "common/ByteCodec.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace tessary {

std::string toBytes(const QString& text, LineEnd lineEnd)
{
    return bytecodec::encode(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 static_cast<std::size_t>(text.size())),
                             lineEnd)
        .bytes;
}

QString fromBytes(std::string_view bytes, LineEnd lineEnd)
{
    // Reserves one UTF-16 unit per byte, the most decode() may write; truncate() then cuts to the
    // count it returned.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    const std::size_t n =
        bytecodec::decode(bytes, reinterpret_cast<char16_t*>(text.data()), lineEnd);
    text.truncate(static_cast<qsizetype>(n));
    return text;
}

int replaceUnrepresentable(QString& text)
{
    int replaced = 0;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (bytecodec::representable(c)) {
            if (replaced > 0)
                out += text.at(i);
            continue;
        }
        // Copying starts at the first replacement: with it at index 2, the two characters before
        // it go over together.
        if (replaced == 0)
            out = text.left(i);
        if (bytecodec::isHighSurrogate(c) && i + 1 < text.size() &&
            bytecodec::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        out += u'?';
        ++replaced;
    }
    if (replaced > 0)
        text = out;
    return replaced;
}

std::string fieldBytes(const QLineEdit* field)
{
    return toBytes(field->text());
}

std::string fieldBytes(const QPlainTextEdit* field)
{
    // toRawText() keeps Qt's paragraph separators and no-break spaces, which toPlainText() would
    // turn into line feeds and ordinary spaces.
    return toBytes(field->document()->toRawText());
}

} // namespace tessary
