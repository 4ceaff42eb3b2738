/*
 * Opens the pick list and flag dialogs that SharedWindows hands out, and checks which line edit
 * receives the chosen number or letters. Each opening is scripted beforehand with whenModal,
 * because the result is checked as soon as open returns and the script must have used and closed
 * the dialog by then. Three line edits stand in for the fields of an opening window, and most
 * checks read all of them together so that a stray write shows. A window and its state last from
 * one opening to the next, so the order of openings inside a slot matters, while each slot starts
 * with new windows.
 */
#include "widgets/SharedWindows.h"
#include "objects/ObjectPickTables.h"
#include "rooms/ExitPickTables.h"
#include "support/WidgetFinder.h"
#include "widgets/FlagDialog.h"
#include "widgets/PickListDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace tessary;
using tessary::test::child;
using tessary::test::whenModal;

namespace {

// A flag window that routes by "S" and "E" and keeps its boxes, as the
// mobile flag windows do.
const FlagTable& routedFlags()
{
    // Static, so every call refers to the same table and it outlives the windows made from it. In
    // letter form flag 0 is written as "a" and flag 2 as "c", so both boxes together give "ac".
    static const FlagTable table{
        .name = "Routed",
        .caption = "Routed Flags",
        .boxes = {{.name = "a", .caption = "First", .flag = 0},
                  {.name = "c", .caption = "Third", .flag = 2}},
        .columnSizes = {2},
        .form = FlagForm::Letter,
        .routing = {.values = {"S", "E"}, .otherValues = false},
        .border = Border::Sizable,
    };
    return table;
}

} // namespace

class SharedWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> opener;
    // Holds the opener's raw pointer, so it is declared after opener and would be destroyed before
    // it.
    std::unique_ptr<SharedWindows> windows;
    // The fields belong to opener as Qt children; these pointers dangle after cleanup until the
    // next init sets them.
    QLineEdit* field1 = nullptr;
    QLineEdit* field2 = nullptr;
    QLineEdit* field3 = nullptr;

    // Opens the window of `table` with `which` for `target` and clicks the
    // button captioned `caption`.
    void pick(const PickListTable& table, const char* which, QLineEdit* target,
              const QString& caption)
    {
        // Shows that the script really ran. Without it, an opening that wrote nothing because no
        // window appeared would look like the unrouted case, where the fields rightly stay as they
        // were.
        bool clicked = false;
        whenModal(QString::fromUtf8(table.name), [&](QWidget* w) {
            tessary::test::clickButton(w, caption);
            clicked = true;
        });
        windows->open(table, which, target);
        // QVERIFY returns from pick only, so after a failure here the calling slot still goes on
        // to its own checks.
        QVERIFY(clicked);
        QVERIFY(!windows->window(table).isVisible());
    }

    // Joins the three texts so that one comparison proves both the write and that the other two
    // fields were left alone.
    QString fields() const { return field1->text() + "|" + field2->text() + "|" + field3->text(); }

private slots:
    void init()
    {
        opener = std::make_unique<QWidget>();
        windows = std::make_unique<SharedWindows>(opener.get());
        field1 = new QLineEdit("one", opener.get());
        field2 = new QLineEdit("two", opener.get());
        field3 = new QLineEdit("three", opener.get());
        opener->show();
    }
    void cleanup()
    {
        tessary::test::endModalScripts();
        // The windows go before the opener whose pointer they were given. Deleting the opener then
        // deletes the three line edits with it.
        windows.reset();
        opener.reset();
    }

    void oneWindowPerTableKeptBetweenOpenings()
    {
        PickListDialog& spells = windows->window(spellListTable());
        QCOMPARE(&windows->window(spellListTable()), &spells);
        QCOMPARE(spells.objectName(), QString("SpellList"));
        QCOMPARE(spells.windowTitle(), QString("Spell List"));
        QVERIFY(&windows->window(whereFlagTable()) != static_cast<QWidget*>(&spells));
    }

    // The value must be one the spell table routes by, or the target is not touched: "3" and "1"
    // write, while "7" leaves field2 at "two" although field2 was passed as the target.
    void routedWindowWritesOnlyTheFieldItsValueNames()
    {
        pick(spellListTable(), "3", field3, "Identify");
        QCOMPARE(fields(), QString("one|two|201"));
        pick(spellListTable(), "1", field1, "Animate Dead");
        QCOMPARE(fields(), QString("45|two|201"));
        // A value the window has no field for writes nothing, and Which stays.
        pick(spellListTable(), "7", field2, "Sleep");
        QCOMPARE(fields(), QString("45|two|201"));
        QCOMPARE(windows->window(spellListTable()).which(), QString("7"));
        // isHidden is true only for a widget hidden in its own right. Testing isVisible would
        // prove nothing here, as every child of a closed window is invisible.
        QVERIFY(child<QLabel>(&windows->window(spellListTable()), "Which")->isHidden());
    }

    void enterChoosesTheDefaultButton()
    {
        // The key goes to the window and not to a button, so it is the dialog's own default that
        // answers: -1 for the spells, 0 for the where fields.
        whenModal("SpellList", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        windows->open(spellListTable(), "2", field2);
        QCOMPARE(fields(), QString("one|-1|three"));
        whenModal("WhereFlag", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        windows->open(whereFlagTable(), "1", field1);
        QCOMPARE(fields(), QString("0|-1|three"));
    }

    void weaponTypesWriteTheMobileForOneAndTheObjectOtherwise()
    {
        QString caption;
        whenModal("WeaponTypes", [&](QWidget* w) {
            caption = w->windowTitle();
            tessary::test::clickButton(w, "Stab / Stabs");
        });
        // The last argument replaces the window's title. pick leaves it out, so the later openings
        // must still show this one.
        windows->open(weaponTypesTable(), "1", field1, "Bare Hand Attack Style");
        QCOMPARE(caption, QString("Bare Hand Attack Style"));
        pick(weaponTypesTable(), "0", field2, "Whip / Whips");
        QCOMPARE(fields(), QString("14|2|three"));
        // Any other value writes the object's field; the caption stays.
        pick(weaponTypesTable(), "5", field2, "Hit / Hits");
        QCOMPARE(fields(), QString("14|0|three"));
        QCOMPARE(windows->window(weaponTypesTable()).windowTitle(),
                 QString("Bare Hand Attack Style"));
    }

    void buttonsStandInTheirColumns()
    {
        // Spells sorted by caption down each of five columns of 11, 11, 11,
        // 11 and 9, "None" last.
        PickListDialog& spells = windows->window(spellListTable());
        // The window has not been shown, so its layout is run by hand; until then the buttons have
        // no positions worth comparing.
        spells.layout()->activate();
        // Buttons are numbered down the columns, so with 11 to a column the heads are 1, 12, 23,
        // 34 and 45, and 4 * 11 + 9 makes 53 the last.
        auto at = [&](int n) { return child<QPushButton>(&spells, QString("Command%1").arg(n)); };
        QCOMPARE(at(1)->text(), QString("Animate Dead"));
        QCOMPARE(at(53)->text(), QString("None"));
        QCOMPARE(at(12)->y(), at(1)->y());
        QVERIFY(at(12)->x() > at(11)->x());
        QVERIFY(at(11)->y() > at(1)->y());
        QCOMPARE(at(45)->y(), at(1)->y());
        QCOMPARE(at(53)->x(), at(45)->x());
        QVERIFY(!spells.findChild<QPushButton*>("Command54"));

        // Where fields: "None" heads no column; it ends the fifth.
        PickListDialog& where = windows->window(whereFlagTable());
        where.layout()->activate();
        auto whereAt = [&](int n) {
            return child<QPushButton>(&where, QString("Command%1").arg(n));
        };
        // Button 7 level with button 1 means the first column holds six.
        QCOMPARE(whereAt(7)->text(), QString("Age"));
        QCOMPARE(whereAt(7)->y(), whereAt(1)->y());
        QCOMPARE(whereAt(21)->text(), QString("None"));
        QCOMPARE(whereAt(21)->x(), whereAt(16)->x());
    }

    void directionAndDoorStateNumbers()
    {
        pick(exitsTable(), "", field2, "South");
        QCOMPARE(field2->text(), QString("2"));
        pick(exitsTable(), "", field2, "East");
        QCOMPARE(field2->text(), QString("1"));
        // In a Qt button text "&&" shows as a single ampersand; the caption is matched in its
        // written form.
        pick(doorStateTable(), "", field3, "Closed && Locked");
        QCOMPARE(field3->text(), QString("2"));
    }

    void containerFlagsWriteTheSumAndUncheck()
    {
        whenModal("ConBV", [](QWidget* w) {
            // Box 0 counts 1 and box 3 counts 8, hence the 9 below.
            child<QCheckBox>(w, "Value0")->setChecked(true);
            child<QCheckBox>(w, "Value3")->setChecked(true);
            QTest::keyClick(w, Qt::Key_Return);
        });
        windows->open(containerFlagsTable(), "", field1);
        QCOMPARE(field1->text(), QString("9"));
        // Boxes left checked would add to the next opening's sum; the second opening relies on
        // this by clicking Ok at once and expecting 0.
        for (QCheckBox* box : windows->window(containerFlagsTable()).findChildren<QCheckBox*>())
            QVERIFY(!box->isChecked());

        whenModal("ConBV", [](QWidget* w) {
            QTest::keyClick(w, Qt::Key_Escape); // no way out but Ok
            QVERIFY(w->isVisible());
            child<QPushButton>(w, "Ok")->click();
        });
        windows->open(containerFlagsTable(), "", field1);
        QCOMPARE(field1->text(), QString("0"));
        // Equal minimum and maximum sizes mean the user cannot resize this window.
        QVERIFY(windows->window(containerFlagsTable()).minimumSize() ==
                windows->window(containerFlagsTable()).maximumSize());
    }

    void flagWindowRoutesByItsValueAndKeepsItsBoxes()
    {
        whenModal("Routed", [](QWidget* w) {
            // Checked in reverse on purpose of the result: the letters come out in table order,
            // "ac", not in the order of the clicks.
            child<QCheckBox>(w, "c")->setChecked(true);
            child<QCheckBox>(w, "a")->setChecked(true);
            child<QPushButton>(w, "Ok")->click();
        });
        windows->open(routedFlags(), "S", field1);
        // No box is touched this time, so field2 can only get "ac" from the boxes kept from the
        // first opening.
        whenModal("Routed", [](QWidget* w) { child<QPushButton>(w, "Ok")->click(); });
        windows->open(routedFlags(), "E", field2);
        QCOMPARE(fields(), QString("ac|ac|three"));
        // Another value writes nothing; Ok only hides the window.
        whenModal("Routed", [](QWidget* w) { child<QPushButton>(w, "Ok")->click(); });
        windows->open(routedFlags(), "X", field3);
        QCOMPARE(fields(), QString("ac|ac|three"));
        // A sizable border: the window may be made larger than its layout.
        FlagDialog& flags = windows->window(routedFlags());
        QVERIFY(flags.maximumSize().width() > flags.sizeHint().width());
    }
};

// QTEST_MAIN creates the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(SharedWindowsTest)
#include "SharedWindowsTest.moc"
