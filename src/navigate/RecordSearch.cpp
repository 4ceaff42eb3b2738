/*
 * Builds a list of records from the open document and the world index and ranks them against what
 * the user types. Each record is added once with its lowered name and its vnum as text, so that a
 * query needs no conversion per entry. A query is split into lowered words, every entry gets a
 * rank, and the best are returned as indexes for entry(). These indexes are positions in the order
 * of adding.
 */
#include "navigate/RecordSearch.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace tessary::navigate {

namespace {

std::string lowered(std::string_view text)
{
    // Works byte by byte, so the length stays the same. The cast to unsigned char is needed
    // because tolower() is undefined for negative values.
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isWordStart(const std::string& text, std::size_t at)
{
    // Anything but a letter or digit ends a word, so "orc" starts a word in "half-orc".
    return at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
}

bool allDigits(std::string_view text)
{
    // The check for empty text matters because all_of() is true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// How well `words` match `name`: 0 every word starts a word of it and the
// first starts the name, 1 every word starts a word of it, 2 every word is
// in it; 3 no match.
int nameRank(const std::string& name, const std::vector<std::string>& words)
{
    if (words.empty())
        return 3;
    int rank = 0;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string& word = words[w];
        std::size_t at = name.find(word);
        if (at == std::string::npos)
            return 3;
        int best = 2;
        while (at != std::string::npos) {
            // Later occurrences are tried when one lies inside a word: "an" in "human ant" is
            // first found at 3, then at 6, where it starts a word.
            if (isWordStart(name, at)) {
                best = w == 0 && at == 0 ? 0 : 1;
                if (best == 0 || w != 0)
                    break;
            }
            at = name.find(word, at + 1);
        }
        // The weakest word decides: "city ard" against "city guard" gives 2, because "ard" is only
        // found inside a word.
        rank = std::max(rank, best);
    }
    return rank;
}

// The order of kinds among equals.
int kindOrder(world::RecordType type)
{
    switch (type) {
    case world::RecordType::Room:
        return 0;
    case world::RecordType::Mobile:
        return 1;
    case world::RecordType::Object:
        return 2;
    case world::RecordType::Shop:
        return 3;
    case world::RecordType::Zone:
    case world::RecordType::ZoneCommand:
        return 4;
    case world::RecordType::Trigger:
        return 5;
    case world::RecordType::Quest:
        return 6;
    }
    return 7;
}

} // namespace

void RecordSearch::add(SearchEntry entry)
{
    // The three lists must stay in step, as match() uses one index for all of them. The name is
    // lowered before the entry is moved from.
    m_lowered.push_back(lowered(entry.name));
    m_numbers.push_back(std::to_string(entry.vnum));
    m_entries.push_back(std::move(entry));
}

RecordSearch RecordSearch::of(const Records& records, const std::vector<std::size_t>& leftOut)
{
    RecordSearch search;
    for (std::size_t i = 0; i < records.document.size(); ++i) {
        world::LiveRecord record = records.document.at(i);
        // Zone commands are not entries of their own; their zone is listed instead.
        if (record.type == world::RecordType::ZoneCommand)
            continue;
        search.add({record.type, record.vnum, std::move(record.name),
                    Place{std::nullopt, record.hashLine.begin}, std::nullopt});
    }
    if (!records.world)
        return search;
    const world::WorldIndex& index = *records.world;
    for (std::size_t file = 0; file < index.fileCount(); ++file) {
        // Without a document file the first test is never true, and the world's files are left out
        // only when listed in leftOut.
        if (file == records.documentFile ||
            std::find(leftOut.begin(), leftOut.end(), file) != leftOut.end())
            continue;
        for (const world::ParsedRecord& record : index.file(file).records()) {
            if (record.type == world::RecordType::ZoneCommand)
                continue;
            search.add({record.type, record.vnum, std::string(record.name),
                        Place{file, record.hashLine.begin}, std::nullopt});
        }
    }
    return search;
}

std::vector<std::size_t> RecordSearch::match(std::string_view query, std::size_t limit) const
{
    std::vector<std::string> words;
    const std::string text = lowered(query);
    for (std::size_t at = 0; at < text.size();) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end;
    }
    if (words.empty())
        return {};
    // A single word of digits is also tried as a vnum. The comparison is made on text, so "03001"
    // doesn't find 3001.
    const bool number = words.size() == 1 && allDigits(words.front());

    // Rank: 0 the vnum itself, 1 a vnum that starts with it, then 2 + the
    // name's rank.
    using Key = std::tuple<int, int, int, std::size_t>;
    std::vector<Key> found;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // 5 means not yet ranked: names give at most 2 + 2, so no real rank reaches it.
        int rank = 5;
        if (number) {
            const std::string& vnum = m_numbers[i];
            if (vnum == words.front())
                rank = 0;
            else if (vnum.starts_with(words.front()))
                rank = 1;
        }
        // A number that fits no vnum can still match a name with those digits in it.
        if (rank == 5) {
            const int name = nameRank(m_lowered[i], words);
            if (name == 3)
                continue;
            rank = 2 + name;
        }
        // Equal ranks are ordered by vnum as a number, then by kind. For "30" that gives 30, then
        // 300, 301 and 3001. The index comes last and makes each key different, so the result
        // doesn't depend on partial_sort(), which isn't stable.
        found.emplace_back(rank, m_entries[i].vnum, kindOrder(m_entries[i].type), i);
    }
    // Only the entries to be returned are put in order; a limit of 0 gives an empty result.
    const std::size_t kept = std::min(limit, found.size());
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept),
                      found.end());
    std::vector<std::size_t> best;
    best.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        best.push_back(std::get<3>(found[i]));
    return best;
}

} // namespace tessary::navigate
