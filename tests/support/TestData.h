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

} // namespace tessary::test
