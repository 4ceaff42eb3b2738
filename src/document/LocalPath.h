#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

class QFile;

namespace tessary {

// File names as the system holds them: bytes, as a rule UTF-8, but a world
// file named in Latin-1 (`\xe9.wld`) is not. Qt decodes a name's bytes as
// UTF-8 and puts U+FFFD for what does not decode, so such a name would come
// back as another one. Here every byte that is not part of a UTF-8 character
// is kept as a lone low surrogate (U+DC80 to U+DCFF, which no UTF-8 decodes
// to): the name goes back to the same bytes. A valid UTF-8 name is the same
// string Qt makes of it. Such a name reaches the disk only through
// localBytes() (openForReading and Document's write do); to show it,
// shownPath().
QString fromLocalPath(std::string_view bytes);
QString fromLocalPath(const std::filesystem::path& path);
inline QString fromLocalPath(const std::string& bytes)
{
    return fromLocalPath(std::string_view(bytes));
}
std::string localBytes(const QString& name);
std::filesystem::path localPath(const QString& name);
// `name` with a replacement character (U+FFFD) for each byte kept.
QString shownPath(const QString& name);

// Opens `file` for reading the file `name` names (read through its
// descriptor, so any bytes of a name open). Returns the reason it could not.
QString openForReading(QFile& file, const QString& name);

} // namespace tessary
