/*
 * Walks the arguments with a single index that both next() and value() move. A call to next() must
 * have returned true before the other members are used, and value() is for options only.
 */
#include "common/ArgumentScanner.h"

namespace tessary {

bool ArgumentScanner::next()
{
    for (;;) {
        // The first call must stay on argument 0, so the index moves only from the second call on.
        if (m_started)
            ++m_at;
        m_started = true;
        if (m_at >= m_args.size())
            return false;
        const std::string& arg = m_args[m_at];
        m_inlineValue.reset();
        m_name.clear();
        m_path = m_onlyPaths || arg.empty() || arg[0] != '-' || arg == "-";
        if (m_path)
            return true;
        if (arg == "--") {
            m_onlyPaths = true;
            continue;
        }
        if (const std::size_t eq = arg.find('='); eq != arg.npos) {
            m_name = arg.substr(0, eq);
            m_inlineValue = arg.substr(eq + 1);
        } else {
            m_name = arg;
        }
        return true;
    }
}

std::optional<std::string> ArgumentScanner::value(std::string& problem)
{
    if (m_inlineValue)
        return m_inlineValue;
    if (m_at + 1 >= m_args.size()) {
        problem = m_name + " needs a value";
        return std::nullopt;
    }
    // Advancing the index here keeps next() from returning the value as an argument of its own.
    // The value is taken even when it starts with "-".
    return m_args[++m_at];
}

} // namespace tessary
