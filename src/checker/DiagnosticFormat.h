#pragma once

#include "checker/Checker.h"

#include <ostream>
#include <span>
#include <string>

namespace tessary::check {

// One checked world, or one set of files, and what the check found.
struct CheckedSet {
    std::vector<std::string> paths;
    CheckResult result;
};

// The note that goes with an error: what the server logs when it stops there,
// `the server logs "..."`. Empty for a diagnostic without the server's text.
std::string serverNote(const Diagnostic& d);

// Compiler-style lines, "file:line:column: error: message [code]", each
// error followed by a note with the server's own words; then the verdict of
// each set and the count.
void writeText(std::ostream& out, std::span<const CheckedSet> sets, Server server);

// One JSON document with every set's verdict and diagnostics.
void writeJson(std::ostream& out, std::span<const CheckedSet> sets, Server server);

} // namespace tessary::check
