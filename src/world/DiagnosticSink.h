#pragma once

#include "world/Diagnostic.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tessary::world {

// Collects the diagnostics of one file.
class DiagnosticSink {
public:
    DiagnosticSink(std::string_view file, std::vector<Diagnostic>& out);

    // The error, for a note to be added.
    Diagnostic& error(const Place& place, std::string_view code, std::string message,
                      std::string serverText);
    void warning(const Place& place, std::string_view code, std::string message);

    // A text string that starts at `start` ran on past the "#" line of the
    // next record (its "~" is missing): the server's read fails later, at a
    // place that is not the fault. The next error stands at the string's start,
    // with a note where the read failed. Cleared by that error or by
    // endRunOn() (a new record starts).
    void runOnString(const Place& start) { m_runOn = start; }
    void endRunOn() { m_runOn.reset(); }

    std::string_view file() const { return m_file; }

private:
    std::string_view m_file;
    std::vector<Diagnostic>& m_out;
    std::optional<Place> m_runOn;
};

} // namespace tessary::world
