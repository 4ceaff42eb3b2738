/*
 * Drives the type S mobile dialog from opening to Ok or Cancel and checks the record text, field
 * rules, prompts, flag windows and layout. Ok first checks the record: an error raises a question,
 * answered from dialogs->addAnyway, and the fields at fault get a mark that
 * RecordAddCheck::problemOf reads back. The marks follow later edits, so some tests press Ok,
 * repair a field and go on in the same dialog. The flag windows are reached through the main form
 * and not through the dialog, so one test examines them without opening it.
 */
#include "MobileDialogSteps.h"
#include "mobiles/MobilePickTables.h"
#include "mobiles/MobileRecord.h"
#include "recorddialog/RecordAddCheck.h"
#include "shell/Form1.h"
#include "support/FieldRules.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/WidgetFinder.h"
#include "widgets/FlagDialog.h"
#include "widgets/NumberField.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace tessary;
using namespace tessary::test;

class AddMobSTest : public QObject, MainWindowFixture {
    Q_OBJECT

    void inMobS(const std::function<void(QWidget*)>& action)
    {
        inDialog("mnuAddSMob", "AddMobS", action);
    }

private slots:
    // For the data-driven slot this pair runs once per row, so a row starts with no flag ticked by
    // the row before.
    void init() { openWindow(FileKind::Mobile); }
    void cleanup() { closeWindow(); }

    void ratByteForByteThenEmptyFields()
    {
        inMobS([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QString("Add Mob: Type S"));
            // fillRat takes the dialogs object because it goes through three prompts on the way:
            // load position, default position and sex, in that order, as the checks below show.
            fillRat(d, *dialogs);
            // No add answer is queued: this record has no errors, so Ok adds it and closes the
            // dialog.
            QTest::mouseClick(child<QPushButton>(d, "Ok"), Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(doc(), QByteArray::fromStdString(testData("records/mob-rat-s.txt")));
        const QString positions = "4 - Sleeping\n5 - Resting\n6 - Sitting\n8 - Standing";
        QCOMPARE(dialogs->prompts.size(), 3);
        QCOMPARE(dialogs->prompts[0].title + "|" + dialogs->prompts[0].prompt,
                 "Load Position|" + positions);
        QCOMPARE(dialogs->prompts[1].title + "|" + dialogs->prompts[1].prompt,
                 "Default Position|" + positions);
        QCOMPARE(
            dialogs->prompts[2].title + "|" + dialogs->prompts[2].prompt,
            QString("Mob's Sex|0 - Neutral (it/its)\n1 - Male (he/his)\n2 - Female (she/her)"));

        // The next opening starts empty, but for the two fields normalised at
        // every change: clearing them made them 0.
        inMobS([&](QWidget* d) {
            QStringList texts;
            // Gathering each non-empty line edit catches any field that keeps an old value,
            // including one added later; the list is sorted so that the order of the widgets does
            // not matter.
            for (QLineEdit* field : d->findChildren<QLineEdit*>())
                if (!field->text().isEmpty())
                    texts << field->objectName() + "=" + field->text();
            texts.sort();
            QCOMPARE(texts, QStringList({"Experience=0", "Sex=0"}));
            // The detailed description is a QPlainTextEdit, which the search for QLineEdit does
            // not find.
            QCOMPARE(child<QPlainTextEdit>(d, "DetailedDesc")->toPlainText(), QString());
            QVERIFY(child<QLineEdit>(d, "VirtualNumber")->hasFocus());
            // The key is sent to a field and not to the dialog, so the field must pass Escape on
            // to its parent for the dialog to close.
            QTest::keyClick(child<QLineEdit>(d, "AliasList"), Qt::Key_Escape); // Cancel
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(doc(), QByteArray::fromStdString(testData("records/mob-rat-s.txt")));
    }

    // Walks the refusal path: an error raises the question, "Go back" keeps the dialog open with
    // its text, and the repaired record then goes in without a second question.
    void addAsksBeforeARecordTheServerStopsAt()
    {
        inMobS([&](QWidget* d) {
            fillRat(d, *dialogs);
            auto* gold = child<QLineEdit>(d, "Gold");
            gold->clear();                // the line "gold experience" then reads " 50"
            dialogs->addAnyway = {false}; // "Go back"
            QTest::mouseClick(child<QPushButton>(d, "Ok"), Qt::LeftButton);
            QVERIFY(d->isVisible());
            QCOMPARE(dialogs->addQuestions.size(), 1);
            // 120 is the number fillRat gave the mobile, and the text after the dash is the same
            // one that marks the field.
            QCOMPARE(dialogs->addQuestions[0],
                     QString("Add Record: The server would stop booting at this record:\n- the "
                             "line must hold two numbers: gold, experience (the server logs "
                             "\"Format error in mob #120, second line after S flag\")"));
            // The line holds gold and experience, but the mark lands on gold alone, the one that
            // is empty.
            QCOMPARE(RecordAddCheck::problemOf(gold),
                     QString("the line must hold two numbers: gold, experience (the server "
                             "logs \"Format error in mob #120, second line after S flag\")"));
            QCOMPARE(RecordAddCheck::problemOf(child<QLineEdit>(d, "Experience")), QString());
            // The marks follow the edits: the gold typed, its problem is gone.
            typeInto(gold, "10");
            QCOMPARE(RecordAddCheck::problemOf(gold), QString());
            QTest::mouseClick(child<QPushButton>(d, "Ok"), Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(dialogs->addQuestions.size(), 1);
        // One copy of the record, so the refused attempt left nothing in the document.
        QCOMPARE(doc(), QByteArray::fromStdString(testData("records/mob-rat-s.txt")));
    }

    void aMarkedFieldGetsItsOwnTipBack()
    {
        inMobS([&](QWidget* d) {
            fillRat(d, *dialogs);
            auto* vnum = child<QLineEdit>(d, "VirtualNumber");
            // Read before Ok, because a marked field shows its problem as its tool tip and the
            // original must come back once the problem is gone.
            const QString ownTip = vnum->toolTip();
            vnum->clear(); // a "#" line with no number
            dialogs->addAnyway = {false};
            QTest::mouseClick(child<QPushButton>(d, "Ok"), Qt::LeftButton);
            QVERIFY(!RecordAddCheck::problemOf(vnum).isEmpty());
            QCOMPARE(vnum->toolTip(), RecordAddCheck::problemOf(vnum));
            typeInto(vnum, "120");
            QCOMPARE(RecordAddCheck::problemOf(vnum), QString());
            QCOMPARE(vnum->toolTip(), ownTip);
            QTest::mouseClick(child<QPushButton>(d, "Cancel"), Qt::LeftButton);
        });
        QCOMPARE(dialogs->addQuestions.size(), 1);
        // The document is empty: the first Ok was turned down and the repaired record was
        // cancelled.
        QCOMPARE(doc(), QByteArray());
    }

    void aRecordWithOnlyWarningsGoesInWithoutAsking()
    {
        const QString kCrLfWarning =
            "CR LF line ends inside a text string: CircleMUD 3.0 keeps the CR, so the text is "
            "stored with \"\\r\\r\\n\" and shows double-spaced on some clients (first of the "
            "file)";
        inMobS([&](QWidget* d) {
            fillRat(d, *dialogs);
            // An empty gold is an error, used here to keep the dialog open so that the warning
            // beside it can be read.
            child<QLineEdit>(d, "Gold")->clear();
            dialogs->addAnyway = {false};
            QTest::mouseClick(child<QPushButton>(d, "Ok"), Qt::LeftButton);
            // Beside the error, the warning of the CR LF document checked for
            // 3.0: the server keeps the CR inside the long description.
            QCOMPARE(RecordAddCheck::problemOf(child<QLineEdit>(d, "LongDesc")), kCrLfWarning);
            typeInto(child<QLineEdit>(d, "Gold"), "10");
            // Typing the gold ends the error, but the warning stays, as it comes from the
            // document's line ends and not from what was typed into the field.
            QCOMPARE(RecordAddCheck::problemOf(child<QLineEdit>(d, "LongDesc")), kCrLfWarning);
            QTest::mouseClick(child<QPushButton>(d, "Ok"), Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        // A count of 1 covers both presses of Ok: the first asked because of the gold, the second
        // had just the warning and did not.
        QCOMPARE(dialogs->addQuestions.size(), 1);
        QCOMPARE(doc(), QByteArray::fromStdString(testData("records/mob-rat-s.txt")));
        // The next opening starts without marks.
        inMobS([&](QWidget* d) {
            QCOMPARE(RecordAddCheck::problemOf(child<QLineEdit>(d, "LongDesc")), QString());
            // A QLineEdit keeps its inline icons as actions, so 0 means that no icon is left over
            // from the last opening.
            QCOMPARE(child<QLineEdit>(d, "LongDesc")->actions().size(), 0);
            QTest::mouseClick(child<QPushButton>(d, "Cancel"), Qt::LeftButton);
        });
    }

    void numberFieldsFollowTheirRules()
    {
        const MobileNumberBounds& b = mobileNumberBounds();
        inMobS([&](QWidget* d) {
            checkNormalisedOnLeave(d, {{"VirtualNumber", numberRule(b.virtualNumber)},
                                       {"Alignment", numberRule(b.alignment)},
                                       {"Level", numberRule(b.level)},
                                       {"THAC0", numberRule(b.thac0)},
                                       {"ArmorClass", numberRule(b.armorClass)},
                                       {"Gold", numberRule(b.gold)},
                                       {"MaxHitPoints", normaliseDice},
                                       {"BareHandDamage", normaliseDice}});
            checkNormalisedOnChange(
                d, {{"Experience", numberRule(b.experience)}, {"Sex", numberRule(b.sex)}});
            // The flag and position fields take any text.
            const TextRule asTyped = [](std::string_view text) { return std::string(text); };
            // The rule returns its input, so the check fails if leaving one of these fields alters
            // the text.
            checkNormalisedOnLeave(d, {{"ActionBV", asTyped},
                                       {"AffectionBV", asTyped},
                                       {"LoadPosition", asTyped},
                                       {"DefaultPosition", asTyped}});
            child<QPushButton>(d, "Cancel")->click();
        });
        QCOMPARE(doc(), QByteArray());
    }

    // Ok writes the ticked flags in letter order, whatever their order on screen.
    void flagLettersInLetterOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("check");
        QTest::addColumn<QString>("letters");
        QTest::newRow("Aggressive, Sentinel") << "ActionBV"
                                              << "MobAction" << QStringList{"f", "b"} << "bf";
        QTest::newRow("Evil, Good, Backstab") << "ActionBV"
                                              << "MobAction" << QStringList{"i", "j", "e"} << "eij";
        // With no box ticked, Ok writes 0 instead of leaving the field empty.
        QTest::newRow("no action flag") << "ActionBV"
                                        << "MobAction" << QStringList{} << "0";
        QTest::newRow("Detect Invisible, Sanctuary")
            << "AffectionBV"
            << "MobAffection" << QStringList{"h", "d"} << "dh";
        QTest::newRow("Charmed, Blind") << "AffectionBV"
                                        << "MobAffection" << QStringList{"v", "a"} << "av";
    }
    void flagLettersInLetterOrder()
    {
        QFETCH(QString, field);
        QFETCH(QString, window);
        QFETCH(QStringList, check);
        QFETCH(QString, letters);
        inMobS([&](QWidget* d) {
            // Starts from unrelated text to show that the window's Ok replaces the field: xyz
            // becomes bf in the first row, with nothing appended.
            typeInto(child<QLineEdit>(d, field), "xyz");
            QCOMPARE(pickFlags(d, field, window, check), QString("S"));
            QCOMPARE(child<QLineEdit>(d, field)->text(), letters);
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    // Each flag window shows its boxes in one column, in its own order.
    void flagWindowsStackTheirBoxes()
    {
        // Folds a window into one string of title, box names from top to bottom, and resizing, so
        // that one comparison covers all three.
        auto column = [&](const FlagTable& table) {
            FlagDialog& window = form->sharedWindows().window(table);
            // The window has not been shown in this test, so its layout is activated by hand;
            // without that the boxes may have no positions to sort by.
            window.layout()->activate();
            QList<QCheckBox*> boxes = window.findChildren<QCheckBox*>();
            std::sort(boxes.begin(), boxes.end(),
                      [](QCheckBox* a, QCheckBox* b) { return a->y() < b->y(); });
            QString names;
            for (QCheckBox* box : boxes) {
                names += box->objectName();
                // A box at another x adds text to the result, so the comparison fails and shows
                // which box it was.
                if (box->x() != boxes.front()->x())
                    names += "(not in the column)";
            }
            const bool sizable = window.maximumWidth() > window.sizeHint().width();
            return window.windowTitle() + "|" + names + (sizable ? "|sizable" : "|fixed");
        };
        // On screen e stands below i, j and k, which is what makes the row expecting eij above a
        // real test of the letter order.
        QCOMPARE(column(mobActionTable()), QString("Mob Action BitVector|abcfghlmijkenopqr|fixed"));
        QCOMPARE(column(mobAffectionTable()),
                 QString("Mob Affection BitVector|abcdefghjkmnpstv|sizable"));
        QCOMPARE(child<QCheckBox>(&form->sharedWindows().window(mobAffectionTable()), "v")->text(),
                 QString("Charmed"));
    }

    void cancelledPromptsEmptyTheirFields()
    {
        inMobS([&](QWidget* d) {
            // One answer is used for each caption click, in this order: Sex 2, LoadPosition 8,
            // then an empty answer for each, as a cancelled prompt gives.
            dialogs->inputs = {"2", "8", "", ""};
            clickCaption(d, "Sex");
            clickCaption(d, "LoadPosition");
            QCOMPARE(child<QLineEdit>(d, "Sex")->text() + "|" +
                         child<QLineEdit>(d, "LoadPosition")->text(),
                     QString("2|8"));
            clickCaption(d, "Sex");
            clickCaption(d, "LoadPosition");
            // Both fields are emptied, but Sex applies its rule at each change and turns the empty
            // text into 0, while LoadPosition takes any text and stays empty.
            QCOMPARE(child<QLineEdit>(d, "Sex")->text() + "|" +
                         child<QLineEdit>(d, "LoadPosition")->text(),
                     QString("0|"));
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    void captionsAndKeyboardOrder()
    {
        inMobS([&](QWidget* d) {
            QStringList captions;
            for (const char* field :
                 {"VirtualNumber", "AliasList", "ShortDesc", "LongDesc", "DetailedDesc", "ActionBV",
                  "AffectionBV", "Alignment", "Level", "THAC0", "ArmorClass", "MaxHitPoints",
                  "BareHandDamage", "Gold", "Experience", "LoadPosition", "DefaultPosition",
                  "Sex"}) {
                // A caption is found by its field's name plus "Label", and its buddy must be that
                // same field.
                auto* caption = child<QLabel>(d, QString(field) + "Label");
                QCOMPARE(caption->buddy()->objectName(), QString(field));
                captions << caption->text();
            }
            QCOMPARE(captions.join('|'),
                     QString("Virtual Number:|Alias List:|Short Description:|Long Description:|"
                             "Detailed Description:|Action BV:|Affection BV:|Alignment:|Level:|"
                             "THAC0:|Armor Class:|Max Hit Points:|Bare Hd Dmg:|Gold:|"
                             "Experience:|Load Position:|Default Position:|Sex:"));
            QCOMPARE(child<QLabel>(d, "DiceHint")->text(), QString("  x d y + z  "));
            QCOMPARE(child<QPushButton>(d, "Ok")->text() + "|" +
                         child<QPushButton>(d, "Cancel")->text(),
                     QString("&Add|&Cancel"));
            // The dice hint stands over the hit points, the right column
            // level with the left's first rows.
            auto* hint = child<QLabel>(d, "DiceHint");
            // y() counts from the parent widget, so these comparisons hold while the widgets share
            // one parent.
            QVERIFY(hint->y() < child<QLineEdit>(d, "MaxHitPoints")->y());
            QVERIFY(hint->y() > child<QLineEdit>(d, "ArmorClass")->y());
            QCOMPARE(child<QLineEdit>(d, "Gold")->y(), child<QLineEdit>(d, "ActionBV")->y());
            QCOMPARE(child<QLineEdit>(d, "Sex")->y(), child<QLineEdit>(d, "THAC0")->y());
            QVERIFY(child<QLineEdit>(d, "Gold")->x() > child<QLineEdit>(d, "ActionBV")->x());

            // Enter starts a new line in the detailed description.
            auto* detailed = child<QPlainTextEdit>(d, "DetailedDesc");
            typeInto(detailed, "one\ntwo");
            QCOMPARE(detailed->toPlainText(), QString("one\ntwo"));
            QVERIFY(d->isVisible());

            // Tab reaches Cancel and Ok right after Alignment, ahead of Level and the remaining
            // fields, and then returns to the start; this differs from the order of the captions
            // above and from the type E dialog, where the buttons come last.
            const QStringList expected = {
                "VirtualNumber", "AliasList",   "ShortDesc",    "LongDesc",        "DetailedDesc",
                "ActionBV",      "AffectionBV", "Alignment",    "Cancel",          "Ok",
                "Level",         "THAC0",       "ArmorClass",   "MaxHitPoints",    "BareHandDamage",
                "Gold",          "Experience",  "LoadPosition", "DefaultPosition", "Sex",
                "VirtualNumber"};
            QStringList order;
            child<QLineEdit>(d, "VirtualNumber")->setFocus(Qt::TabFocusReason);
            for (qsizetype i = 0; i < expected.size(); ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(order, expected);
            QTest::keyClick(child<QLineEdit>(d, "Level"), Qt::Key_Return); // no default button
            QVERIFY(d->isVisible());
            child<QPushButton>(d, "Cancel")->click();
        });
        QCOMPARE(doc(), QByteArray());
    }
};

QTEST_MAIN(AddMobSTest)
#include "AddMobSTest.moc"
