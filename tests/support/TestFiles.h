#pragma once

#include <QByteArray>
#include <QString>

namespace tessary::test {

// A file's bytes; "<unreadable>" when it cannot be read.
QByteArray readFile(const QString& path);

// Writes `bytes` as the whole file at `path`; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace tessary::test
