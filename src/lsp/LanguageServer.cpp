/*
 * Answers an editor's JSON-RPC messages about the world files it has open, and checks those files
 * between messages. Each message goes through handle, which tests its form and passes it to
 * request or to notification. Notifications keep the open documents current and mark, through
 * touch, what must be checked again and which cached views are stale. Requests read a view, of a
 * whole world folder or of one document, which is updated or rebuilt only when it is asked for.
 * Problems are published by idle, which takes the marked documents and unmarks them once a check
 * has run to its end. An initialize request must come first, and after shutdown only the exit
 * notification has an effect.
 */
#include "lsp/LanguageServer.h"

#include "world/AllOrNothing.h"

#include "checker/DiagnosticFormat.h"
#include "lsp/ClientText.h"
#include "lsp/DocumentChecks.h"
#include "lsp/FileUri.h"
#include "lsp/Navigation.h"
#include "lsp/RequestError.h"
#include "lsp/SemanticTokens.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace tessary::lsp {

namespace {

constexpr int kSyncIncremental = 2;
constexpr int kSeverityError = 1;
constexpr int kSeverityWarning = 2;

// The id is null where the request's own could not be read, as JSON-RPC asks.
Json errorResponse(const Json& id, int code, std::string_view message)
{
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

Json notificationMessage(std::string_view method, Json params)
{
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// The checker gives a place as a byte offset and length; rangeOf turns it into the lines and
// columns the editor counts. The message is single-byte text and must become UTF-8 to stand in
// JSON: a byte 0xE9 becomes the two bytes C3 A9.
Json diagnosticJson(const TextDocument& document, const world::Diagnostic& d)
{
    const Range range = document.rangeOf(d.place.offset, d.place.length);
    Json json = {
        {"range", rangeJson(range)},
        {"severity", d.severity == world::Severity::Error ? kSeverityError : kSeverityWarning},
        {"code", d.code},
        {"source", "tessary"},
        {"message", utf8FromBytes(d.message)}};
    // The server's own wording goes along as related information, at the same range as the problem
    // itself, and is left out when there is none.
    if (!d.serverText.empty())
        json["relatedInformation"] =
            Json::array({{{"location", locationJson(document.uri(), range)},
                          {"message", utf8FromBytes(check::serverNote(d))}}});
    return json;
}

Json publishDiagnostics(const TextDocument& document, Json diagnostics)
{
    // The version tells the editor which state of its text the ranges were counted in.
    return notificationMessage("textDocument/publishDiagnostics",
                               {{"uri", document.uri()},
                                {"version", document.version()},
                                {"diagnostics", std::move(diagnostics)}});
}

// The most workspace symbols one answer holds.
constexpr std::size_t kMostSymbols = 1000;

// The world folder a folder of the workspace stands for: a lib/world folder,
// the lib folder holding it, or a mud's folder holding lib/world.
std::optional<std::filesystem::path> worldOfRoot(const std::filesystem::path& root)
{
    // The folder itself is tried first, then its lib folder: for /mud the second call asks about
    // /mud/lib. None when neither leads to a world.
    if (const auto world = check::worldFolderAt(root))
        return world;
    return check::worldFolderAt(root / "lib");
}

// The kind of a document: by its file's extension, in any case.
std::optional<FileKind> kindOfUri(const std::string& uri)
{
    if (const std::optional<std::filesystem::path> path = pathOfUri(uri))
        return fileKindOfName(path->filename().string());
    // For a URI of another scheme the text after its last slash serves as the name. Without a
    // slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole URI is the name:
    // "untitled:30.mob" is taken as it stands.
    return fileKindOfName(uri.substr(uri.find_last_of('/') + 1));
}

} // namespace

LanguageServer::LanguageServer(std::string version, world::Server server)
    : m_version(std::move(version)), m_server(server)
{
}

LanguageServer::~LanguageServer() = default;

Json LanguageServer::parseError(std::string_view what)
{
    return errorResponse(nullptr, kParseError, what);
}

Json LanguageServer::invalidRequest(std::string_view what)
{
    return errorResponse(nullptr, kInvalidRequest, what);
}

// Returns the messages to send, in order: for a request its answer, then any notes on recovered
// worlds; for a notification whatever it publishes, often nothing. What request and notification
// throw as a RequestError or a standard exception ends here, so a bad message does not end the
// session.
std::vector<Json> LanguageServer::handle(const Json& message)
{
    std::vector<Json> out;
    // A JSON-RPC batch is an array, so it is refused here as well.
    if (!message.is_object()) {
        out.push_back(invalidRequest("a message is a JSON object"));
        return out;
    }
    const bool hasId = message.contains("id");
    // An id of another type is never echoed: it may be nested deeper than
    // writing it back could go.
    if (hasId && !message["id"].is_string() && !message["id"].is_number() &&
        !message["id"].is_null()) {
        out.push_back(invalidRequest("an id is a string, a number or null"));
        return out;
    }
    if (!message.contains("method")) {
        // A response to a request of ours (there are none) has an id and a
        // result or an error, and needs no answer.
        if (!hasId || (!message.contains("result") && !message.contains("error")))
            out.push_back(invalidRequest("not a JSON-RPC message"));
        return out;
    }
    // The conditional yields a temporary, a copy of the id or a null, and the reference keeps it
    // alive to the end of the function.
    const Json& idOrNull = hasId ? message["id"] : Json(nullptr);
    if (!message.contains("jsonrpc") || message["jsonrpc"] != "2.0") {
        out.push_back(errorResponse(idOrNull, kInvalidRequest, "the jsonrpc member is \"2.0\""));
        return out;
    }
    if (!message["method"].is_string()) {
        out.push_back(errorResponse(idOrNull, kInvalidRequest, "a method is a string"));
        return out;
    }
    if (message.contains("params") && !message["params"].is_object() &&
        !message["params"].is_array()) {
        out.push_back(errorResponse(idOrNull, kInvalidRequest, "params are an object or an array"));
        return out;
    }
    // A named object, since params may refer to it for as long as the message is handled. Methods
    // can then look for members without first asking whether params were sent.
    const Json empty = Json::object();
    const Json& params = message.contains("params") ? message["params"] : empty;
    const std::string method = message["method"];
    // Only a missing id makes a notification; a message whose id is null is treated as a request
    // and gets an answer.
    if (!hasId) {
        try {
            notification(method, params, out);
        } catch (const std::exception&) {
            // A notification has no answer, not even an error.
        } catch (const RequestError&) {
        }
        return out;
    }
    const Json& id = message["id"];
    // The order of the handlers matters: Json::exception derives from std::exception, so it must
    // come first for a missing or mistyped parameter to be reported as invalid params and not as
    // an internal error. The methods rely on this and read parameters with at() and get() without
    // checks of their own.
    try {
        Json response = {{"jsonrpc", "2.0"}, {"id", id}, {"result", request(method, params)}};
        out.insert(out.begin(), std::move(response));
    } catch (const RequestError& e) {
        out.insert(out.begin(), errorResponse(id, e.code, e.message));
    } catch (const Json::exception& e) {
        out.insert(out.begin(), errorResponse(id, kInvalidParams, e.what()));
    } catch (const std::exception& e) {
        out.insert(out.begin(), errorResponse(id, kInternalError, e.what()));
    }
    // The notes were gathered by worldView while the request ran. They are sent even when the
    // request failed, since the files on disk were changed all the same.
    for (std::string& recovered : m_recovered)
        out.push_back({{"jsonrpc", "2.0"},
                       {"method", "window/showMessage"},
                       {"params", {{"type", 3}, {"message", std::move(recovered)}}}});
    m_recovered.clear();
    return out;
}

// The order of the tests sets which error is given: a second initialize is always "initialized
// already", even after shutdown, and a second shutdown is refused like any other late request.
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
        // A null result is still an answer; the response carries "result": null.
        return nullptr;
    }
    if (method == "textDocument/semanticTokens/full")
        return semanticTokensFull(params);
    if (method == "textDocument/definition") {
        const Located at = locate(params);
        return definition(at.view, at.file, at.position);
    }
    if (method == "textDocument/references") {
        const Located at = locate(params);
        const bool declaration =
            params.contains("context") && params["context"].value("includeDeclaration", false);
        // Without a context, or without the member in it, the declaration is left out of the list.
        return references(at.view, at.file, at.position, declaration);
    }
    if (method == "textDocument/hover") {
        const Located at = locate(params);
        return hover(at.view, at.file, at.position);
    }
    if (method == "textDocument/documentSymbol") {
        const TextDocument& document = requestedDocument(params);
        const WorldView& view = viewOf(document);
        // The file can be taken without a test because viewOf returns a world's view only when it
        // holds this document, and otherwise one made from the document itself.
        return documentSymbols(view, *view.file(document.uri()));
    }
    if (method == "textDocument/prepareRename") {
        const Located at = locate(params);
        return prepareRename(at.file, at.position);
    }
    if (method == "textDocument/rename") {
        const Located at = locate(params);
        return rename(at.view, at.file, at.position, params.at("newName").get<std::string>());
    }
    if (method == "workspace/symbol")
        return workspaceSymbols(params);
    throw RequestError{kMethodNotFound, "no such method: " + method};
}

void LanguageServer::notification(const std::string& method, const Json& params,
                                  std::vector<Json>& out)
{
    // Comes before the state test below, so that exit is heeded before initialize and after
    // shutdown too.
    if (method == "exit") {
        m_exited = true;
        return;
    }
    // Dropped without a word, as a notification has no answer to carry an error.
    if (!m_initialized || m_shutdown)
        return;
    if (method == "textDocument/didOpen")
        didOpen(params);
    else if (method == "textDocument/didChange")
        didChange(params);
    else if (method == "textDocument/didClose")
        didClose(params, out);
    else if (method == "textDocument/didSave")
        touch(requestedDocument(params), Change::Edited);
    // Anything else ("initialized", "$/cancelRequest", ...) needs nothing.
}

Json LanguageServer::initialize(const Json& params)
{
    // Set before the options are read: a later initialize is refused even if this one fails on the
    // way.
    m_initialized = true;
    if (params.contains("initializationOptions") && params["initializationOptions"].is_object()) {
        const Json& options = params["initializationOptions"];
        // A name that is not known leaves the server given to the constructor in place.
        if (options.contains("server") && options["server"].is_string())
            if (const auto server = world::serverFromName(options["server"].get<std::string>()))
                m_server = *server;
    }
    // The workspace's folders that are (or hold) a lib/world folder, for the
    // workspace symbols.
    std::vector<std::string> roots;
    if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array())
        for (const Json& folder : params["workspaceFolders"])
            if (folder.is_object() && folder.contains("uri") && folder["uri"].is_string())
                roots.push_back(folder["uri"]);
    // Used only when the folders gave no URI at all; rootUri is the older way of naming a single
    // folder.
    if (roots.empty() && params.contains("rootUri") && params["rootUri"].is_string())
        roots.push_back(params["rootUri"]);
    // A root that is no file URI, or leads to no world, is passed over. The path is resolved
    // because the views are kept under resolved folders; under another spelling the same world
    // would be read twice.
    for (const std::string& root : roots)
        if (const auto path = pathOfUri(root))
            if (const auto world = worldOfRoot(*path))
                m_roots.push_back(resolvedPath(*world));

    // The legend's order is what gives the numbers in the token data their meaning: the editor
    // looks each type up by its index here.
    Json tokenTypes = Json::array();
    for (const std::string_view name : semanticTokenTypes())
        tokenTypes.push_back(name);
    // Each provider named here has its branch in request, and the two must be changed together.
    // Saves are reported without the text, since didSave needs only the document's URI.
    const Json capabilities = {
        {"positionEncoding", "utf-16"},
        {"textDocumentSync",
         {{"openClose", true}, {"change", kSyncIncremental}, {"save", {{"includeText", false}}}}},
        {"semanticTokensProvider",
         {{"legend", {{"tokenTypes", tokenTypes}, {"tokenModifiers", Json::array()}}},
          {"full", true}}},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"hoverProvider", true},
        {"documentSymbolProvider", true},
        {"workspaceSymbolProvider", true},
        {"renameProvider", {{"prepareProvider", true}}},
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
    // Touched before it is stored: the assignment below destroys a document already open under
    // this URI, and the views made with that one are dropped by then.
    touch(*document, Change::OpenedOrClosed);
    m_documents[uri] = std::move(document);
}

void LanguageServer::didChange(const Json& params)
{
    const Json& item = params.at("textDocument");
    TextDocument* changed = document(item.at("uri"));
    if (!changed)
        return;
    const int version = item.at("version").get<int>();
    // The changes apply one after another, each range counting in the text the one before left.
    // After "ab" is inserted at the start of a line, a change at column 2 of that line lands right
    // behind it. A change without a range replaces the whole text.
    for (const Json& change : params.at("contentChanges")) {
        const std::string& text = change.at("text").get_ref<const std::string&>();
        if (change.contains("range"))
            changed->replace(rangeOf(change["range"]), text, version);
        else
            changed->setText(text, version);
    }
    touch(*changed, Change::Edited);
}

void LanguageServer::didClose(const Json& params, std::vector<Json>& out)
{
    const std::string uri = params.at("textDocument").at("uri");
    const auto it = m_documents.find(uri);
    if (it == m_documents.end())
        return;
    // Taken out of the map but kept alive to the end of the function, since touch and the last
    // message still need it.
    std::unique_ptr<TextDocument> closed = std::move(it->second);
    m_documents.erase(it);
    m_dirty.erase(uri);
    // The others of its world are read from its file again.
    touch(*closed, Change::OpenedOrClosed);
    // Touch has just marked the closed document itself, which is no longer open to be checked.
    m_dirty.erase(uri);
    // An empty list clears the problems the editor still shows for the document.
    out.push_back(publishDiagnostics(*closed, Json::array()));
}

Json LanguageServer::semanticTokensFull(const Json& params) const
{
    return {{"data", semanticTokens(requestedDocument(params), m_server)}};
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

// Marks the document and every open document of its world for checking, since a record in one file
// can bear on the others, and makes the cached views catch up. No view is read here, so a burst of
// keystrokes costs one update at the next request.
void LanguageServer::touch(const TextDocument& touched, Change change)
{
    m_dirty.insert(touched.uri());
    m_documentViews.erase(touched.uri());
    const std::optional<std::filesystem::path> world = worldOfDocument(touched);
    if (!world)
        return;
    const std::filesystem::path folder = resolvedPath(*world);
    // An edit leaves the world's view standing and notes which file to read into it. Opening or
    // closing changes whether a file is read from the editor or from disk, so that view is
    // dropped, along with the edits noted for it. With no view yet there is nothing to update: the
    // next one is made from the current texts.
    if (change == Change::Edited && m_worldViews.contains(folder)) {
        m_edited[folder].insert(touched.uri());
    } else {
        m_worldViews.erase(folder);
        m_edited.erase(folder);
    }
    for (const auto& [uri, document] : m_documents)
        if (worldOfDocument(*document) == world)
            m_dirty.insert(uri);
}

LanguageServer::Located LanguageServer::locate(const Json& params)
{
    const TextDocument& document = requestedDocument(params);
    const WorldView& view = viewOf(document);
    return {view, *view.file(document.uri()), positionOf(params.at("position"))};
}

// Brings the folder's view up to date, or makes it anew. A rebuild replaces the object, so a
// reference from an earlier call must not be kept across this one.
const WorldView& LanguageServer::worldView(const std::filesystem::path& folder)
{
    std::unique_ptr<WorldView>& view = m_worldViews[folder];
    // The edits since the view was made are read into it, file by file.
    const std::set<std::string> edited = std::move(m_edited[folder]);
    m_edited.erase(folder);
    // Files changed on disk since the view was made call for a new one, whatever was edited here.
    bool current = view && !view->savedFilesChanged();
    // One failure settles it: with edits to a, b and c, if b cannot be read in, c is not tried and
    // the whole view is rebuilt from the open texts and the disk.
    for (const std::string& uri : edited) {
        const TextDocument* changed = current ? document(uri) : nullptr;
        current = changed && view->update(*changed, m_server);
    }
    if (!current) {
        // A change another program left half done is finished first.
        if (const world::Recovery recovery = world::recoverInterruptedChange(folder);
            recovery.kind != world::Recovery::Kind::Nothing)
            m_recovered.push_back(folder.string() + ": " + recovery.message);
        std::vector<const TextDocument*> open;
        for (const auto& [uri, document] : m_documents)
            open.push_back(document.get());
        // Made only after the recovery above, so that it reads the files as the recovery left
        // them.
        view = WorldView::ofFolder(folder, open, m_server);
    }
    return *view;
}

const WorldView& LanguageServer::viewOf(const TextDocument& document)
{
    if (const std::optional<std::filesystem::path> world = worldOfDocument(document)) {
        const WorldView& view = worldView(resolvedPath(*world));
        // A file can lie in a world folder without being part of that world; such a document gets
        // a view of its own.
        if (view.file(document.uri()))
            return view;
    }
    return documentView(document);
}

const WorldView& LanguageServer::documentView(const TextDocument& document)
{
    // Kept until touch drops it, which every edit, save, opening and closing of the document does.
    std::unique_ptr<WorldView>& view = m_documentViews[document.uri()];
    if (!view)
        view = WorldView::ofDocument(document, m_server);
    return *view;
}

Json LanguageServer::workspaceSymbols(const Json& params)
{
    // The worlds of the workspace and of the open documents, each made again
    // if it must be before any is read; then the documents no world lists.
    std::set<std::filesystem::path> folders(m_roots.begin(), m_roots.end());
    for (const auto& [uri, document] : m_documents)
        if (const std::optional<std::filesystem::path> world = worldOfDocument(*document))
            folders.insert(resolvedPath(*world));
    // Run for its effect on the cache; the pointers are gathered in a second pass.
    for (const std::filesystem::path& folder : folders)
        worldView(folder);
    std::vector<const WorldView*> views;
    for (const std::filesystem::path& folder : folders)
        views.push_back(m_worldViews[folder].get());
    for (const auto& [uri, document] : m_documents) {
        const std::optional<std::filesystem::path> world = worldOfDocument(*document);
        // Looks in the cache directly: another call of worldView might rebuild a view whose
        // pointer is already in the list. The entry is there, since the folder of every open
        // document was among those brought up to date above.
        if (!world || !m_worldViews[resolvedPath(*world)]->file(uri))
            views.push_back(&documentView(*document));
    }
    Json symbols = Json::array();
    // Qualified because the member function of the same name would otherwise hide the free one.
    lsp::workspaceSymbols(views, params.at("query").get<std::string>(), kMostSymbols, symbols);
    return symbols;
}

// Does one round of checks for the marked documents. A stop request makes the round come to
// nothing, and its documents remain marked, so work cut short by a new message is done later.
std::vector<Json> LanguageServer::idle(std::stop_token stop)
{
    std::vector<Json> out;
    if (m_dirty.empty())
        return out;
    std::vector<const TextDocument*> dirty;
    for (const std::string& uri : m_dirty)
        if (const TextDocument* found = document(uri))
            dirty.push_back(found);
    std::vector<const TextDocument*> open;
    // The open documents are all passed on, not just the marked ones, because a world check reads
    // their texts in place of their files.
    for (const auto& [uri, document] : m_documents)
        open.push_back(document.get());
    std::optional<std::vector<DocumentProblems>> checked;
    try {
        checked = checkDocuments(dirty, open, m_server, stop);
    } catch (const std::exception&) {
        // A file system that fails under the check.
    }
    if (!checked)
        return out; // the documents stay marked: the next round checks them
    // Cleared only now that the results are in hand.
    m_dirty.clear();
    // A document without problems is published too, with an empty list, which removes those shown
    // from an earlier round.
    for (const DocumentProblems& problems : *checked) {
        Json diagnostics = Json::array();
        for (const world::Diagnostic& d : problems.diagnostics)
            diagnostics.push_back(diagnosticJson(*problems.document, d));
        out.push_back(publishDiagnostics(*problems.document, std::move(diagnostics)));
    }
    return out;
}

} // namespace tessary::lsp
