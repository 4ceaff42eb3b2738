// Measures the language server on large world files, message by message as
// the client sends them (the JSON of what it sends back written out too):
//   - a keystroke in a 1 MB room file: the change and the round of
//     diagnostics after it. Target: under 30 ms.
//   - a keystroke in a room file of the generated world of about 56 MB: the
//     round checks the whole world with the document's text in its file's
//     place (no target; printed for what it is).
//   - go to definition in that world, the first (which reads the world's
//     records) and after a keystroke (no target).
//   - workspace symbols over that world, by words and by number, once its
//     records are read. Target: under 50 ms. The first request, which reads
//     the world, is printed beside them.
//
//   lsp_bench [FOLDER]   (default: a fresh world folder in the temporary directory)
#include "checker/Checker.h"
#include "lsp/FileUri.h"
#include "lsp/LanguageServer.h"
#include "support/GeneratedWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace tessary;
using namespace tessary::lsp;
using namespace tessary::bench;

namespace {

constexpr double kKeystrokeTargetMs = 30.0;
constexpr int kKeystrokes = 21;
constexpr double kSymbolsTargetMs = 50.0;
constexpr int kQueries = 11;

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Rooms of zones 0, 1, ... in one file until it holds `bytes`.
std::string roomFile(std::size_t bytes)
{
    std::string text;
    for (int zone = 0; text.size() < bytes && zone < kGeneratedZones; ++zone) {
        std::string rooms = zoneRooms(zone);
        rooms.resize(rooms.size() - 3); // its "$~\n"
        text += rooms;
    }
    return text + "$~\n";
}

std::size_t written = 0; // keeps the JSON from being optimised away

void send(LanguageServer& server, const Json& message, std::vector<Json>* out = nullptr)
{
    for (const Json& m : server.handle(message))
        written += m.dump().size();
    for (const Json& m : server.idle()) {
        written += m.dump().size();
        if (out)
            out->push_back(m);
    }
}

Json initialize()
{
    return {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", Json::object()}};
}

Json didOpen(const std::string& uri, const std::string& text)
{
    return {{"jsonrpc", "2.0"},
            {"method", "textDocument/didOpen"},
            {"params",
             {{"textDocument",
               {{"uri", uri}, {"languageId", "circlemud"}, {"version", 1}, {"text", text}}}}}};
}

// One character typed at the start of `line`, or taken out again.
Json keystroke(const std::string& uri, int version, int line)
{
    const bool type = version % 2 == 0;
    const Json range = {{"start", {{"line", line}, {"character", 0}}},
                        {"end", {{"line", line}, {"character", type ? 0 : 1}}}};
    return {{"jsonrpc", "2.0"},
            {"method", "textDocument/didChange"},
            {"params",
             {{"textDocument", {{"uri", uri}, {"version", version}}},
              {"contentChanges", Json::array({{{"range", range}, {"text", type ? "x" : ""}}})}}}};
}

// The median time of a keystroke and the round of diagnostics after it.
double keystrokes(LanguageServer& server, const std::string& uri, int line,
                  std::size_t& diagnostics)
{
    std::vector<double> times;
    for (int k = 0; k < kKeystrokes; ++k) {
        std::vector<Json> published;
        const auto start = std::chrono::steady_clock::now();
        send(server, keystroke(uri, k + 2, line), &published);
        times.push_back(msSince(start));
        diagnostics = 0;
        for (const Json& m : published)
            diagnostics += m["params"]["diagnostics"].size();
    }
    return median(times);
}

Json symbolRequest(const std::string& query)
{
    return {{"jsonrpc", "2.0"},
            {"id", 2},
            {"method", "workspace/symbol"},
            {"params", {{"query", query}}}};
}

// The time of a workspace/symbol request and its answer's JSON.
double symbols(LanguageServer& server, const std::string& query, std::size_t& found)
{
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Json> out = server.handle(symbolRequest(query));
    written += out.front().dump().size();
    const double ms = msSince(start);
    found = out.front()["result"].size();
    return ms;
}

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    const bool own = argc < 2;
    const fs::path world =
        own ? fs::temp_directory_path() / ("tessary-lsp-bench-" + std::to_string(::getpid()))
            : fs::path(argv[1]);
    if (own || !check::isWorldFolder(world))
        writeGeneratedWorld(world);

    std::printf("tessary-lsp (median of %d keystrokes)\n", kKeystrokes);
    {
        const std::string text = roomFile(1 << 20);
        LanguageServer server("bench");
        send(server, initialize());
        const std::string uri = "file:///bench/big.wld";
        send(server, didOpen(uri, text));
        // In the first room's name, then before its "#" (the file's first
        // record broken every other keystroke).
        for (const int line : {1, 0}) {
            std::size_t diagnostics = 0;
            const double ms = keystrokes(server, uri, line, diagnostics);
            std::printf("  keystroke + diagnostics, a %.1f MB room file, line %d  %7.2f ms  "
                        "target: under %.0f ms  %s  (diagnostics after the last: %zu)\n",
                        static_cast<double>(text.size()) / (1024.0 * 1024.0), line + 1, ms,
                        kKeystrokeTargetMs, ms < kKeystrokeTargetMs ? "met" : "MISSED",
                        diagnostics);
        }
    }
    {
        const fs::path file = world / "wld" / "100.wld";
        const std::string text = fileText(file);
        LanguageServer server("bench");
        send(server, initialize());
        const std::string uri = uriOfPath(fs::absolute(file));
        send(server, didOpen(uri, text));
        std::size_t diagnostics = 0;
        const double ms = keystrokes(server, uri, 1, diagnostics);
        std::printf("  keystroke + diagnostics, wld/100.wld (%.0f KB) in its world  %7.2f ms  "
                    "(the whole world checked; no target)\n",
                    static_cast<double>(text.size()) / 1024.0, ms);

        // Go to definition on the first room's exit east, once the world's
        // records are read, then after each keystroke (the file read again
        // into them, the rest of the world kept).
        const Json definition = {
            {"jsonrpc", "2.0"},
            {"id", 3},
            {"method", "textDocument/definition"},
            {"params",
             {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 23}, {"character", 6}}}}}};
        auto start = std::chrono::steady_clock::now();
        std::vector<Json> answer = server.handle(definition);
        const double first = msSince(start);
        std::vector<double> times;
        for (int k = 0; k < kKeystrokes; ++k) {
            start = std::chrono::steady_clock::now();
            server.handle(keystroke(uri, 100 + k, 1));
            answer = server.handle(definition);
            written += answer.front().dump().size();
            times.push_back(msSince(start));
        }
        server.idle();
        std::printf("  go to definition in the world: the first %7.2f ms, after a keystroke "
                    "%7.2f ms  (%zu found; no target)\n",
                    first, median(times), answer.front()["result"].size());
    }
    {
        LanguageServer server("bench");
        const Json init = {{"jsonrpc", "2.0"},
                           {"id", 1},
                           {"method", "initialize"},
                           {"params", {{"rootUri", uriOfPath(fs::absolute(world))}}}};
        send(server, init);
        std::size_t found = 0;
        const double first = symbols(server, "temple", found);
        std::printf("  workspace symbols, the first request (reads the world)  %7.2f ms  (no "
                    "target)\n",
                    first);
        for (const std::string query : {"place 120", "guard", "zone 30", "steel sword", ""}) {
            std::vector<double> times;
            for (int q = 0; q < kQueries; ++q)
                times.push_back(symbols(server, query, found));
            const double ms = median(times);
            std::printf("  workspace symbols \"%s\"%*s %7.2f ms  target: under %.0f ms  %s  "
                        "(%zu symbols)\n",
                        query.c_str(), static_cast<int>(12 - query.size()), "", ms,
                        kSymbolsTargetMs, ms < kSymbolsTargetMs ? "met" : "MISSED", found);
        }
    }
    if (own)
        fs::remove_all(world);
    return written == 0;
}
