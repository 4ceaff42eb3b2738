#pragma once

#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace tessary::test {

// A file's bytes; empty when it cannot be read.
inline std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file below `folder` and its bytes, by its path relative to `folder`.
inline std::map<std::string, std::string> filesOf(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).generic_string()] =
                bytesOf(entry.path());
    return files;
}

// A copy of the world folder `from` for a test to change, in a temporary
// folder of its own named after `name`, removed after the test.
class WorldCopy {
public:
    WorldCopy(const std::string& name, const std::filesystem::path& from) : m_temp(name)
    {
        std::filesystem::copy(from, folder(), std::filesystem::copy_options::recursive);
    }
    std::filesystem::path folder() const { return m_temp.path() / "world"; }

private:
    TempFolder m_temp;
};

} // namespace tessary::test
