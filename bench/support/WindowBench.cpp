/*
 * Stands in for the person and the instruments of a window benchmark: dialog calls return fixed
 * answers at once, a room file is built in memory, and time and memory are read around the work.
 * The timing functions run Qt's event loop themselves, so the application object must exist first.
 * A peak is taken by calling resetPeakMemory(), doing the work, then reading "VmHWM"; both go
 * through Linux's /proc.
 */
#include "WindowBench.h"

#include <QCoreApplication>
#include <QTimer>

#include <fstream>
#include <string>

#include <algorithm>
#include <cstdio>

namespace tessary::bench {

QString FixedDialogs::openFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return path;
}

QString FixedDialogs::saveFileName(QWidget*, const QString&, const QString&, const QString&)
{
    return path;
}

QString FixedDialogs::folderName(QWidget*, const QString&, const QString&)
{
    return {};
}

PlatformDialogs::Answer FixedDialogs::askYesNoCancel(QWidget*, const QString&, const QString&)
{
    return Answer::No;
}

QString FixedDialogs::inputPrompt(QWidget*, const QString&, const QString&)
{
    return {};
}

void FixedDialogs::reportError(QWidget*, const QString&, const QString& text)
{
    std::fprintf(stderr, "error: %s\n", qPrintable(text));
}

bool FixedDialogs::askAddAnyway(QWidget*, const QString&, const QString&)
{
    return false;
}

bool FixedDialogs::askDeleteListed(QWidget*, const QString&, const QString&, const QStringList&)
{
    return false;
}

bool FixedDialogs::askSaveListed(QWidget*, const QString&, const QString&, const QStringList&)
{
    return false;
}

QByteArray templeRooms(qsizetype bytes, int fountainEvery)
{
    QByteArray doc;
    // The last room can run past `bytes` by about 300 bytes; the spare 512 hold that and the end
    // mark without a reallocation.
    doc.reserve(bytes + 512);
    for (int vnum = 3000; doc.size() < bytes; ++vnum) {
        doc += "#" + QByteArray::number(vnum) + "\r\n";
        doc += "The Temple Of Midgaard~\r\n";
        doc += "   You are in the southern end of the temple hall in the Temple of Midgaard.\r\n"
               "The temple has been constructed from giant marble blocks, eternal in\r\n"
               "appearance, and most of the walls are covered by ancient wall paintings.\r\n";
        // With 7, rooms 3003, 3010 and so on get the line; 0 stops before the division.
        if (fountainEvery > 0 && vnum % fountainEvery == 0)
            doc += "A fountain bubbles here.\r\n";
        doc += "~\r\n30 cd 0\r\nD0\r\n~\r\n~\r\n0 -1 " + QByteArray::number(vnum + 1) + "\r\nS\r\n";
    }
    doc += "$~\r\n";
    return doc;
}

double ms(const QElapsedTimer& t)
{
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double timed(const std::function<void()>& action)
{
    QElapsedTimer t;
    t.start();
    action();
    QCoreApplication::processEvents();
    return ms(t);
}

double longestTurnWhile(const std::function<void()>& start, const std::function<bool()>& until,
                        double* total)
{
    QElapsedTimer sinceTurn, all;
    double longest = 0;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longest = std::max(longest, ms(sinceTurn));
        sinceTurn.restart();
    });
    all.start();
    sinceTurn.start();
    heartbeat.start();
    // Started from the loop, not called here, so that its own running time counts as part of a
    // turn.
    QTimer::singleShot(0, start);
    QCoreApplication::processEvents();
    // The zero-interval timer keeps waking this wait, so `until` is asked again even when nothing
    // else happens.
    while (!until())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    heartbeat.stop();
    if (total)
        *total = ms(all);
    // Counts the stretch since the last firing too, which no later firing will measure.
    return std::max(longest, ms(sinceTurn));
}

double memory(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == std::string(field) + ":") {
            double kb = 0;
            status >> kb;
            // The kernel gives kB: 2048 becomes 2097152. A field not found gives 0.
            return kb * 1024;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

void resetPeakMemory()
{
    // Writing 5 sets the kernel's peak back to the present resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Call before constructing QApplication, which picks its platform then.
void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace tessary::bench
