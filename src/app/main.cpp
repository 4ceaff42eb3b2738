#include "common/PlatformDialogs.h"
#include "shell/Form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessary");
    tessary::QtPlatformDialogs dialogs;
    tessary::Form1 mainWindow(dialogs);
    QObject::connect(&mainWindow, &tessary::Form1::programEnding, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    mainWindow.show();
    return app.exec();
}
