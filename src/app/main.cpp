#include "Version.h"
#include "document/LocalPath.h"
#include "shell/Form1.h"
#include "shell/ProgramLook.h"
#include "shell/StartUp.h"
#include "widgets/PlatformDialogs.h"

#include <QApplication>
#include <QCommandLineParser>

#include <filesystem>
#include <string_view>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessary");
    QApplication::setApplicationVersion(
        QString::fromLatin1(tessary::kVersion.data(), qsizetype(tessary::kVersion.size())));
    QGuiApplication::setDesktopFileName("tessary");
    QApplication::setWindowIcon(tessary::programIcon());

    QCommandLineParser arguments;
    arguments.setApplicationDescription(
        QApplication::translate("main", "An editor for the world files of a CircleMUD server."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(
        "file",
        QApplication::translate("main", "The world files to open, each in a tab (.wld, .mob, "
                                        ".obj, .shp or .zon: the kind is taken from the name)."),
        "[file...]");
    const QCommandLineOption noSplash(
        "no-splash", QApplication::translate("main", "Start with the main window, no splash."));
    arguments.addOption(noSplash);
    arguments.process(app);
    const QStringList files = arguments.positionalArguments();

    tessary::QtPlatformDialogs dialogs;
    // The main window waits hidden until the splash hands over to it. Closing
    // it ends the program, and the hidden splash and dialogs with it.
    tessary::Form1 mainWindow(dialogs);
    // exit() rather than quit(): quit() first asks every window to close, and
    // the dialogs refuse a close they are not left by.
    QObject::connect(
        &mainWindow, &tessary::Form1::programEnding, &app, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
    // Each file by its name's own bytes (the parser's names have U+FFFD for
    // bytes that are not UTF-8): the arguments are found in argv in order.
    QStringList paths;
    int next = 1;
    for (const QString& file : files) {
        QString named = file;
        for (; next < argc; ++next) {
            if (QString::fromLocal8Bit(argv[next]) == file) {
                named = tessary::fromLocalPath(std::string_view(argv[next++]));
                break;
            }
        }
        paths << tessary::fromLocalPath(
            std::filesystem::absolute(tessary::localPath(named)).lexically_normal());
    }
    if (arguments.isSet(noSplash) || !tessary::StartUp::wanted()) {
        mainWindow.show();
        if (!paths.isEmpty())
            QMetaObject::invokeMethod(
                &mainWindow, [&mainWindow, paths] { mainWindow.openFilesInTabs(paths); },
                Qt::QueuedConnection);
        return app.exec();
    }
    tessary::StartUp splash(mainWindow);
    if (!paths.isEmpty())
        QObject::connect(&splash, &tessary::StartUp::handedOver, &mainWindow,
                         [&mainWindow, paths] { mainWindow.openFilesInTabs(paths); });
    splash.show();
    return app.exec();
}
