#include "lsp/LanguageServer.h"

#include "checker/DiagnosticFormat.h"
#include "lsp/ClientText.h"
#include "lsp/DocumentChecks.h"
#include "lsp/FileUri.h"
#include "lsp/SemanticTokens.h"

#include <filesystem>

namespace tessary::lsp {

namespace {

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

struct RequestError {
    int code;
    std::string message;
};

constexpr int kSyncIncremental = 2;
constexpr int kSeverityError = 1;
constexpr int kSeverityWarning = 2;

Json errorResponse(const Json& id, int code, std::string_view message)
{
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

Json notificationMessage(std::string_view method, Json params)
{
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

Json positionJson(const Position& p)
{
    return {{"line", p.line}, {"character", p.character}};
}

Json rangeJson(const Range& r)
{
    return {{"start", positionJson(r.start)}, {"end", positionJson(r.end)}};
}

Position positionOf(const Json& json)
{
    return {json.at("line").get<std::size_t>(), json.at("character").get<std::size_t>()};
}

Range rangeOf(const Json& json)
{
    return {positionOf(json.at("start")), positionOf(json.at("end"))};
}

Json diagnosticJson(const TextDocument& document, const world::Diagnostic& d)
{
    const Range range = document.rangeOf(d.place.offset, d.place.length);
    Json json = {
        {"range", rangeJson(range)},
        {"severity", d.severity == world::Severity::Error ? kSeverityError : kSeverityWarning},
        {"code", d.code},
        {"source", "tessary"},
        {"message", utf8FromBytes(d.message)}};
    if (!d.serverText.empty())
        json["relatedInformation"] =
            Json::array({{{"location", {{"uri", document.uri()}, {"range", rangeJson(range)}}},
                          {"message", utf8FromBytes(check::serverNote(d))}}});
    return json;
}

Json publishDiagnostics(const TextDocument& document, Json diagnostics)
{
    return notificationMessage("textDocument/publishDiagnostics",
                               {{"uri", document.uri()},
                                {"version", document.version()},
                                {"diagnostics", std::move(diagnostics)}});
}

// The kind of a document: by its file's extension, in any case.
std::optional<FileKind> kindOfUri(const std::string& uri)
{
    if (const std::optional<std::filesystem::path> path = pathOfUri(uri))
        return fileKindOfName(path->filename().string());
    return fileKindOfName(uri.substr(uri.find_last_of('/') + 1));
}

} // namespace

LanguageServer::LanguageServer(std::string version) : m_version(std::move(version))
{
}

LanguageServer::~LanguageServer() = default;

Json LanguageServer::parseError(std::string_view what)
{
    return errorResponse(nullptr, kParseError, what);
}

std::vector<Json> LanguageServer::handle(const Json& message)
{
    std::vector<Json> out;
    if (!message.is_object() || !message.contains("method")) {
        // A response to a request of ours (there are none), or no message.
        if (message.is_object() && !message.contains("id"))
            out.push_back(errorResponse(nullptr, kInvalidRequest, "not a JSON-RPC message"));
        return out;
    }
    const Json empty = Json::object();
    const Json& params = message.contains("params") ? message["params"] : empty;
    const std::string method = message["method"].is_string() ? message["method"] : "";
    if (!message.contains("id")) {
        try {
            notification(method, params, out);
        } catch (const RequestError&) {
            // A notification has no answer, not even an error.
        } catch (const Json::exception&) {
        }
        return out;
    }
    const Json& id = message["id"];
    try {
        Json response = {{"jsonrpc", "2.0"}, {"id", id}, {"result", request(method, params)}};
        out.insert(out.begin(), std::move(response));
    } catch (const RequestError& e) {
        out.insert(out.begin(), errorResponse(id, e.code, e.message));
    } catch (const Json::exception& e) {
        out.insert(out.begin(), errorResponse(id, kInvalidParams, e.what()));
    }
    return out;
}

Json LanguageServer::request(const std::string& method, const Json& params)
{
    if (method == "initialize") {
        if (m_initialized)
            throw RequestError{kInvalidRequest, "the server is initialized already"};
        return initialize(params);
    }
    if (!m_initialized)
        throw RequestError{kServerNotInitialized, "the server is not initialized yet"};
    if (m_shutdown)
        throw RequestError{kInvalidRequest, "the server is shutting down"};
    if (method == "shutdown") {
        m_shutdown = true;
        return nullptr;
    }
    if (method == "textDocument/semanticTokens/full")
        return semanticTokensFull(params);
    throw RequestError{kMethodNotFound, "no such method: " + method};
}

void LanguageServer::notification(const std::string& method, const Json& params,
                                  std::vector<Json>& out)
{
    if (method == "exit") {
        m_exited = true;
        return;
    }
    if (!m_initialized || m_shutdown)
        return;
    if (method == "textDocument/didOpen")
        didOpen(params);
    else if (method == "textDocument/didChange")
        didChange(params);
    else if (method == "textDocument/didClose")
        didClose(params, out);
    else if (method == "textDocument/didSave")
        touch(requestedDocument(params));
    // Anything else ("initialized", "$/cancelRequest", ...) needs nothing.
}

Json LanguageServer::initialize(const Json& params)
{
    m_initialized = true;
    if (params.contains("initializationOptions") && params["initializationOptions"].is_object()) {
        const Json& options = params["initializationOptions"];
        if (options.contains("server") && options["server"].is_string())
            if (const auto server = world::serverFromName(options["server"].get<std::string>()))
                m_server = *server;
    }
    Json tokenTypes = Json::array();
    for (const std::string_view name : semanticTokenTypes())
        tokenTypes.push_back(name);
    const Json capabilities = {
        {"positionEncoding", "utf-16"},
        {"textDocumentSync",
         {{"openClose", true}, {"change", kSyncIncremental}, {"save", {{"includeText", false}}}}},
        {"semanticTokensProvider",
         {{"legend", {{"tokenTypes", tokenTypes}, {"tokenModifiers", Json::array()}}},
          {"full", true}}},
    };
    return {{"capabilities", capabilities},
            {"serverInfo", {{"name", "tessary-lsp"}, {"version", m_version}}}};
}

void LanguageServer::didOpen(const Json& params)
{
    const Json& item = params.at("textDocument");
    const std::string uri = item.at("uri");
    auto document = std::make_unique<TextDocument>(
        uri, kindOfUri(uri), item.at("version").get<int>(), item.at("text").get<std::string>());
    touch(*document);
    m_documents[uri] = std::move(document);
}

void LanguageServer::didChange(const Json& params)
{
    const Json& item = params.at("textDocument");
    TextDocument* changed = document(item.at("uri"));
    if (!changed)
        return;
    const int version = item.at("version").get<int>();
    for (const Json& change : params.at("contentChanges")) {
        const std::string& text = change.at("text").get_ref<const std::string&>();
        if (change.contains("range"))
            changed->replace(rangeOf(change["range"]), text, version);
        else
            changed->setText(text, version);
    }
    touch(*changed);
}

void LanguageServer::didClose(const Json& params, std::vector<Json>& out)
{
    const std::string uri = params.at("textDocument").at("uri");
    const auto it = m_documents.find(uri);
    if (it == m_documents.end())
        return;
    std::unique_ptr<TextDocument> closed = std::move(it->second);
    m_documents.erase(it);
    m_dirty.erase(uri);
    // The others of its world are read from its file again.
    touch(*closed);
    m_dirty.erase(uri);
    out.push_back(publishDiagnostics(*closed, Json::array()));
}

Json LanguageServer::semanticTokensFull(const Json& params) const
{
    return {{"data", semanticTokens(requestedDocument(params))}};
}

TextDocument* LanguageServer::document(const std::string& uri) const
{
    const auto it = m_documents.find(uri);
    return it == m_documents.end() ? nullptr : it->second.get();
}

const TextDocument& LanguageServer::requestedDocument(const Json& params) const
{
    const std::string& uri = params.at("textDocument").at("uri").get_ref<const std::string&>();
    if (const TextDocument* found = document(uri))
        return *found;
    throw RequestError{kInvalidParams, "the document is not open: " + uri};
}

void LanguageServer::touch(const TextDocument& touched)
{
    m_dirty.insert(touched.uri());
    const std::optional<std::filesystem::path> world = worldOfDocument(touched);
    if (!world)
        return;
    for (const auto& [uri, document] : m_documents)
        if (worldOfDocument(*document) == world)
            m_dirty.insert(uri);
}

std::vector<Json> LanguageServer::idle()
{
    std::vector<Json> out;
    if (m_dirty.empty())
        return out;
    std::vector<const TextDocument*> dirty;
    for (const std::string& uri : m_dirty)
        if (const TextDocument* found = document(uri))
            dirty.push_back(found);
    m_dirty.clear();
    std::vector<const TextDocument*> open;
    for (const auto& [uri, document] : m_documents)
        open.push_back(document.get());
    for (const DocumentProblems& problems : checkDocuments(dirty, open, m_server)) {
        Json diagnostics = Json::array();
        for (const world::Diagnostic& d : problems.diagnostics)
            diagnostics.push_back(diagnosticJson(*problems.document, d));
        out.push_back(publishDiagnostics(*problems.document, std::move(diagnostics)));
    }
    return out;
}

} // namespace tessary::lsp
