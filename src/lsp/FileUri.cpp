#include "lsp/FileUri.h"

namespace tessary::lsp {

namespace {

constexpr std::string_view kScheme = "file://";

// The digit's value, or -1 for any other character, which pathOfUri takes as a sign that the "%"
// starts no escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

std::optional<std::filesystem::path> pathOfUri(std::string_view uri)
{
    if (uri.substr(0, kScheme.size()) != kScheme)
        return std::nullopt;
    std::string_view rest = uri.substr(kScheme.size());
    // "file://host/path": a host other than the local one is read as local.
    const std::size_t slash = rest.find('/');
    if (slash == rest.npos)
        return std::nullopt;
    rest = rest.substr(slash);
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // An escape needs two characters after the "%". A lone or malformed one, such as "%4G",
        // leaves low at -1 and is copied as it stands.
        const int high = rest[i] == '%' && i + 2 < rest.size() ? hexValue(rest[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(rest[i + 2]) : -1;
        if (low >= 0) {
            // For "%20", high is 2 and low is 0, which gives 32, a space.
            path.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            path.push_back(rest[i]);
        }
    }
#ifdef _WIN32
    // "/C:/world" is the drive's path "C:/world".
    if (path.size() >= 3 && path[0] == '/' && path[2] == ':')
        path.erase(0, 1);
#endif
    return std::filesystem::path(path);
}

std::filesystem::path resolvedPath(const std::filesystem::path& path)
{
    // With an error code passed in, a failure gives an empty path instead of an exception.
    std::error_code ec;
    return std::filesystem::weakly_canonical(path, ec);
}

std::string uriOfPath(const std::filesystem::path& path)
{
    const std::string text = path.generic_string();
    std::string uri(kScheme);
    if (text.empty() || text[0] != '/')
        uri.push_back('/');
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Unsigned, since a negative char would index kHex out of range below.
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            uri.push_back(ch);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 0x0F]);
        }
    }
    return uri;
}

} // namespace tessary::lsp
