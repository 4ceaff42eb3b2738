#pragma once

#include <QKeySequence>
#include <QList>

namespace tessary {

// The platform's keys for a command, or `fallback` where it has none (plain
// X11 has no key for Save As or Quit, say).
inline QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, const char* fallback)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty())
        keys << QKeySequence(QString::fromLatin1(fallback));
    return keys;
}

} // namespace tessary
