#include "widgets/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessary {

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The settings file exists, readable and writable by its owner alone. The
// settings are written through a new file that takes the old one's
// permissions, so a file made so stays so.
void keepPrivate(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        QFile file(path);
        (void)file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
        return;
    }
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (info.permissions() & others)
        QFile::setPermissions(path, kOwnerOnly);
}

} // namespace

QSettings programSettings()
{
    const auto open = [] {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tessary"),
                         QStringLiteral("Tessary"));
    };
    keepPrivate(open().fileName());
    return open();
}

} // namespace tessary
