// Fuzz target for the file-ending fix-up of Save As. The first byte picks the
// kind (or none) and the line end; the rest is the document. The fix-up only
// ever appends, and from the last kFileEndingTail bytes (all that Save As
// hands it) it appends what it would from the whole document, so the
// document is a prefix of the result:
// - what it appends is nothing but a line end, the terminator and its line
//   end, in that order, each optional as the document's end needs;
// - a document of a kind then ends with the kind's terminator and a line
//   end, and one that did already gets nothing appended;
// - a second pass over the result appends nothing;
// - with no kind nothing is appended.
#include "document/DocumentRules.h"
#include "document/FileKinds.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace tessary;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::string_view tailOf(std::string_view bytes)
{
    return bytes.size() > kFileEndingTail ? bytes.substr(bytes.size() - kFileEndingTail) : bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    constexpr FileKind kKinds[] = {FileKind::World, FileKind::Mobile, FileKind::Object,
                                   FileKind::Shop, FileKind::Zone};
    const std::uint8_t pick = data[0];
    const std::optional<FileKind> kind =
        pick % 6 < 5 ? std::optional<FileKind>(kKinds[pick % 6]) : std::nullopt;
    const LineEnd lineEnd = pick & 0x80 ? LineEnd::Lf : LineEnd::CrLf;
    const std::string_view document(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string append = fileEndingAppend(tailOf(document), kind, lineEnd);
    if (append != fileEndingAppend(document, kind, lineEnd))
        fail("the last bytes are not enough to decide");
    if (!kind) {
        if (!append.empty())
            fail("appended to a document with no kind");
        return 0;
    }
    const std::string_view end = lineEndBytes(lineEnd);
    const std::string complete = std::string(fileKindInfo(*kind).terminator) + std::string(end);
    if (append != "" && append != end && append != complete &&
        append != std::string(end) + complete)
        fail("appended something other than a line end, the terminator and a line end");
    const std::string result = std::string(document) + append;
    if (!result.ends_with(complete))
        fail("the result does not end with the terminator and a line end");
    if (document.ends_with(complete) && !append.empty())
        fail("appended to a complete document");
    if (!fileEndingAppend(tailOf(result), kind, lineEnd).empty())
        fail("a second pass appends more");
    return 0;
}
