/*
 * Turns the builder's answers into the list of files of one zone. It settles on a world folder,
 * takes that folder's index listing, asks for a number with the known zones in the prompt, and
 * looks the files up. Cancelling ends in an empty list without a message; the other dead ends show
 * an error box first.
 */
#include "shell/ZonePrompt.h"

#include "document/LocalPath.h"
#include "model/WorldModel.h"
#include "widgets/PlatformDialogs.h"
#include "world/WorldFolder.h"
#include "world/ZoneFiles.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace tessary {

QStringList ZonePrompt::ask(QWidget* window, PlatformDialogs& dialogs, std::filesystem::path folder,
                            const world::WorldFolder* listedAlready)
{
    const QString title = tr("Open Zone");
    // The world of the document in front; without one, a folder asked for.
    if (folder.empty()) {
        const QString chosen = dialogs.folderName(window, title, QString());
        if (chosen.isEmpty())
            return {};
        const std::filesystem::path path = localPath(chosen);
        // The chosen folder is taken if it holds the kind folders itself; otherwise worldFolderOf
        // is asked about an index path inside it. Failing both, the choice stays as it is and the
        // check below refuses it.
        folder = world::hasKindFolder(path)
                     ? path
                     : WorldModel::worldFolderOf(path / "index").value_or(path);
        if (!world::hasKindFolder(folder)) {
            dialogs.reportError(window, title,
                                tr("%1 is not a lib/world folder: it has no wld, mob, obj, zon "
                                   "or shp folder.")
                                    .arg(QDir::toNativeSeparators(chosen)));
            return {};
        }
    }
    // The index files as the window's world last read them, else read now.
    std::optional<world::WorldFolder> readNow;
    if (!listedAlready)
        readNow = world::readWorldFolder(folder, {});
    // A reference to one of two listings: readNow is declared outside the if so that it lives as
    // long as this. A listing passed in is used whatever the folder, so it must be that folder's
    // own.
    const world::WorldFolder& listed = listedAlready ? *listedAlready : *readNow;
    QStringList zones;
    for (const int zone : world::zoneNumbers(listed))
        zones << QString::number(zone);
    if (zones.isEmpty()) {
        dialogs.reportError(window, title, tr("The world's index files list no files."));
        return {};
    }
    const QString answer =
        dialogs.inputPrompt(window, title, tr("Zone number (%1):").arg(zones.join(", "))).trimmed();
    if (answer.isEmpty())
        return {};
    // Text such as "30a" leaves this false and so finds no files, which gives the same message as
    // a zone the world does not have.
    bool number = false;
    const int zone = answer.toInt(&number);
    const std::vector<std::filesystem::path> files =
        number ? world::zoneFiles(listed, zone) : std::vector<std::filesystem::path>{};
    if (files.empty()) {
        dialogs.reportError(window, title, tr("The world has no files of zone %1.").arg(answer));
        return {};
    }
    QStringList paths;
    for (const std::filesystem::path& file : files)
        paths << fromLocalPath(file);
    return paths;
}

} // namespace tessary
