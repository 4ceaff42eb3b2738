#pragma once

#include "document/FileKinds.h"
#include "shell/Form1.h"
#include "support/ScriptedDialogs.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tessary::test {

// Points the program's settings at a folder of this test run, emptied.
void useTestSettings();

// The main window with scripted platform dialogs, for the window tests: a
// test class derives from it, calls openWindow in its init and closeWindow in
// its cleanup.
class MainWindowFixture {
protected:
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<Form1> form;

    // A shown main window; with a kind, File > New of that kind has run.
    void openWindow(std::optional<FileKind> kind = std::nullopt);
    // Fails the test for scripted answers or modal windows left unused, and
    // ends the window.
    void closeWindow();

    // The document as the bytes Save writes.
    QByteArray doc() const;
    void trigger(const char* actionName) const;

    // Opens the file at `path` and waits until its text is in and, when it
    // lies in a world folder, the world has been read.
    void open(const QString& path);
    // Puts the caret at the first place the text holds `text`.
    void caretAt(const QString& text);

    // Triggers the menu entry `actionName` and runs `fill` in the modal
    // window named `window` it opens; fails when that window never comes up.
    void inDialog(const char* actionName, const QString& window,
                  const std::function<void(QWidget*)>& fill) const;
};

} // namespace tessary::test
