/*
 * Opens the pick windows modally, has a script press a button or key in each, and checks which
 * line edit receives the number. The script is handed to whenModal before the window opens, since
 * the field is read straight after the opening call returns. A pick list chooses its field by the
 * which number: one set for that number, else the other target if there is one, else none. The
 * flag window has a single target and writes the sum of its checked boxes.
 */
#include "shell/PickWindows.h"
#include "common/FlagDialog.h"
#include "common/PickListDialog.h"
#include "support/WidgetFinder.h"

#include <QCheckBox>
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

// Matches the whole text as the button stores it, so an ampersand must be given doubled, as in
// "Closed && Locked".
QPushButton* buttonCaptioned(QWidget* window, const QString& caption)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    // qFail records the failure but does not leave the function, so a return must follow.
    QTest::qFail(qPrintable("no button " + caption), __FILE__, __LINE__);
    return nullptr;
}

} // namespace

class PickWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> opener;
    std::unique_ptr<PickWindows> windows;
    QLineEdit* field1 = nullptr;
    QLineEdit* field2 = nullptr;
    QLineEdit* field3 = nullptr;

    // Opens `window` with `which` and clicks the button captioned `caption`.
    void pick(PickListDialog& window, int which, const QString& caption)
    {
        // The script must be in place before open; it runs while open is still in progress, so
        // capturing caption by reference is enough.
        whenModal(window.objectName(), [&](QWidget* w) { buttonCaptioned(w, caption)->click(); });
        window.open(which);
        QVERIFY(!window.isVisible());
    }

private slots:
    // Qt Test runs this before each test, so the fields start again at "one", "two" and "three"
    // and no target is left from an earlier test.
    void init()
    {
        opener = std::make_unique<QWidget>();
        windows = std::make_unique<PickWindows>(opener.get());
        field1 = new QLineEdit("one", opener.get());
        field2 = new QLineEdit("two", opener.get());
        field3 = new QLineEdit("three", opener.get());
        opener->show();
    }
    void cleanup()
    {
        // The windows go first, while the opener they were built with still exists. The line edits
        // are children of the opener and go with it.
        windows.reset();
        opener.reset();
    }

    void routedWindowWritesOnlyTheFieldWhichNames()
    {
        PickListDialog& spells = windows->spellList();
        spells.setTarget(1, field1);
        spells.setTarget(2, field2);
        spells.setTarget(3, field3);
        QCOMPARE(spells.windowTitle(), QString("Spell List"));

        pick(spells, 3, "Identify");
        QCOMPARE(field3->text(), QString("201"));
        QCOMPARE(field1->text(), QString("one"));

        // A Which that matches no case closes the window and writes nothing.
        pick(spells, 7, "Sleep");
        // The three texts joined show in one comparison that no field changed.
        QCOMPARE(field1->text() + field2->text() + field3->text(), QString("onetwo201"));
        QCOMPARE(spells.which(), 7);
    }

    void enterChoosesTheDefaultButton()
    {
        PickListDialog& spells = windows->spellList();
        spells.setTarget(2, field2);
        // Return goes to the window itself and not to a button, so it is the default button that
        // answers: it writes -1 in the spell list and 0 in the where list.
        whenModal("SpellList", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        spells.open(2);
        QCOMPARE(field2->text(), QString("-1"));
        QCOMPARE(field1->text(), QString("one"));

        PickListDialog& where = windows->whereFlag();
        where.setTarget(1, field1);
        whenModal("WhereFlag", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
        where.open(1);
        QCOMPARE(field1->text(), QString("0"));
    }

    void weaponTypesRouteToTheMobileOnlyForOne()
    {
        PickListDialog& weapons = windows->weaponTypes();
        weapons.setTarget(1, field1);
        // Takes the number for a which without a target of its own: 1 goes to field1, but 0 and 5
        // both go here.
        weapons.setOtherTarget(field2);
        pick(weapons, 1, "Stab / Stabs");
        QCOMPARE(field1->text(), QString("14"));
        pick(weapons, 0, "Whip / Whips");
        QCOMPARE(field2->text(), QString("2"));
        pick(weapons, 5, "Hit / Hits");
        QCOMPARE(field2->text(), QString("0"));
    }

    void buttonsStandInTheirColumns()
    {
        // Spells sorted by caption down each of five columns, "None" last.
        PickListDialog& spells = windows->spellList();
        QCOMPARE(child<QPushButton>(&spells, "Command1")->text(), QString("Animate Dead"));
        QCOMPARE(child<QPushButton>(&spells, "Command53")->text(), QString("None"));
        QCOMPARE(spells.findChildren<QPushButton*>().size(), 53);
        // The window has not been shown, so the layout must be made to place the buttons before
        // their positions are read.
        spells.layout()->activate();
        // Numbers run down the columns. Command12 stands level with Command1 and to its right, so
        // the first column holds eleven.
        auto* firstOfSecondColumn = child<QPushButton>(&spells, "Command12");
        QCOMPARE(firstOfSecondColumn->x() > child<QPushButton>(&spells, "Command1")->x(), true);
        QCOMPARE(firstOfSecondColumn->y(), child<QPushButton>(&spells, "Command1")->y());

        QCOMPARE(windows->liquidTypes().findChildren<QPushButton*>().size(), 16);
        QCOMPARE(windows->whereFlag().findChildren<QPushButton*>().size(), 21);
        QCOMPARE(child<QPushButton>(&windows->doorState(), "Command3")->text(),
                 QString("Closed && Locked"));
    }

    void directionAndDoorStateNumbers()
    {
        // Only the other target is set, so which 0 reaches it.
        windows->exits().setOtherTarget(field2);
        pick(windows->exits(), 0, "South");
        QCOMPARE(field2->text(), QString("2"));
        pick(windows->exits(), 0, "East");
        QCOMPARE(field2->text(), QString("1"));
        windows->doorState().setOtherTarget(field3);
        pick(windows->doorState(), 0, "Closed && Locked");
        QCOMPARE(field3->text(), QString("2"));
    }

    void containerFlagsWriteTheSumAndUncheck()
    {
        FlagDialog& flags = windows->containerFlags();
        flags.setTarget(field1);
        whenModal("ConBV", [](QWidget* w) {
            // Boxes 0 and 3 stand for bits 0 and 3: 1 + 8 = 9.
            child<QCheckBox>(w, "Value0")->setChecked(true);
            child<QCheckBox>(w, "Value3")->setChecked(true);
            QTest::keyClick(w, Qt::Key_Return);
        });
        flags.showModal();
        QCOMPARE(field1->text(), QString("9"));
        // The window is used again, so boxes left checked would count in the next sum; the second
        // opening checks none and must write 0.
        for (QCheckBox* box : flags.findChildren<QCheckBox*>())
            QVERIFY(!box->isChecked());

        whenModal("ConBV", [](QWidget* w) {
            QTest::keyClick(w, Qt::Key_Escape); // no way out but Ok
            QVERIFY(w->isVisible());
            child<QPushButton>(w, "Ok")->click();
        });
        flags.showModal();
        QCOMPARE(field1->text(), QString("0"));
    }
};

QTEST_MAIN(PickWindowsTest)
#include "PickWindowsTest.moc"
