// Opens files made of very long lines in the main window (word wrap on, as
// it starts) under the offscreen platform, and prints for each: the open,
// from File > Open until the text is in or the file is refused, and the
// longest turn of the event loop during it; then the longest turn while the
// view goes to the end of the text and back (Ctrl+End, Ctrl+Home) and pages
// down. Target: every turn < 100 ms.
//
//   long_line_bench [--one NAME]
#include "shell/Form1.h"
#include "support/WindowBench.h"
#include "view/TextArea.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace tessary;
using namespace tessary::bench;

namespace {

struct Row {
    const char* name;
    qsizetype bytes;
    char fill; // the byte the line is made of
};

constexpr Row kRows[] = {
    {"4 KB line", 4 << 10, 'a'}, {"16 KB line", 16 << 10, 'a'}, {"64 KB line", 64 << 10, 'a'},
    {"1 MB line", 1 << 20, 'a'}, {"10 MB line", 10 << 20, 'a'}, {"20 MB NUL", 20 << 20, '\0'},
};

void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(widget, &up);
}

int measureOne(const Row& row)
{
    QTemporaryDir folder;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString path = folder.filePath("long.wld");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(row.bytes, row.fill)) < 0 ||
            f.write("\r\n") < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    FixedDialogs dialogs;
    dialogs.path = path;
    auto form = std::make_unique<Form1>(dialogs);
    form->show();
    QCoreApplication::processEvents();
    bool ended = false;
    QObject::connect(&form->document(), &Document::loadFinished, [&] { ended = true; });
    QObject::connect(&form->document(), &Document::loadFailed, [&] { ended = true; });
    double open = 0;
    const double openTurn = longestTurnWhile(
        [&] {
            form->openDocument(FileKind::World);
            if (!form->document().isLoading())
                ended = true; // refused at once
        },
        [&] { return ended; }, &open);
    const bool opened = form->document().fileName() == path;
    TextArea* text = form->textArea();
    int step = 0;
    const double scrollTurn =
        longestTurnWhile([&] { step = 0; },
                         [&] {
                             switch (step++) {
                             case 0:
                                 press(text, Qt::Key_End, Qt::ControlModifier);
                                 return false;
                             case 1:
                                 press(text, Qt::Key_Home, Qt::ControlModifier);
                                 return false;
                             case 2:
                             case 3:
                             case 4:
                                 press(text, Qt::Key_PageDown);
                                 return false;
                             default:
                                 return true;
                             }
                         });
    const bool met = openTurn < 100 && scrollTurn < 100;
    std::printf("%-11s %9.1f %9.1f %9.1f  %-8s %-4s %s\n", row.name, open, openTurn, scrollTurn,
                opened ? "opened" : "refused",
                text->lineWrapMode() == QPlainTextEdit::NoWrap ? "off" : "on",
                met ? "met" : "NOT met");
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == "--one") {
        for (const Row& row : kRows)
            if (args[2] == QLatin1String(row.name))
                return measureOne(row);
        return 2;
    }
    std::printf("%-11s %9s %9s %9s  %-8s %-4s\n", "file", "open", "turn", "scroll", "", "wrap");
    std::printf("%-11s %9s %9s %9s\n", "", "ms", "ms", "ms");
    std::fflush(stdout);
    bool met = true;
    for (const Row& row : kRows) {
        // Each in a process of its own, so that none pays for the one before.
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(QCoreApplication::applicationFilePath(), {"--one", row.name});
        one.waitForFinished(-1);
        met = met && one.exitStatus() == QProcess::NormalExit && one.exitCode() == 0;
    }
    std::printf("target: every turn of the event loop < 100 ms, opening and scrolling: %s\n",
                met ? "met" : "NOT met");
    return 0;
}
