// Measures the main window on generated CR LF world documents of 1, 16 and
// 64 MB under the offscreen platform and prints the figures:
//   - reading the file's bytes alone (the yardstick),
//   - File > Open until the text is in and the window idle, and the longest
//     single turn of the event loop during it,
//   - one InsertRecord of a 300-byte record in the middle,
//   - one typed character in the middle,
//   - Save.
// Targets: longest turn under 100 ms at every size; InsertRecord and a
// keystroke under 2 ms at 64 MB; Save within 5 times the plain read.
//
//   editor_bench [SIZE-IN-MB ...]
#include "common/PlatformDialogs.h"
#include "shell/Form1.h"
#include "shell/TextArea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace tessary;

namespace {

// Answers every file dialog with one path.
class FixedDialogs final : public PlatformDialogs {
public:
    QString path;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return path;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return path;
    }
    QString folderName(QWidget*, const QString&, const QString&) override { return {}; }
    Answer askYesNoCancel(QWidget*, const QString&, const QString&) override { return Answer::No; }
    QString inputPrompt(QWidget*, const QString&, const QString&) override { return {}; }
    void reportError(QWidget*, const QString&, const QString& text) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
};

QByteArray worldDocument(qsizetype bytes, LineEnd lineEnd)
{
    QByteArray doc;
    doc.reserve(bytes + 512);
    for (int vnum = 3000; doc.size() < bytes; ++vnum) {
        doc += "#" + QByteArray::number(vnum) + "\r\n";
        doc += "The Temple Of Midgaard~\r\n";
        doc += "   You are in the southern end of the temple hall in the Temple of Midgaard.\r\n"
               "The temple has been constructed from giant marble blocks, eternal in\r\n"
               "appearance, and most of the walls are covered by ancient wall paintings.\r\n~\r\n";
        doc += "30 cd 0\r\nD0\r\n~\r\n~\r\n0 -1 " + QByteArray::number(vnum + 1) + "\r\nS\r\n";
    }
    doc += "$~\r\n";
    if (lineEnd == LineEnd::Lf)
        doc.replace("\r\n", "\n");
    return doc;
}

double ms(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Times `action` plus the events it leaves for the event loop.
template <class F>
double timed(F action)
{
    QElapsedTimer t;
    t.start();
    action();
    QCoreApplication::processEvents();
    return ms(t);
}

struct Figures {
    double read, open, longestTurn, insert, key, save;
};

Figures measure(qsizetype megabytes, LineEnd lineEnd, const QString& folder)
{
    const QString path = folder + QStringLiteral("/bench%1.WLD").arg(megabytes);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(worldDocument(megabytes << 20, lineEnd)) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    Figures fig{};
    fig.read = timed([&] {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            (void)f.readAll();
    });

    FixedDialogs dialogs;
    dialogs.path = path;
    Form1 form(dialogs);
    form.show();
    QCoreApplication::processEvents();

    // Open: a timer that fires at every turn of the event loop measures the
    // longest turn between two firings.
    QElapsedTimer sinceTurn;
    double longest = 0;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longest = std::max(longest, ms(sinceTurn));
        sinceTurn.restart();
    });
    bool loaded = false;
    QObject::connect(&form.document(), &Document::loadFinished, [&] { loaded = true; });
    QElapsedTimer open;
    open.start();
    sinceTurn.start();
    heartbeat.start();
    QTimer::singleShot(0, &form, [&] { form.openDocument(FileKind::World); });
    while (!loaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    fig.open = ms(open);
    heartbeat.stop();
    longest = std::max(longest, ms(sinceTurn));
    fig.longestTurn = longest;

    TextArea* text = form.textArea();
    auto caretToMiddle = [&] {
        QTextCursor c = text->textCursor();
        c.setPosition(text->document()->characterCount() / 2);
        text->setTextCursor(c);
        QCoreApplication::processEvents();
    };
    const std::string record(298, 'r');
    caretToMiddle();
    fig.insert = timed([&] { form.insertRecord(record + "\r\n"); });

    caretToMiddle();
    fig.key = timed([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(text, &press);
        QApplication::sendEvent(text, &release);
    });

    fig.save = timed([&] { form.save(); });
    QFile::remove(path);
    return fig;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::vector<qsizetype> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1, 16, 64};

    QTemporaryDir folder;
    // The main window keeps its recent files in the settings: not the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    std::printf("%6s %6s %10s %10s %12s %12s %10s %10s %12s\n", "MB", "ends", "read ms", "open ms",
                "longest ms", "insert ms", "key ms", "save ms", "save/read");
    bool met = true;
    for (const LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf})
        for (qsizetype mb : sizes) {
            // LF documents at the larger sizes: the files of a Unix server.
            if (lineEnd == LineEnd::Lf && mb < 16)
                continue;
            const Figures f = measure(mb, lineEnd, folder.path());
            std::printf("%6lld %6s %10.1f %10.1f %12.1f %12.3f %10.3f %10.1f %12.1f\n",
                        static_cast<long long>(mb), lineEnd == LineEnd::Lf ? "LF" : "CR LF", f.read,
                        f.open, f.longestTurn, f.insert, f.key, f.save, f.save / f.read);
            met = met && f.longestTurn < 100 && (mb < 64 || (f.insert < 2 && f.key < 2)) &&
                  f.save < 5 * f.read;
            std::fflush(stdout);
        }
    std::printf(
        "targets (longest turn < 100 ms; insert and key < 2 ms at 64 MB; save < 5 x read): %s\n",
        met ? "met" : "NOT met");
    return 0;
}
