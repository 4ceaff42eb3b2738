/*
 * Builds and queries a parsed set of world files, either a whole folder with the editor's open
 * documents in place of the saved ones, or a single document. Look-ups go to the index of
 * whichever was built, and its file numbers are used directly as positions in m_files, so both
 * must keep the same order. Open documents are copied into the view. Update swaps in one changed
 * document without reading the rest again, and the time stamps tell whether saved files have
 * changed since the view was built.
 */
#include "lsp/WorldView.h"

#include "lsp/FileUri.h"
#include "renumber/IndexFiles.h"

#include <algorithm>
#include <map>

namespace tessary::lsp {

namespace {

// A file's name inside the world folder, from there: "wld/30.wld".
std::string shownName(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    // Works on the spelling of the paths, not the disk. From "/w", "/w/wld/30.wld" is shown as
    // "wld/30.wld", while "/x/30.wld" would begin with ".." and is shown as "30.wld".
    const std::filesystem::path relative = path.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..")
        return path.filename().generic_string();
    return relative.generic_string();
}

} // namespace

const TextDocument& ViewFile::text() const
{
    if (open)
        return *open;
    // The text of a saved file is made when first asked for and then kept, so files nobody looks
    // into cost no line index.
    if (!m_savedText)
        m_savedText =
            std::make_shared<const TextDocument>(TextDocument::ofBytes(uri, parsed->kind, bytes()));
    return *m_savedText;
}

std::unique_ptr<WorldView> WorldView::ofFolder(const std::filesystem::path& folder,
                                               std::span<const TextDocument* const> open,
                                               world::Server server)
{
    auto view = std::make_unique<WorldView>();
    view->m_server = server;
    // The open documents are read from copies, which live as long as the view.
    std::vector<world::ReplacedFile> replaced;
    // Keyed by resolved path, so that a document's URI and the folder's listing can meet even when
    // they spell the path differently.
    std::map<std::filesystem::path, std::shared_ptr<const TextDocument>> openAt; // by path
    for (const TextDocument* document : open)
        if (const auto path = pathOfUri(document->uri()); path && document->kind()) {
            // Documents whose URI gives no path, or that have no kind, are left out. The copy is
            // moved into m_open last, after its other uses.
            auto copy = std::make_shared<const TextDocument>(*document);
            replaced.push_back({*path, copy->bytes()});
            openAt.emplace(resolvedPath(*path), copy);
            view->m_open.push_back(std::move(copy));
        }
    // What is on the disk as it is read: the index files, every saved file.
    const world::WorldFolder listing = world::readWorldFolder(folder, replaced);
    // Stamps are taken before the folder is parsed, so a save between the two shows up later as a
    // change instead of being missed.
    for (const world::IndexReport& index : listing.indexes)
        view->m_stamps.push_back(stampOf(index.name));
    // A replaced file's text comes from the editor, so its time on the disk does not matter.
    for (const world::WorldFolderFile& listed : listing.files)
        if (!listed.replaced)
            view->m_stamps.push_back(stampOf(listed.path));

    view->m_world = world::parseWorldFolder(folder, server, replaced);
    view->m_folder = folder;
    view->m_replaced = replaced;
    const world::ParsedWorld& world = *view->m_world;
    std::size_t unread = 0;
    // The listing holds unread files too, but world.files does not, so two counters run. With
    // files 0, 1 and 2 listed and 1 unread, file 2 takes parsed entry 1. This relies on the unread
    // entries being in listing order.
    for (std::size_t i = 0, parsed = 0; i < world.folder.files.size(); ++i) {
        if (unread < world.unread.size() && world.unread[unread].listed == i) {
            ++unread;
            continue;
        }
        const world::WorldFolderFile& listed = world.folder.files[i];
        auto file = std::make_unique<ViewFile>();
        // Points into world.files, whose elements must therefore stay where they are; update
        // assigns to an element for this reason.
        file->parsed = &world.files[parsed++];
        file->shown = shownName(listed.path, folder);
        const auto it = listed.replaced ? openAt.find(resolvedPath(listed.path)) : openAt.end();
        if (it != openAt.end()) {
            file->uri = it->second->uri();
            file->open = it->second;
        } else {
            file->uri = uriOfPath(std::filesystem::absolute(listed.path));
        }
        view->m_files.push_back(std::move(file));
    }
    return view;
}

std::unique_ptr<WorldView> WorldView::ofDocument(const TextDocument& document, world::Server server)
{
    auto view = std::make_unique<WorldView>();
    view->m_server = server;
    auto file = std::make_unique<ViewFile>();
    file->uri = document.uri();
    const auto path = pathOfUri(document.uri());
    file->shown = path ? path->filename().generic_string() : document.uri();
    file->open = std::make_shared<const TextDocument>(document);
    // Without a kind nothing is parsed. The empty result is still indexed and listed, so the view
    // has its one file and look-ups find no records.
    if (document.kind())
        view->m_document =
            world::parseFile(file->open->bytes(), *document.kind(), server, file->shown);
    // Points to a member of the view itself, so the view must stay at its address; it is handed
    // out by unique_ptr.
    file->parsed = &view->m_document;
    view->m_documentIndex.add(view->m_document);
    view->m_files.push_back(std::move(file));
    return view;
}

PlannedRenumbering WorldView::planRenumbering(const renumber::RenumberTarget& target, int to) const
{
    PlannedRenumbering planned;
    // A single document is planned from its own index, without a second reading and without index
    // files.
    if (!m_world) {
        planned.plan = renumber::planRenumbering(m_documentIndex, target, to);
        return planned;
    }
    // Read again with the records' fields, which the view's own parse leaves out.
    planned.world =
        world::parseWorldFolder(m_folder, m_server, m_replaced, world::RecordDetail::Fields);
    // The world read again as the view read it: its files by the same numbers.
    bool same = planned.world->files.size() == m_files.size();
    // Names are compared in order because rename uses the plan's file numbers on m_files; with
    // another list, edits would land in the wrong file. When the counts differ the loop does not
    // run, so no index goes out of range.
    for (std::size_t i = 0; same && i < m_files.size(); ++i)
        same = planned.world->files[i].name == m_files[i]->parsed->name;
    if (!same) {
        // Reported as a conflict in the plan, the way other refusals reach rename.
        planned.plan.conflicts.push_back(
            "the world's files changed on the disk while the plan was made: try again");
        return planned;
    }
    const std::vector<renumber::IndexText> indexes =
        renumber::readIndexTexts(planned.world->folder, planned.indexBytes);
    planned.plan = renumber::planRenumbering(planned.world->index, target, to, indexes);
    return planned;
}

// Compares URIs as exact text; null when the view has no such file.
const ViewFile* WorldView::file(const std::string& uri) const
{
    for (const auto& file : m_files)
        if (file->uri == uri)
            return file.get();
    return nullptr;
}

// Several records may share a number, and all are returned; none gives an empty list. The pointers
// lead into the view and should not be kept across an update.
std::vector<ViewRecord> WorldView::records(world::RecordType type, int vnum) const
{
    const world::WorldIndex& index = m_world ? m_world->index : m_documentIndex;
    std::vector<ViewRecord> found;
    for (const world::RecordLocation& at : index.find(type, vnum))
        found.push_back({m_files[at.file].get(), &index.record(at)});
    return found;
}

// Pairs each reference with the record it stands in, not the record it names, so it also works for
// a number without a record.
std::vector<ViewReference> WorldView::references(world::RecordType type, int vnum) const
{
    const world::WorldIndex& index = m_world ? m_world->index : m_documentIndex;
    std::vector<ViewReference> found;
    for (const world::ReferenceLocation& at : index.referencesTo(type, vnum)) {
        const world::RecordReference& reference = index.reference(at);
        found.push_back(
            {m_files[at.from.file].get(), &index.record(at.from), reference.role, reference.span});
    }
    return found;
}

// False leaves the view untouched: it is a single document's view, or the document was not open in
// it when it was built.
bool WorldView::update(const TextDocument& document, world::Server server)
{
    if (!m_world)
        return false;
    for (std::size_t id = 0; id < m_files.size(); ++id) {
        ViewFile& file = *m_files[id];
        if (!file.open || file.uri != document.uri())
            continue;
        auto copy = std::make_shared<const TextDocument>(document);
        world::ParsedFile& parsed = m_world->files[id];
        world::ParsedFile fresh;
        // Name, kind and order are taken over from the old entry, so the file keeps its place in
        // the world; only its bytes and what is read from them are new.
        fresh.name = parsed.name;
        fresh.kind = parsed.kind;
        fresh.order = parsed.order;
        fresh.bytes = copy->bytes();
        fresh.facts.keepFields = false; // as the world was read
        world::readFile(fresh, server);
        parsed = std::move(fresh); // in its place: the index points to it
        // Done after the assignment, so the index takes in the new records under the same file
        // number.
        m_world->index.replace(id, parsed);
        // Must come before file.open is overwritten, since the old pointer is what is searched
        // for.
        std::replace(m_open.begin(), m_open.end(), file.open, copy);
        file.open = std::move(copy);
        return true;
    }
    return false;
}

// The error code form does not throw. A file that cannot be read gets the library's fixed error
// time, so one that has vanished differs from its earlier stamp.
WorldView::Stamp WorldView::stampOf(const std::filesystem::path& path)
{
    std::error_code ec;
    return {path, std::filesystem::last_write_time(path, ec)};
}

// Any difference counts, an older time as well as a newer one. Files that were not stamped when
// the view was built are not looked at.
bool WorldView::savedFilesChanged() const
{
    for (const Stamp& stamp : m_stamps)
        if (stampOf(stamp.path).time != stamp.time)
            return true;
    return false;
}

} // namespace tessary::lsp
