#pragma once

#include "common/ArgumentScanner.h"

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tessary {

// The exit statuses of every command-line program.
enum ExitStatus : int {
    kExitDone = 0,     // done (and nothing wrong found)
    kExitFound = 1,    // done, and what was asked for is wrong: errors found, refused, no such zone
    kExitBadUsage = 2, // bad usage, an unreadable path, a file that cannot be written
};

// What a command-line program (or one of tessary-world's commands) shares
// with every other: its arguments scanned, --help and --version answered,
// and its messages on standard error, each starting with the program's name.
class CommandLine {
public:
    // `name` starts every message ("tessary-world map"); `help` is what
    // --help prints; `version` says whether --version prints the version
    // (else it is an argument like any other).
    CommandLine(std::string_view name, std::string help, bool version, std::ostream& out,
                std::ostream& err);

    // Returns the problem with the argument at hand, or empty text.
    using TakeArgument = std::function<std::string(ArgumentScanner& scan)>;

    // Goes through `args`: takes --help, -h and --version itself and hands
    // each other argument to `take`. False at the first problem, which
    // problem() then holds.
    bool scan(std::span<const std::string> args, const TakeArgument& take);
    const std::string& problem() const { return m_problem; }

    // Whether --help or --version was given; answer() prints it.
    bool asked() const { return m_helpAsked || m_versionAsked; }
    // The help (when asked, and else the version): status 0.
    int answer() const;
    int help() const;
    int version() const;

    // "NAME: PROBLEM" and the help after it on standard error: status 2.
    int badUsage(std::string_view problem) const;
    // "NAME: MESSAGE" on standard error; returns `status`.
    int fail(std::string_view message, int status = kExitBadUsage) const;

    std::ostream& out() const { return m_out; }
    std::ostream& err() const { return m_err; }

private:
    std::string_view m_name;
    std::string m_help;
    bool m_hasVersion;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_helpAsked = false;
    bool m_versionAsked = false;
    std::string m_problem;
};

} // namespace tessary
