#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace tessary {

// Goes through a command's arguments one at a time: paths, flags ("--help")
// and options with a value, given as "--server 3.1" or "--server=3.1".
// After "--" every argument is a path; so is "-" and anything that does not
// start with "-".
class ArgumentScanner {
public:
    explicit ArgumentScanner(std::span<const std::string> args) : m_args(args) {}

    // Moves to the next argument; false when there is none.
    bool next();

    // The argument as written.
    const std::string& argument() const { return m_args[m_at]; }
    bool isPath() const { return m_path; }
    // The option's name: "--server" of "--server=3.1".
    const std::string& name() const { return m_name; }

    // The value of the option at hand: what follows its "=", else the next
    // argument (which is then taken). None, with the problem "NAME needs a
    // value", when there is neither.
    std::optional<std::string> value(std::string& problem);

private:
    std::span<const std::string> m_args;
    std::size_t m_at = 0;
    bool m_started = false;
    bool m_onlyPaths = false;
    bool m_path = false;
    std::string m_name;
    std::optional<std::string> m_inlineValue;
};

} // namespace tessary
