#include "support/FieldRules.h"

#include "support/WidgetFinder.h"
#include "widgets/TextBytes.h"

#include <QLineEdit>
#include <QTest>

namespace tessary::test {

namespace {

// Texts on each side of every bound the dialogs use, and the shapes the
// number rules treat apart.
const QStringList kProbes = {"",      "abc",  "12abc", "  7",   "-5",   "-1",     "0",    "1",
                             "2",     "2.5",  "3",     "007",   "15",   "16",     "18",   "19",
                             "25",    "28",   "29",    "45",    "101",  "150",    "-15",  "12",
                             "-2500", "2500", "0.001", "40000", "3001", "-32769", "1d8+2"};

void check(QWidget* window, const std::vector<FieldRule>& rows, bool onChange)
{
    for (const FieldRule& row : rows) {
        auto* field = child<QLineEdit>(window, row.field);
        if (!field)
            return;
        for (const QString& probe : kProbes) {
            const QString context = row.field + " typed \"" + probe + "\"";
            // Emptying an empty field is no change of its text.
            const bool staysEmpty = onChange && probe.isEmpty() && field->text().isEmpty();
            typeInto(field, probe);
            const QString expected = staysEmpty ? probe : fromBytes(row.rule(toBytes(probe)));
            if (onChange) {
                // Each key's text is normalised before the next key comes,
                // which types at the end.
                QString typed = probe.isEmpty() ? expected : QString();
                for (const QChar c : probe)
                    typed = fromBytes(row.rule(toBytes(typed + c)));
                QVERIFY2(field->text() == typed,
                         qPrintable(context + ": " + field->text() + ", not " + typed));
                // Text written by a program is normalised all at once.
                field->setText(probe);
            } else {
                QVERIFY2(field->text() == probe,
                         qPrintable(context + ": changed before leaving, to " + field->text()));
                QTest::keyClick(field, Qt::Key_Tab);
                QVERIFY2(!field->hasFocus(), qPrintable(context + ": Tab did not leave"));
            }
            QVERIFY2(field->text() == expected,
                     qPrintable(context + ": " + field->text() + ", not " + expected));
        }
    }
}

} // namespace

void checkNormalisedOnLeave(QWidget* window, const std::vector<FieldRule>& rows)
{
    check(window, rows, false);
}

void checkNormalisedOnChange(QWidget* window, const std::vector<FieldRule>& rows)
{
    check(window, rows, true);
}

} // namespace tessary::test
