/*
 * Decides whether a folder's world files are named in lower or upper case by counting their
 * extensions, and builds file names in that style. nameCaseOfFolder gathers names from disk and
 * nameCaseOf takes the vote; the result is what extensionOf and untitledName expect. Folder errors
 * are not reported: they only leave fewer names to count.
 */
#include "document/FileNameStyle.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace tessary {

namespace {

bool allOf(std::string_view text, int (*test)(int))
{
    return std::all_of(text.begin(), text.end(),
                       [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> fileNamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // increment overwrites `error`, so an entry whose type can't be read is skipped, while a
    // failure to open or step ends the loop with the names found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error))
            names.push_back(it->path().filename().string());
    return names;
}

bool anyWorldFile(const std::vector<std::string>& names)
{
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return fileKindOfName(name).has_value(); });
}

} // namespace

NameCase nameCaseOf(const std::vector<std::string>& fileNames)
{
    int lower = 0;
    int upper = 0;
    for (const std::string& name : fileNames) {
        if (!fileKindOfName(name))
            continue;
        // fileKindOfName has matched an extension, so the dot exists and the text after it is not
        // empty.
        const std::string_view extension = std::string_view(name).substr(name.rfind('.') + 1);
        // A mixed extension such as "30.Wld" votes for neither side; with one ".wld" and one
        // ".MOB" the tie gives Upper.
        if (allOf(extension, std::islower))
            ++lower;
        else if (allOf(extension, std::isupper))
            ++upper;
    }
    return lower > upper ? NameCase::Lower : NameCase::Upper;
}

NameCase nameCaseOfFolder(const std::filesystem::path& folder, bool besideToo)
{
    std::vector<std::string> names = fileNamesIn(folder);
    if (besideToo && !anyWorldFile(names) && folder.has_parent_path()) {
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder.parent_path(), error), end;
             !error && it != end; it.increment(error))
            if (it->is_directory(error) && it->path() != folder) {
                std::vector<std::string> beside = fileNamesIn(it->path());
                names.insert(names.end(), beside.begin(), beside.end());
            }
    }
    // Names from the folder itself may still be in the list, but they add no vote when none is a
    // world file.
    return nameCaseOf(names);
}

std::string extensionOf(FileKind kind, NameCase nameCase)
{
    const std::string_view extension = fileKindInfo(kind).extension;
    return nameCase == NameCase::Lower ? lowered(extension) : std::string(extension);
}

std::string untitledName(FileKind kind, NameCase nameCase, std::string_view zoneNumber)
{
    if (kind == FileKind::Zone && !zoneNumber.empty())
        return std::string(zoneNumber) + extensionOf(kind, nameCase);
    return (nameCase == NameCase::Lower ? "untitled" : "Untitled") + extensionOf(kind, nameCase);
}

} // namespace tessary
