/*
 * Converts an extra description between its fields and its "E" block, and finds the block around a
 * byte offset in a parsed record. extraDescValues() embeds the text from extraDescRecord(), so
 * both describe the same block.
 */
#include "rooms/ExtraDescRecord.h"

#include "common/RecordText.h"

namespace tessary {

std::string extraDescRecord(const ExtraDescFields& f)
{
    return RecordText{}.line("E").textField(f.keywords).description(f.description).text();
}

RecordValues extraDescValues(const ExtraDescFields& f, int index)
{
    RecordValues values;
    values.blocks.push_back(
        {.kind = "extraDesc",
         .identity = 0,
         .parsedIndex = index,
         .headerLine = true,
         .fields = {{.name = "extraDesc.keywords", .index = index, .text = f.keywords},
                    {.name = "extraDesc.description",
                     .index = index,
                     .text = descriptionBytes(f.description)}},
         .text = extraDescRecord(f)});
    return values;
}

std::optional<ExtraDescBlock> extraDescAt(const world::ParsedRecord& record, std::string_view bytes,
                                          std::size_t offset)
{
    for (const world::Field& keywords : record.fields) {
        if (keywords.name != world::FieldName::ExtraDescKeywords)
            continue;
        // Keywords and description are separate parser fields, paired by their shared index;
        // keywords without a description are passed over.
        const world::Field* description =
            record.field(world::FieldName::ExtraDescDescription, keywords.index);
        if (!description)
            continue;
        // The byte before the keywords still belongs to the "E" line. In "E", CR, LF, "sign~" the
        // keywords begin at 3, and going back from byte 2 gives 0.
        const world::Span span{lineStartOf(bytes, keywords.span.begin - 1),
                               nextLineStart(bytes, description->span.end)};
        if (offset >= span.begin && offset < span.end)
            return ExtraDescBlock{
                span,
                {std::string(keywords.text), std::string(withoutFinalLineEnd(description->text))},
                keywords.index};
    }
    return std::nullopt;
}

} // namespace tessary
