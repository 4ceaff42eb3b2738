#pragma once

#include <QSettings>

namespace tessary {

// The program's own settings (recent files, the main window's place): the
// platform's user settings of "Tessary". They name files and folders of the
// user's, so the settings file is the user's alone (read and write for its
// owner only), made so before anything is written to it.
QSettings programSettings();

// The keys of the program's settings, all in one place.
namespace settingsKey {

// The main window's size, place and maximised state when it was last closed.
inline const QString kWindowGeometry = QStringLiteral("window/geometry");
// Its docks: which are open, where, and their sizes.
inline const QString kDockState = QStringLiteral("window/docks");
// The files last opened or saved, newest first.
inline const QString kRecentFiles = QStringLiteral("recentFiles");
// The View menu's choices.
inline const QString kWordWrap = QStringLiteral("view/wordWrap");
inline const QString kFixedFont = QStringLiteral("view/fixedFont");
inline const QString kColumnGuide = QStringLiteral("view/columnGuide");
// Whether Edit Record's Replace writes a changed flag field in letter form
// (otherwise in the form it stands in).
inline const QString kChangedFlagsAsLetters = QStringLiteral("edit/changedFlagsAsLetters");
// The line end of a new document that follows none from a world folder:
// "CRLF" or "LF".
inline const QString kNewFileLineEnd = QStringLiteral("file/newFileLineEnd");
// The lib/world folder last checked.
inline const QString kWorldFolder = QStringLiteral("check/worldFolder");
// The server whose loader a check follows: "3.0" or "3.1".
inline const QString kServer = QStringLiteral("check/server");
// Whether a world check lists only the problems of the files open in the window.
inline const QString kOnlyMyFiles = QStringLiteral("check/onlyMyFiles");

} // namespace settingsKey

} // namespace tessary
