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

// The length counts bytes, not characters: framed("{}") is "Content-Length: 2", an empty line,
// then "{}".
std::string framed(const std::string& body)
{
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Splits the server's output back into messages. A message cut short ends the list just as the end
// of the output does, so callers check how many came back. A body that is not JSON makes the parse
// throw, which fails the test.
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
    // Each message starts right after the last byte of the one before, with no separator, so only
    // the count tells where a body ends. The first is 4 bytes, its own CR LF among them; the last
    // promises 10 bytes and holds 2.
    MessageReader reader(in);
    EXPECT_EQ(reader.next(), "{\r\n}");
    EXPECT_EQ(reader.next(), "[]");
    EXPECT_EQ(reader.next(), std::nullopt); // cut short
}

// The body has 9 characters but 10 bytes, as the accented letter takes two bytes in UTF-8.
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
    // The status is 0 because shutdown came before exit. The loop stops at exit, so the request
    // with id 3 behind it gets no answer.
    EXPECT_EQ(runServerLoop(server, in, out), 0);

    const std::vector<Json> messages = messagesOf(out.str());
    std::vector<Json> answers;
    std::vector<Json> published;
    // Notifications have no id member. The error for the message that is not JSON has one whose
    // value is null, and contains looks for the member, not its value, so that error counts as an
    // answer.
    for (const Json& m : messages)
        (m.contains("id") ? answers : published).push_back(m);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["id"], 1);
    EXPECT_TRUE(answers[0]["result"].contains("capabilities"));
    EXPECT_EQ(answers[1]["id"], nullptr);
    // The JSON-RPC code for a parse error. No id could be read from such a message, hence the null
    // above.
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
            // An empty array, not null or a missing member: that is how a server tells the client
            // to drop the diagnostics it showed before.
            EXPECT_EQ(diagnostics, Json::array());
        }
    }
}

// The end of the input without an exit message gives status 1, yet the request read before it is
// still answered.
TEST(ServerLoop, InputEndingWithoutExitFails)
{
    std::istringstream in(
        framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})"));
    std::ostringstream out;
    LanguageServer server("1");
    EXPECT_EQ(runServerLoop(server, in, out), 1);
    EXPECT_EQ(messagesOf(out.str()).size(), 1u);
}

// Bytes from the client, and the exact bytes the server sends back.
struct Exchange {
    const char* what;
    std::string in;
    std::string out;
};

// Builds an initialize request whose id is an array nested to the given depth: 2 gives "id":[[]].
// The JSON is well formed, so what the server must refuse is the type of the id, not the syntax.
std::string nestedId(std::size_t depth)
{
    return R"({"jsonrpc":"2.0","id":)" + std::string(depth, '[') + std::string(depth, ']') +
           R"(,"method":"initialize","params":{}})";
}

// A request the server answers the same way at any time before initialize.
const std::string kProbe = R"({"jsonrpc":"2.0","id":5,"method":"shutdown"})";
// The tests compare bytes, so the order of the members matters: they stand in alphabetical order,
// as in the other expected answers. The code -32002 is the protocol's error for a request that
// comes before initialize.
const std::string kProbeAnswer =
    R"({"error":{"code":-32002,"message":"the server is not initialized yet"},"id":5,"jsonrpc":"2.0"})";

// A bad message gets an error and the server reads on. Where the probe follows, its answer shows
// that the reader found the start of the next message again; no exchange sends exit, so the status
// is 1 throughout.
TEST(ServerLoop, AnswersMessagesThatAreNotRequests)
{
    // The id is null here and in the next answer because the message offers none that could be
    // sent back. Where a valid id came with another mistake, the answers below repeat it, even "x"
    // or -1.5.
    const std::string notObject =
        R"({"error":{"code":-32600,"message":"a message is a JSON object"},"id":null,"jsonrpc":"2.0"})";
    const std::string badId =
        R"({"error":{"code":-32600,"message":"an id is a string, a number or null"},"id":null,"jsonrpc":"2.0"})";
    // The limit is 1073741824 bytes, 1 GiB, so 1073741825 is the smallest length refused. An array
    // gets one error as a whole, and the request inside it is not run. A response with a valid id
    // is passed over in silence, but one with a bad id is answered. A message with neither a
    // usable method nor an id still gets an error, with a null id.
    const std::vector<Exchange> exchanges = {
        {"a length no stream holds", "Content-Length: 18446744073709551615\r\n\r\n{}",
         framed(R"({"error":{"code":-32600,"message":"the message is 18446744073709551615 bytes long; )"
                R"(this server reads none longer than 1073741824"},"id":null,"jsonrpc":"2.0"})")},
        {"a length of 1 GiB and a byte, with no body",
         "Content-Length: 1073741825\r\n\r\n",
         framed(R"({"error":{"code":-32600,"message":"the message is 1073741825 bytes long; )"
                R"(this server reads none longer than 1073741824"},"id":null,"jsonrpc":"2.0"})")},
        {"an id nested 58,000 deep", framed(nestedId(58000)) + framed(kProbe),
         framed(badId) + framed(kProbeAnswer)},
        {"an object as id",
         framed(R"({"jsonrpc":"2.0","id":{"a":1},"method":"shutdown"})") + framed(kProbe),
         framed(badId) + framed(kProbeAnswer)},
        {"a boolean as id, in a response",
         framed(R"({"jsonrpc":"2.0","id":true,"result":null})"), framed(badId)},
        {"a number as body", framed("42") + framed(kProbe),
         framed(notObject) + framed(kProbeAnswer)},
        {"an array as body (no batches)", framed(R"([)" + kProbe + "]") + framed("[]"),
         framed(notObject) + framed(notObject)},
        {"a method that is a number",
         framed(R"({"jsonrpc":"2.0","id":3,"method":7})") +
             framed(R"({"jsonrpc":"2.0","method":7})"),
         framed(R"({"error":{"code":-32600,"message":"a method is a string"},"id":3,"jsonrpc":"2.0"})") +
             framed(R"({"error":{"code":-32600,"message":"a method is a string"},"id":null,"jsonrpc":"2.0"})")},
        {"no jsonrpc member", framed(R"({"id":"x","method":"shutdown"})"),
         framed(R"({"error":{"code":-32600,"message":"the jsonrpc member is \"2.0\""},"id":"x","jsonrpc":"2.0"})")},
        {"params that are a string",
         framed(R"({"jsonrpc":"2.0","id":-1.5,"method":"shutdown","params":"p"})"),
         framed(R"({"error":{"code":-32600,"message":"params are an object or an array"},"id":-1.5,"jsonrpc":"2.0"})")},
        {"a response to the server (it sends no requests)",
         framed(R"({"jsonrpc":"2.0","id":9,"result":{}})") + framed(kProbe), framed(kProbeAnswer)},
        {"a length that is a word",
         "Content-Length: abc\r\n\r\n{}\r\n" + framed(kProbe),
         framed(R"({"error":{"code":-32700,"message":"the Content-Length \"abc\" is not a number of bytes"},"id":null,"jsonrpc":"2.0"})") +
             framed(kProbeAnswer)},
        {"a negative length, its body running into the next message",
         "Content-Length: -5\r\n\r\n{\"a\":1}" + framed(kProbe),
         framed(R"({"error":{"code":-32700,"message":"the Content-Length \"-5\" is not a number of bytes"},"id":null,"jsonrpc":"2.0"})") +
             framed(kProbeAnswer)},
        {"a header with no length",
         "Content-Type: application/vscode-jsonrpc\r\n\r\n{}" + framed(kProbe),
         framed(R"({"error":{"code":-32700,"message":"the header has no Content-Length"},"id":null,"jsonrpc":"2.0"})") +
             framed(kProbeAnswer)},
        {"a header line of 5,000 bytes", "X-Long: " + std::string(5000, 'x') + "\r\n\r\n" + framed(kProbe),
         framed(R"({"error":{"code":-32700,"message":"a header line is longer than 4096 bytes"},"id":null,"jsonrpc":"2.0"})") +
             framed(kProbeAnswer)},
    };
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(exchange.what);
        std::istringstream in(exchange.in);
        std::ostringstream out;
        // A new server for each exchange, so that no state carries over and the probe always meets
        // one that is not initialized.
        LanguageServer server("1");
        EXPECT_EQ(runServerLoop(server, in, out), 1);
        // Comparing the whole output also catches an extra answer or one out of order.
        EXPECT_EQ(out.str(), exchange.out);
    }
}

TEST(MessageReader, PassesOverABodyOverTheLimitWithoutHoldingIt)
{
    std::istringstream in("Content-Length: 11\r\n\r\n{\"a\":\"bcd\"}" + framed("{\"b\":1}") +
                          "Content-Length: 30\r\n\r\n{}");
    // The second argument sets the limit to 10 bytes. The first body is 11 bytes long, one too
    // many, and the test needs no huge input.
    MessageReader reader(in, 10);
    const Frame tooLong = reader.read();
    EXPECT_EQ(tooLong.kind, Frame::Kind::TooLong);
    // The length is the one the header gave, kept although the body is not.
    EXPECT_EQ(tooLong.length, 11u);
    EXPECT_TRUE(tooLong.body.empty());
    // The 11 bytes have to be skipped in full; otherwise this read would start inside the refused
    // body instead of at the next header.
    const Frame next = reader.read();
    EXPECT_EQ(next.kind, Frame::Kind::Body);
    EXPECT_EQ(next.body, "{\"b\":1}");
    // Over the limit and cut short: reported, then the end.
    EXPECT_EQ(reader.read().kind, Frame::Kind::TooLong);
    // The last header promises 30 bytes and 2 follow. The length alone decides that it is too
    // long, so the missing bytes show only at this read, as the end of the input.
    EXPECT_EQ(reader.read().kind, Frame::Kind::End);
}

} // namespace
} // namespace tessary::lsp
