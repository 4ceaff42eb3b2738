#pragma once

#include <QByteArray>
#include <QString>

namespace tessary::test {

// A file's bytes; "<unreadable>" when it cannot be read.
QByteArray readFile(const QString& path);

// Writes `bytes` as the whole file at `path`; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

// Copies a lib/world folder (its kind folders and their files) from `from`
// to `to`, so that a test may change its files; files copied there before
// are copied afresh.
void copyWorld(const QString& from, const QString& to);

} // namespace tessary::test
