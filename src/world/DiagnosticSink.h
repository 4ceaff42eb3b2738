#pragma once

#include "world/Diagnostic.h"

#include <string_view>
#include <vector>

namespace tessary::world {

// Collects the diagnostics of one file.
class DiagnosticSink {
public:
    DiagnosticSink(std::string_view file, std::vector<Diagnostic>& out);

    void error(const Place& place, std::string_view code, std::string message,
               std::string serverText);
    void warning(const Place& place, std::string_view code, std::string message);

    std::string_view file() const { return m_file; }

private:
    std::string_view m_file;
    std::vector<Diagnostic>& m_out;
};

} // namespace tessary::world
