#include "common/PlatformDialogs.h"
#include "shell/Form1.h"
#include "shell/ProgramLook.h"
#include "shell/StartUp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessary");
    QGuiApplication::setDesktopFileName("tessary");
    QApplication::setWindowIcon(tessary::programIcon());
    tessary::QtPlatformDialogs dialogs;
    // The main window waits hidden until the splash hands over to it. Closing
    // it ends the program, and the hidden splash and dialogs with it.
    tessary::Form1 mainWindow(dialogs);
    // exit() rather than quit(): quit() first asks every window to close, and
    // the dialogs refuse a close they are not left by.
    QObject::connect(
        &mainWindow, &tessary::Form1::programEnding, &app, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
    tessary::StartUp splash(mainWindow);
    splash.show();
    return app.exec();
}
