#include "lsp/WorldView.h"

#include "lsp/FileUri.h"

#include <array>
#include <map>

namespace tessary::lsp {

namespace {

std::int64_t keyOf(world::RecordType type, int vnum)
{
    return static_cast<std::int64_t>(type) * (std::int64_t{1} << 32) + vnum;
}

std::filesystem::path resolvedPath(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::weakly_canonical(path, ec);
}

// A file's name inside the world folder, from there: "wld/30.wld".
std::string shownName(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    const std::filesystem::path relative = path.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..")
        return path.filename().generic_string();
    return relative.generic_string();
}

constexpr std::array<const char*, 5> kKindFolders{"zon", "wld", "mob", "obj", "shp"};

} // namespace

const TextDocument& ViewFile::text() const
{
    if (open)
        return *open;
    if (!m_savedText)
        m_savedText =
            std::make_shared<const TextDocument>(TextDocument::ofBytes(uri, parsed.kind, bytes()));
    return *m_savedText;
}

std::unique_ptr<WorldView> WorldView::ofFolder(const std::filesystem::path& folder,
                                               std::span<const TextDocument* const> open,
                                               world::Server server)
{
    auto view = std::make_unique<WorldView>();
    view->m_folder = folder;
    std::vector<world::ReplacedFile> replaced;
    std::map<std::filesystem::path, const TextDocument*> openAt; // resolved path: document
    for (const TextDocument* document : open)
        if (const auto path = pathOfUri(document->uri()); path && document->kind()) {
            replaced.push_back({*path, document->bytes()});
            openAt.emplace(resolvedPath(*path), document);
        }
    for (const char* kind : kKindFolders)
        view->m_stamps.push_back(stampOf(folder / kind / "index"));

    const world::WorldFolder listed = world::readWorldFolder(folder, replaced);
    for (const world::WorldFolderFile& listedFile : listed.files) {
        auto file = std::make_unique<ViewFile>();
        std::string_view bytes;
        if (listedFile.replaced) {
            const auto it = openAt.find(resolvedPath(listedFile.path));
            if (it == openAt.end())
                continue;
            file->uri = it->second->uri();
            file->open = std::make_shared<const TextDocument>(*it->second);
            bytes = file->open->bytes();
        } else {
            view->m_stamps.push_back(stampOf(listedFile.path));
            if (!file->saved.read(listedFile.path))
                continue; // the checker reports it
            file->uri = uriOfPath(std::filesystem::absolute(listedFile.path));
            bytes = file->saved.view();
        }
        file->shown = shownName(listedFile.path, folder);
        file->parsed = world::parseFile(bytes, listedFile.kind, server, listedFile.name);
        view->m_files.push_back(std::move(file));
    }
    view->index();
    return view;
}

std::unique_ptr<WorldView> WorldView::ofDocument(const TextDocument& document, world::Server server)
{
    auto view = std::make_unique<WorldView>();
    auto file = std::make_unique<ViewFile>();
    file->uri = document.uri();
    const auto path = pathOfUri(document.uri());
    file->shown = path ? path->filename().generic_string() : document.uri();
    file->open = std::make_shared<const TextDocument>(document);
    if (document.kind())
        file->parsed = world::parseFile(file->open->bytes(), *document.kind(), server, file->shown);
    view->m_files.push_back(std::move(file));
    view->index();
    return view;
}

void WorldView::index()
{
    for (const auto& file : m_files)
        for (const world::ParsedRecord& record : file->parsed.records()) {
            if (record.type != world::RecordType::ZoneCommand)
                m_records[keyOf(record.type, record.vnum)].push_back({file.get(), &record});
            for (const world::RecordReference& reference : record.references)
                m_references[keyOf(world::referencedType(reference.role), reference.vnum)]
                    .push_back({file.get(), &record, &reference});
        }
}

const ViewFile* WorldView::file(const std::string& uri) const
{
    for (const auto& file : m_files)
        if (file->uri == uri)
            return file.get();
    return nullptr;
}

std::vector<ViewRecord> WorldView::records(world::RecordType type, int vnum) const
{
    const auto it = m_records.find(keyOf(type, vnum));
    return it == m_records.end() ? std::vector<ViewRecord>{} : it->second;
}

std::vector<ViewReference> WorldView::references(world::RecordType type, int vnum) const
{
    const auto it = m_references.find(keyOf(type, vnum));
    return it == m_references.end() ? std::vector<ViewReference>{} : it->second;
}

WorldView::Stamp WorldView::stampOf(const std::filesystem::path& path)
{
    std::error_code ec;
    return {path, std::filesystem::last_write_time(path, ec)};
}

bool WorldView::savedFilesChanged() const
{
    for (const Stamp& stamp : m_stamps) {
        if (stampOf(stamp.path).time != stamp.time)
            return true;
    }
    return false;
}

} // namespace tessary::lsp
