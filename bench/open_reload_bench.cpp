// Measures, each case in a process of its own, under the offscreen platform:
//   - open: the peak memory from File > Open of a generated room file of 64
//     MB (CR LF and LF) until the window is idle after it (the text in, the
//     world model's records read, the colours done), beside the memory the
//     window then keeps (its steady state), with the file in a lib/world
//     folder (whose world is read as well) and outside one;
//   - reload: the longest turn of the event loop from Reload on the
//     changed-on-disk bar, for the same file rewritten by another program,
//     until the window is idle again, and the peak memory meanwhile beside
//     the open's.
// Targets: the peak at open within 1.5 times the steady state; every turn of
// Reload under 100 ms; the memory it takes at its peak (above what the window
// held with the file open) no more than the open of the file took at its
// peak. Beside it, for comparison, the peak of an Open of the same file over
// the open one (which holds the old text and the new at once, as a reload
// does, the old one for Undo).
//
//   open_reload_bench [OPEN-MB [RELOAD-MB]]   (64 and 256 by default)
#include "highlight/WorldHighlighter.h"
#include "model/WorldModel.h"
#include "shell/Form1.h"
#include "support/WindowBench.h"
#include "view/TextArea.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

#include <malloc.h>

using namespace tessary;
using namespace tessary::bench;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray roomFile(qsizetype mb, LineEnd lineEnd, int fountainEvery = 0)
{
    QByteArray file = templeRooms(mb << 20, fountainEvery);
    if (lineEnd == LineEnd::Lf)
        file.replace("\r\n", "\n");
    return file;
}

// Runs events until the window is idle after an open or a reload.
void waitIdle(Form1& form, const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while ((!done() || form.worldModel().isReading() ||
            !form.highlighter()->isUpToDate()) &&
           clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

struct Opened {
    double before = 0; // the memory before the open
    double peak = 0;   // the peak from the open until idle, above `before`
};

Opened openIdle(Form1& form)
{
    bool loaded = false;
    const QMetaObject::Connection connection =
        QObject::connect(&form.document(), &Document::loadFinished, [&] { loaded = true; });
    Opened opened;
    opened.before = memory("VmRSS");
    resetPeakMemory();
    form.openDocument(FileKind::World);
    waitIdle(form, [&] { return loaded; });
    opened.peak = memory("VmHWM") - opened.before;
    QObject::disconnect(connection);
    return opened;
}

// The file in a lib/world folder of its own, or alone in a folder.
QString placeFile(const QTemporaryDir& folder, bool inWorld, const QByteArray& bytes)
{
    QString path = folder.path() + "/30.wld";
    if (inWorld) {
        QDir(folder.path()).mkpath("world/wld");
        writeFile(folder.path() + "/world/wld/index", "30.wld\n$\n");
        path = folder.path() + "/world/wld/30.wld";
    }
    writeFile(path, bytes);
    return path;
}

int measureOpen(qsizetype mb, LineEnd lineEnd, bool inWorld)
{
    QTemporaryDir folder;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QByteArray bytes = roomFile(mb, lineEnd);
    const auto size = static_cast<double>(bytes.size());
    FixedDialogs dialogs;
    dialogs.path = placeFile(folder, inWorld, bytes);
    bytes = QByteArray();
    Form1 form(dialogs);
    form.show();
    QCoreApplication::processEvents();
    const Opened opened = openIdle(form);
    // What the window keeps once idle (the memory freed given back first).
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    malloc_trim(0);
    const double steady = memory("VmRSS") - opened.before;
    const double ratio = opened.peak / steady;
    std::printf("%4lld %5s %8s %7.2f %7.2f %6.2f %s\n", static_cast<long long>(mb),
                lineEnd == LineEnd::Lf ? "LF" : "CR LF", inWorld ? "world" : "alone",
                opened.peak / size, steady / size, ratio, ratio <= 1.5 ? "met" : "NOT met");
    std::fflush(stdout);
    return ratio <= 1.5 ? 0 : 1;
}

int measureReload(qsizetype mb, LineEnd lineEnd)
{
    QTemporaryDir folder;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QByteArray bytes = roomFile(mb, lineEnd);
    const auto size = static_cast<double>(bytes.size());
    FixedDialogs dialogs;
    dialogs.path = placeFile(folder, false, bytes);
    bytes = QByteArray();
    Form1 form(dialogs);
    form.show();
    QCoreApplication::processEvents();
    const Opened first = openIdle(form);
    // The yardstick: an open of the file over the open one (the old text
    // stays until the new one is whole, as a reload keeps it for Undo).
    const Opened opened = openIdle(form);

    // Another program's version, put in place by a rename.
    {
        const QString other = folder.path() + "/other.wld";
        writeFile(other, roomFile(mb, lineEnd, 7));
        QFile::remove(dialogs.path);
        QFile::rename(other, dialogs.path);
    }
    auto* reload = form.findChild<QPushButton*>("ChangedOnDiskReload");
    QElapsedTimer clock;
    clock.start();
    while (!reload->isVisible() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!reload->isVisible()) {
        std::fprintf(stderr, "the changed-on-disk bar did not show\n");
        return 1;
    }
    resetPeakMemory();
    bool clicked = false;
    double total = 0;
    const double longest = longestTurnWhile(
        [&] {
            reload->click();
            clicked = true;
        },
        [&] {
            return clicked && !form.textArea()->isReadOnly() &&
                   !form.worldModel().isReading() && form.highlighter()->isUpToDate();
        },
        &total);
    // The peak above the memory before the open, as the open's is.
    const double peak = memory("VmHWM") - opened.before;
    const bool met = longest < 100 && peak <= first.peak;
    std::printf("%4lld %5s %8.0f %8.0f %8.2f %8.2f %8.2f %s\n", static_cast<long long>(mb),
                lineEnd == LineEnd::Lf ? "LF" : "CR LF", longest, total, peak / size,
                first.peak / size, opened.peak / size, met ? "met" : "NOT met");
    std::fflush(stdout);
    return met ? 0 : 1;
}

bool runOne(const QStringList& args)
{
    QProcess one;
    one.setProcessChannelMode(QProcess::ForwardedChannels);
    one.start(QCoreApplication::applicationFilePath(), args);
    one.waitForFinished(-1);
    return one.exitStatus() == QProcess::NormalExit && one.exitCode() == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto ends = [](const QString& name) {
        return name == "LF" ? LineEnd::Lf : LineEnd::CrLf;
    };
    if (args.size() == 5 && args[1] == "--open")
        return measureOpen(args[2].toLongLong(), ends(args[3]), args[4] == "world");
    if (args.size() == 4 && args[1] == "--reload")
        return measureReload(args[2].toLongLong(), ends(args[3]));
    const qsizetype openMb = args.size() > 1 ? args[1].toLongLong() : 64;
    const qsizetype reloadMb = args.size() > 2 ? args[2].toLongLong() : 256;

    bool met = true;
    std::printf("peak memory at open until idle, and the steady state after, in bytes a file "
                "byte (target: peak <= 1.5 x steady)\n%4s %5s %8s %7s %7s %6s\n", "MB", "ends",
                "where", "peak", "steady", "ratio");
    std::fflush(stdout);
    for (const char* e : {"CR LF", "LF"})
        for (const char* where : {"world", "alone"})
            met = runOne({"--open", QString::number(openMb), e, where}) && met;
    std::printf("\nReload on the changed-on-disk bar until idle (target: every turn < 100 ms, "
                "peak <= the open's peak)\n%4s %5s %8s %8s %8s %8s %8s\n%4s %5s %8s %8s %8s %8s %8s\n",
                "MB", "ends", "longest", "all", "peak", "open", "reopen", "", "", "ms", "ms",
                "B/byte", "B/byte", "B/byte");
    std::fflush(stdout);
    for (const char* e : {"CR LF", "LF"})
        met = runOne({"--reload", QString::number(reloadMb), e}) && met;
    std::printf("targets: %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
