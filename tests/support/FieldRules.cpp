#include "support/FieldRules.h"

#include "common/TextBytes.h"
#include "support/WidgetFinder.h"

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

// What a field normalised at every change holds once `text` has been typed
// into it a key at a time: the rule applies after each key, and the caret
// then stands at the end, where the next key goes. The first key replaces the
// whole old text; typing nothing deletes it.
std::string typedKeyByKey(const TextRule& rule, const std::string& text)
{
    std::string held = rule("");
    for (std::size_t i = 0; i < text.size(); ++i)
        held = rule((i == 0 ? std::string() : held) + text[i]);
    return held;
}

void check(QWidget* window, const std::vector<FieldRule>& rows, bool onChange)
{
    for (const FieldRule& row : rows) {
        auto* field = child<QLineEdit>(window, row.field);
        if (!field)
            return;
        for (const QString& probe : kProbes) {
            const QString before = field->text();
            typeInto(field, probe);
            QString expected = fromBytes(onChange ? typedKeyByKey(row.rule, toBytes(probe))
                                                  : row.rule(toBytes(probe)));
            // Deleting nothing is no change: an empty field stays empty.
            if (onChange && probe.isEmpty() && before.isEmpty())
                expected.clear();
            const QString context = row.field + " typed \"" + probe + "\"";
            if (!onChange) {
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
