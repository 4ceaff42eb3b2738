// The language server, message by message: each case is an exchange, every
// message the client sends with every message the server sends back (its
// answer, and the diagnostics it publishes once no message waits), over the
// test world in tests/data/world/lib/world. In the texts ${WORLD} stands for
// that folder's URI, ${TEXT:wld/30.wld} for a file's text as a JSON string,
// and ${TEXT:wld/30.wld|A|B} for that text with its first A made B.
#include "lsp/LanguageServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tessary::lsp {
namespace {

// Both the file reads in fileText and the URIs that expand writes start from this one path, so the
// text a test sends and the URI it gives for it belong to the same folder. The test data folder
// itself comes in as a macro from the build.
const std::filesystem::path kWorld = std::filesystem::path(TESSARY_TEST_DATA) / "world/lib/world";

// One round of the conversation, kept as text with its placeholders until the test runs: expand
// fills both strings just before they are parsed. What comes back is first the messages handle
// returns and then those idle returns, so an answer stands before the diagnostics in the expected
// array.
struct Step {
    // Must be valid JSON once expanded. ${WORLD} goes inside a quoted string, since it becomes
    // bare text, while ${TEXT:...} stands without quotes, since it brings its own.
    std::string send;     // one message
    // The order of the messages counts, and so does their number: a message too many fails the
    // step as much as a missing one. A step that the server should meet with silence, such as the
    // initialized notification, expects "[]". The layout of the text is free, because the
    // comparison is made on the parsed values.
    std::string expected; // a JSON array of what comes back
};

// The steps of one case talk to the same server, so each builds on what the earlier ones left
// there: the handshake, the open documents, their versions and their edited text. Moving or
// dropping a step can therefore change what the later ones should expect. Nothing passes from one
// case to another through the server, as each case gets a new one.
struct ExchangeCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Positions in a step count in the text as edited so far, even within one didChange. In
    // file_in_its_world the line "0 -1" first gets " 30" at character 4, which makes it seven
    // characters long, and then "02" at character 7, which completes "0 -1 3002".
    std::vector<Step> steps;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as ExchangeCase. Without it a failing case would be printed as the raw bytes of
// the struct rather than by its name.
void PrintTo(const ExchangeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Works on its own copy of the text and returns it. The text searched for must not be empty: an
// empty one is found at whatever position the search starts from, and the loop would never end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the text just put in, not at its start, so a replacement that
    // holds the searched text itself is not replaced again. With "a" made "aa" in "aba", the first
    // find is at 0, the next search starts at 2 and finds the last letter at 3, and the result is
    // "aabaa".
    for (std::size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Takes a name relative to the test world, such as "wld/30.wld". A file that cannot be opened
// gives an empty text here without an error, so a mistyped name shows up later: as a failed search
// in expand when the placeholder asks for a replacement, or else as an empty document sent to the
// server.
std::string fileText(const std::string& name)
{
    // Binary mode keeps the line ends as they are saved, so that the document a client opens has
    // the same text as the file on disk.
    std::ifstream in(kWorld / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Turns a text of a Step into JSON that can be parsed. The file placeholders are filled first and
// ${WORLD} last, over the whole result, so a ${WORLD} inside a file's text would be replaced too.
// In "${TEXT:wld/30.wld|0 -1 3002|0 -1}" the room file is read, its first "0 -1 3002" is cut to "0
// -1", and the whole comes out as one quoted JSON string: the exit without its room that
// kBrokenExit describes.
std::string expand(std::string text)
{
    // Each turn replaces one placeholder and searches again from the start, as the positions
    // behind it have moved. The loop ends when none is left, so a file's text must not itself
    // contain this opening.
    for (std::size_t at = text.find("${TEXT:"); at != text.npos; at = text.find("${TEXT:")) {
        // The first closing brace ends the placeholder, so neither the name nor the two texts may
        // contain one. The braces that follow it in the messages belong to the JSON around it.
        const std::size_t end = text.find('}', at);
        // The opening "${TEXT:" is seven characters long. For "${TEXT:wld/30.wld}" at position 0
        // the brace is at 17, and 17 - 0 - 7 leaves the ten characters of the name.
        const std::string placeholder = text.substr(at + 7, end - at - 7);
        // Tells the two forms apart. Without a bar this is npos, and the substr on the next line
        // then takes the whole placeholder as the file's name, so both forms can share that line.
        const std::size_t bar = placeholder.find('|');
        std::string file = fileText(placeholder.substr(0, bar));
        if (bar != placeholder.npos) {
            // Ends the text to look for, which therefore cannot contain a bar. The replacement is
            // all that follows this second bar, so it may contain more of them, or be empty to
            // delete the text found.
            const std::size_t second = placeholder.find('|', bar + 1);
            // For "wld/30.wld|#3003|#3099" the bars are at 10 and 16, so the text starts at 11 and
            // is 16 - 10 - 1 = 5 characters long: "#3003".
            const std::string from = placeholder.substr(bar + 1, second - bar - 1);
            // The first match is the one changed, so the text must be long enough to pick out the
            // right place. The "#" of "#3003" matters in this way: the trapdoor's exit further up
            // names the same room as plain "3003", and has to keep its number for the case to
            // report a missing room.
            const std::size_t found = file.find(from);
            // A text that is not found means that the world's file and the case no longer agree,
            // and the placeholder in the failure message tells which case to look at. ASSERT
            // cannot be used here, because it returns without a value and this function returns a
            // string.
            EXPECT_NE(found, file.npos) << placeholder;
            // After the failure above the function still runs on, and replace would throw for a
            // position of npos. The file's text is then used unchanged.
            if (found != file.npos)
                file.replace(found, from.size(), placeholder.substr(second + 1));
        }
        // The length counts the closing brace in, hence the 1. Dumping the text as a JSON value
        // adds the quotes and escapes its line ends and quotes, without which a text of several
        // lines could not stand inside a message.
        text.replace(at, end + 1 - at, Json(file).dump());
    }
    // An absolute path brings its own leading slash, which gives the three slashes of a file URI.
    // The path goes in without percent-escapes, which is why the Exchange test is skipped for
    // paths that would need them.
    return replaceAll(text, "${WORLD}", "file://" + kWorld.generic_string());
}

// The initialize request every case but the first starts with, and its answer.
const Step kInitialize{
    R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})",
    R"([{"jsonrpc":"2.0","id":1,"result":{
        "capabilities":{
          "positionEncoding":"utf-16",
          "textDocumentSync":{"openClose":true,"change":2,"save":{"includeText":false}},
          "semanticTokensProvider":{
            "legend":{"tokenTypes":["class","string","operator","number","keyword","function",
                                    "comment","enumMember","property"],
                      "tokenModifiers":[]},
            "full":true},
          "definitionProvider":true,
          "referencesProvider":true,
          "hoverProvider":true,
          "documentSymbolProvider":true,
          "workspaceSymbolProvider":true,
          "renameProvider":{"prepareProvider":true}},
        "serverInfo":{"name":"tessary-lsp","version":"9.9"}}}])"};

// The same, from a client whose workspace is the test world.
const Step kInitializeInWorld{
    R"({"jsonrpc":"2.0","id":1,"method":"initialize",
        "params":{"capabilities":{},"rootUri":"${WORLD}"}})",
    kInitialize.expected};

// Opening a file of the world as it is saved: nothing wrong.
Step openSaved(const std::string& name)
{
    // The name is used three times, for the URI opened, the file's text and the URI in the
    // expected diagnostics, so the three cannot drift apart. The expected part holds for a case in
    // which this document is the only one published in the round. Where another open document is
    // published again too, as in world_of_open_documents, the case takes just the send part and
    // writes its own answer.
    return {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{
                "uri":"${WORLD}/)" +
                name + R"(","languageId":"circlemud","version":1,
                "text":${TEXT:)" +
                name + R"(}}}})",
            R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                 "uri":"${WORLD}/)" +
                name + R"(","version":1,"diagnostics":[]}}])"};
}

// A request at a position of wld/30.wld.
std::string at30(int id, const std::string& method, int line, int character,
                 const std::string& more = "")
{
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + method +
           R"(","params":{"textDocument":{"uri":"${WORLD}/wld/30.wld"},"position":{"line":)" +
           std::to_string(line) + R"(,"character":)" + std::to_string(character) + "}" + more +
           "}}";
}

// Room #3001's exit east typed without its room: the error, with the text
// the server logs.
const std::string kBrokenExit = R"(
    {"range":{"start":{"line":9,"character":0},"end":{"line":9,"character":4}},
     "severity":1,"code":"room-exit-form","source":"tessary",
     "message":"the exit needs three numbers: door flag, key, destination",
     "relatedInformation":[{
       "location":{"uri":"${WORLD}/wld/30.wld",
                   "range":{"start":{"line":9,"character":0},"end":{"line":9,"character":4}}},
       "message":"the server logs \"Format error, room #3001, direction D1\""}]})";

// The fixture holds no state of its own. It exists to give the test body its parameter, and the
// server is a local of that body, so that each case starts before the handshake.
class Exchange : public testing::TestWithParam<ExchangeCase> {};

// Plays the client's side of one case. Each step goes through the same sequence: fill in and parse
// the message, hand it to the server, let the server do its idle work, and compare the two results
// joined together.
TEST_P(Exchange, AnswersAsExpected)
{
    // A space, "%", "#" or "?" in the folder's path would have to be escaped in a URI: a "#", for
    // instance, would begin the fragment and cut the path short. As expand writes the path
    // unescaped, the exchanges would then not name the folder's files, so the case is skipped
    // rather than reported as a failure of the server.
    const std::string world = kWorld.generic_string();
    if (world.find_first_of(" %#?") != world.npos)
        GTEST_SKIP() << "the test data's path needs escapes in a URI: " << world;
    // This version comes back in the serverInfo of the initialize answer, so it must equal the one
    // in kInitialize's expected text. The tests further down can pass another version because they
    // do not compare that answer.
    LanguageServer server("9.9");
    // Counts the steps from 1 for the failure message, since several steps of a case can send much
    // the same request.
    int number = 0;
    // A failed step does not stop the loop. As the later steps depend on the state left by the
    // earlier ones, the first failure reported is the one to look at first.
    for (const Step& step : GetParam().steps) {
        ++number;
        // Expanding waits until this point, so the case table holds no paths of the machine, and
        // the world's files are read anew for each step that names them.
        std::vector<Json> out = server.handle(Json::parse(expand(step.send)));
        // Stands for the pause in which no message waits, which is when the diagnostics are
        // published. Running it after each message ties the diagnostics to the step that caused
        // them. Left out here, a didOpen or didChange would appear to change nothing.
        for (Json& message : server.idle())
            out.push_back(std::move(message));
        // Parsed values are compared, so spacing and the choice of escapes in the raw strings make
        // no difference. The answer is printed indented, to be laid beside the expected text.
        EXPECT_EQ(Json(out), Json::parse(expand(step.expected)))
            << "step " << number << ": " << step.send << "\nanswered: " << Json(out).dump(2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, Exchange,
    testing::Values(
        ExchangeCase{"initialize_then_shutdown",
                     {kInitialize,
                      {R"({"jsonrpc":"2.0","method":"initialized","params":{}})", "[]"},
                      {R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})",
                       R"([{"jsonrpc":"2.0","id":2,"result":null}])"},
                      {R"({"jsonrpc":"2.0","id":3,"method":"shutdown"})",
                       R"([{"jsonrpc":"2.0","id":3,"error":{"code":-32600,
                            "message":"the server is shutting down"}}])"},
                      {R"({"jsonrpc":"2.0","method":"exit"})", "[]"}}},
        ExchangeCase{"requests_out_of_turn",
                     {{R"({"jsonrpc":"2.0","id":"a","method":"shutdown"})",
                       R"([{"jsonrpc":"2.0","id":"a","error":{"code":-32002,
                            "message":"the server is not initialized yet"}}])"},
                      kInitialize,
                      {R"({"jsonrpc":"2.0","id":2,"method":"initialize","params":{}})",
                       R"([{"jsonrpc":"2.0","id":2,"error":{"code":-32600,
                            "message":"the server is initialized already"}}])"},
                      {R"({"jsonrpc":"2.0","id":3,"method":"workspace/executeCommand",
                           "params":{"command":"x"}})",
                       R"([{"jsonrpc":"2.0","id":3,"error":{"code":-32601,
                            "message":"no such method: workspace/executeCommand"}}])"},
                      {R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":3}})", "[]"},
                      {R"({"jsonrpc":"2.0","id":4,"method":"textDocument/semanticTokens/full",
                           "params":{"textDocument":{"uri":"file:///nowhere/1.wld"}}})",
                       R"([{"jsonrpc":"2.0","id":4,"error":{"code":-32602,
                            "message":"the document is not open: file:///nowhere/1.wld"}}])"}}},
        // A file outside any world is checked on its own, as a file of the
        // kind its extension names; a warning has no server text.
        ExchangeCase{"file_on_its_own",
                     {kInitialize,
                      {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{
                           "textDocument":{"uri":"file:///nowhere/lone.WLD","languageId":"x",
                           "version":7,"text":"#3000\nRoom~\nDesc\n~\n30 0 0\nD7\n~\n~\n0 0 3001\nS\n$~\n"}}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                            "uri":"file:///nowhere/lone.WLD","version":7,"diagnostics":[
                              {"range":{"start":{"line":5,"character":0},
                                        "end":{"line":5,"character":2}},
                               "severity":2,"code":"room-exit-direction","source":"tessary",
                               "message":"D7 is not a direction (D0-D5): the server writes past the room's six exits and corrupts it"}]}}])"},
                      // The exit's letter typed again: nothing is wrong now.
                      {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{
                           "textDocument":{"uri":"file:///nowhere/lone.WLD","version":8},
                           "contentChanges":[{"range":{"start":{"line":5,"character":1},
                                                       "end":{"line":5,"character":2}},
                                              "text":"3"}]}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                            "uri":"file:///nowhere/lone.WLD","version":8,"diagnostics":[]}}])"},
                      {R"({"jsonrpc":"2.0","method":"textDocument/didClose","params":{
                           "textDocument":{"uri":"file:///nowhere/lone.WLD"}}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                            "uri":"file:///nowhere/lone.WLD","version":8,"diagnostics":[]}}])"}}},
        // The 3.1 server, as the client's options choose it, reads a zone
        // header of four numbers; 3.0 would not.
        ExchangeCase{"server_chosen_by_the_client",
                     {{R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{
                           "capabilities":{},"initializationOptions":{"server":"3.1"}}})",
                       kInitialize.expected},
                      {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{
                           "textDocument":{"uri":"file:///nowhere/9.zon","languageId":"x",
                           "version":1,"text":"#9\nZ~\n900 999 15 2\nS\n$\n"}}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                            "uri":"file:///nowhere/9.zon","version":1,"diagnostics":[]}}])"}}},
        // A file of a world is checked with its world: its error, with the
        // server's text; mended as the room's number is typed, in two changes.
        ExchangeCase{
            "file_in_its_world",
            {kInitialize,
             {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{
                           "uri":"${WORLD}/wld/30.wld","languageId":"circlemud","version":1,
                           "text":${TEXT:wld/30.wld|0 -1 3002|0 -1}}}})",
              R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                            "uri":"${WORLD}/wld/30.wld","version":1,"diagnostics":[)" +
                  kBrokenExit + "]}}]"},
             {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{
                           "textDocument":{"uri":"${WORLD}/wld/30.wld","version":2},
                           "contentChanges":[{"range":{"start":{"line":9,"character":4},
                                                       "end":{"line":9,"character":4}},
                                              "text":" 30"},
                                             {"range":{"start":{"line":9,"character":7},
                                                       "end":{"line":9,"character":7}},
                                              "text":"02"}]}})",
              R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                            "uri":"${WORLD}/wld/30.wld","version":2,"diagnostics":[]}}])"}}},
        // The rules across files see the open documents' text: room #3002
        // renumbered #3005 in wld/30.wld leaves the exits to it leading
        // nowhere there, and the zone's commands for it disabled in the open
        // zon/30.zon. Closed, wld/30.wld is read from its file again.
        ExchangeCase{"world_of_open_documents",
                     {kInitialize,
                      openSaved("zon/30.zon"),
                      {openSaved("wld/30.wld").send,
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"${WORLD}/wld/30.wld","version":1,"diagnostics":[]}},
                  {"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"${WORLD}/zon/30.zon","version":1,"diagnostics":[]}}])"},
                      {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{
                  "textDocument":{"uri":"${WORLD}/wld/30.wld","version":2},
                  "contentChanges":[{"range":{"start":{"line":15,"character":4},
                                              "end":{"line":15,"character":5}},
                                     "text":"5"}]}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"${WORLD}/wld/30.wld","version":2,"diagnostics":[
                     {"range":{"start":{"line":9,"character":5},"end":{"line":9,"character":9}},
                      "severity":2,"code":"room-exit-missing","source":"tessary",
                      "message":"the exit leads to room #3002, which does not exist: the server makes it lead nowhere"},
                     {"range":{"start":{"line":28,"character":7},"end":{"line":28,"character":11}},
                      "severity":2,"code":"room-exit-unfound","source":"tessary",
                      "message":"the exit leads to room #3003, which exists, but the vnums of its kind do not ascend in load order, so the server's binary search misses it and makes the exit lead nowhere"},
                     {"range":{"start":{"line":30,"character":0},"end":{"line":30,"character":5}},
                      "severity":2,"code":"room-vnum-order","source":"tessary",
                      "message":"room #3003 comes after #3005: vnums must ascend, or the server's search misses records"},
                     {"range":{"start":{"line":38,"character":7},"end":{"line":38,"character":11}},
                      "severity":2,"code":"room-exit-missing","source":"tessary",
                      "message":"the exit leads to room #3002, which does not exist: the server makes it lead nowhere"}]}},
                  {"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"${WORLD}/zon/30.zon","version":1,"diagnostics":[
                     {"range":{"start":{"line":8,"character":11},"end":{"line":8,"character":15}},
                      "severity":2,"code":"zon-vnum-missing","source":"tessary",
                      "message":"room #3002 does not exist: the server logs \"Invalid vnum 3002, cmd disabled\""},
                     {"range":{"start":{"line":11,"character":4},"end":{"line":11,"character":8}},
                      "severity":2,"code":"zon-vnum-missing","source":"tessary",
                      "message":"room #3002 does not exist: the server logs \"Invalid vnum 3002, cmd disabled\""}]}}])"},
                      {R"({"jsonrpc":"2.0","method":"textDocument/didClose","params":{
                  "textDocument":{"uri":"${WORLD}/wld/30.wld"}}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"${WORLD}/wld/30.wld","version":2,"diagnostics":[]}},
                  {"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"${WORLD}/zon/30.zon","version":1,"diagnostics":[]}}])"}}},
        // Room #3001's exits and room #3002's trapdoor: the rooms and the key
        // they name, in this file and in others of the world.
        ExchangeCase{"definition",
                     {kInitialize,
                      openSaved("wld/30.wld"),
                      {at30(2, "textDocument/definition", 9, 6),
                       R"([{"jsonrpc":"2.0","id":2,"result":[{"uri":"${WORLD}/wld/30.wld",
                   "range":{"start":{"line":15,"character":0},"end":{"line":15,"character":5}}}]}])"},
                      {at30(3, "textDocument/definition", 13, 5),
                       R"([{"jsonrpc":"2.0","id":3,"result":[{"uri":"${WORLD}/wld/12.wld",
                   "range":{"start":{"line":6,"character":0},"end":{"line":6,"character":5}}}]}])"},
                      {at30(4, "textDocument/definition", 28, 3),
                       R"([{"jsonrpc":"2.0","id":4,"result":[{"uri":"${WORLD}/obj/30.obj",
                   "range":{"start":{"line":18,"character":0},"end":{"line":18,"character":5}}}]}])"},
                      // Just after the number is still on it; the room's name is not.
                      {at30(5, "textDocument/definition", 23, 9),
                       R"([{"jsonrpc":"2.0","id":5,"result":[{"uri":"${WORLD}/wld/30.wld",
                   "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":5}}}]}])"},
                      {at30(6, "textDocument/definition", 1, 3),
                       R"([{"jsonrpc":"2.0","id":6,"result":null}])"},
                      // The exit east typed to lead to the cellar: the records read
                      // again follow.
                      {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{
                  "textDocument":{"uri":"${WORLD}/wld/30.wld","version":2},
                  "contentChanges":[{"range":{"start":{"line":9,"character":8},
                                              "end":{"line":9,"character":9}},
                                     "text":"3"}]}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"${WORLD}/wld/30.wld","version":2,"diagnostics":[]}}])"},
                      {at30(7, "textDocument/definition", 9, 6),
                       R"([{"jsonrpc":"2.0","id":7,"result":[{"uri":"${WORLD}/wld/30.wld",
                   "range":{"start":{"line":30,"character":0},"end":{"line":30,"character":5}}}]}])"}}},
        ExchangeCase{
            "references",
            {kInitialize,
             openSaved("wld/30.wld"),
             // Room #3001: its own number, the zone's M and R commands, the
             // exits to it from #1204 and #3002, the shop's room.
             {at30(2, "textDocument/references", 0, 2, R"(,"context":{"includeDeclaration":true})"),
              R"([{"jsonrpc":"2.0","id":2,"result":[
                   {"uri":"${WORLD}/wld/30.wld",
                    "range":{"start":{"line":0,"character":1},"end":{"line":0,"character":5}}},
                   {"uri":"${WORLD}/zon/30.zon",
                    "range":{"start":{"line":4,"character":11},"end":{"line":4,"character":15}}},
                   {"uri":"${WORLD}/zon/30.zon",
                    "range":{"start":{"line":12,"character":4},"end":{"line":12,"character":8}}},
                   {"uri":"${WORLD}/wld/12.wld",
                    "range":{"start":{"line":14,"character":5},"end":{"line":14,"character":9}}},
                   {"uri":"${WORLD}/wld/30.wld",
                    "range":{"start":{"line":23,"character":5},"end":{"line":23,"character":9}}},
                   {"uri":"${WORLD}/shp/30.shp",
                    "range":{"start":{"line":20,"character":0},"end":{"line":20,"character":4}}}]}])"},
             // Object #3022, the iron key: the zone's E command, both sides of
             // the trapdoor, the oak chest it locks, the shop's second product.
             {at30(3, "textDocument/references", 28, 3,
                   R"(,"context":{"includeDeclaration":false})"),
              R"([{"jsonrpc":"2.0","id":3,"result":[
                   {"uri":"${WORLD}/zon/30.zon",
                    "range":{"start":{"line":6,"character":4},"end":{"line":6,"character":8}}},
                   {"uri":"${WORLD}/wld/30.wld",
                    "range":{"start":{"line":28,"character":2},"end":{"line":28,"character":6}}},
                   {"uri":"${WORLD}/wld/30.wld",
                    "range":{"start":{"line":38,"character":2},"end":{"line":38,"character":6}}},
                   {"uri":"${WORLD}/obj/30.obj",
                    "range":{"start":{"line":7,"character":5},"end":{"line":7,"character":9}}},
                   {"uri":"${WORLD}/shp/30.shp",
                    "range":{"start":{"line":3,"character":0},"end":{"line":3,"character":4}}}]}])"}}},
        ExchangeCase{"hover",
                     {kInitialize,
                      openSaved("wld/30.wld"),
                      {at30(2, "textDocument/hover", 28, 8),
                       R"([{"jsonrpc":"2.0","id":2,"result":{
                   "contents":{"kind":"plaintext","value":"Room #3003: The Cellar\nwld/30.wld, line 31\nNamed 1 time in the world"},
                   "range":{"start":{"line":28,"character":7},"end":{"line":28,"character":11}}}}])"},
                      {at30(3, "textDocument/hover", 28, 3),
                       R"([{"jsonrpc":"2.0","id":3,"result":{
                   "contents":{"kind":"plaintext","value":"Object #3022: an iron key\nobj/30.obj, line 19\nNamed 5 times in the world"},
                   "range":{"start":{"line":28,"character":2},"end":{"line":28,"character":6}}}}])"},
                      // An exit typed to a room that is not there.
                      {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{
                  "textDocument":{"uri":"${WORLD}/wld/30.wld","version":2},
                  "contentChanges":[{"range":{"start":{"line":23,"character":5},
                                              "end":{"line":23,"character":9}},
                                     "text":"3050"}]}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"${WORLD}/wld/30.wld","version":2,"diagnostics":[
                     {"range":{"start":{"line":23,"character":5},"end":{"line":23,"character":9}},
                      "severity":2,"code":"room-exit-missing","source":"tessary",
                      "message":"the exit leads to room #3050, which does not exist: the server makes it lead nowhere"}]}}])"},
                      {at30(4, "textDocument/hover", 23, 5),
                       R"([{"jsonrpc":"2.0","id":4,"result":{
                   "contents":{"kind":"plaintext","value":"No room #3050 in this world\nNamed 1 time in the world"},
                   "range":{"start":{"line":23,"character":5},"end":{"line":23,"character":9}}}}])"}}},
        // The records of a file; a zone's commands are its children.
        ExchangeCase{
            "document_symbols",
            {kInitialize,
             openSaved("wld/12.wld"),
             {R"({"jsonrpc":"2.0","id":2,"method":"textDocument/documentSymbol",
                  "params":{"textDocument":{"uri":"${WORLD}/wld/12.wld"}}})",
              R"([{"jsonrpc":"2.0","id":2,"result":[
                   {"name":"#1202 The Frozen Room","detail":"room","kind":23,
                    "range":{"start":{"line":0,"character":0},"end":{"line":6,"character":0}},
                    "selectionRange":{"start":{"line":0,"character":1},"end":{"line":0,"character":5}}},
                   {"name":"#1204 The Watchers' Room","detail":"room","kind":23,
                    "range":{"start":{"line":6,"character":0},"end":{"line":16,"character":0}},
                    "selectionRange":{"start":{"line":6,"character":1},"end":{"line":6,"character":5}}}]}])"},
             {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{
                  "uri":"file:///nowhere/9.zon","languageId":"circlemud","version":1,
                  "text":"#9\nNowhere~\n999 15 2\nM 0 900 1 901\tthe hermit\nS\n$\n"}}})",
              R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"file:///nowhere/9.zon","version":1,"diagnostics":[]}}])"},
             {R"({"jsonrpc":"2.0","id":3,"method":"textDocument/documentSymbol",
                  "params":{"textDocument":{"uri":"file:///nowhere/9.zon"}}})",
              R"([{"jsonrpc":"2.0","id":3,"result":[
                   {"name":"#9 Nowhere","detail":"zone","kind":2,
                    "range":{"start":{"line":0,"character":0},"end":{"line":3,"character":24}},
                    "selectionRange":{"start":{"line":0,"character":1},"end":{"line":0,"character":2}},
                    "children":[{"name":"M 0 900 1 901\tthe hermit","kind":24,
                      "range":{"start":{"line":3,"character":0},"end":{"line":3,"character":24}},
                      "selectionRange":{"start":{"line":3,"character":0},"end":{"line":3,"character":24}}}]}]}])"}}},
        // The world's records by the first letters of words of their names
        // and by number; a shop is named by its keeper.
        ExchangeCase{
            "workspace_symbols",
            {kInitializeInWorld,
             {R"({"jsonrpc":"2.0","id":2,"method":"workspace/symbol","params":{"query":"Mill"}})",
              R"([{"jsonrpc":"2.0","id":2,"result":[
                   {"name":"#30 Millbrook","kind":2,"containerName":"zon/30.zon",
                    "location":{"uri":"${WORLD}/zon/30.zon",
                      "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":3}}}},
                   {"name":"#3001 The Mill Yard","kind":23,"containerName":"wld/30.wld",
                    "location":{"uri":"${WORLD}/wld/30.wld",
                      "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":5}}}},
                   {"name":"#3010 the old miller","kind":5,"containerName":"mob/30.mob",
                    "location":{"uri":"${WORLD}/mob/30.mob",
                      "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":5}}}},
                   {"name":"#3030 kept by the old miller","kind":11,"containerName":"shp/30.shp",
                    "location":{"uri":"${WORLD}/shp/30.shp",
                      "range":{"start":{"line":1,"character":0},"end":{"line":1,"character":6}}}}]}])"},
             // Words are matched from their start.
             {R"({"jsonrpc":"2.0","id":5,"method":"workspace/symbol","params":{"query":"ill"}})",
              R"([{"jsonrpc":"2.0","id":5,"result":[]}])"},
             {R"({"jsonrpc":"2.0","id":3,"method":"workspace/symbol","params":{"query":"30 lamp"}})",
              R"([{"jsonrpc":"2.0","id":3,"result":[
                   {"name":"#3021 a tin lamp","kind":19,"containerName":"obj/30.obj",
                    "location":{"uri":"${WORLD}/obj/30.obj",
                      "range":{"start":{"line":9,"character":0},"end":{"line":9,"character":5}}}}]}])"},
             {R"({"jsonrpc":"2.0","id":4,"method":"workspace/symbol","params":{"query":"12"}})",
              R"([{"jsonrpc":"2.0","id":4,"result":[
                   {"name":"#12 The Quiet Rooms","kind":2,"containerName":"zon/12.zon",
                    "location":{"uri":"${WORLD}/zon/12.zon",
                      "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":3}}}},
                   {"name":"#1202 The Frozen Room","kind":23,"containerName":"wld/12.wld",
                    "location":{"uri":"${WORLD}/wld/12.wld",
                      "range":{"start":{"line":0,"character":0},"end":{"line":0,"character":5}}}},
                   {"name":"#1204 The Watchers' Room","kind":23,"containerName":"wld/12.wld",
                    "location":{"uri":"${WORLD}/wld/12.wld",
                      "range":{"start":{"line":6,"character":0},"end":{"line":6,"character":5}}}}]}])"}}},
        // Room #3001 renumbered: its own number and every number naming it,
        // in the open document and in the saved files.
        ExchangeCase{
            "rename",
            {kInitialize,
             openSaved("wld/30.wld"),
             {at30(2, "textDocument/prepareRename", 0, 3),
              R"([{"jsonrpc":"2.0","id":2,"result":{"placeholder":"3001",
                   "range":{"start":{"line":0,"character":1},"end":{"line":0,"character":5}}}}])"},
             {at30(3, "textDocument/prepareRename", 1, 3),
              R"([{"jsonrpc":"2.0","id":3,"result":null}])"},
             // The renumbering planner answers: a start room stays, as the
             // command line says.
             {at30(4, "textDocument/rename", 0, 3, R"(,"newName":"3005")"),
              R"j([{"jsonrpc":"2.0","id":4,"error":{"code":-32803,"message":"cannot renumber room 3001 to 3005: room 3001 is the mortal start room: the server stops booting without it (its number is set in the server's config.c)"}}])j"},
             {at30(5, "textDocument/rename", 15, 3, R"(,"newName":"3003")"),
              R"j([{"jsonrpc":"2.0","id":5,"error":{"code":-32803,"message":"cannot renumber room 3002 to 3003: room 3003 is taken (wld/30.wld line 31)"}}])j"},
             // Room 3002 renumbered past 3003 goes after it, for the
             // server's binary search to find both: one edit writes the two
             // rooms anew in their new order.
             {at30(8, "textDocument/rename", 15, 3, R"(,"newName":"3005")"),
              R"([{"jsonrpc":"2.0","id":8,"result":{"changes":{
                   "${WORLD}/wld/30.wld":[
                     {"range":{"start":{"line":9,"character":5},"end":{"line":9,"character":9}},"newText":"3005"},
                     {"range":{"start":{"line":15,"character":0},"end":{"line":44,"character":0}},
                      "newText":"#3003\nThe Cellar~\nSacks of grain line the walls.\n~\n30 8 0\nD4\n~\ntrapdoor~\n1 3022 3005\nE\nsacks grain~\nThe sacks are full of rye.\n~\nS\n#3005\nThe Old Well~\nA stone well with a cellar door beside it.\n~\n30 0 1\nD3\n~\n~\n0 -1 3001\nD5\nA heavy trapdoor.\n~\ntrapdoor cellar~\n1 3022 3003\nS\n"}],
                   "${WORLD}/zon/30.zon":[
                     {"range":{"start":{"line":8,"character":11},"end":{"line":8,"character":15}},"newText":"3005"},
                     {"range":{"start":{"line":11,"character":4},"end":{"line":11,"character":8}},"newText":"3005"}]}}}])"},
             {at30(6, "textDocument/rename", 0, 3, R"(,"newName":"32768")"),
              R"([{"jsonrpc":"2.0","id":6,"error":{"code":-32602,
                   "message":"the new number must be a number from 0 to 32767, not \"32768\""}}])"},
             {at30(7, "textDocument/rename", 1, 3, R"(,"newName":"3005")"),
              R"([{"jsonrpc":"2.0","id":7,"error":{"code":-32803,"message":"no record number here"}}])"}}},
        // A room at the top of its zone's range: the zone's header names it,
        // but renumbering the room leaves the range as it is.
        ExchangeCase{
            "rename_keeps_zone_ranges",
            {kInitialize,
             {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{
                  "uri":"${WORLD}/wld/30.wld","languageId":"circlemud","version":1,
                  "text":${TEXT:wld/30.wld|#3003|#3099}}}})",
              R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                   "uri":"${WORLD}/wld/30.wld","version":1,"diagnostics":[
                     {"range":{"start":{"line":28,"character":7},"end":{"line":28,"character":11}},
                      "severity":2,"code":"room-exit-missing","source":"tessary",
                      "message":"the exit leads to room #3003, which does not exist: the server makes it lead nowhere"}]}}])"},
             {at30(2, "textDocument/references", 30, 2,
                   R"(,"context":{"includeDeclaration":true})"),
              R"([{"jsonrpc":"2.0","id":2,"result":[
                   {"uri":"${WORLD}/wld/30.wld",
                    "range":{"start":{"line":30,"character":1},"end":{"line":30,"character":5}}},
                   {"uri":"${WORLD}/zon/30.zon",
                    "range":{"start":{"line":2,"character":0},"end":{"line":2,"character":4}}}]}])"},
             {at30(3, "textDocument/rename", 30, 2, R"(,"newName":"3098")"),
              R"([{"jsonrpc":"2.0","id":3,"result":{"changes":{
                   "${WORLD}/wld/30.wld":[
                     {"range":{"start":{"line":30,"character":1},"end":{"line":30,"character":5}},"newText":"3098"}]}}}])"}}},
        // The classes of the colouring, in UTF-16 code units: the room's
        // name holds an emoji, two units.
        ExchangeCase{"semantic_tokens",
                     {kInitialize,
                      {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{
                           "textDocument":{"uri":"file:///nowhere/t.wld","languageId":"x",
                           "version":1,"text":"#3000\nCaf\u00e9 \ud83d\ude00~\nDesc\n~\n30 0 0\nS\n$~\n"}}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                            "uri":"file:///nowhere/t.wld","version":1,"diagnostics":[]}}])"},
                      {R"({"jsonrpc":"2.0","id":2,"method":"textDocument/semanticTokens/full",
                           "params":{"textDocument":{"uri":"file:///nowhere/t.wld"}}})",
                       R"([{"jsonrpc":"2.0","id":2,"result":{"data":[
                            0,0,5,0,0,
                            1,0,7,1,0, 0,7,1,2,0,
                            1,0,4,1,0,
                            1,0,1,2,0,
                            1,0,6,3,0,
                            1,0,1,4,0,
                            1,0,1,4,0, 0,1,1,2,0]}}])"},
                      // A lone CR inside the room's name ends an editor's line:
                      // the name's token is cut there.
                      {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{
                           "textDocument":{"uri":"file:///nowhere/t.wld","version":2},
                           "contentChanges":[{"text":"#3000\nRo\rom~\nD\n~\n30 0 0\nS\n$~\n"}]}})",
                       R"([{"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{
                            "uri":"file:///nowhere/t.wld","version":2,"diagnostics":[]}}])"},
                      {R"({"jsonrpc":"2.0","id":3,"method":"textDocument/semanticTokens/full",
                           "params":{"textDocument":{"uri":"file:///nowhere/t.wld"}}})",
                       R"([{"jsonrpc":"2.0","id":3,"result":{"data":[
                            0,0,5,0,0,
                            1,0,2,1,0,
                            1,0,2,1,0, 0,2,1,2,0,
                            1,0,1,1,0,
                            1,0,1,2,0,
                            1,0,6,3,0,
                            1,0,1,4,0,
                            1,0,1,4,0, 0,1,1,2,0]}}])"}}}),
    [](const testing::TestParamInfo<ExchangeCase>& row) { return row.param.name; });

// A round of diagnostics stopped (a message came in) publishes nothing and
// leaves its documents for the next round.
TEST(LanguageServer, StoppedRoundIsRunAgain)
{
    // The exchanges call idle without a token, so a round that is stopped needs this test of its
    // own, with three calls of idle on one server.
    LanguageServer server("1");
    server.handle(Json::parse(kInitialize.send));
    // The exit without its room makes sure that there is an error to publish. An empty result from
    // idle alone would not show whether the document was kept or forgotten, but the later round
    // can show it. The messages returned by handle are not looked at here.
    server.handle(Json::parse(expand(R"({"jsonrpc":"2.0","method":"textDocument/didOpen",
        "params":{"textDocument":{"uri":"${WORLD}/wld/30.wld","languageId":"circlemud",
        "version":1,"text":${TEXT:wld/30.wld|0 -1 3002|0 -1}}}})")));
    // The stop is requested before idle is called, so the token reads as stopped from the first
    // look at it. That makes the outcome independent of timing, with no second thread that would
    // have to interrupt the round at the right moment.
    std::stop_source stop;
    stop.request_stop();
    // The stopped round has to return nothing at all, not even an empty list of diagnostics for
    // the document, which a client would take to mean that the file has no errors.
    EXPECT_EQ(Json(server.idle(stop.get_token())), Json::array());
    // No message is sent in between, so what this round publishes can come just from the document
    // the stopped round left behind.
    const std::vector<Json> published = server.idle();
    // An ASSERT, because the next line reads the first element and must not run on an empty
    // vector.
    ASSERT_EQ(published.size(), 1u);
    // kBrokenExit is a single diagnostic object, so the brackets make it the list that is
    // published. It needs expand as well, for the URI in its related information.
    EXPECT_EQ(published[0]["params"]["diagnostics"], Json::parse("[" + expand(kBrokenExit) + "]"));
    // A round that ran to its end has dealt with its documents: with no new change, the next one
    // publishes nothing. Without this check a server that sent the same diagnostics in each pause
    // would pass.
    EXPECT_EQ(Json(server.idle()), Json::array());
}

// Two servers get the same initialize and exit messages, and the shutdown between them is the one
// difference, so the exit code can depend on nothing else. In both, exited is checked before the
// exit code is read.
TEST(LanguageServer, ExitsWithZeroOnlyAfterShutdown)
{
    // The message holds no placeholder, so it is parsed without expand. Being constant, the same
    // value can be given to both servers.
    const Json initialize = Json::parse(kInitialize.send);
    const Json shutdown = Json::parse(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})");
    const Json exit = Json::parse(R"({"jsonrpc":"2.0","method":"exit"})");

    // The orderly course: initialize, shutdown, exit.
    LanguageServer orderly("1");
    orderly.handle(initialize);
    orderly.handle(shutdown);
    // After shutdown alone the server must stay, since the client still has to send exit. Requests
    // that come in between are refused with an error, as the case initialize_then_shutdown shows.
    EXPECT_FALSE(orderly.exited());
    orderly.handle(exit);
    EXPECT_TRUE(orderly.exited());
    // Zero tells the process that started the server that the client ended the session in the
    // proper order.
    EXPECT_EQ(orderly.exitCode(), 0);

    // Needs a server of its own, because the first one has already seen a shutdown and has exited.
    LanguageServer abrupt("1");
    abrupt.handle(initialize);
    // With no shutdown before it, exit still ends the server at once. It is not refused, and the
    // missing step shows in the code alone.
    abrupt.handle(exit);
    EXPECT_TRUE(abrupt.exited());
    // One, not zero, lets whoever started the server tell a session broken off by the client from
    // an orderly end.
    EXPECT_EQ(abrupt.exitCode(), 1);
}

} // namespace
} // namespace tessary::lsp
