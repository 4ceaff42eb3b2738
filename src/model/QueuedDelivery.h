#pragma once

#include <QMetaObject>
#include <QObject>

#include <mutex>

namespace tessary {

// Where a worker thread hands its result: the receiver, until it has gone
// (its destructor sets `receiver` to null under `mutex`). Nothing waits for
// a worker; one that finishes after the receiver has gone drops its result.
template <class Receiver>
struct QueuedDelivery {
    std::mutex mutex;
    Receiver* receiver = nullptr;

    // Runs `deliver(receiver)` on the receiver's thread, if it is still there.
    template <class F>
    void post(F deliver)
    {
        const std::lock_guard lock(mutex);
        if (receiver)
            QMetaObject::invokeMethod(
                receiver, [deliver = std::move(deliver), to = receiver] { deliver(to); },
                Qt::QueuedConnection);
    }
};

} // namespace tessary
