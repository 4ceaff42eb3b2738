#include "document/SaveFailure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tessary {
namespace {

struct FailureCase {
    int error;
    bool folderWritable;
    const char* fallback;
    const char* reason;
};

class SaveFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SaveFailureTest, NamesTheCause)
{
    const FailureCase& c = GetParam();
    EXPECT_EQ(saveFailureReason(c.error, c.folderWritable, "/srv/mud/lib/world/wld", c.fallback),
              c.reason);
}

constexpr char kFolder[] = "The folder /srv/mud/lib/world/wld must be writable: a save writes the "
                           "new file beside the old one and then puts it in the old one's place.";

INSTANTIATE_TEST_SUITE_P(Table, SaveFailureTest,
                         ::testing::Values(
                             // A disk that fills up partway, or is full from the start.
                             FailureCase{ENOSPC, true, "Unknown error", "No space left on device"},
                             FailureCase{ENOSPC, false, "Unknown error", "No space left on device"},
                             FailureCase{EDQUOT, true, "", "Disk quota exceeded"},
                             FailureCase{EIO, true, "Unknown error", "Input/output error"},
                             // The folder takes no new file: the folder is the cause.
                             FailureCase{EACCES, false, "Permission denied", kFolder},
                             FailureCase{EROFS, false, "Read-only file system", kFolder},
                             FailureCase{0, false, "Unknown error", kFolder},
                             // Refused where the folder would take it: the system's reason.
                             FailureCase{EACCES, true, "", "Permission denied"},
                             // No error number: what the writing said.
                             FailureCase{0, true, "The file is locked", "The file is locked"},
                             FailureCase{0, true, "", "The file could not be written."}));

} // namespace
} // namespace tessary
