// A container's value 2 names the object that unlocks it: a reference like
// an exit's key, so that references, hover, Delete and rename see it.

#include "world/Dialect.h"
#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tessary;
using namespace tessary::world;

// Makes a file of one object, #3020. The type goes first on the line of flags and the values fill
// the line after it, so a case changes only those two; "$" ends the file.
std::string object(std::string_view type, std::string_view values)
{
    return "#3020\n"
           "chest oak~\n"
           "an oak chest~\n"
           "An oak chest stands by the well.\n"
           "~\n"
           "~\n" +
           std::string(type) + " 0 0\n" + std::string(values) + "\n" + "80 30 3\n" + "$\n";
}

TEST(ContainerKeys, AreReferencesToTheKey)
{
    struct Case {
        std::string_view label;
        std::string_view type;
        std::string_view values;
        int key; // 0: no reference
    };
    // Values count from 0, so value 2 is the third number. The last two rows put 3 and 4 there
    // under other types, which shows that the type decides and not just a number above 0.
    for (const Case c : {Case{"locked by 3022", "15", "50 1 3022 0", 3022},
                         Case{"no key", "15", "50 1 0 0", 0}, Case{"key -1", "15", "50 1 -1 0", 0},
                         Case{"a drink container's value 2 is its liquid", "17", "10 10 3 0", 0},
                         Case{"a weapon's value 2 is its dice", "5", "0 2 4 3", 0}}) {
        SCOPED_TRACE(c.label);
        const std::string bytes = object(c.type, c.values);
        for (const Dialect* dialect : dialects()) {
            const ParsedFile file = parseFile(bytes, FileKind::Object, *dialect);
            // Asserted, since front() on an empty list would be undefined.
            ASSERT_EQ(file.records().size(), 1u);
            const auto& references = file.records().front().references;
            if (c.key == 0) {
                EXPECT_TRUE(references.empty());
                continue;
            }
            ASSERT_EQ(references.size(), 1u);
            EXPECT_EQ(references[0].role, ReferenceRole::ContainerKey);
            EXPECT_EQ(references[0].vnum, c.key);
            EXPECT_EQ(referencedType(references[0].role), RecordType::Object);
            // The span is a half-open byte range of the file and must cover the digits alone,
            // without the blanks beside them. The literal fits the one row that has a key.
            EXPECT_EQ(bytes.substr(references[0].span.begin,
                                   references[0].span.end - references[0].span.begin),
                      "3022");
        }
    }
}

} // namespace
