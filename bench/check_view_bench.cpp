// Measures Check (F7) in the main window on generated CR LF world documents
// (64 MB by default) under the offscreen platform, a few problems spread
// through each, and prints:
//   - taking the document's bytes alone, and the check of those bytes alone
//     (what the worker thread does),
//   - Check until its problems are listed and marked,
//   - the turn of the event loop that starts the check (the bytes are taken
//     in it) and the longest turn after it (the list and the marks).
// Target: no turn of the event loop over 100 ms while checking.
//
//   check_view_bench [SIZE-IN-MB ...]
#include "checkview/CheckDock.h"
#include "model/CheckRequest.h"
#include "document/Document.h"
#include "shell/Form1.h"
#include "support/WindowBench.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace tessary;
using namespace tessary::bench;

namespace {

constexpr int kProblems = 8;

// Rooms in ascending order with long descriptions (room numbers stop at
// 32767, so a large file has large rooms); `kProblems` of them, spread
// evenly, have an exit to a direction that does not exist (a warning each).
std::string worldDocument(std::size_t bytes)
{
    std::string description;
    for (int i = 0; i < 24; ++i)
        description += "   You are in the southern end of the temple hall in the Temple of "
                       "Midgaard, the\r\n";
    const std::string room = "The Temple Of Midgaard~\r\n" + description + "~\r\n30 cd 0\r\n";
    const std::size_t rooms = std::min<std::size_t>(bytes / (room.size() + 40), 32000);
    std::string doc;
    doc.reserve(bytes + 4096);
    for (std::size_t i = 0; i < rooms; ++i) {
        const std::string vnum = std::to_string(1 + i);
        const bool problem = (i + rooms / (2 * kProblems)) % (rooms / kProblems) == 0;
        doc += "#" + vnum + "\r\n" + room + (problem ? "D7" : "D0") + "\r\n~\r\n~\r\n0 -1 " + vnum +
               "\r\nS\r\n";
    }
    doc += "$~\r\n";
    return doc;
}

struct Figures {
    double bytes, check, shown, firstTurn, longestAfter;
    int rows;
};

Figures measure(std::size_t megabytes, const QString& folder)
{
    const QString path = folder + QStringLiteral("/bench%1.wld").arg(megabytes);
    {
        const std::string doc = worldDocument(megabytes << 20);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(doc.data(), static_cast<qint64>(doc.size())) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    FixedDialogs dialogs;
    Form1 form(dialogs);
    form.resize(1000, 800);
    form.show();
    bool loaded = false;
    QObject::connect(&form.document(), &Document::loadFinished, [&] { loaded = true; });
    form.openFile(path);
    while (!loaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();

    Figures fig{};
    QElapsedTimer t;
    t.start();
    CheckRequest request;
    request.bytes = form.document().bytes();
    fig.bytes = ms(t);
    request.name = path.toStdString();
    t.restart();
    fig.rows = static_cast<int>(runCheck(request).result.diagnostics.size());
    fig.check = ms(t);

    // A timer that fires at every turn of the event loop measures each turn.
    auto* dock = form.findChild<CheckDock*>(QStringLiteral("CheckDock"));
    bool shown = false;
    QObject::connect(dock, &CheckDock::checkShown, [&] { shown = true; });
    QElapsedTimer sinceTurn;
    std::vector<double> turns;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        turns.push_back(ms(sinceTurn));
        sinceTurn.restart();
    });
    QElapsedTimer check;
    QTimer::singleShot(0, &form, [&] {
        check.start();
        form.findChild<QAction*>(QStringLiteral("mnuCheckDocument"))->trigger();
    });
    sinceTurn.start();
    heartbeat.start();
    while (!shown)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    fig.shown = ms(check);
    heartbeat.stop();
    turns.push_back(ms(sinceTurn));
    // The first turns are the start and the check's trigger with its bytes.
    const auto trigger =
        std::max_element(turns.begin(), turns.begin() + std::min<std::ptrdiff_t>(3, turns.size()));
    fig.firstTurn = *trigger;
    fig.longestAfter = trigger + 1 < turns.end() ? *std::max_element(trigger + 1, turns.end()) : 0;
    QFile::remove(path);
    return fig;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(static_cast<std::size_t>(std::atoi(argv[i])));
    if (sizes.empty())
        sizes = {64};

    QTemporaryDir folder;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    std::printf("%6s %6s %10s %10s %10s %14s %14s\n", "MB", "rows", "bytes ms", "check ms",
                "shown ms", "1st turn ms", "longest ms");
    bool met = true;
    for (const std::size_t mb : sizes) {
        const Figures f = measure(mb, folder.path());
        std::printf("%6zu %6d %10.1f %10.1f %10.1f %14.1f %14.1f\n", mb, f.rows, f.bytes, f.check,
                    f.shown, f.firstTurn, f.longestAfter);
        met = met && f.firstTurn < 100 && f.longestAfter < 100;
        std::fflush(stdout);
    }
    std::printf("target (no turn of the event loop over 100 ms while checking): %s\n",
                met ? "met" : "NOT met");
    return 0;
}
