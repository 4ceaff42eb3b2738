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
//     and at the end (each save the middle of several).
// Targets (64 MB unless said): open <= 1.5 s and <= 0.5 s at 16 MB; every
// turn < 100 ms; insert and key < 2 ms; key to paint <= 1.5 ms; save <= 5 x
// read; spread <= 2 x
// write + commit; first resize and re-open <= 100 ms; memory <= 4 bytes a
// file byte; at 64 and 256 MB, open <= 8.4 x read (open/r: 1.2 times vim's
// open, which is about 7 times the read on the machine it was measured on)
// and memory <= 3 bytes a file byte.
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
#include "view/TextArea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>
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

struct Figures {
    double read, open, longestTurn, memoryPerByte, resize, reopen, insert, key, keyToPaint, save,
        bareWrite, commit, spread;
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
    TextArea* text = form->textArea();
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
        painted.push_back(PaintClock::ended);
        // The next key comes later, as a builder's does.
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 20)
            QCoreApplication::processEvents();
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
    std::printf("%4s %5s %6s %7s %7s %6s %6s %6s %6s %5s %5s %6s %6s %6s %6s %6s %6s\n", "MB",
                "ends", "read", "open", "longest", "B/byte", "resize", "reopen", "insert", "key",
                "k2p", "save", "write", "commit", "save/r", "spread", "open/r");
    std::printf("%4s %5s %6s %7s %7s %6s %6s %6s %6s %5s %5s %6s %6s %6s %6s %6s %6s\n", "", "",
                "ms", "ms", "ms", "", "ms", "ms", "ms", "ms", "ms", "ms", "ms", "ms", "", "ms", "");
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
        "%6.1f %6.1f\n",
        static_cast<long long>(mb), lineEnd == LineEnd::Lf ? "LF" : "CR LF", f.read, f.open,
        f.longestTurn, f.memoryPerByte, f.resize, f.reopen, f.insert, f.key, f.keyToPaint, f.save,
        f.bareWrite, f.commit, f.save / f.read, f.spread, f.open / f.read);
    // Every turn at every size; the rest at 64 MB, and the open also at 16.
    const bool met =
        f.longestTurn < 100 && (mb != 16 || f.open <= 500) &&
        (mb != 64 || (f.open <= 1500 && f.reopen < 100 && f.resize <= 100 && f.insert < 2 &&
                      f.key < 2 && f.keyToPaint <= 1.5 && f.save <= 5 * f.read &&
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

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    PaintClock app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == "--one")
        return measureOne(args[2].toLongLong(), args[3] == "LF" ? LineEnd::Lf : LineEnd::CrLf);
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
    std::printf("targets (64 MB unless said): open <= 1500 ms, <= 500 ms at 16 MB; every turn "
                "< 100 ms; insert, key < 2 ms; key to paint <= 1.5 ms; save <= 5 x read; spread <= "
                "2 x write + commit; first "
                "resize, re-open <= 100 ms; "
                "<= 4 bytes a file byte; at 64 and 256 MB open <= 8.4 x read (1.2 x vim's 7) "
                "and <= 3 bytes a file byte: %s\n",
                met ? "met" : "NOT met");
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
