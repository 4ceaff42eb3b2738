// Fuzz target for the world checker. The first byte picks the file kind, the
// server and whether the rest is one file or two files checked together; the
// rest is the file's bytes. Besides not crashing or hanging, every diagnostic
// must point inside its file: a line and column of the file's lines, and an
// offset and length within its bytes.
#include "checker/Checker.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tessary;
using namespace tessary::check;

namespace {

constexpr FileKind kKinds[] = {FileKind::World, FileKind::Mobile, FileKind::Object, FileKind::Zone,
                               FileKind::Shop};

[[noreturn]] void fail(const Diagnostic& d, const char* what)
{
    std::fprintf(stderr, "%s: %s:%d:%d offset %zu length %zu [%s]\n", what, d.file.c_str(),
                 d.place.line, d.place.column, d.place.offset, d.place.length, d.code.c_str());
    std::abort();
}

void checkPlaces(const CheckResult& result, const std::vector<SourceFile>& files)
{
    for (const Diagnostic& d : result.diagnostics) {
        const SourceFile* file = nullptr;
        for (const SourceFile& f : files)
            if (f.name == d.file)
                file = &f;
        if (!file)
            fail(d, "a diagnostic for a file not given");
        const std::string_view bytes = file->bytes;
        std::vector<std::size_t> lineStarts{0};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n')
                lineStarts.push_back(i + 1);
        const auto line = static_cast<std::size_t>(d.place.line);
        if (line < 1 || line > lineStarts.size())
            fail(d, "line outside the file");
        const std::size_t start = lineStarts[line - 1];
        const std::size_t end = line < lineStarts.size() ? lineStarts[line] - 1 : bytes.size();
        if (d.place.column < 1 || start + static_cast<std::size_t>(d.place.column) - 1 > end)
            fail(d, "column outside the line");
        if (d.place.offset != start + static_cast<std::size_t>(d.place.column) - 1)
            fail(d, "offset is not the line and column");
        if (d.place.offset + d.place.length > bytes.size())
            fail(d, "span past the end of the file");
        if (d.code.empty() || d.message.empty())
            fail(d, "no code or message");
    }
    std::size_t errors = 0;
    for (const Diagnostic& d : result.diagnostics)
        errors += d.severity == Severity::Error;
    if (errors != static_cast<std::size_t>(result.errors) ||
        (errors > 0) != result.stop.has_value())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const Server server = pick & 0x08 ? Server::V31 : Server::V30;
    std::vector<SourceFile> files;
    if (pick & 0x10) {
        // Two files checked together: the rules across files run too.
        const std::size_t half = rest.size() / 2;
        files.push_back({"a" + std::to_string(pick % 5), kKinds[pick % 5], rest.substr(0, half)});
        files.push_back({"b", kKinds[(pick >> 5) % 5], rest.substr(half)});
    } else {
        files.push_back({"f", kKinds[pick % 5], rest});
    }
    checkPlaces(checkFiles(files, server), files);
    return 0;
}
