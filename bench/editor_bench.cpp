// Measures the main window on generated world documents (real rooms repeated)
// of 1, 16 and 64 MB, CR LF and LF, under the offscreen platform, and prints:
//   - read: reading the file's bytes alone (the yardstick);
//   - open: File > Open until the text is in and the window idle, and the
//     longest single turn of the event loop during it;
//   - memory: the peak memory that opening took, in bytes per byte of file,
//     until the text is whole;
//   - resize: the first resize of the window after the open;
//   - reopen: the longest turn while opening the file again over the open one
//     (clearing the old text);
//   - insert, key: once the window is idle after the open, an InsertRecord
//     of a 300-byte room in the middle, and a
//     character typed in the middle (each the middle of several tries);
//   - key to paint (k2p): from a key event in the middle of the text on
//     screen to the end of the paint of the text area it causes;
//   - save: Save after an InsertRecord in the middle, and beside it the bare
//     write of the same bytes through a temporary file with its fsync and
//     rename (the commit);
//   - spread: Save after three edits far apart, at the top, in the middle
//     and at the end (each save the middle of several);
//   - early k2p: key to paint for keys typed every 20 ms in the first 3 s
//     after an open (in the first room's description, on screen), while the
//     background work of the open is still under way: the median and the
//     worst, and the main thread's CPU time in those 3 s (cpu3s);
//   - pgdn: 50 Page Downs from the top, each to the end of its paint.
// Targets (64 MB unless said): open <= 1.5 s and <= 0.5 s at 16 MB; every
// turn < 100 ms; insert and key < 2 ms; key to paint <= 1.5 ms; key to paint
// in the first 3 s after the open <= 2 ms median and <= 4 ms worst; save <= 5 x
// read; spread <= 2 x
// write + commit; first resize and re-open <= 100 ms; memory <= 4 bytes a
// file byte; at 64 and 256 MB, open <= 8.4 x read (open/r: 1.2 times vim's
// open, which is about 7 times the read on the machine it was measured on)
// and memory <= 3 bytes a file byte.
//
// Then, at 64 MB CR LF in a process of its own, the figures where the best
// editors measured beside it in real windows were ahead, each beside its
// target of 1.2 times the best of them (see measureAgainstPeers).
//
// Then, each size in a process of its own again, the peak memory from the
// open until the window is idle after it (the world model's reading of the
// records and the highlighter's pass over the whole text done), with no
// target: what a builder's machine must hold for the file.
//
//   editor_bench [SIZE-IN-MB ...]
#include "highlight/WorldHighlighter.h"
#include "model/WorldModel.h"
#include "shell/Form1.h"
#include "support/WindowBench.h"
#include "view/FindBar.h"
#include "view/TextArea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

using namespace tessary;
using namespace tessary::bench;

namespace {

// The application, timing the end of the paints of one widget.
class PaintClock : public QApplication {
public:
    using QApplication::QApplication;
    static inline QWidget* watched = nullptr;
    static inline QElapsedTimer* clock = nullptr;
    static inline double ended = -1; // ms on the clock, when the paint ended

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool paint = receiver == watched && event->type() == QEvent::Paint;
        const bool result = QApplication::notify(receiver, event);
        if (paint && clock)
            ended = ms(*clock);
        return result;
    }
};

// The CPU time this thread has taken, in milliseconds.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Sends one key press and release to `widget`, then runs the event loop
// until the paint of `painted` it causes has ended (a second at most);
// returns the milliseconds from the key to the end of that paint.
double keyToPaint(QWidget* widget, QWidget* painted, Qt::Key key, const QString& text)
{
    QElapsedTimer clock;
    clock.start();
    PaintClock::ended = -1;
    PaintClock::watched = painted;
    PaintClock::clock = &clock;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
    while (PaintClock::ended < 0 && clock.elapsed() < 1000)
        QCoreApplication::processEvents();
    PaintClock::watched = nullptr;
    PaintClock::clock = nullptr;
    return PaintClock::ended < 0 ? ms(clock) : PaintClock::ended;
}

// Runs the event loop for `ms` milliseconds, waiting for events (not
// spinning) while there are none.
void idleFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Figures {
    double read, open, longestTurn, memoryPerByte, resize, reopen, insert, key, keyToPaint, save,
        bareWrite, commit, spread, earlyMedian, earlyWorst, earlyCpu, pageDown;
};

Figures measure(qsizetype megabytes, LineEnd lineEnd, const QString& folder)
{
    const QString path = folder + QStringLiteral("/bench%1.WLD").arg(megabytes);
    QByteArray file = templeRooms(megabytes << 20);
    if (lineEnd == LineEnd::Lf)
        file.replace("\r\n", "\n");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(file) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    Figures fig{};
    // The yardstick: the file read into a fresh buffer, the middle of three.
    std::vector<double> reads;
    for (int i = 0; i < 3; ++i)
        reads.push_back(timed([&] {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                (void)f.readAll();
        }));
    std::sort(reads.begin(), reads.end());
    fig.read = reads[1];

    FixedDialogs dialogs;
    dialogs.path = path;
    auto form = std::make_unique<Form1>(dialogs);
    form->show();
    QCoreApplication::processEvents();

    bool loaded = false;
    // The peak as the text becomes whole: what comes after the open (the
    // records read on a worker thread) is not the open's.
    double peak = 0;
    QObject::connect(&form->document(), &Document::loadFinished, [&] {
        if (!loaded)
            peak = memory("VmHWM");
        loaded = true;
    });
    const double before = memory("VmRSS");
    resetPeakMemory();
    fig.longestTurn = longestTurnWhile([&] { form->openDocument(FileKind::World); },
                                       [&] { return loaded; }, &fig.open);
    fig.memoryPerByte = (peak - before) / static_cast<double>(file.size());

    fig.resize = timed([&] { form->resize(form->width() + 120, form->height()); });

    loaded = false;
    fig.reopen =
        longestTurnWhile([&] { form->openDocument(FileKind::World); }, [&] { return loaded; });

    // Typing at once after the open: a key every 20 ms for 3 s, in the first
    // room's description.
    TextArea* text = form->textArea();
    {
        QTextCursor c = text->textCursor();
        c.setPosition(form->document().positionOfLine(2));
        text->setTextCursor(c);
        std::vector<double> early;
        QElapsedTimer window;
        window.start();
        const double cpuBefore = threadCpuMs();
        while (window.elapsed() < 3000) {
            QElapsedTimer pause;
            pause.start();
            early.push_back(keyToPaint(text, text->viewport(), Qt::Key_X, QStringLiteral("x")));
            idleFor(static_cast<int>(std::max<qint64>(0, 20 - pause.elapsed())));
        }
        fig.earlyCpu = threadCpuMs() - cpuBefore;
        fig.earlyWorst = *std::max_element(early.begin(), early.end());
        std::sort(early.begin(), early.end());
        fig.earlyMedian = early[early.size() / 2];
    }

    // The edits are timed once the window is idle after the open (its
    // records read, its colours done): each timing takes the turn of the
    // event loop after the edit too, which before that holds a slice of the
    // highlighter's pass (8 ms) or of the records' reading.
    {
        QElapsedTimer settling;
        settling.start();
        while ((form->worldModel().isReading() || !form->highlighter()->isUpToDate()) &&
               settling.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Page Down from the top, 50 times, each to the end of its paint.
    {
        text->moveCursor(QTextCursor::Start);
        QCoreApplication::processEvents();
        QElapsedTimer all;
        all.start();
        for (int i = 0; i < 50; ++i)
            keyToPaint(text, text->viewport(), Qt::Key_PageDown, QString());
        fig.pageDown = ms(all);
    }
    auto caretToMiddle = [&] {
        QTextCursor c = text->textCursor();
        c.setPosition(text->document()->characterCount() / 2);
        text->setTextCursor(c);
        QCoreApplication::processEvents();
    };
    // A room of about 300 bytes, as the room dialog writes one.
    const std::string record = "#99999\r\nThe Inner Sanctum~\r\n"
                               "   A small chamber behind the altar, its walls hung with old\r\n"
                               "tapestries of the founding of the city, faded and torn.\r\n~\r\n"
                               "30 cd 0\r\nD0\r\nA narrow door leads north.\r\n~\r\ndoor~\r\n"
                               "1 -1 3001\r\nD2\r\n~\r\n~\r\n0 -1 3003\r\nS\r\n";
    // The middle of several tries, each taken back: one alone is at the
    // mercy of a cache or a page fault.
    auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    std::vector<double> inserts;
    for (int i = 0; i < 7; ++i) {
        caretToMiddle();
        inserts.push_back(timed([&] { form->insertRecord(record); }));
        text->undo();
        QCoreApplication::processEvents();
    }
    fig.insert = median(inserts);

    caretToMiddle();
    std::vector<double> keys;
    for (int i = 0; i < 15; ++i)
        keys.push_back(timed([&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(text, &press);
            QApplication::sendEvent(text, &release);
        }));
    fig.key = median(keys);
    // Key to paint: the key, then the turns until the paint of the text
    // area that shows it has ended.
    std::vector<double> painted;
    for (int i = 0; i < 15; ++i) {
        painted.push_back(keyToPaint(text, text->viewport(), Qt::Key_X, QStringLiteral("x")));
        // The next key comes later, as a builder's does.
        idleFor(20);
    }
    fig.keyToPaint = median(painted);
    // Saves, each the middle of several: one slow fsync is not the figure.
    std::vector<double> saves;
    for (int i = 0; i < 5; ++i) {
        caretToMiddle();
        form->insertRecord(record);
        saves.push_back(timed([&] { form->save(); }));
    }
    fig.save = median(saves);
    std::vector<double> spread;
    for (int i = 0; i < 5; ++i) {
        QTextDocument* doc = text->document();
        for (const int at : {100, doc->characterCount() / 2, doc->characterCount() - 100}) {
            QTextCursor c(doc);
            c.setPosition(at);
            c.insertText(QStringLiteral("x"));
        }
        QCoreApplication::processEvents();
        spread.push_back(timed([&] { form->save(); }));
    }
    fig.spread = median(spread);
    // The floor under Save: the same bytes written to a temporary file, then
    // its fsync and rename (the commit), with no encoding at all.
    const std::string saved = form->document().bytes();
    std::vector<double> writes, commits;
    for (int i = 0; i < 5; ++i) {
        QSaveFile f(path + QStringLiteral(".bare"));
        writes.push_back(timed([&] {
            if (!f.open(QIODevice::WriteOnly) ||
                f.write(saved.data(), static_cast<qint64>(saved.size())) < 0)
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }));
        commits.push_back(timed([&] {
            if (!f.commit())
                std::fprintf(stderr, "cannot commit %s\n", qPrintable(path));
        }));
    }
    fig.bareWrite = median(writes);
    fig.commit = median(commits);
    QFile::remove(path + QStringLiteral(".bare"));
    form.reset();
    QFile::remove(path);
    return fig;
}

void printHeader()
{
    std::printf("%4s %5s %6s %7s %7s %6s %6s %6s %6s %5s %5s %6s %6s %6s %6s %6s %6s %6s %6s %6s "
                "%6s\n",
                "MB", "ends", "read", "open", "longest", "B/byte", "resize", "reopen", "insert",
                "key", "k2p", "save", "write", "commit", "save/r", "spread", "open/r", "e.k2p",
                "worst", "cpu3s", "pgdn");
    std::printf("%4s %5s %6s %7s %7s %6s %6s %6s %6s %5s %5s %6s %6s %6s %6s %6s %6s %6s %6s %6s "
                "%6s\n",
                "", "", "ms", "ms", "ms", "", "ms", "ms", "ms", "ms", "ms", "ms", "ms", "ms", "",
                "ms", "", "ms", "ms", "ms", "ms");
}

// One size and line end, in a process of its own so that its memory figure
// is its own; prints its row and whether it met the targets.
int measureOne(qsizetype mb, LineEnd lineEnd)
{
    QTemporaryDir folder;
    // The main window keeps its recent files in the settings: not the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const Figures f = measure(mb, lineEnd, folder.path());
    std::printf(
        "%4lld %5s %6.1f %7.1f %7.1f %6.2f %6.1f %6.1f %6.3f %5.3f %5.2f %6.1f %6.1f %6.1f %6.1f "
        "%6.1f %6.1f %6.2f %6.2f %6.0f %6.1f\n",
        static_cast<long long>(mb), lineEnd == LineEnd::Lf ? "LF" : "CR LF", f.read, f.open,
        f.longestTurn, f.memoryPerByte, f.resize, f.reopen, f.insert, f.key, f.keyToPaint, f.save,
        f.bareWrite, f.commit, f.save / f.read, f.spread, f.open / f.read, f.earlyMedian,
        f.earlyWorst, f.earlyCpu, f.pageDown);
    // Every turn at every size; the rest at 64 MB, and the open also at 16.
    const bool met =
        f.longestTurn < 100 && (mb != 16 || f.open <= 500) &&
        (mb != 64 ||
         (f.open <= 1500 && f.reopen < 100 && f.resize <= 100 && f.insert < 2 && f.key < 2 &&
          f.keyToPaint <= 1.5 && f.earlyMedian <= 2 && f.earlyWorst <= 4 && f.save <= 5 * f.read &&
          f.spread <= 2 * f.bareWrite + f.commit && f.memoryPerByte <= 4)) &&
        // Within 1.2 times vim's open (about 7 times the plain read here), in
        // at most 3 bytes of memory a file byte, at 64 and 256 MB.
        ((mb != 64 && mb != 256) || (f.open <= 1.2 * 7 * f.read && f.memoryPerByte <= 3));
    return met ? 0 : 1;
}

// The peak memory, in bytes a file byte, from the open of a file of `mb`
// MB until the window is idle after it; prints it as a row.
int measureIdle(qsizetype mb, LineEnd lineEnd)
{
    QTemporaryDir folder;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString path = folder.path() + QStringLiteral("/idle%1.WLD").arg(mb);
    QByteArray file = templeRooms(mb << 20);
    if (lineEnd == LineEnd::Lf)
        file.replace("\r\n", "\n");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(file) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    const auto size = static_cast<double>(file.size());
    file = QByteArray();
    FixedDialogs dialogs;
    dialogs.path = path;
    Form1 form(dialogs);
    form.show();
    QCoreApplication::processEvents();
    bool loaded = false;
    QObject::connect(&form.document(), &Document::loadFinished, [&] { loaded = true; });
    const double before = memory("VmRSS");
    resetPeakMemory();
    QElapsedTimer clock;
    clock.start();
    form.openDocument(FileKind::World);
    // The open, then the records and the highlighter's pass (a minute at most).
    while ((!loaded || form.worldModel().isReading() || !form.highlighter()->isUpToDate()) &&
           clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("%4lld %5s %6.2f %6.0f\n", static_cast<long long>(mb),
                lineEnd == LineEnd::Lf ? "LF" : "CR LF", (memory("VmHWM") - before) / size,
                ms(clock));
    QFile::remove(path);
    return 0;
}

// Against the peers: what the best of the editors measured beside this one
// (gvim, emacs, KWrite, gedit in real windows on the same 64 MB file) took,
// and the target, 1.2 times that.
struct PeerRow {
    const char* what;
    double figure;
    double best; // the best peer's, ms
    const char* peer;
};

// The turns until the text area's paint after `events` keys posted at once
// (as a key held down or typed fast delivers them) has ended: ms from the
// posting to the end of the last paint that follows.
double postedKeysToPaint(TextArea* text, Qt::Key key, Qt::KeyboardModifiers modifiers, int events)
{
    QElapsedTimer clock;
    clock.start();
    PaintClock::ended = -1;
    PaintClock::watched = text->viewport();
    PaintClock::clock = &clock;
    for (int i = 0; i < events; ++i) {
        QCoreApplication::postEvent(text, new QKeyEvent(QEvent::KeyPress, key, modifiers));
        QCoreApplication::postEvent(text, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
    }
    // Every key handled, then the paints that follow until none is pending.
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < 100 && clock.elapsed() < 5000) {
        const double before = PaintClock::ended;
        QCoreApplication::processEvents();
        if (PaintClock::ended != before)
            quiet.restart();
    }
    PaintClock::watched = nullptr;
    PaintClock::clock = nullptr;
    return PaintClock::ended;
}

double middleOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// At 64 MB CR LF: the first resize after the open and the later ones (the
// middle of 5); key to paint at rest (median and the 90th percentile of 31
// keys); 50 Page Downs from five places of the text not shown before, to
// the last paint (the middle of the five); and Save after Replace All of
// about 1.19 million matches ("temple" by "shrine", one in every room's
// lines), to the file on disk (the middle of 3, each Replace All taken back
// by an undo after its save).
int measureAgainstPeers()
{
    QTemporaryDir folder;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString path = folder.path() + QStringLiteral("/peers64.WLD");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(templeRooms(qsizetype(64) << 20)) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    FixedDialogs dialogs;
    dialogs.path = path;
    Form1 form(dialogs);
    form.show();
    QCoreApplication::processEvents();
    bool loaded = false;
    QObject::connect(&form.document(), &Document::loadFinished, [&] { loaded = true; });
    form.openDocument(FileKind::World);
    while (!loaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const double firstResize = timed([&] { form.resize(form.width() + 120, form.height()); });
    std::vector<double> resizes;
    for (int i = 0; i < 5; ++i)
        resizes.push_back(
            timed([&] { form.resize(form.width() + (i % 2 ? 120 : -120), form.height()); }));
    auto settle = [&] {
        QElapsedTimer settling;
        settling.start();
        while ((form.worldModel().isReading() || !form.highlighter()->isUpToDate()) &&
               settling.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
    };
    settle();
    TextArea* text = form.textArea();
    QTextDocument* doc = text->document();
    auto caretTo = [&](int position) {
        QTextCursor c(doc);
        c.setPosition(position);
        text->setTextCursor(c);
        text->centerCursor();
        QCoreApplication::processEvents();
    };

    caretTo(doc->characterCount() / 2);
    std::vector<double> painted;
    for (int i = 0; i < 31; ++i) {
        painted.push_back([&] {
            QElapsedTimer clock;
            clock.start();
            PaintClock::ended = -1;
            PaintClock::watched = text->viewport();
            PaintClock::clock = &clock;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(text, &press);
            QApplication::sendEvent(text, &release);
            while (PaintClock::ended < 0 && clock.elapsed() < 1000)
                QCoreApplication::processEvents();
            PaintClock::watched = nullptr;
            return PaintClock::ended;
        }());
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 20)
            QCoreApplication::processEvents();
    }
    std::sort(painted.begin(), painted.end());
    const double keyMedian = painted[painted.size() / 2];
    const double keyP90 = painted[painted.size() * 9 / 10];
    text->undo();
    settle();

    std::vector<double> pages;
    for (const int percent : {10, 30, 50, 70, 88}) {
        caretTo(static_cast<int>(static_cast<qint64>(doc->characterCount()) * percent / 100));
        pages.push_back(postedKeysToPaint(text, Qt::Key_PageDown, Qt::NoModifier, 50));
        settle();
    }

    form.findBar()->open(true);
    form.findBar()->findChild<QLineEdit*>("FindText")->setText(QStringLiteral("temple"));
    form.findBar()->findChild<QLineEdit*>("ReplaceText")->setText(QStringLiteral("shrine"));
    QCoreApplication::processEvents();
    bool ended = false;
    int replaced = 0;
    QObject::connect(form.findBar(), &FindBar::replaceAllEnded, [&](int count, bool) {
        replaced = count;
        ended = true;
    });
    std::vector<double> saves;
    for (int run = 0; run < 3; ++run) {
        ended = false;
        form.findBar()->replaceAll();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
        saves.push_back(timed([&] { form.save(); }));
        text->undo();
        settle();
    }
    // The floor under that Save on this machine: the same number of bytes
    // written to a temporary file, then its fsync and rename.
    const std::string bytes = form.document().bytes();
    std::vector<double> bare;
    for (int run = 0; run < 3; ++run)
        bare.push_back(timed([&] {
            QSaveFile f(path + QStringLiteral(".bare"));
            if (!f.open(QIODevice::WriteOnly) ||
                f.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0 || !f.commit())
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }));
    QFile::remove(path + QStringLiteral(".bare"));

    const PeerRow rows[] = {
        {"first resize", firstResize, 10, "gvim"},
        {"later resizes (middle of 5)", middleOf(resizes), 10, "gvim"},
        {"key to paint at rest, median", keyMedian, 0.92, "gvim"},
        {"key to paint at rest, p90", keyP90, 1.0, "gvim"},
        {"Page Down x50 to the last paint", middleOf(pages), 14, "emacs"},
        {"Save after Replace All", middleOf(saves), 149, "gvim"},
    };
    bool met = true;
    std::printf("%-34s %9s %9s %9s  %s\n", "", "ms", "best", "target", "");
    for (const PeerRow& row : rows) {
        const bool ok = row.figure <= 1.2 * row.best;
        met = met && ok;
        std::printf("%-34s %9.2f %9.2f %9.2f  %s (%s)\n", row.what, row.figure, row.best,
                    1.2 * row.best, ok ? "met" : "NOT met", row.peer);
    }
    std::printf("(Replace All replaced %d; the same bytes' bare write, fsync and rename take "
                "%.1f ms here)\n",
                replaced, middleOf(bare));
    std::fflush(stdout);
    QFile::remove(path);
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    PaintClock app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == "--one")
        return measureOne(args[2].toLongLong(), args[3] == "LF" ? LineEnd::Lf : LineEnd::CrLf);
    if (args.size() == 2 && args[1] == "--peers")
        return measureAgainstPeers();
    if (args.size() == 4 && args[1] == "--idle")
        return measureIdle(args[2].toLongLong(), args[3] == "LF" ? LineEnd::Lf : LineEnd::CrLf);

    std::vector<qsizetype> sizes;
    for (qsizetype i = 1; i < args.size(); ++i)
        sizes.push_back(args[i].toLongLong());
    if (sizes.empty())
        sizes = {1, 16, 64, 256};
    printHeader();
    std::fflush(stdout);
    bool met = true;
    for (const char* ends : {"CR LF", "LF"})
        for (qsizetype mb : sizes) {
            // LF documents at the larger sizes: the files of a Unix server.
            if (QByteArray(ends) == "LF" && mb < 16)
                continue;
            QProcess one;
            one.setProcessChannelMode(QProcess::ForwardedChannels);
            one.start(QCoreApplication::applicationFilePath(),
                      {"--one", QString::number(mb), ends});
            one.waitForFinished(-1);
            met = met && one.exitStatus() == QProcess::NormalExit && one.exitCode() == 0;
        }
    std::printf(
        "targets (64 MB unless said): open <= 1500 ms, <= 500 ms at 16 MB; every turn "
        "< 100 ms; insert, key < 2 ms; key to paint <= 1.5 ms; key to paint in the first 3 s "
        "after the open <= 2 ms median, <= 4 ms worst; save <= 5 x read; spread <= "
        "2 x write + commit; first "
        "resize, re-open <= 100 ms; "
        "<= 4 bytes a file byte; at 64 and 256 MB open <= 8.4 x read (1.2 x vim's 7) "
        "and <= 3 bytes a file byte: %s\n",
        met ? "met" : "NOT met");
    if (std::find(sizes.begin(), sizes.end(), 64) != sizes.end()) {
        std::printf("\nagainst the best peers at 64 MB, CR LF (target 1.2 x the best's):\n");
        std::fflush(stdout);
        QProcess peers;
        peers.setProcessChannelMode(QProcess::ForwardedChannels);
        peers.start(QCoreApplication::applicationFilePath(), {"--peers"});
        peers.waitForFinished(-1);
        std::printf("against the peers: %s\n",
                    peers.exitStatus() == QProcess::NormalExit && peers.exitCode() == 0
                        ? "met"
                        : "NOT met");
    }
    std::printf("\npeak memory from the open until the window is idle (records read, colours "
                "done), no target:\n%4s %5s %6s %6s\n%4s %5s %6s %6s\n",
                "MB", "ends", "B/byte", "idle", "", "", "", "ms");
    std::fflush(stdout);
    for (const char* ends : {"CR LF", "LF"})
        for (qsizetype mb : sizes) {
            if (mb < 64)
                continue;
            QProcess one;
            one.setProcessChannelMode(QProcess::ForwardedChannels);
            one.start(QCoreApplication::applicationFilePath(),
                      {"--idle", QString::number(mb), ends});
            one.waitForFinished(-1);
        }
    return 0;
}
