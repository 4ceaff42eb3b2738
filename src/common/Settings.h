#pragma once

#include <QSettings>

namespace tessary {

// The program's own settings (recent files, the main window's place): the
// platform's user settings of "Tessary".
inline QSettings programSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tessary"),
                     QStringLiteral("Tessary"));
}

} // namespace tessary
