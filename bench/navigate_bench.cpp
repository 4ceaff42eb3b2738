// Measures finding one's way through the generated world of about 56 MB
// (327 zones) in the main window, under the offscreen platform, with
// wld/150.wld open and the world folder read. Prints, as the median of 15
// runs and the slowest:
//   - definition: F12 on an exit's room number of the open file (the caret
//     moved there), and the look-up of a mobile in another file;
//   - references: Shift+F12 on an exit's key (an object named by 99 exits
//     and the zone's commands), the dock filled;
//   - go to record: taking the world's records when the box opens, then
//     each keystroke of "place", "town", "150" and "15050" (matches ranked
//     and listed);
//   - the world browser: the longest turn of the event loop while it is
//     shown and its tree built, and while a filter is applied;
//   - a zone's five files opened in tabs one after another, each file's
//     open beside its open alone in a window of its own.
// Targets: Go to Definition and Find References < 20 ms each, a keystroke
// of Go to Record < 50 ms (on more than 30,000 records), all event-loop time;
// no turn of the browser over 50 ms; each file of a zone opened in a tab as
// fast as alone (within 1.25 times and 4 ms, the noise of an open of a few
// ms).
//
//   navigate_bench
#include "model/WorldModel.h"
#include "navigate/GoToRecord.h"
#include "navigate/NavigateMenu.h"
#include "navigate/Navigator.h"
#include "navigate/ReferencesDock.h"
#include "navigate/WorldBrowser.h"
#include "shell/Form1.h"
#include "support/GeneratedWorld.h"
#include "support/WindowBench.h"
#include "view/TextArea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessary;
using namespace tessary::bench;

namespace {

struct Figures {
    double median = 0;
    double slowest = 0;
};

Figures figuresOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

Figures run(int times, const std::function<void()>& action)
{
    std::vector<double> all;
    for (int i = 0; i < times; ++i)
        all.push_back(timed(action));
    return figuresOf(all);
}

bool row(const char* what, const Figures& f, double target)
{
    const bool met = f.slowest < target;
    std::printf("  %-34s %8.2f %8.2f   target < %3.0f ms  %s\n", what, f.median, f.slowest, target,
                met ? "met" : "NOT met");
    return met;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const std::filesystem::path world =
        std::filesystem::path(folder.path().toStdString()) / "lib" / "world";
    const std::uintmax_t bytes = writeGeneratedWorld(world);

    FixedDialogs dialogs;
    auto form = std::make_unique<Form1>(dialogs);
    form->show();
    QCoreApplication::processEvents();
    WorldModel& model = form->worldModel();
    QElapsedTimer reading;
    reading.start();
    form->openFile(QString::fromStdString((world / "wld" / "150.wld").string()));
    while (form->document().isLoading() || model.isReading() || !model.world())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double readMs = ms(reading);
    Navigator& navigator = form->navigateMenu()->navigator();
    TextArea* text = form->textArea();
    const QString all = text->document()->toPlainText();

    std::printf("navigate: a world of %.1f MB, %d zones, read in %.0f ms; wld/150.wld open\n",
                static_cast<double>(bytes) / (1024.0 * 1024.0), kGeneratedZones, readMs);
    std::printf("  %-34s %8s %8s\n", "", "median", "slowest");
    bool met = true;

    const int exit = static_cast<int>(all.indexOf(QStringLiteral("0 -1 15051"))) + 5;
    met = row("Go to Definition (open file)", run(15, [&] { navigator.goToDefinitionAt(exit); }),
              20) &&
          met;
    met =
        row("Go to Definition (other file)",
            run(15, [&] { (void)navigator.definitionOf(world::RecordType::Mobile, 15005); }), 20) &&
        met;

    const int key = static_cast<int>(all.indexOf(QStringLiteral("1 15010 15049"))) + 3;
    QTextCursor caret(text->document());
    caret.setPosition(key);
    std::size_t references = 0;
    met = row("Find References (object 15010)",
              run(15,
                  [&] {
                      text->setTextCursor(caret);
                      form->navigateMenu()->findReferences();
                      references = navigator.referencesAt(key)->references.size();
                  }),
              20) &&
          met;
    std::printf("  (%zu references: %s)\n", references,
                qPrintable(form->navigateMenu()->referencesDock()->summary()));

    auto* box = new GoToRecord(navigator, form.get());
    const Figures load = run(5, [&] { box->load(); });
    std::printf("  %-34s %8.2f %8.2f   (%zu records)\n", "Go to Record: the records taken",
                load.median, load.slowest, box->recordCount());
    auto* query = box->findChild<QLineEdit*>("RecordQuery");
    std::vector<double> keys;
    for (const QString& word : {QStringLiteral("place"), QStringLiteral("town"),
                                QStringLiteral("150"), QStringLiteral("15050")}) {
        for (qsizetype n = 1; n <= word.size(); ++n)
            keys.push_back(timed([&] { query->setText(word.left(n)); }));
        query->clear();
    }
    met = row("Go to Record: a keystroke", figuresOf(keys), 50) && met;
    met = met && box->recordCount() > 30000;

    // The browser: shown (its tree built on a worker thread), then filtered.
    WorldBrowser* browser = form->navigateMenu()->worldBrowser();
    bool built = false;
    QObject::connect(browser, &WorldBrowser::treeShown, [&] { built = true; });
    double whole = 0;
    double longest = longestTurnWhile([&] { browser->show(); }, [&] { return built; }, &whole);
    std::printf("  %-34s %8.2f %8s   (whole: %.0f ms)\n", "World browser: longest turn", longest,
                "", whole);
    met = longest < 50 && met;
    built = false;
    auto* filter = browser->findChild<QLineEdit*>("BrowserFilter");
    longest = longestTurnWhile([&] { filter->setText(QStringLiteral("town")); },
                               [&] { return built; }, &whole);
    std::printf("  %-34s %8.2f %8s   (whole: %.0f ms)\n", "World browser filtered: longest",
                longest, "", whole);
    met = longest < 50 && met;
    std::printf("  (targets: every turn of the browser < 50 ms)\n");
    form.reset();

    // A zone's five files opened as tabs, one after another (as File > Open
    // Zone does), beside each opened alone in a window of its own; each the
    // middle of five tries, each try in a new window.
    const char* kinds[] = {"wld", "mob", "obj", "shp", "zon"};
    const auto zoneFile = [&world](const char* kind) {
        return QString::fromStdString((world / kind / (std::string("150.") + kind)).string());
    };
    const auto openTimed = [](Form1& window, const QString& path, bool inNewTab) {
        QElapsedTimer clock;
        clock.start();
        if (inNewTab)
            window.openFileInNewTab(path);
        else
            window.openFile(path);
        while (window.document().isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return ms(clock);
    };
    std::vector<std::vector<double>> alone(std::size(kinds)), inTabs(std::size(kinds));
    for (int attempt = 0; attempt < 5; ++attempt) {
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            Form1 window(dialogs);
            window.show();
            QCoreApplication::processEvents();
            alone[k].push_back(openTimed(window, zoneFile(kinds[k]), false));
        }
        Form1 window(dialogs);
        window.show();
        QCoreApplication::processEvents();
        for (std::size_t k = 0; k < std::size(kinds); ++k)
            inTabs[k].push_back(openTimed(window, zoneFile(kinds[k]), true));
    }
    std::printf("\n  %-34s %8s %8s\n", "a zone's files in tabs (ms)", "in a tab", "alone");
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const double tabbed = figuresOf(inTabs[k]).median;
        const double single = figuresOf(alone[k]).median;
        // As fast as alone, give or take the noise of an open of a few ms.
        const bool fast = tabbed <= 1.25 * single + 4;
        std::printf("  %-34s %8.2f %8.2f   target <= 1.25 x alone + 4 ms  %s\n",
                    qPrintable(QStringLiteral("150.") + kinds[k]), tabbed, single,
                    fast ? "met" : "NOT met");
        met = fast && met;
    }
    std::printf("targets: %s\n", met ? "met" : "NOT met");
    return 0;
}
