#pragma once

#include "world/ParsedWorld.h"
#include "world/Server.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tessary {

// One lib/world folder as one server boots it, for every document of the
// window that lies in it: read off the event-loop thread once, watched, and
// read again when a file of it (or an index file, or a kind's folder)
// changes on disk. The documents' models, and through them navigation, the
// map, the checks, renumbering and Open Zone, ask it for the world.
class OpenWorld : public QObject {
    Q_OBJECT
public:
    // Starts the first reading.
    OpenWorld(std::filesystem::path folder, world::Server server);
    ~OpenWorld() override;

    const std::filesystem::path& folder() const { return m_folder; }
    world::Server server() const { return m_server; }
    // The world as last read (its files as they are on disk), or null before
    // the first reading is done.
    std::shared_ptr<const world::ParsedWorld> world() const { return m_world; }
    // Whether a reading is under way.
    bool isReading() const { return m_reading != nullptr; }

    // The file of `world` that a document saved as `fileName` is (the same
    // file on disk, however the names are written); none when the world
    // lists no such file.
    static std::optional<std::size_t> fileOf(const world::ParsedWorld& world,
                                             const QString& fileName);

signals:
    // The world has been read (again).
    void changed();

private:
    struct Delivery;
    struct Reading;

    void read();
    void watch(const world::ParsedWorld& world);

    std::filesystem::path m_folder;
    world::Server m_server;
    std::shared_ptr<Delivery> m_delivery;
    std::shared_ptr<const world::ParsedWorld> m_world;
    std::shared_ptr<Reading> m_reading;
    QFileSystemWatcher m_watcher;
    QTimer m_reread; // a change on disk is read once the changes stop
};

// The worlds of the window's documents: one per folder and server, made
// when a document of it first asks, and gone with the last document that
// holds it.
class OpenWorlds {
public:
    std::shared_ptr<OpenWorld> of(const std::filesystem::path& folder, world::Server server);

private:
    std::vector<std::weak_ptr<OpenWorld>> m_worlds;
};

} // namespace tessary
