#pragma once

#include "model/CheckRequest.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <stop_token>

namespace tessary {

// Runs checks off the event-loop thread, one at a time, and hands back the
// result of the latest: a check started while another runs supersedes it, and
// the older one's result is dropped.
class CheckRunner : public QObject {
    Q_OBJECT
public:
    // Runs a request; it may stop early once its stop token is requested (a
    // check superseded by a newer one, or its runner gone).
    using Check = std::function<CheckOutcome(const CheckRequest&, std::stop_token)>;

    // `check` runs each request (runCheck, unless a test says otherwise).
    explicit CheckRunner(QObject* parent = nullptr, Check check = runCheck);
    // Never waits for a check still running (one may be stuck reading what
    // never ends): it goes on with its own copy of the request, its result is
    // dropped, and the program can end meanwhile.
    ~CheckRunner() override;

    void start(CheckRequest request);
    // Drops the result of the check running, if one is.
    void cancel();
    // Whether the latest check has not yet handed back its result.
    bool isChecking() const { return m_delivered != m_latest; }

signals:
    void finished(const std::shared_ptr<const CheckOutcome>& outcome);

private:
    Check m_check;
    // Left behind, not waited for, when the runner goes with a check running.
    std::unique_ptr<QThreadPool> m_pool;
    QFuture<CheckOutcome> m_current;
    // Asks the check running to stop: requested when another supersedes it,
    // when it is cancelled and when the runner goes.
    std::stop_source m_stop;
    quint64 m_latest = 0;
    quint64 m_delivered = 0;
};

} // namespace tessary
