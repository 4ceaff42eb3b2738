#include "support/MainWindowFixture.h"

#include "common/Settings.h"
#include "support/WidgetFinder.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace tessary::test {

void useTestSettings()
{
    // The program's settings go to a folder of the test run's own, never to
    // the user's.
    static QTemporaryDir folder;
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

} // namespace tessary::test
