#pragma once

#include "world/Diagnostic.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::world {

// How a text string whose "~" is missing ran on.
enum class RunOn {
    IntoNextRecord, // past the "#" line of the next record
    IntoNextString, // a string of one line took the lines after it up to the next "~"
    IntoNextBlock,  // past the line that starts the record's next block (exit, extra description)
};

// Collects the diagnostics of one file.
class DiagnosticSink {
public:
    DiagnosticSink(std::string_view file, std::vector<Diagnostic>& out);

    // The error, for a note to be added.
    Diagnostic& error(const Place& place, std::string_view code, std::string message,
                      std::string serverText);
    void warning(const Place& place, std::string_view code, std::string message);

    // A text string that starts at `start` lost its "~" and ran on (past the
    // "#" line of the next record, or into the next string of its record):
    // the server's read fails later, at a place that is not the fault. The
    // next error stands at the string's start, with a note where the read
    // failed. Cleared by that error or by endRunOn() (a new record starts);
    // a string that ran on first keeps its place.
    void runOnString(const Place& start, RunOn how);
    // The same for another fault that puts the server's reading out of step:
    // the next error stands at `cause` and says `why` first; `note` goes with
    // the place where the read failed.
    void outOfStep(const Place& cause, std::string why,
                   std::string note = "the read fails here, in the lines read out of step");
    void endRunOn() { m_runOn.reset(); }

    std::string_view file() const { return m_file; }

private:
    std::string_view m_file;
    std::vector<Diagnostic>& m_out;
    std::optional<Place> m_runOn;
    std::string m_runOnWhy;
    std::string m_runOnNote;
};

} // namespace tessary::world
