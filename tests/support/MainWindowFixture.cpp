/*
 * Runs a real main window whose platform dialogs are answered from queues the test fills
 * beforehand. openWindow builds the dialogs and then the window that refers to them, and
 * closeWindow takes both down, so the other methods work only between these two calls.
 */
#include "support/MainWindowFixture.h"

#include "model/WorldModel.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"
#include "widgets/Settings.h"

#include <QAction>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace tessary::test {

void useTestSettings()
{
    // The program's settings go to a folder of the test run's own, never to
    // the user's.
    static QTemporaryDir folder;
    // The path has to be set before the settings objects are made, as existing ones keep theirs.
    // The folder is static, so the tests of a run share it and clear() removes what an earlier one
    // stored.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    programSettings().clear();
}

void MainWindowFixture::openWindow(std::optional<FileKind> kind)
{
    useTestSettings();
    dialogs = std::make_unique<ScriptedDialogs>();
    form = std::make_unique<Form1>(*dialogs);
    form->show();
    if (kind)
        form->newDocument(*kind);
}

void MainWindowFixture::closeWindow()
{
    endModalScripts();
    const bool allUsed = dialogs->fileNames.empty() && dialogs->folderNames.empty() &&
                         dialogs->answers.empty() && dialogs->inputs.empty();
    // The window holds a reference to the dialogs and so goes first. QVERIFY2 returns on failure,
    // so it comes after both are gone.
    form.reset();
    dialogs.reset();
    QVERIFY2(allUsed, "every scripted answer was used");
}

QByteArray MainWindowFixture::doc() const
{
    const std::string bytes = form->document().bytes();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void MainWindowFixture::trigger(const char* actionName) const
{
    child<QAction>(form.get(), actionName)->trigger();
}

void MainWindowFixture::inDialog(const char* actionName, const QString& window,
                                 const std::function<void(QWidget*)>& fill) const
{
    inModal(
        window, [&] { trigger(actionName); }, fill);
}

void MainWindowFixture::open(const QString& path)
{
    form->openFile(path);
    // A load that is already over has sent its signal, and a spy made now would wait for it in
    // vain.
    if (form->document().isLoading()) {
        QSignalSpy done(&form->document(), &Document::loadFinished);
        QVERIFY(done.wait(30000));
    }
    if (!form->worldModel().worldFolder().empty())
        QTRY_VERIFY(form->worldModel().world() != nullptr);
}

void MainWindowFixture::caretAt(const QString& text)
{
    TextArea* area = form->textArea();
    const int at = static_cast<int>(area->document()->toPlainText().indexOf(text));
    QVERIFY2(at >= 0, qPrintable(text));
    // textCursor() gives a copy, so the moved cursor must be set back.
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(at);
    area->setTextCursor(cursor);
}

} // namespace tessary::test
