/*
 * Sorts documents into those checked with their whole world and those checked alone, and gathers
 * the diagnostics of both. checkDocuments first groups the documents by resolved world folder,
 * then asks each folder which of them it lists, and runs one check for those. Open text stands in
 * for saved files throughout, and a stop leaves no partial result.
 */
#include "lsp/DocumentChecks.h"

#include "lsp/FileUri.h"
#include "world/WorldFolder.h"

#include <map>

namespace tessary::lsp {

namespace {

// A document on its own, named by its file's name as the server names it.
std::vector<world::Diagnostic> checkAlone(const TextDocument& document, world::Server server)
{
    const std::optional<std::filesystem::path> path = pathOfUri(document.uri());
    const std::string name = path ? path->filename().string() : document.uri();
    const check::SourceFile source{name, *document.kind(), document.bytes()};
    return check::checkFile(source, server).diagnostics;
}

} // namespace

std::optional<std::filesystem::path> worldOfDocument(const TextDocument& document)
{
    const std::optional<std::filesystem::path> path = pathOfUri(document.uri());
    if (!path || !document.kind())
        return std::nullopt;
    return world::worldFolderOfFile(*path);
}

std::optional<std::vector<DocumentProblems>>
checkDocuments(std::span<const TextDocument* const> documents,
               std::span<const TextDocument* const> open, world::Server server,
               std::stop_token stop)
{
    if (stop.stop_requested())
        return std::nullopt;
    std::vector<DocumentProblems> problems;
    // Holds indexes into problems, not pointers, because the vector may move its elements as it
    // grows.
    std::map<std::filesystem::path, std::vector<std::size_t>> worlds; // world: its documents
    for (const TextDocument* document : documents) {
        problems.push_back({document, {}});
        if (!document->kind())
            continue;
        if (const std::optional<std::filesystem::path> world = worldOfDocument(*document))
            worlds[resolvedPath(*world)].push_back(problems.size() - 1);
        else
            problems.back().diagnostics = checkAlone(*document, server);
    }
    if (worlds.empty())
        return problems;

    // Built from every open document with a kind, not only those to be checked: a world's rules
    // may depend on text that is open but unchanged.
    std::vector<world::ReplacedFile> replaced;
    for (const TextDocument* document : open)
        if (const std::optional<std::filesystem::path> path = pathOfUri(document->uri());
            path && document->kind())
            replaced.push_back({*path, document->bytes()});

    for (const auto& [folder, members] : worlds) {
        // Which of the documents the world lists, by the name its diagnostics
        // give the file.
        std::map<std::filesystem::path, std::string> listed; // resolved path: name
        for (const world::WorldFolderFile& file : world::readWorldFolder(folder, replaced).files)
            if (file.replaced)
                listed.emplace(resolvedPath(file.path), file.name);
        std::map<std::string, std::size_t> byName; // listed name: index in problems
        for (const std::size_t member : members) {
            // Always has a value here: worldOfDocument gave this document a world only after
            // pathOfUri had succeeded.
            const auto path = pathOfUri(problems[member].document->uri());
            const auto it = listed.find(resolvedPath(*path));
            if (it != listed.end())
                byName.emplace(it->second, member);
            else
                problems[member].diagnostics = checkAlone(*problems[member].document, server);
        }
        // With no document listed, a check of the whole world could report nothing that is wanted.
        if (byName.empty())
            continue;
        check::CheckResult result = check::checkWorldFolder(folder, server, replaced, stop);
        // Results already gathered for earlier worlds are given up too, so the caller gets
        // everything or nothing.
        if (result.stopped)
            return std::nullopt;
        // The check covers the whole folder, so diagnostics of files that were not asked about are
        // dropped here.
        for (world::Diagnostic& d : result.diagnostics)
            if (const auto it = byName.find(d.file); it != byName.end())
                problems[it->second].diagnostics.push_back(std::move(d));
    }
    return problems;
}

} // namespace tessary::lsp
