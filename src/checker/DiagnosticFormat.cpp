/*
 * Prints checked sets either as compiler-style lines or as one JSON document. Both writers take
 * the counts, the stop and the order of the diagnostics as the check left them, and a set boots
 * exactly when it has no stop. The text ends with the totals over the sets, while the JSON opens
 * with them and so adds them up in a pass of its own.
 */
#include "checker/DiagnosticFormat.h"

#include <cstdio>

namespace tessary::check {

using namespace tessary::world;

namespace {

std::string_view severityName(Severity severity)
{
    return severity == Severity::Error ? "error" : "warning";
}

// Only 1 takes the singular: "0 errors", "1 error", "2 errors".
std::string count(int n, std::string_view what)
{
    return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

void writeLocation(std::ostream& out, const Diagnostic& d)
{
    out << d.file << ':' << d.place.line << ':' << d.place.column;
}

// A JSON string: the files are single-byte text, so a byte above 127 is the
// Latin-1 character of that number.
void writeJsonString(std::ostream& out, std::string_view text)
{
    out << '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out << '\\' << ch;
        } else if (c < 0x20 || c >= 0x7f) {
            // The escape is six characters and a closing null, as a byte never needs more than
            // four digits.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out << escaped;
        } else {
            out << ch;
        }
    }
    out << '"';
}

void writeJsonDiagnostic(std::ostream& out, const Diagnostic& d)
{
    out << "{\"file\":";
    writeJsonString(out, d.file);
    out << ",\"line\":" << d.place.line << ",\"column\":" << d.place.column
        << ",\"offset\":" << d.place.offset << ",\"length\":" << d.place.length
        << ",\"severity\":\"" << severityName(d.severity) << "\",\"code\":";
    writeJsonString(out, d.code);
    out << ",\"message\":";
    writeJsonString(out, d.message);
    // The "server" key is written for every error, even with an empty text, and left out for
    // warnings, so a consumer must not expect it there.
    if (d.severity == Severity::Error) {
        out << ",\"server\":";
        writeJsonString(out, d.serverText);
    }
    out << '}';
}

} // namespace

std::string serverNote(const Diagnostic& d)
{
    return d.serverText.empty() ? std::string() : "the server logs \"" + d.serverText + "\"";
}

void writeText(std::ostream& out, std::span<const CheckedSet> sets, Server server)
{
    int errors = 0;
    int warnings = 0;
    for (const CheckedSet& set : sets) {
        for (const Diagnostic& d : set.result.diagnostics) {
            writeLocation(out, d);
            out << ": " << severityName(d.severity) << ": " << d.message << " [" << d.code << "]\n";
            // The note depends on the text being there, not on the severity, and repeats the
            // location so that the line can be read on its own.
            if (!d.serverText.empty()) {
                writeLocation(out, d);
                out << ": note: " << serverNote(d) << '\n';
            }
        }
        errors += set.result.errors;
        warnings += set.result.warnings;
    }
    // A second pass keeps the verdicts together below the diagnostics of all sets. A set of two
    // files is named "a.wld, b.mob", and one with only warnings still boots.
    for (const CheckedSet& set : sets) {
        std::string paths;
        for (const std::string& path : set.paths)
            paths += (paths.empty() ? "" : ", ") + path;
        out << paths << ": the " << serverName(server) << " server ";
        if (const auto& stop = set.result.stop) {
            out << "stops booting at ";
            writeLocation(out, *stop);
            out << " [" << stop->code << "]\n";
        } else {
            out << "boots\n";
        }
    }
    out << count(errors, "error") << ", " << count(warnings, "warning") << '\n';
}

void writeJson(std::ostream& out, std::span<const CheckedSet> sets, Server server)
{
    int errors = 0;
    int warnings = 0;
    for (const CheckedSet& set : sets) {
        errors += set.result.errors;
        warnings += set.result.warnings;
    }
    out << "{\"server\":\"" << serverName(server) << "\",\"errors\":" << errors
        << ",\"warnings\":" << warnings << ",\"checks\":[";
    bool firstSet = true;
    for (const CheckedSet& set : sets) {
        out << (firstSet ? "" : ",") << "\n{\"paths\":[";
        firstSet = false;
        for (std::size_t i = 0; i < set.paths.size(); ++i) {
            out << (i ? "," : "");
            writeJsonString(out, set.paths[i]);
        }
        // The verdict ignores --werror: a set with only warnings says true here even when the
        // command exits with 1.
        out << "],\"boots\":" << (set.result.stop ? "false" : "true") << ",\"stop\":";
        // The stop is a copy of one of the diagnostics, so the same error appears again in the
        // list below.
        if (set.result.stop)
            writeJsonDiagnostic(out, *set.result.stop);
        else
            out << "null";
        out << ",\"errors\":" << set.result.errors << ",\"warnings\":" << set.result.warnings
            << ",\"diagnostics\":[";
        // The separator goes before each item but the first, so no comma trails and a set without
        // diagnostics gives an empty array.
        for (std::size_t i = 0; i < set.result.diagnostics.size(); ++i) {
            out << (i ? ",\n" : "\n");
            writeJsonDiagnostic(out, set.result.diagnostics[i]);
        }
        out << "]}";
    }
    out << "]}\n";
}

} // namespace tessary::check
