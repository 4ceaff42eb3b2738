/*
 * Reads each index file of the world folder again and pairs its bytes with the spans of the names
 * listed in it.
 */
#include "renumber/IndexFiles.h"

namespace tessary::renumber {

std::vector<IndexText> readIndexTexts(const world::WorldFolder& folder,
                                      std::deque<std::string>& keep)
{
    std::vector<IndexText> texts;
    for (std::size_t i = 0; i < folder.indexes.size(); ++i) {
        const world::IndexReport& report = folder.indexes[i];
        if (!report.read)
            continue;
        // A deque does not move its elements when it grows, so views of earlier bytes stay valid.
        std::string& bytes = keep.emplace_back();
        if (!world::readFileBytes(report.name, bytes))
            continue;
        IndexText text{report.kind, report.name, bytes, {}};
        bool same = true;
        for (const world::WorldFolderFile& file : folder.files) {
            if (file.index != i)
                continue;
            const world::Place& at = file.place;
            // The length test comes first: the file may have become shorter since the folder was
            // read.
            same = same && at.offset + at.length <= bytes.size() &&
                   bytes.compare(at.offset, at.length, file.word) == 0;
            text.words.push_back({at.offset, at.offset + at.length});
        }
        if (same)
            texts.push_back(std::move(text));
    }
    return texts;
}

} // namespace tessary::renumber
