#pragma once

#include <string>

namespace tessary {

// Why a save did not go through, in words for the builder. A save writes
// the new file beside the old one (in the same folder) and then puts it in
// the old one's place, so a folder that takes no new file fails it even
// when the file itself may be written: then the folder is named as the
// cause. Otherwise the system's own reason for `error` (an errno value) is
// given, "No space left on device" and the like; with no error number, the
// `fallback` the writing reported.
std::string saveFailureReason(int error, bool folderWritable, const std::string& folder,
                              const std::string& fallback);

} // namespace tessary
