// The server over a byte stream: the base protocol's framing both ways, a
// message that is not JSON, and the exit status.
#include "lsp/ServerLoop.h"
#include "lsp/MessageStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tessary::lsp {
namespace {

std::string framed(const std::string& body)
{
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::vector<Json> messagesOf(const std::string& output)
{
    std::istringstream in(output);
    MessageReader reader(in);
    std::vector<Json> messages;
    while (const auto body = reader.next())
        messages.push_back(Json::parse(*body));
    return messages;
}

TEST(MessageReader, ReadsHeadersAsTheBaseProtocolAllows)
{
    // Another header field, a field name in lower case, LF line ends, and a
    // body that holds a CR LF of its own.
    std::istringstream in("Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n"
                          "Content-Length: 4\r\n\r\n{\r\n}"
                          "content-length:2\n\n[]"
                          "Content-Length: 10\r\n\r\n{}");
    MessageReader reader(in);
    EXPECT_EQ(reader.next(), "{\r\n}");
    EXPECT_EQ(reader.next(), "[]");
    EXPECT_EQ(reader.next(), std::nullopt); // cut short
}

TEST(MessageStream, WritesTheLengthOfTheBody)
{
    std::ostringstream out;
    writeMessage(out, "{\"a\":\"\xc3\xa9\"}");
    EXPECT_EQ(out.str(), "Content-Length: 10\r\n\r\n{\"a\":\"\xc3\xa9\"}");
}

TEST(ServerLoop, AnswersEachRequestAndExits)
{
    const std::string uri = "file:///nowhere/10.zon";
    std::istringstream in(
        framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})") +
        framed("{not json") +
        framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{
                   "uri":")" +
               uri + R"(","languageId":"x","version":1,"text":"#10\nZ~\n"}}})") +
        framed(R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{
                   "textDocument":{"uri":")" +
               uri + R"(","version":2},
                   "contentChanges":[{"text":"#10\nZone~\n1099 15 2\nS\n$\n"}]}})") +
        framed(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
        framed(R"({"jsonrpc":"2.0","method":"exit"})") +
        framed(R"({"jsonrpc":"2.0","id":3,"method":"shutdown"})"));
    std::ostringstream out;
    LanguageServer server("1");
    EXPECT_EQ(runServerLoop(server, in, out), 0);

    const std::vector<Json> messages = messagesOf(out.str());
    std::vector<Json> answers;
    std::vector<Json> published;
    for (const Json& m : messages)
        (m.contains("id") ? answers : published).push_back(m);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["id"], 1);
    EXPECT_TRUE(answers[0]["result"].contains("capabilities"));
    EXPECT_EQ(answers[1]["id"], nullptr);
    EXPECT_EQ(answers[1]["error"]["code"], -32700);
    EXPECT_EQ(answers[2], Json::parse(R"({"jsonrpc":"2.0","id":2,"result":null})"));
    // Diagnostics wait until no message does, so how many rounds there were
    // depends on how the messages came in; each speaks for the text it saw:
    // the zone without its header line, then the whole zone.
    for (const Json& p : published) {
        ASSERT_EQ(p["method"], "textDocument/publishDiagnostics");
        const Json& diagnostics = p["params"]["diagnostics"];
        if (p["params"]["version"] == 1) {
            ASSERT_EQ(diagnostics.size(), 1u);
            EXPECT_EQ(diagnostics[0]["code"], "zon-header-form");
        } else {
            EXPECT_EQ(p["params"]["version"], 2);
            EXPECT_EQ(diagnostics, Json::array());
        }
    }
}

TEST(ServerLoop, InputEndingWithoutExitFails)
{
    std::istringstream in(
        framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})"));
    std::ostringstream out;
    LanguageServer server("1");
    EXPECT_EQ(runServerLoop(server, in, out), 1);
    EXPECT_EQ(messagesOf(out.str()).size(), 1u);
}

} // namespace
} // namespace tessary::lsp
