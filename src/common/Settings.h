#pragma once

#include <QSettings>

namespace tessary {

// The program's own settings (recent files, the main window's place): the
// platform's user settings of "Tessary". They name files and folders of the
// user's, so the settings file is the user's alone (read and write for its
// owner only), made so before anything is written to it.
QSettings programSettings();

} // namespace tessary
