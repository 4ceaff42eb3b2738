#include "world/DiagnosticSink.h"

namespace tessary::world {

DiagnosticSink::DiagnosticSink(std::string_view file, std::vector<Diagnostic>& out)
    : m_file(file), m_out(out)
{
}

void DiagnosticSink::error(const Place& place, std::string_view code, std::string message,
                           std::string serverText)
{
    m_out.push_back({std::string(m_file), place, Severity::Error, std::string(code),
                     std::move(message), std::move(serverText)});
}

void DiagnosticSink::warning(const Place& place, std::string_view code, std::string message)
{
    m_out.push_back(
        {std::string(m_file), place, Severity::Warning, std::string(code), std::move(message), {}});
}

} // namespace tessary::world
