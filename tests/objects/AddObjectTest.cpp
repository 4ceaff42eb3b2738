/*
 * Drives the Add Object dialog through the main window, with typed text, clicks and key presses,
 * and compares the resulting document bytes and field contents with fixed expectations. A test
 * hands its steps as a function to `inObject`, which runs them on the open dialog; checks on the
 * document come after that call, once the dialog has been accepted or cancelled. Windows opened
 * from inside the dialog are modal, so their handlers are registered with `whenModal` before the
 * click that opens them. The window, its document and the scripted answers in `dialogs` are shared
 * state from the fixture, set up and torn down around each test.
 */
#include "objects/ObjectPickTables.h"
#include "shell/Form1.h"
#include "support/FieldRules.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/WidgetFinder.h"
#include "widgets/NumberField.h"
#include "widgets/PickListDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tessary;
using tessary::test::checkNormalisedOnLeave;
using tessary::test::child;
using tessary::test::leave;
using tessary::test::typeInto;
using tessary::test::whenModal;

namespace {

// What a window opened from a value caption tells besides its name: the
// routed lists their Which, the weapon types also their caption.
QString routing(QWidget* modal)
{
    // The cast gives null for a window that is not a pick list, and such a window adds nothing to
    // the result. The container flags therefore appear in the expected strings as plain "ConBV".
    auto* list = qobject_cast<PickListDialog*>(modal);
    if (!list || (list->objectName() != "SpellList" && list->objectName() != "WeaponTypes"))
        return {};
    // The leading space parts the Which from the window name, as in "SpellList 2".
    QString out = " " + list->which();
    // The weapon window is shared and keeps its title between uses, so the title is part of what
    // has to be checked: "WeaponTypes 0 'Weapon Types'".
    if (list->objectName() == "WeaponTypes")
        out += " '" + modal->windowTitle() + "'";
    return out;
}

} // namespace

// QObject has to be the first base, as moc requires. Qt Test runs the private slots as tests,
// except for `init`, `cleanup` and the `_data` slot, which it calls around them; the helpers above
// the slots are ordinary methods and are not run by themselves.
class AddObjectTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    // Add > Object... and `action` in the dialog it opens.
    void inObject(const std::function<void(QWidget*)>& action)
    {
        // A failing QVERIFY or QCOMPARE inside `action` returns from that function only, so the
        // statements after `inObject` in the test are still reached.
        inDialog("mnuAddObject", "AddObject", action);
    }

    // "A&ffect Fields" and `action` in the affects dialog.
    static void inAffects(QWidget* dialog, const std::function<void(QWidget*)>& action)
    {
        // Shows that the affects dialog really opened. Without this flag a button that did nothing
        // would leave `action` and its checks unrun, and the test could pass unnoticed.
        bool ran = false;
        whenModal("EditAffects", [&](QWidget* affects) {
            // A check that fails in `action` leaves only `action`, so OK is still pressed and the
            // dialog does not stay open. OK comes last because it accepts what `action` entered.
            action(affects);
            ran = true;
            child<QPushButton>(affects, "OK")->click();
        });
        child<QPushButton>(dialog, "Affect")->click();
        QVERIFY(ran);
    }

    // Joins the four captions with '|', the same form as the `captions` column, so one comparison
    // covers them together.
    static QString labels(QWidget* dialog)
    {
        QStringList out;
        for (int v = 0; v < 4; ++v)
            out << child<QLabel>(dialog, QString("Value%1").arg(v))->text();
        return out.join('|');
    }

    static QLineEdit* line(QWidget* dialog, const QString& name)
    {
        return child<QLineEdit>(dialog, name);
    }

    // Leaving the field matters as much as typing: number fields are put in order when focus goes,
    // for example "-3" turning into "0" in an affect value. Focus goes to the button named OK,
    // which the object and affects dialogs both have, so the helper serves either.
    static void typeAndLeave(QWidget* dialog, const QString& name, const QString& text)
    {
        typeInto(line(dialog, name), text);
        leave(line(dialog, name), child<QPushButton>(dialog, "OK"));
    }

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees the
    // document of the one before.
    void init() { openWindow(FileKind::Object); }
    void cleanup() { closeWindow(); }

    // Fills in a complete light and compares the whole document with a stored record. An alias
    // list is given here, so no answer to the Add question is prepared, unlike in the tests that
    // leave it empty.
    void brassLanternByteForByte()
    {
        inObject([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QString("Add Object"));
            typeInto(line(d, "VirtualNumber"), "3001");
            typeInto(line(d, "ShortDesc"), "a brass lantern");
            typeInto(child<QPlainTextEdit>(d, "LongDesc"), "A brass lantern lies here.");
            typeInto(line(d, "AliasList"), "lantern brass");
            QTest::mouseClick(child<QRadioButton>(d, "Option1"), Qt::LeftButton);
            QTest::mouseClick(child<QCheckBox>(d, "Wear1"), Qt::LeftButton);
            // With the first type selected, the third value is the one captioned "Hours".
            typeAndLeave(d, "Flag2", "24");
            typeAndLeave(d, "Weight", "10");
            typeAndLeave(d, "Cost", "50");
            typeAndLeave(d, "RentDay", "5");
            inAffects(d, [](QWidget* a) {
                // Registered before the label is clicked, since the picker is modal on top of the
                // affects dialog. The affect's place is chosen by button here, while other tests
                // type its number into the Where field.
                whenModal("WhereFlag",
                          [](QWidget* w) { tessary::test::clickButton(w, "Dexterity"); });
                QTest::mouseClick(child<QLabel>(a, "Affect1Label"), Qt::LeftButton);
                typeAndLeave(a, "Affect1Value", "1");
            });
            QTest::mouseClick(child<QPushButton>(d, "OK"), Qt::LeftButton);
            // Checked inside the action, where the dialog pointer is still in use; it shows that
            // OK closed the dialog.
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(doc(),
                 QByteArray::fromStdString(tessary::test::testData("records/object-lantern.txt")));
        QVERIFY(form->document().changed());
    }

    // The text ends in a newline, yet the tilde must follow "stands here." directly: the trailing
    // newline is dropped, while the inner one is written as CR LF. Text fields left empty are
    // written as a lone "~".
    void longDescriptionOfSeveralLinesHasItsTildeAfterTheLast()
    {
        inObject([&](QWidget* d) {
            typeInto(line(d, "VirtualNumber"), "3002");
            typeInto(child<QPlainTextEdit>(d, "LongDesc"), "A chest\nstands here.\n");
            dialogs->addAnyway = {true}; // no alias list: Add asks first
            child<QPushButton>(d, "OK")->click();
        });
        QCOMPARE(doc(), QByteArray("#3002\r\n~\r\n~\r\nA chest\r\nstands here.~\r\n~\r\n"
                                   "1 0 0\r\n0 0 0 0\r\n0 0 0\r\n"));
    }

    void numberFieldsFollowTheirRulesOnLeaving()
    {
        // Two rules are in play: one with a bound at zero for the number, weight, cost and rent,
        // and one without bounds for the four values. Giving the values the bounded rule would
        // lose the -1 that a container uses for "no key".
        inObject([&](QWidget* d) {
            // The four values keep a negative number (a key or a spell of -1).
            const TextRule notNegative = numberRule({Bound::below("0")});
            checkNormalisedOnLeave(d, {{"VirtualNumber", notNegative},
                                       {"Weight", notNegative},
                                       {"Cost", notNegative},
                                       {"RentDay", notNegative},
                                       {"Flag0", numberRule()},
                                       {"Flag1", numberRule()},
                                       {"Flag2", numberRule()},
                                       {"Flag3", numberRule()}});
            // The dialog is modal, so the test has to close it; Cancel does so without adding an
            // object.
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    // Per type: the four captions, what each caption opens (the window, its
    // Which and the field its choice lands in) and the type line written.
    void valueCaptionsByType_data()
    {
        // The columns must be declared in the order in which the rows stream their data, and with
        // the same types as the QFETCH lines. `windows` has one entry per caption from left to
        // right: "-" for a caption that opens nothing, otherwise the window, its routing and
        // ">FlagN" for the field that changed.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QByteArray>("typeLine");
        const QString none = "-|-|-|-";
        // The Which equals the index of the caption and of the target field, so "SpellList
        // 2>Flag2" means that the third caption fills the third value.
        const QString spells = "-|SpellList 1>Flag1|SpellList 2>Flag2|SpellList 3>Flag3";
        const QString liquid = "-|-|LiquidTypes>Flag2|-";
        QTest::newRow("Light") << 1 << "Unused|Unused|Hours|Unused" << none << QByteArray("1 0 0");
        QTest::newRow("Scroll") << 2 << "Level|Spell 1|Spell 2|Spell 3" << spells
                                << QByteArray("2 0 0");
        QTest::newRow("Wand") << 3 << "Level|Max Ch's|Charges|Spell"
                              << "-|-|-|SpellList 3>Flag3" << QByteArray("3 0 0");
        QTest::newRow("Staff") << 4 << "Level|Max Ch's|Charges|Spell"
                               << "-|-|-|SpellList 3>Flag3" << QByteArray("4 0 0");
        // The expected Which and title differ from those the test gives the shared window
        // beforehand, so this row passes only if opening it from an object sets both again.
        QTest::newRow("Weapon") << 5 << "Unused|#/Dice|Size/Dice|Msg Type"
                                << "-|-|-|WeaponTypes 0 'Weapon Types'>Flag3"
                                << QByteArray("5 0 0");
        // From here on the button number and the written type number part: button 6 writes 8 and
        // button 19 writes 23. The numbers 6, 7, 11 and 14 have no button, so the type cannot be
        // derived from the button index.
        QTest::newRow("Treasure") << 6 << "Unused|Unused|Unused|Unused" << none
                                  << QByteArray("8 0 0");
        QTest::newRow("Armor") << 7 << "AC|Unused|Unused|Unused" << none << QByteArray("9 0 0");
        QTest::newRow("Potion") << 8 << "Level|Spell 1|Spell 2|Spell 3" << spells
                                << QByteArray("10 0 0");
        QTest::newRow("Other") << 9 << "Unused|Unused|Unused|Unused" << none
                               << QByteArray("12 0 0");
        QTest::newRow("Trash") << 10 << "Unused|Unused|Unused|Unused" << none
                               << QByteArray("13 0 0");
        QTest::newRow("Container") << 11 << "Cap.|Flag BV|Key or -1|Set to 0"
                                   << "-|ConBV>Flag1|-|-" << QByteArray("15 0 0");
        QTest::newRow("Note") << 12 << "Unused|Unused|Unused|Unused" << none
                              << QByteArray("16 0 0");
        QTest::newRow("Drink Con.")
            << 13 << "Cap|Current|Liquid|0 or Poison" << liquid << QByteArray("17 0 0");
        QTest::newRow("Key") << 14 << "Unused|Unused|Unused|Unused" << none << QByteArray("18 0 0");
        QTest::newRow("Food") << 15 << "Hours|Unused|Unused|0 or Poison" << none
                              << QByteArray("19 0 0");
        QTest::newRow("Money") << 16 << "Coins|Unused|Unused|Unused" << none
                               << QByteArray("20 0 0");
        QTest::newRow("Pen") << 17 << "Unused|Unused|Unused|Unused" << none << QByteArray("21 0 0");
        QTest::newRow("Boat") << 18 << "Unused|Unused|Unused|Unused" << none
                              << QByteArray("22 0 0");
        QTest::newRow("Fountain") << 19 << "Cap|Current|Liquid|0 or Poison" << liquid
                                  << QByteArray("23 0 0");
    }
    void valueCaptionsByType()
    {
        QFETCH(int, option);
        QFETCH(QString, captions);
        QFETCH(QString, windows);
        QFETCH(QByteArray, typeLine);
        // As a mobile dialog would have left the weapon window.
        PickListDialog& weapons = form->sharedWindows().window(weaponTypesTable());
        weapons.setWindowTitle("Bare Hand Attack Style");
        weapons.setWhich(kWeaponTypesForMobile);

        inObject([&](QWidget* d) {
            auto* button = child<QRadioButton>(d, QString("Option%1").arg(option));
            QTest::mouseClick(button, Qt::LeftButton);
            // The mouse click goes to the middle of the button, so this confirms that it was hit
            // before the captions are compared.
            QVERIFY(button->isChecked());
            QCOMPARE(labels(d), captions);

            QStringList opened;
            // The catcher runs only around the click on a caption. Each pass relies on `seen`
            // holding just that click's window: for a container, the "ConBV" of the second caption
            // must not show up again for the third.
            tessary::test::ModalCatcher catcher("AddObject", routing);
            catcher.stop();
            for (int v = 0; v < 4; ++v) {
                // Marker texts that no choice would produce, set afresh for each caption. Whatever
                // differs after the click was written by the window, and a change from an earlier
                // pass cannot be counted again.
                for (int f = 0; f < 4; ++f)
                    line(d, QString("Flag%1").arg(f))->setText(QString("before%1").arg(f));
                catcher.start();
                QTest::mouseClick(child<QLabel>(d, QString("Value%1").arg(v)), Qt::LeftButton);
                catcher.stop();
                QString result = catcher.seen.isEmpty() ? "-" : catcher.seen;
                // Looks at all four fields, not just the expected one, so a choice that lands in
                // the wrong field or in two fields changes the string. For a scroll's third
                // caption the result is "SpellList 2" plus ">Flag2".
                for (int f = 0; f < 4; ++f)
                    if (line(d, QString("Flag%1").arg(f))->text() != QString("before%1").arg(f))
                        result += QString(">Flag%1").arg(f);
                opened << result;
            }
            QCOMPARE(opened.join('|'), windows);
            // An object with no alias list stops the boot: Add asks first.
            dialogs->addAnyway = {true};
            // The value fields may still hold marker texts at this point, which is why only the
            // type line of the record is compared below.
            child<QPushButton>(d, "OK")->click();
        });
        // Exactly one question shows that the prepared answer was used and that Add did not ask a
        // second time.
        QCOMPARE(dialogs->addQuestions.size(), 1);
        // The sixth line: after the number line and the four text fields.
        QCOMPARE(doc().split('\n').value(5), typeLine + "\r");
    }

    // The Where number alone decides whether a row gives a block. Row 1 has a value but no place
    // and is skipped; row 5 has place 1 and a value reduced to 0, and still writes "A" and "1 0".
    // The remaining blocks keep the order of the rows.
    void affectBlocksInRowOrder()
    {
        inObject([&](QWidget* d) {
            inAffects(d, [](QWidget* a) {
                typeAndLeave(a, "Affect1Value", "5"); // where stays 0: no block
                typeAndLeave(a, "Affect2Where", "18");
                typeAndLeave(a, "Affect2Value", "2");
                typeAndLeave(a, "Affect5Where", "1");
                typeAndLeave(a, "Affect5Value", "-3"); // becomes 0
                typeAndLeave(a, "Affect6Where", "-1"); // becomes 0: no block
                typeAndLeave(a, "Affect6Value", "4");
            });
            QTest::mouseClick(child<QRadioButton>(d, "Option10"), Qt::LeftButton);
            dialogs->addAnyway = {true}; // no alias list: Add asks first
            child<QPushButton>(d, "OK")->click();
        });
        QCOMPARE(doc(), QByteArray("#\r\n~\r\n~\r\n~\r\n~\r\n13 0 0\r\n0 0 0 0\r\n0 0 0\r\n"
                                   "A\r\n18 2\r\nA\r\n1 0\r\n"));
    }

    // Works in two rounds: the first fills in many kinds of field and cancels, the second opens
    // the dialog again and expects the starting state. The second round then adds the untouched
    // object, so leftovers that no field shows would still appear in the record.
    void cancelDiscardsEverythingAffectsIncluded()
    {
        inObject([&](QWidget* d) {
            typeInto(line(d, "VirtualNumber"), "3002");
            typeInto(line(d, "ShortDesc"), "a chest");
            typeInto(child<QPlainTextEdit>(d, "LongDesc"), "A chest.\nStands here.");
            typeInto(line(d, "AliasList"), "chest");
            typeInto(line(d, "ActionDesc"), "Creak.");
            QTest::mouseClick(child<QRadioButton>(d, "Option11"), Qt::LeftButton);
            typeAndLeave(d, "Flag0", "50");
            typeAndLeave(d, "Flag2", "-1");
            typeAndLeave(d, "Weight", "30");
            child<QCheckBox>(d, "Effect17")->click();
            child<QCheckBox>(d, "Wear1")->click();
            // The affects are accepted with their own OK before the object dialog is cancelled, so
            // this covers values already handed back to the object dialog.
            inAffects(d, [](QWidget* a) {
                typeAndLeave(a, "Affect3Where", "13");
                typeAndLeave(a, "Affect3Value", "10");
            });
            // A new type changes the captions and keeps the values.
            QTest::mouseClick(child<QRadioButton>(d, "Option5"), Qt::LeftButton);
            QCOMPARE(labels(d), QString("Unused|#/Dice|Size/Dice|Msg Type"));
            // The two texts are joined without a separator: "50" and "-1" give "50-1". The -1 also
            // shows that a value field keeps a negative number after it is left.
            QCOMPARE(line(d, "Flag0")->text() + line(d, "Flag2")->text(), QString("50-1"));
            QTest::keyClick(line(d, "ShortDesc"), Qt::Key_Escape); // presses Cancel
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(doc(), QByteArray());

        inObject([&](QWidget* d) {
            for (const char* name : {"VirtualNumber", "ShortDesc", "AliasList", "ActionDesc"})
                QCOMPARE(line(d, name)->text(), QString());
            QCOMPARE(child<QPlainTextEdit>(d, "LongDesc")->toPlainText(), QString());
            QVERIFY(child<QRadioButton>(d, "Option1")->isChecked());
            QCOMPARE(labels(d), QString("Unused|Unused|Hours|Unused"));
            for (const char* name :
                 {"Flag0", "Flag1", "Flag2", "Flag3", "Weight", "Cost", "RentDay"})
                QCOMPARE(line(d, name)->text(), QString("0"));
            // Searches by type instead of by name, so the Effect and Wear boxes are covered
            // without listing them.
            for (QCheckBox* box : d->findChildren<QCheckBox*>())
                QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
            QVERIFY(line(d, "VirtualNumber")->hasFocus());
            inAffects(d, [](QWidget* a) {
                for (QLineEdit* field : a->findChildren<QLineEdit*>())
                    QCOMPARE(field->text(), QString("0"));
            });
            dialogs->addAnyway = {true}; // no alias list: Add asks first
            child<QPushButton>(d, "OK")->click();
        });
        // The number field was left empty, which writes a bare "#". No "A" block follows, so the
        // cancelled affect on row 3 is gone.
        QCOMPARE(doc(), QByteArray("#\r\n~\r\n~\r\n~\r\n~\r\n1 0 0\r\n0 0 0 0\r\n0 0 0\r\n"));
    }

    // Enter is pressed in the spell list without choosing a spell, which stores -1. The list is
    // opened from the third caption, so only `Flag2` may change.
    void spellListEnterWritesMinusOneIntoTheRoutedFieldOnly()
    {
        inObject([&](QWidget* d) {
            QTest::mouseClick(child<QRadioButton>(d, "Option2"), Qt::LeftButton);
            // Three different numbers make a wrong target visible: writing to `Flag1` would give
            // "-1 6 7" instead of "5 -1 7".
            typeAndLeave(d, "Flag1", "5");
            typeAndLeave(d, "Flag2", "6");
            typeAndLeave(d, "Flag3", "7");
            whenModal("SpellList", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
            QTest::mouseClick(child<QLabel>(d, "Value2"), Qt::LeftButton);
            QCOMPARE(line(d, "Flag1")->text() + " " + line(d, "Flag2")->text() + " " +
                         line(d, "Flag3")->text(),
                     QString("5 -1 7"));
            dialogs->addAnyway = {true}; // no alias list: Add asks first
            child<QPushButton>(d, "OK")->click();
        });
        // The leading 0 is the untouched `Flag0`; the line breaks on both sides make sure that the
        // whole value line matches.
        QVERIFY(doc().contains("\r\n0 5 -1 7\r\n"));
    }

    // Boxes 0 and 3 stand for bits 0 and 3, so the field gets 1 + 8 = 9. The window does not read
    // that 9 back when reopened: its boxes start clear, and accepting it at once replaces the 9
    // with 0.
    void containerFlagsWriteNineAndReopenUnchecked()
    {
        inObject([&](QWidget* d) {
            QTest::mouseClick(child<QRadioButton>(d, "Option11"), Qt::LeftButton);
            auto* value1 = child<QLabel>(d, "Value1");
            whenModal("ConBV", [](QWidget* w) {
                QCOMPARE(w->windowTitle(), QString("Container BitVectors"));
                QTest::mouseClick(child<QCheckBox>(w, "Value0"), Qt::LeftButton);
                QTest::mouseClick(child<QCheckBox>(w, "Value3"), Qt::LeftButton);
                QTest::keyClick(w, Qt::Key_Return);
            });
            QTest::mouseClick(value1, Qt::LeftButton);
            QCOMPARE(line(d, "Flag1")->text(), QString("9"));

            // Starts false so that a window that never opens fails the check; the handler first
            // sets it to true and then clears it for any checked box.
            bool allClear = false;
            whenModal("ConBV", [&](QWidget* w) {
                allClear = true;
                for (QCheckBox* box : w->findChildren<QCheckBox*>())
                    allClear = allClear && !box->isChecked();
                // This window's button is named "Ok", unlike the "OK" of the object and affects
                // dialogs, and the lookup goes by that name.
                child<QPushButton>(w, "Ok")->click();
            });
            QTest::mouseClick(value1, Qt::LeftButton);
            QVERIFY(allClear);
            QCOMPARE(line(d, "Flag1")->text(), QString("0"));
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    void keyboardOrderIsReadingOrder()
    {
        inObject([&](QWidget* d) {
            QCOMPARE(child<QPushButton>(d, "OK")->text(), QString("&Add"));
            QCOMPARE(child<QPushButton>(d, "Cancel")->text(), QString("&Cancel"));
            QCOMPARE(child<QPushButton>(d, "Affect")->text(), QString("A&ffect Fields"));
            QCOMPARE(child<QGroupBox>(d, "ObjectType")->title(), QString("Object Type"));

            // Enter makes a new line in the long description; Tab leaves it.
            auto* longDesc = child<QPlainTextEdit>(d, "LongDesc");
            typeInto(longDesc, "one\ntwo");
            QCOMPARE(longDesc->toPlainText(), QString("one\ntwo"));
            QVERIFY(d->isVisible());

            // The type buttons are one stop of Tab: the selected one; the arrow
            // keys move between them in their order.
            QStringList expected = {"VirtualNumber", "ShortDesc", "LongDesc", "AliasList",
                                    "ActionDesc",    "Option11",  "Weight",   "Cost",
                                    "RentDay",       "Flag0",     "Flag1",    "Flag2",
                                    "Flag3",         "Affect"};
            for (int i = 1; i <= 17; ++i)
                expected << QString("Effect%1").arg(i);
            for (int i = 1; i <= 15; ++i)
                expected << QString("Wear%1").arg(i);
            // The second "VirtualNumber" checks that Tab wraps from Cancel back to the first
            // field.
            expected << "OK"
                     << "Cancel"
                     << "VirtualNumber";

            // A type other than the preselected first one, so that the Tab stop is shown to follow
            // the selection.
            child<QRadioButton>(d, "Option11")->click();
            QStringList order;
            line(d, "VirtualNumber")->setFocus(Qt::TabFocusReason);
            // The name is noted before Tab is pressed, so the list begins with the starting field.
            // If the long description took Tab as text, "LongDesc" would appear twice in a row.
            for (qsizetype i = 0; i < expected.size(); ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(order, expected);

            order.clear();
            auto* option = child<QRadioButton>(d, "Option4");
            option->click();
            option->setFocus(Qt::TabFocusReason);
            // The buttons lie in rows of five: Right goes from 4 to 5, Down from 5 to 10 below it,
            // and Left from 10 to 9.
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
                QTest::keyClick(QApplication::focusWidget(), key);
                order << QApplication::focusWidget()->objectName();
            }
            QCOMPARE(order, QStringList({"Option5", "Option10", "Option9"}));
            QVERIFY(child<QRadioButton>(d, "Option9")->isChecked());
            QCOMPARE(labels(d), QString("Unused|Unused|Unused|Unused"));
            // Up returns from 9 to 4, the staff. The arrow keys select as well as move focus, so
            // the captions must change just as they do after a click.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QCOMPARE(labels(d), QString("Level|Max Ch's|Charges|Spell"));
            child<QPushButton>(d, "Cancel")->click();
        });
    }
};

// Supplies a `main` with the application object that widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AddObjectTest)
#include "AddObjectTest.moc"
