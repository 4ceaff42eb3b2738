/*
 * Drives the type E mobile dialog through the main window and compares what the widgets show and
 * what Ok puts into the document. Each slot opens the dialog through inMobE, works on widgets
 * found by object name, and ends its lambda with Ok or Cancel. The shared `dialogs` object holds
 * the answers to the add question and records the questions asked, so an answer must be queued
 * before the Ok that needs it. Flag windows outlive the dialog that opened them, which is why one
 * slot opens both mobile dialogs in turn.
 */
#include "mobiles/MobileRecord.h"
#include "shell/Form1.h"
#include "support/FieldRules.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/WidgetFinder.h"
#include "widgets/NumberField.h"

#include "MobileDialogSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tessary;
using namespace tessary::test;

class AddMobETest : public QObject, MainWindowFixture {
    Q_OBJECT

    void inMobE(const std::function<void(QWidget*)>& action)
    {
        inDialog("mnuAddEMob", "AddMobE", action);
    }

private slots:
    // Qt Test runs init before and cleanup after each test slot, so no document text or ticked
    // flag carries over from one slot to the next.
    void init() { openWindow(FileKind::Mobile); }
    void cleanup() { closeWindow(); }

    void ratOfTypeEByteForByte()
    {
        // A failed QCOMPARE or QVERIFY returns from the lambda and not from the slot, so the
        // checks after inMobE still run.
        inMobE([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QString("Add Mob: Type E"));
            QCOMPARE(child<QLabel>(d, "ExtraHeading")->text(),
                     QString("E-Specs: Set to 0 to disable"));
            fillRat(d, *dialogs);
            QString title, which;
            // The handler is registered before the click that opens the window, and it copies the
            // title and label out because they are compared after the window has closed.
            whenModal("WeaponTypes", [&](QWidget* w) {
                title = w->windowTitle();
                which = child<QLabel>(w, "Which")->text();
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    if (b->text() == "Bite / Bites")
                        QTest::mouseClick(b, Qt::LeftButton);
            });
            clickCaption(d, "BareHandAttack");
            backTo(d);
            QCOMPARE(title + "|" + which, QString("Bare Hand Attack Style|1"));
            QCOMPARE(child<QLineEdit>(d, "BareHandAttack")->text(), QString("4"));
            typeInto(child<QLineEdit>(d, "Strength"), "18");
            typeInto(child<QLineEdit>(d, "Wisdom"), "0");
            // A CR LF document checked for 3.0: the server keeps the CR of
            // "E\r" and stops at the record, so Add asks first.
            dialogs->addAnyway = {true};
            QTest::mouseClick(child<QPushButton>(d, "Ok"), Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(dialogs->addQuestions.size(), 1);
        QVERIFY(dialogs->addQuestions.front().contains(
            "the E section must end with a line that is exactly \"E\""));
        QCOMPARE(doc(), QByteArray::fromStdString(testData("records/mob-rat-e.txt")));

        // On reopening, the E-spec fields are empty, not 0, while Experience reads 0 because
        // clearing it runs its rule at once.
        inMobE([&](QWidget* d) {
            for (const ExtraField& extra : extraFields())
                QCOMPARE(child<QLineEdit>(d, QString::fromUtf8(extra.name))->text(), QString());
            QCOMPARE(child<QLineEdit>(d, "Experience")->text(), QString("0"));
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    void numberFieldsFollowTheirRules()
    {
        const MobileNumberBounds& b = mobileNumberBounds();
        std::vector<FieldRule> rows = {{"VirtualNumber", numberRule(b.virtualNumber)},
                                       {"Alignment", numberRule(b.alignment)},
                                       {"Level", numberRule(b.level)},
                                       {"THAC0", numberRule(b.thac0)},
                                       {"ArmorClass", numberRule(b.armorClass)},
                                       {"Gold", numberRule(b.gold)},
                                       {"MaxHitPoints", normaliseDice},
                                       {"BareHandDamage", normaliseDice}};
        for (const ExtraField& extra : extraFields())
            rows.push_back({QString::fromUtf8(extra.name), numberRule(extra.bounds)});
        inMobE([&](QWidget* d) {
            checkNormalisedOnLeave(d, rows);
            // Experience and Sex apply their rule at each change, not when focus leaves, so they
            // need the other helper.
            checkNormalisedOnChange(
                d, {{"Experience", numberRule(b.experience)}, {"Sex", numberRule(b.sex)}});
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    // One window per flag table, whichever dialog opens it: the boxes stay
    // as the last Ok left them, and Which sends the letters to the opener.
    void flagBoxesAreSharedBetweenTheTwoDialogs()
    {
        inDialog("mnuAddSMob", "AddMobS", [&](QWidget* s) {
            QCOMPARE(pickFlags(s, "AffectionBV", "MobAffection", {"d", "h"}), QString("S"));
            QCOMPARE(pickFlags(s, "ActionBV", "MobAction", {"n"}), QString("S"));
            QCOMPARE(child<QLineEdit>(s, "AffectionBV")->text() + " " +
                         child<QLineEdit>(s, "ActionBV")->text(),
                     QString("dh n"));
            // Cancel drops the type S fields, but the ticks already confirmed in the flag windows
            // stay: d and h, and n.
            child<QPushButton>(s, "Cancel")->click();
        });
        inMobE([&](QWidget* d) {
            QStringList shown;
            whenModal("MobAffection", [&](QWidget* w) {
                for (QCheckBox* box : w->findChildren<QCheckBox*>())
                    if (box->isChecked())
                        shown << box->objectName();
                QCOMPARE(child<QLabel>(w, "Which")->text(), QString("E"));
                QTest::keyClick(w, Qt::Key_Escape); // Ok is the only way back
                QVERIFY(w->isVisible());
                QTest::keyClick(w, Qt::Key_Return); // Ok is the default button
            });
            clickCaption(d, "AffectionBV");
            backTo(d);
            QCOMPARE(shown, QStringList({"d", "h"}));
            // The listed boxes are clicked, not set: n is still ticked from the type S dialog, so
            // its click clears it, b becomes ticked, and the field reads "b".
            QCOMPARE(pickFlags(d, "ActionBV", "MobAction", {"n", "b"}), QString("E"));
            QCOMPARE(child<QLineEdit>(d, "AffectionBV")->text() + " " +
                         child<QLineEdit>(d, "ActionBV")->text(),
                     QString("dh b"));
            dialogs->addAnyway = {true}; // a record of flags alone does not load
            QTest::mouseClick(child<QPushButton>(d, "Ok"), Qt::LeftButton);
        });
        // Action flags b, affection flags dh, then an empty alignment between two spaces, then the
        // type letter E.
        QVERIFY(doc().contains("\r\nb dh  E\r\n"));
        // The simple dialog's fields were reset; the flag windows kept theirs.
        inDialog("mnuAddSMob", "AddMobS", [&](QWidget* s) {
            QCOMPARE(child<QLineEdit>(s, "ActionBV")->text(), QString());
            // With no box clicked, Ok writes what the window still holds, the b left by the type E
            // dialog.
            QCOMPARE(pickFlags(s, "ActionBV", "MobAction", {}), QString("S"));
            QCOMPARE(child<QLineEdit>(s, "ActionBV")->text(), QString("b"));
            child<QPushButton>(s, "Cancel")->click();
        });
    }

    void keyboardOrder()
    {
        inMobE([&](QWidget* d) {
            QStringList expected = {
                "VirtualNumber", "AliasList",    "ShortDesc",     "LongDesc",     "DetailedDesc",
                "ActionBV",      "AffectionBV",  "Alignment",     "Level",        "THAC0",
                "ArmorClass",    "Gold",         "Experience",    "LoadPosition", "DefaultPosition",
                "Sex",           "MaxHitPoints", "BareHandDamage"};
            for (const ExtraField& extra : extraFields())
                expected << QString::fromUtf8(extra.name);
            // The closing VirtualNumber shows that Tab wraps from Cancel back to the first field.
            expected << "Ok"
                     << "Cancel"
                     << "VirtualNumber";
            QStringList order;
            child<QLineEdit>(d, "VirtualNumber")->setFocus(Qt::TabFocusReason);
            // The name is read before Tab is pressed, so the first entry is the field focused
            // above; DetailedDesc has to pass Tab on rather than insert it, or the list would
            // stall there.
            for (qsizetype i = 0; i < expected.size(); ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(order, expected);
            child<QPushButton>(d, "Cancel")->click();
        });
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file, not
// in a header.
QTEST_MAIN(AddMobETest)
#include "AddMobETest.moc"
