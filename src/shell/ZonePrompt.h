#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <filesystem>

class QWidget;

namespace tessary {

namespace world {
struct WorldFolder;
}

class PlatformDialogs;

// File > Open Zone's questions: the world folder when `folder` is none (the
// document in front lies in no world folder), then the zone's number, the
// prompt listing the zones the folder's index files name files of.
class ZonePrompt {
    Q_DECLARE_TR_FUNCTIONS(ZonePrompt)
public:
    // The paths of the zone's files (see world::zoneFiles); none when the
    // builder cancels or the zone has none (said in an error box).
    // `listed` is the folder's index files as the window's world of it read
    // them, if it has.
    static QStringList ask(QWidget* window, PlatformDialogs& dialogs, std::filesystem::path folder,
                           const world::WorldFolder* listed = nullptr);
};

} // namespace tessary
