#pragma once

#include "common/ByteCodec.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tessary {

// How an opened file's lines are laid into the text area's paragraphs. A
// paragraph per line would cost the text area a layout object per line (a
// 64 MB world file has over a million lines), so several lines go into one
// paragraph, joined by the line separator U+2028, which the text area breaks
// like a line end and the codec writes back as the document's line end. A
// record line ("#3001") starts a new paragraph once the paragraph holds
// kMinLines lines, so that paragraphs mostly begin where records do; a line
// after kMaxLines lines or about kMaxChars characters of the paragraph does in
// any case, so that an edit lays out little text again.
class ParagraphPacking {
public:
    static constexpr int kMinLines = 64;
    static constexpr int kMaxLines = 128;
    static constexpr std::size_t kMaxChars = 16384;

    explicit ParagraphPacking(LineEnd lineEnd) : m_lineEnd(lineEnd) {}

    // Decodes bytes [from, to) of `all` (the whole file, so that the line
    // end at a step's end can see the line after it) into `out`, which has
    // room for to - from characters; returns how many it wrote. Steps follow
    // one another: the packing goes on where the last step left it.
    std::size_t decode(std::string_view all, std::size_t from, std::size_t to, char16_t* out);

    // How many lines each paragraph decoded so far holds, the one being
    // filled last: the line index of the text.
    std::vector<int> paragraphLines() const;

private:
    char16_t lineBreak(std::string_view all, std::size_t next);

    LineEnd m_lineEnd;
    int m_lines = 1;         // lines of the paragraph being filled
    std::size_t m_chars = 0; // and its characters
    std::vector<int> m_done; // the lines of each paragraph before it
};

} // namespace tessary
