// The worker that runs checks: the latest result is handed back, and a check
// that never ends (one stuck reading a FIFO) never holds up the runner's end,
// and so the program's.
#include "model/CheckRunner.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace tessary;

namespace {

// A check that waits until it is let go, as a read of a FIFO with no writer
// waits.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> entered{false};

    void pass()
    {
        entered = true;
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
    void letGo()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

} // namespace

class CheckRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void handsBackTheResultOfACheck()
    {
        CheckRunner runner(nullptr, [](const CheckRequest& request, std::stop_token) {
            CheckOutcome outcome;
            outcome.documentFile = request.name;
            return outcome;
        });
        QSignalSpy finished(&runner, &CheckRunner::finished);
        CheckRequest request;
        request.name = "30.wld";
        runner.start(request);
        QVERIFY(runner.isChecking());
        QVERIFY(finished.wait(10000));
        QVERIFY(!runner.isChecking());
        const auto outcome = finished[0][0].value<std::shared_ptr<const CheckOutcome>>();
        QCOMPARE(outcome->documentFile, std::string("30.wld"));
    }

    void aSupersededCheckIsAskedToStop()
    {
        // The first check runs until it is asked to stop; the second ends at
        // once, and its result is the one handed back.
        std::atomic<bool> firstStopped{false};
        CheckRunner runner(
            nullptr, [&firstStopped](const CheckRequest& request, std::stop_token stop) {
                CheckOutcome outcome;
                outcome.documentFile = request.name;
                if (request.name == "first") {
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                    while (!stop.stop_requested() && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    firstStopped = stop.stop_requested();
                }
                return outcome;
            });
        QSignalSpy finished(&runner, &CheckRunner::finished);
        CheckRequest first;
        first.name = "first";
        runner.start(first);
        QTest::qWait(50);
        CheckRequest second;
        second.name = "second";
        runner.start(second);
        QVERIFY(finished.wait(10000));
        QVERIFY(firstStopped.load());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].value<std::shared_ptr<const CheckOutcome>>()->documentFile,
                 std::string("second"));
    }

    void aStuckCheckDoesNotHoldTheRunnersEnd()
    {
        // The gate shared with the check outlives the runner and the test.
        auto gate = std::make_shared<Gate>();
        auto runner =
            std::make_unique<CheckRunner>(nullptr, [gate](const CheckRequest&, std::stop_token) {
                gate->pass();
                return CheckOutcome{};
            });
        runner->start(CheckRequest{});
        QTRY_VERIFY(gate->entered.load());
        // Should the runner wait for its check, the gate is opened at last
        // from elsewhere so that the test ends, and that it was is seen.
        std::atomic<bool> openedFromOutside{false};
        std::thread watchdog([gate, &openedFromOutside] {
            std::unique_lock lock(gate->mutex);
            if (!gate->opened.wait_for(lock, std::chrono::seconds(20),
                                       [&gate] { return gate->open; })) {
                openedFromOutside = true;
                gate->open = true;
                gate->opened.notify_all();
            }
        });
        runner.reset();
        const bool ended = !openedFromOutside;
        gate->letGo();
        watchdog.join();
        QVERIFY(ended);
    }
};

QTEST_GUILESS_MAIN(CheckRunnerTest)
#include "CheckRunnerTest.moc"
