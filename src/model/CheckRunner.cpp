#include "model/CheckRunner.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <vector>

namespace tessary {

namespace {

// The pools of checks still running when their runner went: kept, never
// deleted (that would wait for them), until the program ends.
std::vector<QThreadPool*>& leftBehind()
{
    static auto* pools = new std::vector<QThreadPool*>;
    return *pools;
}

} // namespace

CheckRunner::CheckRunner(QObject* parent, Check check)
    : QObject(parent), m_check(std::move(check)), m_pool(std::make_unique<QThreadPool>())
{
    // One check at a time: a superseded check waiting for its turn is skipped,
    // and the checker itself reads the files of a world on several cores.
    m_pool->setMaxThreadCount(1);
}

CheckRunner::~CheckRunner()
{
    m_stop.request_stop();
    m_current.cancel();
    m_pool->clear();
    // A check that is running keeps its thread, and the pool that owns the
    // thread stays with it: deleting the pool would wait for the check, and
    // a check stuck in a read would keep the program from ending. The
    // check's request and result are its own copies; nothing of the runner
    // is touched once it has gone.
    if (!m_pool->waitForDone(0))
        leftBehind().push_back(m_pool.release());
}

void CheckRunner::start(CheckRequest request)
{
    const quint64 generation = ++m_latest;
    auto* watcher = new QFutureWatcher<CheckOutcome>(this);
    connect(watcher, &QFutureWatcher<CheckOutcome>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation != m_latest || watcher->isCanceled())
            return;
        m_delivered = generation;
        emit finished(std::make_shared<const CheckOutcome>(watcher->future().takeResult()));
    });
    // The check before this one is skipped if it has not begun yet, and
    // stops early if it has.
    m_stop.request_stop();
    m_stop = std::stop_source();
    m_current.cancel();
    m_current = QtConcurrent::run(m_pool.get(),
                                  [check = m_check, request = std::move(request),
                                   stop = m_stop.get_token()] { return check(request, stop); });
    watcher->setFuture(m_current);
}

void CheckRunner::cancel()
{
    m_stop.request_stop();
    m_current.cancel();
    m_delivered = ++m_latest;
}

} // namespace tessary
