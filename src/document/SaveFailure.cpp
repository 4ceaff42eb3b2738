/*
 * Picks the message in order: the unwritable folder, then the system's text for the error number,
 * then the fallback or a fixed sentence.
 */
#include "document/SaveFailure.h"

#include <cerrno>
#include <cstring>

namespace tessary {

std::string saveFailureReason(int error, bool folderWritable, const std::string& folder,
                              const std::string& fallback)
{
    const bool refused = error == EACCES || error == EPERM || error == EROFS;
    // A full disk (ENOSPC) keeps the system's text even when the folder is unwritable.
    if (!folderWritable && (refused || error == 0))
        return "The folder " + folder +
               " must be writable: a save writes the new file beside the old one and then puts "
               "it in the old one's place.";
    if (error != 0)
        return std::strerror(error);
    return fallback.empty() ? std::string("The file could not be written.") : fallback;
}

} // namespace tessary
