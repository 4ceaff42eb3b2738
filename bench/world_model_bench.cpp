// Measures the world model in the main window on generated room documents of
// 16 and 64 MB (CR LF), under the offscreen platform, and prints:
//   - open: File > Open until the text is in, and until the model has read
//     the document's records too (on a worker thread), with the longest
//     turn of the event loop meanwhile;
//   - B/byte: the memory the model's records take, per byte of file;
//   - key: a character typed a quarter into the text (the middle of several), and the
//     part of it the model's reading of the records it touched takes;
//   - shown: whether the status bar names the record under the caret in the
//     same turn as the key.
// Targets: the model's part of a keystroke < 1 ms; at most 0.5 bytes a file
// byte; every turn < 100 ms; shown in the same turn.
//
//   world_model_bench [SIZE-IN-MB ...]
#include "model/WorldModel.h"
#include "shell/Form1.h"
#include "support/WindowBench.h"
#include "view/TextArea.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessary;
using namespace tessary::bench;

namespace {

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool measure(qsizetype megabytes, const QString& folder)
{
    const QString path = folder + QStringLiteral("/bench%1.wld").arg(megabytes);
    const QByteArray file = templeRooms(megabytes << 20);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(file) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
    FixedDialogs dialogs;
    dialogs.path = path;
    auto form = std::make_unique<Form1>(dialogs);
    form->show();
    QCoreApplication::processEvents();
    WorldModel& model = form->worldModel();

    bool loaded = false;
    QObject::connect(&form->document(), &Document::loadFinished, [&] { loaded = true; });
    double open = 0;
    double ready = 0;
    const double longest = longestTurnWhile([&] { form->openDocument(FileKind::World); },
                                            [&] { return loaded && !model.isReading(); }, &ready);
    (void)open;
    const double perByte = static_cast<double>(model.documentRecords().memoryBytes()) /
                           static_cast<double>(file.size());

    TextArea* text = form->textArea();
    QTextCursor c = text->textCursor();
    // A quarter into the text: the generated rooms' numbers stay below the
    // 99999 that ends a file there.
    c.setPosition(text->document()->characterCount() / 4);
    text->setTextCursor(c);
    QCoreApplication::processEvents();
    const auto* label = form->findChild<QLabel*>("RecordUnderCaret");
    std::vector<double> keys;
    std::vector<double> modelParts;
    bool shown = true;
    for (int i = 0; i < 15; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(text, &press);
        QApplication::sendEvent(text, &release);
        keys.push_back(ms(t));
        modelParts.push_back(model.lastEditMilliseconds());
        // In the same turn: before the event loop runs again.
        const std::optional<world::LiveRecord> record =
            model.recordAt(text->textCursor().position());
        shown = shown && record && label &&
                label->text().startsWith(QStringLiteral("Room %1").arg(record->vnum));
        QCoreApplication::processEvents();
    }
    const double key = median(keys);
    const double modelPart = median(modelParts);
    std::printf("%4lld %8.1f %7.1f %6.3f %6.3f %6.3f %5s\n", static_cast<long long>(megabytes),
                ready, longest, perByte, key, modelPart, shown ? "yes" : "no");
    form.reset();
    QFile::remove(path);
    return longest < 100 && perByte <= 0.5 && modelPart < 1 && shown;
}

} // namespace

int main(int argc, char* argv[])
{
    useOffscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    std::vector<qsizetype> sizes;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i)
        sizes.push_back(args[i].toLongLong());
    if (sizes.empty())
        sizes = {16, 64};
    std::printf("%4s %8s %7s %6s %6s %6s %5s\n", "MB", "ready", "longest", "B/byte", "key", "model",
                "shown");
    std::printf("%4s %8s %7s %6s %6s %6s %5s\n", "", "ms", "ms", "", "ms", "ms", "");
    bool met = true;
    for (qsizetype mb : sizes)
        met = measure(mb, folder.path()) && met;
    std::printf("targets: the model's part of a keystroke < 1 ms; <= 0.5 bytes a file byte; "
                "every turn < 100 ms; the record under the caret shown in the same turn: %s\n",
                met ? "met" : "NOT met");
    return 0;
}
