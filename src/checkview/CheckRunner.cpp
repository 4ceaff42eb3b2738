#include "checkview/CheckRunner.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace tessary {

CheckRunner::CheckRunner(QObject* parent) : QObject(parent)
{
    // One check at a time: a superseded check waiting for its turn is skipped,
    // and the checker itself reads the files of a world on several cores.
    m_pool.setMaxThreadCount(1);
}

CheckRunner::~CheckRunner()
{
    m_pool.waitForDone();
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
    // The check before this one is skipped if it has not begun yet.
    m_current.cancel();
    m_current =
        QtConcurrent::run(&m_pool, [request = std::move(request)] { return runCheck(request); });
    watcher->setFuture(m_current);
}

void CheckRunner::cancel()
{
    m_current.cancel();
    m_delivered = ++m_latest;
}

} // namespace tessary
