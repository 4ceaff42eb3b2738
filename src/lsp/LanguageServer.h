#pragma once

#include "lsp/ProtocolJson.h"
#include "lsp/TextDocument.h"
#include "lsp/WorldView.h"
#include "world/Server.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::lsp {

// The language server for world files: the protocol's messages in, the
// answers and notifications out, over the documents the client has open.
// It does no input or output itself (ServerLoop does), so that it can be
// driven message by message.
class LanguageServer {
public:
    // `server` is the loader followed unless the client's initialization
    // options choose another.
    explicit LanguageServer(std::string version, world::Server server = world::kDefaultServer);
    ~LanguageServer();

    // One message from the client; what to send back (the response to a
    // request, and any notification it brings about at once).
    std::vector<Json> handle(const Json& message);

    // The response to a message that is not JSON.
    static Json parseError(std::string_view what);
    // The error response to a message that is not a request or notification.
    static Json invalidRequest(std::string_view what);

    // What is left for when no message waits: the diagnostics of the
    // documents that changed since the last round, and of the other open
    // documents of their worlds. A round whose `stop` is requested (a
    // message has come in) gives nothing and is run again at the next.
    std::vector<Json> idle(std::stop_token stop = {});

    bool exited() const { return m_exited; }
    // 0 after a shutdown request, 1 for an exit without one.
    int exitCode() const { return m_shutdown ? 0 : 1; }

private:
    Json request(const std::string& method, const Json& params);
    void notification(const std::string& method, const Json& params, std::vector<Json>& out);

    Json initialize(const Json& params);
    void didOpen(const Json& params);
    void didChange(const Json& params);
    void didClose(const Json& params, std::vector<Json>& out);
    Json semanticTokensFull(const Json& params) const;
    Json workspaceSymbols(const Json& params);

    // What a request at a position of a document is about: the view holding
    // the document and the document's file in it.
    struct Located {
        const WorldView& view;
        const ViewFile& file;
        Position position;
    };
    Located locate(const Json& params);
    // The records the server navigates for a document: its world's when the
    // world lists it, else its own. Made again after a change.
    const WorldView& viewOf(const TextDocument& document);
    const WorldView& worldView(const std::filesystem::path& folder);
    const WorldView& documentView(const TextDocument& document);

    TextDocument* document(const std::string& uri) const;
    // The document a request's textDocument names; an error when not open.
    const TextDocument& requestedDocument(const Json& params) const;
    // Marks a document for the next round of diagnostics, with the other
    // open documents of its world, whose cross-file rules may change. An
    // edit is read into the records the server holds; a document opened or
    // closed has them made again.
    enum class Change { Edited, OpenedOrClosed };
    void touch(const TextDocument& document, Change change);

    std::string m_version;
    world::Server m_server = world::kDefaultServer;
    std::map<std::string, std::unique_ptr<TextDocument>> m_documents; // by URI
    std::set<std::string> m_dirty;
    std::vector<std::filesystem::path> m_roots; // the world folders of the client's workspace
    std::map<std::filesystem::path, std::unique_ptr<WorldView>> m_worldViews; // by folder
    std::map<std::filesystem::path, std::set<std::string>> m_edited;   // since each view was made
    std::map<std::string, std::unique_ptr<WorldView>> m_documentViews; // by URI
    std::vector<std::string> m_recovered; // what was done to interrupted changes, to tell
    bool m_initialized = false;
    bool m_shutdown = false;
    bool m_exited = false;
};

} // namespace tessary::lsp
