/*
 * Drives the window that edits an object's six affects through real clicks, keys and focus
 * changes. Each test starts from the fresh widgets init builds, and cleanup takes them down again.
 * Tests that need the window open pass inWindow a script, which runs while the window is modal and
 * ends by pressing the button named OK, since closing and Escape leave it open. Fields are found
 * by object name, such as Affect3Where, so those names are part of what the tests fix.
 */
#include "objects/EditAffects.h"
#include "support/FieldRules.h"
#include "support/WidgetFinder.h"
#include "widgets/PickListDialog.h"
#include "widgets/SharedWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace tessary;
using tessary::test::child;
using tessary::test::leave;
using tessary::test::typeInto;
using tessary::test::whenModal;

class EditAffectsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> opener;
    std::unique_ptr<SharedWindows> picks;
    EditAffects* affects = nullptr;

    QLineEdit* field(const QString& name) { return child<QLineEdit>(affects, name); }

    // Shows the window modally and runs `action` in it.
    void inWindow(const std::function<void(QWidget*)>& action)
    {
        tessary::test::inModal(
            "EditAffects", [&] { affects->showModal(); }, action);
    }

private slots:
    void init()
    {
        opener = std::make_unique<QWidget>();
        picks = std::make_unique<SharedWindows>(opener.get());
        affects = new EditAffects(*picks, opener.get());
        opener->show();
    }
    void cleanup()
    {
        // The modal scripts are ended while the widgets they could act on still exist; picks,
        // built on the opener, goes before it.
        tessary::test::endModalScripts();
        picks.reset();
        opener.reset();
    }

    void captionsAndClear()
    {
        QCOMPARE(affects->windowTitle(), QString("Edit Affects"));
        QCOMPARE(child<QPushButton>(affects, "OK")->text(), QString("&Done"));
        QCOMPARE(child<QLabel>(affects, "Affect6Label")->text(), QString("Affect 6:"));
        // One field is dirtied first, so the loop shows that ClearFields overwrites a typed value
        // and does not merely find untouched fields.
        field("Affect4Value")->setText("9");
        affects->ClearFields();
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(field(QString("Affect%1Where").arg(n))->text(), QString("0"));
            QCOMPARE(field(QString("Affect%1Value").arg(n))->text(), QString("0"));
        }
    }

    void rowLabelOpensWhereFlagForItsRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("where");
        // The last column is the number expected in the row's Where field; choosing None must
        // write 0 over the 5 the test puts there.
        QTest::newRow("Hitroll for affect 3") << 3 << "Hitroll"
                                              << "18";
        QTest::newRow("Saving: Spells for affect 6") << 6 << "Saving: Spells"
                                                     << "24";
        QTest::newRow("None for affect 1") << 1 << "None"
                                           << "0";
    }
    void rowLabelOpensWhereFlagForItsRow()
    {
        QFETCH(int, row);
        QFETCH(QString, choice);
        QFETCH(QString, where);
        affects->ClearFields();
        for (int n = 1; n <= 6; ++n) {
            field(QString("Affect%1Where").arg(n))->setText("5");
            field(QString("Affect%1Value").arg(n))->setText(QString::number(n));
        }
        inWindow([&](QWidget* w) {
            QString which;
            // The script is set before the click because the click opens the list. Had it never
            // run, which would stay empty and fail the comparison with the row.
            whenModal("WhereFlag", [&](QWidget* flags) {
                which = static_cast<PickListDialog*>(flags)->which();
                for (QPushButton* b : flags->findChildren<QPushButton*>())
                    if (b->text() == choice)
                        b->click();
            });
            QTest::mouseClick(child<QLabel>(w, QString("Affect%1Label").arg(row)), Qt::LeftButton);
            QCOMPARE(which, QString::number(row));
            QVERIFY(w->isVisible());
            child<QPushButton>(w, "OK")->click();
        });
        // Where holds 5 and Value its row number beforehand, so a choice that lands in the wrong
        // row shows: for row 3 and Hitroll only Affect3Where becomes 18.
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(field(QString("Affect%1Where").arg(n))->text(), n == row ? where : "5");
            QCOMPARE(field(QString("Affect%1Value").arg(n))->text(), QString::number(n));
        }
    }

    void fieldsNeverGoBelowZero()
    {
        inWindow([&](QWidget* w) {
            std::vector<tessary::test::FieldRule> rows;
            for (int n = 1; n <= 6; ++n)
                for (const char* part : {"Where", "Value"})
                    rows.push_back(
                        {QString("Affect%1%2").arg(n).arg(part), numberRule({Bound::below("0")})});
            tessary::test::checkNormalisedOnLeave(w, rows);
            child<QPushButton>(w, "OK")->click();
        });
    }

    void doneIsTheOnlyWayBackAndFieldsStay()
    {
        affects->ClearFields();
        inWindow([&](QWidget* w) {
            QVERIFY(field("Affect1Where")->hasFocus());
            typeInto(field("Affect2Where"), "13");
            QTest::keyClick(field("Affect2Where"), Qt::Key_Escape);
            w->close();
            QVERIFY(w->isVisible());
            QTest::keyClick(field("Affect2Where"), Qt::Key_Return); // presses "&Done"
            QVERIFY(!w->isVisible());
        });
        // Opened again without ClearFields, the window must still hold the 13 from the first
        // opening.
        inWindow([&](QWidget* w) {
            QCOMPARE(field("Affect2Where")->text(), QString("13"));
            child<QPushButton>(w, "OK")->click();
        });
        // Index 1 is the second row, as the array counts from zero while the field names count
        // from one.
        QCOMPARE(affects->affects()[1].where, std::string("13"));
        QCOMPARE(affects->affects()[1].value, std::string("0"));
    }

    void keyboardGoesRowByRowWhereBeforeValue()
    {
        inWindow([&](QWidget* w) {
            QStringList order;
            field("Affect1Where")->setFocus(Qt::TabFocusReason);
            // Thirteen stops are two fields in each of six rows and the button. The name is taken
            // before Tab is pressed, so where the last Tab leads is not checked.
            for (int i = 0; i < 13; ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(order, QStringList({"Affect1Where", "Affect1Value", "Affect2Where",
                                         "Affect2Value", "Affect3Where", "Affect3Value",
                                         "Affect4Where", "Affect4Value", "Affect5Where",
                                         "Affect5Value", "Affect6Where", "Affect6Value", "OK"}));
            child<QPushButton>(w, "OK")->click();
        });
    }
};

QTEST_MAIN(EditAffectsTest)
#include "EditAffectsTest.moc"
