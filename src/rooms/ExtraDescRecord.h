#pragma once

#include <string>

namespace tessary {

// An extra description: what a player sees on looking at one of the keywords.
struct ExtraDescFields {
    std::string keywords;
    std::string description; // any number of lines, CR LF between them
};

// The "E" block of a room or object record: "E", keywords~, the description,
// "~".
std::string extraDescRecord(const ExtraDescFields& fields);

} // namespace tessary
