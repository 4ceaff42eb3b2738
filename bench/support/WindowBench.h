#pragma once

// What the benchmarks of the main window share: dialogs that answer without
// a builder, the generated world documents, and the clocks.
#include "widgets/PlatformDialogs.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace tessary::bench {

// Answers every file dialog with `path` and every question with No (a record
// the server would stop at is not added); errors go to stderr.
class FixedDialogs final : public PlatformDialogs {
public:
    QString path;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString folderName(QWidget*, const QString&, const QString&) override;
    Answer askYesNoCancel(QWidget*, const QString&, const QString&) override;
    QString inputPrompt(QWidget*, const QString&, const QString&) override;
    void reportError(QWidget*, const QString&, const QString& text) override;
    bool askAddAnyway(QWidget*, const QString&, const QString&) override;
    bool askDeleteListed(QWidget*, const QString&, const QString&, const QStringList&) override;
    bool askSaveListed(QWidget*, const QString&, const QString&, const QStringList&) override;
};

// A CR LF room file of about `bytes` bytes: temple rooms in ascending order,
// each with an exit to the next. With `fountainEvery`, every so many rooms
// have "A fountain bubbles here." in their description.
QByteArray templeRooms(qsizetype bytes, int fountainEvery = 0);

double ms(const QElapsedTimer& t);

// Times `action` plus the events it leaves for the event loop.
double timed(const std::function<void()>& action);

// The longest turn of the event loop from the turn `start` runs in until
// `until` holds: a timer that fires at every turn measures the time between
// two firings. `total`, when given, gets the whole time.
double longestTurnWhile(const std::function<void()>& start, const std::function<bool()>& until,
                        double* total = nullptr);

// The process's memory in bytes from /proc/self/status: "VmRSS" now, or
// "VmHWM" the peak since the last resetPeakMemory().
double memory(const char* field);
void resetPeakMemory();

// Runs the platform under offscreen unless QT_QPA_PLATFORM names another.
void useOffscreenUnlessSet();

} // namespace tessary::bench
