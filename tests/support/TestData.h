#pragma once

#include <fstream>
#include <iterator>
#include <string>

#ifndef TESSARY_TEST_DATA
#error "TESSARY_TEST_DATA names the folder of the test files"
#endif

namespace tessary::test {

// The bytes of a file under tests/data/ ("records/room-hall.txt"), exactly
// as stored; empty when it cannot be read.
inline std::string testData(const std::string& relativePath)
{
    std::ifstream file(std::string(TESSARY_TEST_DATA) + "/" + relativePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// `text` with every line ending CR LF, as the program builds records (the
// test world's files end their lines with LF).
inline std::string withCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n' && (out.empty() || out.back() != '\r'))
            out += '\r';
        out += c;
    }
    return out;
}

} // namespace tessary::test
