// tessary-lsp's command line: its options, and the server it starts.
#include "lsp/LspCommand.h"
#include "lsp/MessageStream.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tessary::lsp {
namespace {

// Runs the language server's command inside the test process over string streams and collects its
// exit status and both outputs. One test checks options from a table. The other writes a whole
// framed session up front, since nothing can be added once the command runs, then splits the
// output back into JSON messages and looks for the replies by position or id.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& args, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runLspCommand(args, in, out, err);
    return {status, out.str(), err.str()};
}

std::string framed(const std::string& body)
{
    // The length is in bytes and covers the body alone, line breaks inside it included: "{}" gives
    // a length of 2.
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(LspCommand, Options)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int status;
    };
    const Row rows[] = {
        {"help", {"--help"}, 0},
        {"version", {"--version"}, 0},
        {"unknown option", {"--tcp"}, 2},
        {"a third server", {"--server", "2.2"}, 2},
        {"a server with no value", {"--server"}, 2},
        // No input at all: the client went before its exit.
        {"the input ends", {"--stdio", "--server=3.1"}, 1},
    };
    for (const Row& row : rows) {
        const Outcome r = run(row.args);
        EXPECT_EQ(r.status, row.status) << row.name << "\n" << r.out << r.err;
        // rfind from position 0 can match only at the start, so this is a prefix test. The row
        // with status 1 has only its status checked.
        if (row.status == 2) {
            EXPECT_EQ(r.err.rfind("tessary-lsp: ", 0), 0u) << row.name << ": " << r.err;
        }
    }
    EXPECT_EQ(run({"--version"}).out, "tessary-lsp " TESSARY_PROJECT_VERSION "\n");
    EXPECT_NE(run({"--help"})
                  .out.find("\n  --server   the server whose loader to follow (default "
                            "3.0)\n"),
              std::string::npos);
}

// --server 3.1 reads a zone header of four numbers, bottom and top first (3.0
// would read "999" as the zone's lifespan); the client's options are not
// needed for that.
TEST(LspCommand, ServerOfTheCommandLine)
{
    const std::string input =
        framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})") +
        framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{
                   "uri":"file:///nowhere/9.zon","languageId":"x","version":1,
                   "text":"#9\nZ~\n900 999 15 2\nS\n$\n"}}})") +
        framed(R"({"jsonrpc":"2.0","id":2,"method":"textDocument/hover",
                   "params":{"textDocument":{"uri":"file:///nowhere/9.zon"},
                             "position":{"line":2,"character":5}}})") +
        framed(R"({"jsonrpc":"2.0","id":3,"method":"shutdown"})") +
        framed(R"({"jsonrpc":"2.0","method":"exit"})");
    const Outcome r = run({"--server", "3.1"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream out(r.out);
    MessageReader reader(out);
    std::vector<nlohmann::json> messages;
    while (const auto body = reader.next())
        messages.push_back(nlohmann::json::parse(*body));
    // Stops the test here, as messages[0] below needs an element.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0]["result"]["serverInfo"]["version"], TESSARY_PROJECT_VERSION);
    // Without this flag a missing hover reply would pass, because the loop would compare nothing.
    bool hover = false;
    for (const nlohmann::json& m : messages)
        if (m.contains("id") && m["id"] == 2) {
            hover = true;
            EXPECT_EQ(m["result"]["contents"]["value"],
                      "No room #999 in this file\nNamed 1 time in the file");
        }
    EXPECT_TRUE(hover);
}

} // namespace
} // namespace tessary::lsp
