/*
 * Converts file names between Qt's strings and the system's encoded bytes, and looks up the world
 * folder a document's file belongs to.
 */
#include "checkview/DocumentWorld.h"

#include "checker/Checker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessary {

std::filesystem::path localPath(const QString& name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

QString fromLocal(const std::string& name)
{
    return QFile::decodeName(QByteArray::fromStdString(name));
}

std::optional<std::filesystem::path> worldFolderOfFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return std::nullopt;
    QDir folder = QFileInfo(fileName).dir();
    // The search starts one folder above the file's own: for lib/world/wld/30.wld that is
    // lib/world.
    if (!folder.cdUp())
        return std::nullopt;
    return check::worldFolderAt(localPath(folder.path()));
}

} // namespace tessary
