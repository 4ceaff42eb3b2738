// File names as bytes: every name goes back to the bytes it came from, UTF-8
// or not, and shows with a replacement character for each byte that is not
// part of a UTF-8 character.
#include "document/LocalPath.h"

#include <QFile>
#include <QTest>

#include <string>

using namespace tessary;

class LocalPathTest : public QObject {
    Q_OBJECT

private slots:
    void namesGoBackToTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ascii") << QByteArray("/w/30.wld") << QString("/w/30.wld");
        QTest::newRow("utf-8 e acute") << QByteArray("/w/\xc3\xa9.wld") << QString("/w/\u00e9.wld");
        QTest::newRow("latin-1 e acute") << QByteArray("/w/\xe9.wld") << QString("/w/\ufffd.wld");
        QTest::newRow("a lone continuation byte") << QByteArray("a\x80") << QString("a\ufffd");
        QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf") << QString("\ufffd\ufffd");
        QTest::newRow("an encoded surrogate")
            << QByteArray("\xed\xa0\x80") << QString("\ufffd\ufffd\ufffd");
        QTest::newRow("a character cut short") << QByteArray("\xe2\x82") << QString("\ufffd\ufffd");
        QTest::newRow("outside the basic plane")
            << QByteArray("\xf0\x9f\x98\x80") << QString::fromUtf8("\xf0\x9f\x98\x80");
        QTest::newRow("past U+10FFFF")
            << QByteArray("\xf4\x90\x80\x80") << QString("\ufffd\ufffd\ufffd\ufffd");
    }
    void namesGoBackToTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = fromLocalPath(bytes.toStdString());
        QCOMPARE(QByteArray::fromStdString(localBytes(name)), bytes);
        QCOMPARE(shownPath(name), shown);
        // A name Qt decodes whole is the string Qt makes of it.
        if (!shown.contains(QChar::ReplacementCharacter))
            QCOMPARE(name, QFile::decodeName(bytes));
    }
};

QTEST_MAIN(LocalPathTest)
#include "LocalPathTest.moc"
