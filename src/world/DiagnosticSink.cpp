/*
 * Appends errors and warnings to the caller's list, moving an error to its real cause when an
 * earlier fault is pending. runOnString() words the cause and passes it to outOfStep(), which
 * holds it until error() uses it. The cause therefore has to be reported before the error it leads
 * to.
 */
#include "world/DiagnosticSink.h"

namespace tessary::world {

// The name is kept as a view and the list by reference, so both must outlive the sink.
DiagnosticSink::DiagnosticSink(std::string_view file, std::vector<Diagnostic>& out)
    : m_file(file), m_out(out)
{
}

Diagnostic& DiagnosticSink::error(const Place& place, std::string_view code, std::string message,
                                  std::string serverText)
{
    // The returned reference points into the vector, so adding another diagnostic may invalidate
    // it.
    Diagnostic& d = m_out.emplace_back();
    d.file = std::string(m_file);
    d.severity = Severity::Error;
    d.code = std::string(code);
    d.serverText = std::move(serverText);
    if (m_runOn) {
        d.place = *m_runOn;
        d.message = m_runOnWhy + " (" + message + ")";
        d.related.push_back({place, m_runOnNote});
        m_runOn.reset();
        return d;
    }
    d.place = place;
    d.message = std::move(message);
    return d;
}

void DiagnosticSink::runOnString(const Place& start, RunOn how)
{
    std::string why = "this text string has no \"~\" of its own: ";
    switch (how) {
    case RunOn::IntoNextRecord:
        why += "it runs on into the next record, and the server's read fails there";
        break;
    case RunOn::IntoNextString:
        why += "it runs on over the lines after it to the next \"~\", and the server's read "
               "fails after them";
        break;
    case RunOn::IntoNextBlock:
        why += "it runs on past the line that starts the record's next block (or ends the "
               "record), and the server's read fails after it";
        break;
    }
    outOfStep(start, std::move(why), "the read fails here, in the text that ran on");
}

void DiagnosticSink::outOfStep(const Place& cause, std::string why, std::string note)
{
    if (m_runOn)
        return;
    m_runOn = cause;
    m_runOnWhy = std::move(why);
    m_runOnNote = std::move(note);
}

void DiagnosticSink::warning(const Place& place, std::string_view code, std::string message)
{
    // A warning leaves a pending cause in place for the next error.
    Diagnostic& d = m_out.emplace_back();
    d.file = std::string(m_file);
    d.place = place;
    d.severity = Severity::Warning;
    d.code = std::string(code);
    d.message = std::move(message);
}

} // namespace tessary::world
