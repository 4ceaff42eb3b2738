/*
 * Converts file names between the system's bytes and QString, and opens files by those bytes.
 * Decoding takes one UTF-8 character at a time and turns a byte that starts none into a marked
 * code unit; encoding turns the marks back into bytes and leaves the stretches between them to Qt.
 * Names for display go through shownPath, whose result no longer tells which bytes were kept, so
 * it must not be used to reach the file.
 */
#include "document/LocalPath.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tessary {

namespace {

constexpr char16_t kKeptByte = 0xDC00; // a kept byte b is kKeptByte + b (b >= 0x80)

// The length of the UTF-8 character at the start of `s` (0 when none is):
// no overlong form, no surrogate, nothing past U+10FFFF.
std::size_t characterLength(std::string_view s, char32_t& code)
{
    // Needs a non-empty `s`, since the first byte is read before any size check.
    const auto at = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char first = at(0);
    std::size_t length = 0;
    char32_t least = 0;
    if (first < 0x80) {
        code = first;
        return 1;
    }
    // C0 and C1 could only start overlong forms, and F5 upwards only codes past U+10FFFF, so they
    // fall through to 0.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, code = first & 0x1Fu, least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, code = first & 0x0Fu, least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, code = first & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        code = (code << 6) | (at(i) & 0x3Fu);
    }
    // `least` catches the overlong forms the first byte lets through: E0 80 80 comes to 0, below
    // 0x800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool isKeptByte(char16_t c)
{
    return c >= kKeptByte + 0x80 && c <= kKeptByte + 0xFF;
}

} // namespace

QString fromLocalPath(std::string_view bytes)
{
    QString name;
    name.reserve(static_cast<qsizetype>(bytes.size()));
    while (!bytes.empty()) {
        char32_t code = 0;
        const std::size_t length = characterLength(bytes, code);
        if (length == 0) {
            // Only one byte is consumed, so decoding picks up again at the very next one. A lone
            // E9 becomes U+DCE9.
            name += QChar(static_cast<char16_t>(kKeptByte + static_cast<unsigned char>(bytes[0])));
            bytes.remove_prefix(1);
            continue;
        }
        name += QString::fromUcs4(&code, 1);
        bytes.remove_prefix(length);
    }
    return name;
}

QString fromLocalPath(const std::filesystem::path& path)
{
    return fromLocalPath(std::string_view(path.native()));
}

std::string localBytes(const QString& name)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(name.size()));
    qsizetype from = 0;
    // The stretches between kept bytes are characters, encoded as Qt does.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        // The loop runs one past the last character so that the final stretch is written too. For
        // U+DCE9 followed by ".wld", index 0 writes the byte E9 and index 5 writes ".wld".
        if (i < name.size() && !isKeptByte(name[i].unicode()))
            continue;
        bytes += QFile::encodeName(name.mid(from, i - from)).toStdString();
        if (i < name.size())
            bytes += static_cast<char>(name[i].unicode() - kKeptByte);
        from = i + 1;
    }
    return bytes;
}

std::filesystem::path localPath(const QString& name)
{
    return std::filesystem::path(localBytes(name));
}

QString shownPath(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown) {
        if (isKeptByte(c.unicode()))
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

QString openForReading(QFile& file, const QString& name)
{
    // O_CLOEXEC keeps the descriptor from passing to programs this process starts.
    const int fd = ::open(localBytes(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // AutoCloseHandle makes `file` the descriptor's owner once it is open; if this open fails, the
    // descriptor is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
}

} // namespace tessary
