/*
 * Reads, writes and copies files for tests that compare bytes or change a world. Opening without
 * text mode keeps line ends exactly as they are, and failures in writing or copying are reported
 * through the test macros.
 */
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace tessary::test {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

void copyWorld(const QString& from, const QString& to)
{
    QDir source(from);
    // Goes one level deep: files directly in the source folder and folders inside a kind folder
    // are not copied.
    for (const QString& kind : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QVERIFY(QDir().mkpath(to + "/" + kind));
        for (const QString& file : QDir(from + "/" + kind).entryList(QDir::Files)) {
            // A copy made before (by an earlier test) gives way to a fresh one.
            const QString target = to + "/" + kind + "/" + file;
            // QFile::copy refuses to overwrite an existing target.
            QFile::remove(target);
            QVERIFY(QFile::copy(from + "/" + kind + "/" + file, target));
        }
    }
}

} // namespace tessary::test
