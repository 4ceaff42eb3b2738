/*
 * Checks that the fields with a picker can be reached and used from the keyboard. The first test
 * walks through the dialogs and inspects their underlined captions for a buddy field and the
 * tooltip about the keys. The second presses F4 or Alt+Down in one field per data row and checks
 * that the right window or prompt comes up. Modal windows block the call that opens them, so what
 * happens inside one is set up before it is opened.
 */
#include "support/MainWindowFixture.h"
#include "support/WidgetFinder.h"
#include "widgets/ClickableLabel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tessary;
using tessary::test::child;
using tessary::test::whenModal;

namespace {

// Every caption of `dialog` that shows it opens a picker has the field it
// fills as its buddy, and a tooltip that tells of the keys; returns how many.
int checkPickerCaptions(QWidget* dialog)
{
    int pickers = 0;
    for (ClickableLabel* label : dialog->findChildren<ClickableLabel*>()) {
        // The underline is what marks a caption as a picker; other clickable labels need no buddy
        // and are not counted.
        if (!label->font().underline())
            continue;
        ++pickers;
        const QString name = dialog->objectName() + "." + label->objectName();
        // QVERIFY2 cannot be used in a function that returns a value. qFail also lets the loop go
        // on, so one run names every faulty caption.
        if (!label->buddy())
            QTest::qFail(qPrintable(name + " has no buddy"), __FILE__, __LINE__);
        if (label->toolTip() != ClickableLabel::pickerHint())
            QTest::qFail(qPrintable(name + " does not tell of F4"), __FILE__, __LINE__);
    }
    return pickers;
}

} // namespace

class PickerKeysTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test runs this pair around each data row too, so each row starts with a new window and no
    // recorded prompts.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void everyPickerCaptionHasItsFieldAsBuddy()
    {
        // Set up before newDocument, which opens this window and returns only once it is hidden.
        // The counts are compared because a dialog without any underlined caption would otherwise
        // pass.
        whenModal("NewZone", [](QWidget* zone) {
            QCOMPARE(checkPickerCaptions(zone), 1);
            zone->hide();
        });
        form->newDocument(FileKind::Zone);
        form->newDocument(FileKind::Shop);
        inDialog("mnuAddShop", "AddShop", [](QWidget* d) {
            QCOMPARE(checkPickerCaptions(d), 4);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        inDialog("mnuAddZoneCmd", "AddZoneCmd", [](QWidget* d) {
            // The kind is chosen before the captions are checked, as the data row for Text2 does
            // too.
            child<QRadioButton>(d, "Option6")->click();
            QVERIFY(checkPickerCaptions(d) > 0);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        for (const auto& [menu, name] :
             {std::pair{"mnuAddSMob", "AddMobS"}, std::pair{"mnuAddEMob", "AddMobE"}})
            inDialog(menu, name, [](QWidget* d) {
                QVERIFY(checkPickerCaptions(d) > 0);
                QTest::keyClick(d, Qt::Key_Escape);
            });
        inDialog("mnuAddObject", "AddObject", [](QWidget* d) {
            child<QRadioButton>(d, "Option11")->click();
            QVERIFY(checkPickerCaptions(d) > 0);
            // This is a modal window over another one: the script must be waiting before the click
            // on Affect, and Escape reaches the outer dialog only after the inner one is hidden.
            whenModal("EditAffects", [](QWidget* affects) {
                QCOMPARE(checkPickerCaptions(affects), 6);
                affects->hide();
            });
            child<QPushButton>(d, "Affect")->click();
            QTest::keyClick(d, Qt::Key_Escape);
        });
    }

    // Both keys are tried on flag windows, F4 also on a pick list and Alt+Down on a prompt. The
    // row "object value", for example, chooses Option11 in AddObject, presses Alt+Down in Flag1
    // and expects ConBV.
    void f4OrAltDownInTheFieldOpensThePicker_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("option"); // the kind to choose first, if any
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("altDown");   // else F4
        QTest::addColumn<QString>("picker"); // the window, or empty for a prompt
        QTest::newRow("flag window") << "mnuAddShop"
                                     << "AddShop" << QString() << "ShopBV" << false << "ShopBitV";
        QTest::newRow("prompt") << "mnuAddShop"
                                << "AddShop" << QString() << "Temper" << true << QString();
        QTest::newRow("pick list") << "mnuAddZoneCmd"
                                   << "AddZoneCmd"
                                   << "Option6"
                                   << "Text2" << false << "Exits";
        QTest::newRow("mobile flags")
            << "mnuAddSMob"
            << "AddMobS" << QString() << "ActionBV" << false << "MobAction";
        QTest::newRow("object value") << "mnuAddObject"
                                      << "AddObject"
                                      << "Option11"
                                      << "Flag1" << true << "ConBV";
    }

    void f4OrAltDownInTheFieldOpensThePicker()
    {
        QFETCH(QString, menu);
        QFETCH(QString, dialog);
        QFETCH(QString, option);
        QFETCH(QString, field);
        QFETCH(bool, altDown);
        QFETCH(QString, picker);
        form->newDocument(FileKind::World);
        bool opened = false;
        // An empty picker name means that the key asks through the scripted input prompt, so an
        // answer is queued instead of a window being awaited.
        if (picker.isEmpty())
            dialogs->inputs = {"1"};
        else
            whenModal(picker, [&](QWidget* w) {
                opened = true;
                w->hide();
            });
        inDialog(qPrintable(menu), dialog, [&](QWidget* d) {
            if (!option.isEmpty())
                child<QRadioButton>(d, option)->click();
            auto* edit = child<QLineEdit>(d, field);
            edit->setFocus();
            QTest::keyClick(edit, altDown ? Qt::Key_Down : Qt::Key_F4,
                            altDown ? Qt::AltModifier : Qt::NoModifier);
            // The key click returns only after the prompt is answered, so the "1" from the queue
            // must already be in the field.
            if (picker.isEmpty())
                QCOMPARE(edit->text(), QString("1"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // Exactly one prompt shows that the key press did not ask twice. For a window, the flag
        // shows that the named one really came up.
        if (picker.isEmpty())
            QCOMPARE(dialogs->prompts.size(), 1);
        else
            QVERIFY(opened);
    }
};

QTEST_MAIN(PickerKeysTest)
#include "PickerKeysTest.moc"
