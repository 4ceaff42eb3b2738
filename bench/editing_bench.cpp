// Measures editing with the text coloured on generated CR LF world documents
// (16 and 64 MB by default) under the offscreen platform, and prints the
// figures beside their targets:
//   - File > Open until the text is in and its colouring up to date, and the
//     longest single turn of the event loop from the command to then,
//   - a character typed in the middle of a description, and a "~" typed
//     there (which changes how the lines after it read), with the turn
//     that colours the screen and shows the caret's line (the middle one of
//     15 of each),
//   - Edit > Replace All of a word found a few thousand times (16 MB), and
//     of one found about a million times (64 MB), from the click until it
//     has ended and the window is idle (the middle one of several, each
//     taken back by an undo), the longest turn of the event loop while it
//     runs, and the longest after it until the colouring is up to date and
//     the world model has read the text again; and the turn of a Cancel
//     half way (for information: it takes back what was done in one),
//   - the line queries the caret's line and the line numbers make at the
//     middle of the document, on their own.
// Targets: longest turn under 100 ms (opening, while Replace All runs and
// after it); a keystroke under 2 ms at 64 MB; Replace All under 1 s at 16 MB,
// and of about a million matches at 64 MB within 600 ms.
//
//   editing_bench [SIZE-IN-MB ...]
#include "highlight/WorldHighlighter.h"
#include "model/WorldModel.h"
#include "shell/Form1.h"
#include "support/WindowBench.h"
#include "view/FindBar.h"
#include "view/TextArea.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tessary;
using namespace tessary::bench;

namespace {

struct Figures {
    double open = 0, openLongest = 0;
    double key = 0, tildeKey = 0, lineQueries = 0;
    double replaceAll = 0, replaceRunLongest = 0, replaceLongest = 0, cancel = 0;
    int replaced = 0;
};

void typeKey(TextArea* text, Qt::Key key, const QString& character)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, character);
    QApplication::sendEvent(text, &press);
    QApplication::sendEvent(text, &release);
}

// What Replace All looks for at each size, and puts in its place.
struct Replacement {
    const char* find;
    const char* with;
};

Figures measure(qsizetype megabytes, const Replacement* replace, const QString& folder)
{
    const QString path = folder + QStringLiteral("/editing%1.WLD").arg(megabytes);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(templeRooms(megabytes << 20, 10)) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    FixedDialogs dialogs;
    dialogs.path = path;
    Form1 form(dialogs);
    form.show();
    QCoreApplication::processEvents();
    Figures fig;

    // Open, until the colouring of the whole text is known.
    bool loaded = false;
    QObject::connect(&form.document(), &Document::loadFinished, [&] { loaded = true; });
    fig.openLongest =
        longestTurnWhile([&] { form.openDocument(FileKind::World); },
                         [&] { return loaded && form.highlighter()->isUpToDate(); }, &fig.open);

    // A keystroke in the middle of a description, shown.
    TextArea* text = form.textArea();
    QTextDocument* doc = text->document();
    const QTextBlock middle = doc->findBlock(doc->characterCount() / 2);
    QTextBlock description = middle;
    while (description.isValid() && !description.text().startsWith(QLatin1String("The temple")))
        description = description.next();
    QTextCursor caret(description);
    caret.movePosition(QTextCursor::EndOfBlock);
    text->setTextCursor(caret);
    text->centerCursor();
    QCoreApplication::processEvents();
    // The middle one of several keystrokes: one alone is at the mercy of
    // the machine.
    auto median = [](std::vector<double> times) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    };
    std::vector<double> keys, tildes;
    for (int i = 0; i < 15; ++i)
        keys.push_back(timed([&] { typeKey(text, Qt::Key_X, QStringLiteral("x")); }));
    fig.key = median(keys);
    // A "~" there ends the description early: the lines after it read anew.
    // Typed and taken back, so that each one does it again.
    for (int i = 0; i < 15; ++i) {
        tildes.push_back(timed([&] { typeKey(text, Qt::Key_AsciiTilde, QStringLiteral("~")); }));
        typeKey(text, Qt::Key_Backspace, QString());
        while (!form.highlighter()->isUpToDate())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
    }
    fig.tildeKey = median(tildes);

    fig.lineQueries = timed([&] {
        const int line = form.document().lineOfPosition(text->textCursor().position());
        (void)form.document().positionOfLine(line);
    });

    if (replace) {
        form.findBar()->open(true);
        form.findBar()->findChild<QLineEdit*>("FindText")->setText(QString(replace->find));
        form.findBar()->findChild<QLineEdit*>("ReplaceText")->setText(QString(replace->with));
        QCoreApplication::processEvents();
        bool ended = false;
        QObject::connect(form.findBar(), &FindBar::replaceAllEnded, [&](int count, bool cancelled) {
            if (!cancelled)
                fig.replaced = count;
            ended = true;
        });
        std::vector<double> times;
        constexpr int kRuns = 5;
        for (int run = 0; run < kRuns; ++run) {
            // From a window at rest: the world model has read the text again
            // after the last run's undo.
            while (form.worldModel().isReading())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::processEvents();
            ended = false;
            double total = 0;
            fig.replaceRunLongest = std::max(fig.replaceRunLongest,
                                             longestTurnWhile([&] { form.findBar()->replaceAll(); },
                                                              [&] { return ended; }, &total));
            times.push_back(total);
            // Then the turns that colour the text and read its records again.
            fig.replaceLongest = std::max(
                fig.replaceLongest, longestTurnWhile([] {},
                                                     [&] {
                                                         return form.highlighter()->isUpToDate() &&
                                                                !form.worldModel().isReading();
                                                     },
                                                     nullptr));
            if (run + 1 < kRuns) {
                text->undo();
                while (!form.highlighter()->isUpToDate())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                QCoreApplication::processEvents();
            }
        }
        fig.replaceAll = median(times);

        // One cancelled half way: the turn that takes back what it did.
        text->undo();
        while (!form.highlighter()->isUpToDate() || form.worldModel().isReading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        bool halfWay = false;
        const auto progress = QObject::connect(form.findBar(), &FindBar::replaceAllProgress,
                                               [&](int permille) { halfWay = permille >= 500; });
        ended = false;
        form.findBar()->replaceAll();
        while (!halfWay && !ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        fig.cancel = timed([&] { form.findBar()->cancelReplaceAll(); });
        QObject::disconnect(progress);
    }
    QFile::remove(path);
    return fig;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    std::vector<qsizetype> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {16, 64};

    QTemporaryDir folder;
    // The main window keeps its choices in the settings: not the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    std::printf("%4s %10s %11s %8s %10s %12s %13s %11s %11s %9s %10s\n", "MB", "open ms",
                "longest ms", "key ms", "~ key ms", "line q. ms", "replace ms", "running ms",
                "after ms", "replaced", "cancel ms");
    bool met = true;
    for (qsizetype mb : sizes) {
        // A word of a few rooms in ten at 16 MB; one of every room's lines,
        // about a million times, at 64 MB.
        static const Replacement few{"fountain", "well"};
        static const Replacement many{"temple", "shrine"};
        const Replacement* replace = mb == 16 ? &few : mb == 64 ? &many : nullptr;
        const Figures f = measure(mb, replace, folder.path());
        if (replace)
            std::printf("%4lld %10.0f %11.1f %8.3f %10.3f %12.3f %13.1f %11.1f %11.1f %9d %10.1f\n",
                        static_cast<long long>(mb), f.open, f.openLongest, f.key, f.tildeKey,
                        f.lineQueries, f.replaceAll, f.replaceRunLongest, f.replaceLongest,
                        f.replaced, f.cancel);
        else
            std::printf("%4lld %10.0f %11.1f %8.3f %10.3f %12.3f %13s %11s %11s %9s %10s\n",
                        static_cast<long long>(mb), f.open, f.openLongest, f.key, f.tildeKey,
                        f.lineQueries, "-", "-", "-", "-", "-");
        met = met && f.openLongest < 100 && (mb < 64 || (f.key < 2 && f.tildeKey < 2)) &&
              (!replace || (f.replaceAll <= (mb == 64 ? 600 : 1000) && f.replaceRunLongest < 100 &&
                            f.replaceLongest < 100));
        std::fflush(stdout);
    }
    std::printf("targets (longest turn < 100 ms opening, while Replace All runs and after it; "
                "a keystroke < 2 ms at 64 MB; Replace All (the middle of several) < 1000 ms at "
                "16 MB, <= 600 ms of about a million matches at 64 MB): %s\n",
                met ? "met" : "NOT met");
    return 0;
}
