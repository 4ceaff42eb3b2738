/*
 * Reads a world folder on a detached thread, publishes the result on the object's own thread, then
 * watches the paths that result names. The constructor starts the first reading, and a timer
 * restarted by the watcher's signals starts later ones. A reading carries a shared token, and
 * m_reading holds the one still wanted, so a superseded result is dropped. The worker reaches the
 * object only through the mutex-guarded Delivery, whose pointer the destructor clears.
 */
#include "model/OpenWorld.h"
#include "document/LocalPath.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>

namespace tessary {

// Where the worker thread hands its world: the open world, until it has
// gone. Nothing waits for a worker; one that finishes after the world has
// gone drops what it read.
struct OpenWorld::Delivery {
    std::mutex mutex;
    OpenWorld* world = nullptr;

    template <class F>
    void post(F deliver)
    {
        // Held across both the null check and the queuing, so the destructor can't finish in
        // between. A call still queued when the world goes is discarded by Qt along with its
        // receiver.
        const std::lock_guard lock(mutex);
        if (world)
            QMetaObject::invokeMethod(
                world, [deliver = std::move(deliver), to = world] { deliver(to); },
                Qt::QueuedConnection);
    }
};

// A reading under way: whether it is still wanted.
struct OpenWorld::Reading {
    std::stop_source stop; // requested once another reading supersedes it
};

OpenWorld::OpenWorld(std::filesystem::path folder, world::Server server)
    : m_folder(std::move(folder)), m_server(server), m_delivery(std::make_shared<Delivery>())
{
    m_delivery->world = this;
    m_reread.setSingleShot(true);
    // Each change restarts the wait: changes at 0, 200 and 400 ms give one reading, at about 700
    // ms.
    m_reread.setInterval(300);
    connect(&m_reread, &QTimer::timeout, this, &OpenWorld::read);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_reread.start(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_reread.start(); });
    read();
}

OpenWorld::~OpenWorld()
{
    if (m_reading)
        m_reading->stop.request_stop();
    const std::lock_guard lock(m_delivery->mutex);
    m_delivery->world = nullptr;
}

std::optional<std::size_t> OpenWorld::fileOf(const world::ParsedWorld& world,
                                             const QString& fileName)
{
    if (fileName.isEmpty())
        return std::nullopt;
    const std::filesystem::path path = localPath(QFileInfo(fileName).absoluteFilePath());
    // The file's own name first: only a file of that name (in any case) can
    // be the same file, and comparing names is cheap.
    const std::filesystem::path name = path.filename();
    for (std::size_t i = 0; i < world.index.fileCount(); ++i) {
        const std::filesystem::path listed(world.index.file(i).name);
        if (fromLocalPath(listed.filename()).compare(fromLocalPath(name), Qt::CaseInsensitive) != 0)
            continue;
        std::error_code error;
        // With an error code, a listed file that can't be examined counts as no match instead of
        // throwing, and the search goes on.
        if (std::filesystem::equivalent(listed, path, error))
            return i;
    }
    return std::nullopt;
}

void OpenWorld::read()
{
    if (m_reading)
        m_reading->stop.request_stop();
    auto state = std::make_shared<Reading>();
    m_reading = state;
    std::thread([delivery = m_delivery, state, folder = m_folder, server = m_server] {
        const std::stop_token stop = state->stop.get_token();
        std::shared_ptr<const world::ParsedWorld> world =
            world::parseWorldFolder(folder, server, {}, world::RecordDetail::References, stop);
        if (stop.stop_requested())
            return;
        delivery->post([state, world](OpenWorld* open) {
            // Checked again on the object's thread: another read() may have replaced m_reading
            // after the worker's own stop check, while this call was queued.
            if (open->m_reading != state)
                return;
            // Cleared before changed() goes out, so a slot that asks isReading() gets false and
            // finds the new world in place.
            open->m_reading.reset();
            open->m_world = world;
            open->watch(*world);
            emit open->changed();
        });
    }).detach();
}

void OpenWorld::watch(const world::ParsedWorld& world)
{
    QStringList paths;
    for (const world::IndexReport& index : world.folder.indexes) {
        const QString name = fromLocalPath(index.name);
        // The folder is watched as well because QFileSystemWatcher drops a file once it is renamed
        // or removed. When a save replaces the file, the folder's signal still leads to a reading,
        // and this function then adds the path again.
        paths << name << QFileInfo(name).absolutePath();
    }
    for (const world::WorldFolderFile& file : world.folder.files)
        paths << fromLocalPath(file.path);
    paths.removeDuplicates();
    QStringList fresh;
    const QStringList files = m_watcher.files();
    const QStringList directories = m_watcher.directories();
    QSet<QString> watched(files.begin(), files.end());
    watched.unite(QSet<QString>(directories.begin(), directories.end()));
    for (const QString& path : paths)
        if (!watched.contains(path) && QFileInfo::exists(path))
            fresh << path;
    if (!fresh.isEmpty())
        m_watcher.addPaths(fresh);
}

std::shared_ptr<OpenWorld> OpenWorlds::of(const std::filesystem::path& folder, world::Server server)
{
    std::erase_if(m_worlds, [](const std::weak_ptr<OpenWorld>& w) { return w.expired(); });
    // Folders are compared as written, not on disk, so two spellings of one folder get separate
    // worlds.
    for (const std::weak_ptr<OpenWorld>& held : m_worlds)
        if (std::shared_ptr<OpenWorld> world = held.lock();
            world && world->folder() == folder && world->server() == server)
            return world;
    auto world = std::make_shared<OpenWorld>(folder, server);
    m_worlds.push_back(world);
    return world;
}

} // namespace tessary
