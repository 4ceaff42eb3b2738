/*
 * Sorts a program's arguments and prints its standard replies. scan() only notes a request for
 * help or version, so the caller prints it afterwards through answer(). The printing methods
 * return an exit status instead of ending the program.
 */
#include "common/CommandLine.h"

#include "Version.h"

namespace tessary {

// The name is kept as a view and the streams as references, so what they refer to must outlive
// this object.
CommandLine::CommandLine(std::string_view name, std::string help, bool version, std::ostream& out,
                         std::ostream& err)
    : m_name(name), m_help(std::move(help)), m_hasVersion(version), m_out(out), m_err(err)
{
}

bool CommandLine::scan(std::span<const std::string> args, const TakeArgument& take)
{
    ArgumentScanner scan(args);
    while (scan.next()) {
        const std::string& name = scan.name();
        // An argument the scanner calls a path goes to `take`, even when spelled --help.
        if (!scan.isPath() && (name == "--help" || name == "-h")) {
            m_helpAsked = true;
        } else if (!scan.isPath() && m_hasVersion && name == "--version") {
            m_versionAsked = true;
        } else if (std::string problem = take(scan); !problem.empty()) {
            m_problem = std::move(problem);
            return false;
        }
    }
    return true;
}

int CommandLine::answer() const
{
    return m_helpAsked ? help() : version();
}

int CommandLine::help() const
{
    m_out << m_help;
    return kExitDone;
}

int CommandLine::version() const
{
    m_out << m_name << ' ' << kVersion << '\n';
    return kExitDone;
}

int CommandLine::badUsage(std::string_view problem) const
{
    m_err << m_name << ": " << problem << '\n' << m_help;
    return kExitBadUsage;
}

int CommandLine::fail(std::string_view message, int status) const
{
    m_err << m_name << ": " << message << '\n';
    return status;
}

} // namespace tessary
