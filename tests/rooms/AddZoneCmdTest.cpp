/*
 * Drives the Add Zone Command dialog through the main window and checks its widgets as well as the
 * lines it puts into a zone document. The init slot creates zone 1 and keeps the resulting text as
 * header, so commands() can cut it off and return what the dialog added. Every test opens the
 * dialog through inZoneCommand with a callback that works on the open dialog and ends it with its
 * Ok or Cancel button, or with Esc. What one opening leaves behind shows in the next one of the
 * same test, which is how the reset is checked.
 */
#include "rooms/AddZoneCmd.h"
#include "rooms/ZoneCommandRecord.h"
#include "shell/Form1.h"
#include "support/FieldRules.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/WidgetFinder.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tessary;
using tessary::test::checkNormalisedOnChange;
using tessary::test::checkNormalisedOnLeave;
using tessary::test::child;
using tessary::test::typeInto;
using tessary::test::whenModal;

namespace {

void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace

class AddZoneCmdTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    QByteArray header; // what File > New > Zone wrote before the commands

    // The callback gets the open dialog and has to close it itself. Checks on commands() belong
    // after this call, when the dialog has ended.
    void inZoneCommand(const std::function<void(QWidget*)>& fill)
    {
        inDialog("mnuAddZoneCmd", "AddZoneCmd", fill);
    }
    // The lines the dialog has inserted after the zone header.
    QByteArray commands() const { return doc().mid(header.size()); }

    // Text0 is the if-flag. Text1 to Text3 are the arguments, whose meaning changes with the
    // chosen kind, as the captions Label0 to Label3 do.
    static QLineEdit* text(QWidget* d, int i)
    {
        return child<QLineEdit>(d, QString("Text%1").arg(i));
    }
    static QLabel* label(QWidget* d, int i) { return child<QLabel>(d, QString("Label%1").arg(i)); }
    // A hidden fourth row still takes part, so a kind that clears its caption gives a string that
    // ends in a bar, such as "If Flag:|Object VNum:|Max Existing:|".
    static QString captions(QWidget* d)
    {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << label(d, i)->text();
        return out.join('|');
    }
    // Four empty fields read as "|||", since the bars are there whatever the fields hold.
    static QString texts(QWidget* d)
    {
        QStringList out;
        for (int i = 0; i < 4; ++i)
            out << text(d, i)->text();
        return out.join('|');
    }
    // setText sends no key or focus events, so a rule that runs when a field is left is not
    // triggered from here. The list must hold at least four values, because it is indexed without
    // a check.
    static void setTexts(QWidget* d, const QStringList& values)
    {
        for (int i = 0; i < 4; ++i)
            text(d, i)->setText(values[i]);
    }

private slots:
    // Runs before each test function and again before each row of kinds_data, so every one of them
    // starts from a new document that holds just the zone header.
    void init()
    {
        // Has to be set up before openWindow, because that call brings up the NewZone dialog this
        // handler answers.
        whenModal("NewZone", [](QWidget* zone) {
            typeInto(child<QLineEdit>(zone, "VirtualNumber"), "1");
            QTest::keyClick(child<QLineEdit>(zone, "VirtualNumber"), Qt::Key_Return);
            child<QPushButton>(zone, "Ok")->click();
        });
        openWindow(FileKind::Zone);
        // commands() skips as many bytes as are stored here, so this must be taken after the zone
        // is written and before the first command is added.
        header = doc();
        QVERIFY(header.startsWith("#1\r\n"));
    }
    void cleanup() { closeWindow(); }

    void ifFlagHintStandsBesideTheField()
    {
        inZoneCommand([&](QWidget* d) {
            auto* hint = child<QLabel>(d, "IfFlagHint");
            QCOMPARE(hint->text(), QString("1: only if the command before it ran"));
            QVERIFY(hint->isVisible());
            // Both rectangles are mapped to the dialog's coordinates, because positions relative
            // to different parents could not be compared.
            const QRect field(text(d, 0)->mapTo(d, QPoint(0, 0)), text(d, 0)->size());
            const QRect shown(hint->mapTo(d, QPoint(0, 0)), hint->size());
            QVERIFY(shown.left() >= field.right());
            // Two spans overlap when each starts before the other ends, so this accepts a hint
            // that is taller or shorter than the field, as long as they share part of a row.
            QVERIFY(shown.top() < field.bottom() && shown.bottom() > field.top());
            click(child<QPushButton>(d, "Cancel"));
        });
    }

    void loadAMobileTypedIn()
    {
        inZoneCommand([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QString("Add Zone Command"));
            QCOMPARE(child<QGroupBox>(d, "Frame1")->title(), QString("Zone Command"));
            // Option1 is selected from the start, so the test types its values without choosing a
            // kind and still gets a mobile line.
            QVERIFY(child<QRadioButton>(d, "Option1")->isChecked());
            typeInto(text(d, 0), "0");
            typeInto(text(d, 1), "101");
            typeInto(text(d, 2), "1");
            typeInto(text(d, 3), "102");
            click(child<QPushButton>(d, "Ok"));
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(commands(),
                 QByteArray::fromStdString(tessary::test::testData("records/zone-command-m.txt")));
        // Inserting a command has to mark the document as changed, not just alter its text.
        QVERIFY(form->document().changed());

        // Reset: the arguments that held text show 0, the if-flag is empty.
        inZoneCommand([&](QWidget* d) {
            QVERIFY(child<QRadioButton>(d, "Option1")->isChecked());
            QVERIFY(child<QRadioButton>(d, "Option1")->hasFocus());
            QCOMPARE(texts(d), QString("|0|0|0"));
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    // Three openings that build on each other: Ok on untouched fields, Cancel after a change of
    // kind and one typed argument, then a look at what the reset made of that.
    void freshDialogWritesTheEmptyLineAndCancelResets()
    {
        inZoneCommand([&](QWidget* d) {
            // The untouched dialog says "Mob VNum:" here. After another kind was chosen and Cancel
            // reset the dialog, the same row reads "Mobile VNum:", as the third opening checks.
            QCOMPARE(captions(d), QString("If Flag:|Mob VNum:|Max Existing:|Room VNum:"));
            QVERIFY(label(d, 3)->isVisible() && text(d, 3)->isVisible());
            QCOMPARE(texts(d), QString("|||"));
            click(child<QPushButton>(d, "Ok"));
        });
        // Each of the four fields is written after a space even when it is empty, which leaves the
        // letter M and four spaces.
        QCOMPARE(commands(), QByteArray("M    \r\n"));

        inZoneCommand([&](QWidget* d) {
            QCOMPARE(texts(d), QString("|||")); // empty fields stay empty
            // Option7 hides the fourth row, so the reset after Cancel has a row to bring back as
            // well as a kind and a field to restore.
            click(child<QRadioButton>(d, "Option7"));
            typeInto(text(d, 1), "5");
            QTest::keyClick(text(d, 1), Qt::Key_Escape); // presses Cancel
            QVERIFY(!d->isVisible());
        });
        // Still the one line from the first opening: Esc inserted nothing.
        QCOMPARE(commands(), QByteArray("M    \r\n"));

        inZoneCommand([&](QWidget* d) {
            QVERIFY(child<QRadioButton>(d, "Option1")->isChecked());
            QCOMPARE(captions(d), QString("If Flag:|Mobile VNum:|Max Existing:|Room VNum:"));
            QVERIFY(label(d, 3)->isVisible() && text(d, 3)->isVisible());
            // Only Text1 held text, the 5 typed before Esc, so it alone comes back as 0. The
            // fields that were empty stay empty.
            QCOMPARE(texts(d), QString("|0||"));
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    void fieldRules()
    {
        inZoneCommand([&](QWidget* d) {
            // The if-flag may hold anything while it is being edited and is put right when the
            // focus leaves it. The three arguments are put right as their text changes.
            checkNormalisedOnLeave(d, {{"Text0", normaliseIfFlag}});
            checkNormalisedOnChange(d, {{"Text1", normaliseZoneArgument},
                                        {"Text2", normaliseZoneArgument},
                                        {"Text3", normaliseZoneArgument}});
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    // Per kind: the captions, whether the fourth row shows, what a click on
    // each caption opens and which field it fills, and the line written from
    // fields filled in under another kind.
    void kinds_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<bool>("fourthRow");
        // One entry for each row, split by bars. An entry names what a click on the caption
        // opened, then ">TextN" for each field that changed, so "Exits>Text2" means the Exits
        // window came up and filled Text2. A lone "-" means that nothing opened and nothing
        // changed.
        QTest::addColumn<QString>("opens");
        QTest::addColumn<QByteArray>("line");
        // The if-flag caption asks through an input prompt in every kind, so the rows differ just
        // in the entries for the three arguments.
        const QString prompt = "prompt>Text0|-|-|-";
        QTest::newRow("Load a Mobile")
            << 1 << "If Flag:|Mobile VNum:|Max Existing:|Room VNum:" << true << prompt
            << QByteArray("M 1 20 30 40\r\n");
        QTest::newRow("Load an Object")
            << 2 << "If Flag:|Object VNum:|Max Existing:|Room VNum:" << true << prompt
            << QByteArray("O 1 20 30 40\r\n");
        // With the fourth row hidden, the 40 that the test puts into Text3 must not reach the
        // line, which ends after 30.
        QTest::newRow("Give Object to Mobile") << 3 << "If Flag:|Object VNum:|Max Existing:|"
                                               << false << prompt << QByteArray("G 1 20 30\r\n");
        QTest::newRow("Equip Mobile With Object")
            << 4 << "If Flag:|Object VNum:|Max Existing:|Equip Pos:" << true
            << "prompt>Text0|-|-|Location>Text3" << QByteArray("E 1 20 30 40\r\n");
        QTest::newRow("Put Object in Object")
            << 5 << "If Flag:|Object VNum:|Max Existing:|Into Obj VNum:" << true << prompt
            << QByteArray("P 1 20 30 40\r\n");
        QTest::newRow("Set the State of a Door")
            << 6 << "If Flag:|Room VNum:|Exit Number:|State:" << true
            << "prompt>Text0|-|Exits>Text2|DoorState>Text3" << QByteArray("D 1 20 30 40\r\n");
        QTest::newRow("Remove Object from Room") << 7 << "If Flag:|Room VNum:|Object VNum:|"
                                                 << false << prompt << QByteArray("R 1 20 30\r\n");
    }
    // Works through one kind in two steps within a single opening: first what a click on each
    // caption does, then what is written from values entered under Load a Mobile.
    void kinds()
    {
        QFETCH(int, option);
        QFETCH(QString, captions);
        QFETCH(bool, fourthRow);
        QFETCH(QString, opens);
        QFETCH(QByteArray, line);
        inZoneCommand([&](QWidget* d) {
            auto* button = child<QRadioButton>(d, QString("Option%1").arg(option));
            click(button);
            QVERIFY(button->isChecked());
            // The class name is needed because the fetched local variable captions hides the
            // member function of the same name.
            QCOMPARE(AddZoneCmdTest::captions(d), captions);
            QCOMPARE(label(d, 3)->isVisible(), fourthRow);
            QCOMPARE(text(d, 3)->isVisible(), fourthRow);

            QStringList opened;
            // Its seen member gives the name of the window that a caption click brought up, and is
            // empty if there was none.
            tessary::test::ModalCatcher catcher("AddZoneCmd");
            // The four values differ from each other and from the prompt's answer 1, so a field
            // that was filled can be told from one left alone.
            const QStringList before = {"5", "6", "7", "8"};
            for (int i = 0; i < 4; ++i) {
                // A hidden caption cannot be clicked, so its row counts as opening nothing. The
                // check of fourthRow above tells this case from a visible row that does nothing.
                if (!label(d, i)->isVisible()) {
                    opened << "-";
                    continue;
                }
                // Texts and seen are set back for every row, so that an entry shows the effect of
                // its own click and not that of an earlier one.
                setTexts(d, before);
                catcher.seen.clear();
                // The list of prompts keeps growing through the loop, so a new prompt shows as a
                // larger count than before the click.
                const qsizetype prompts = dialogs->prompts.size();
                dialogs->inputs = {"1"};
                click(label(d, i));
                QString result = catcher.seen;
                if (dialogs->prompts.size() > prompts)
                    result = "prompt";
                // Takes away an answer that no prompt used, so it cannot be given to a later one.
                dialogs->inputs.clear();
                // Goes over all four fields and not just the clicked row's own, so a click that
                // fills a wrong or an additional field changes the entry and fails the comparison.
                for (int f = 0; f < 4; ++f)
                    if (text(d, f)->text() != before[f])
                        result += QString(">Text%1").arg(f);
                opened << (result.isEmpty() ? "-" : result);
            }
            QCOMPARE(opened.join('|'), opens);

            // Fields filled in under Load a Mobile keep their texts when the
            // kind changes; the kind decides what is written.
            click(child<QRadioButton>(d, "Option1"));
            setTexts(d, {"1", "20", "30", "40"});
            click(button);
            // Text3 keeps its 40 even for the kinds that hide it. The kind decides at Ok whether
            // that field is written.
            QCOMPARE(texts(d), QString("1|20|30|40"));
            click(child<QPushButton>(d, "Ok"));
        });
        QCOMPARE(commands(), line);
    }

    // Picks a value from each of the three lists and follows the texts through two changes of kind
    // into the final line. Each handler is set up before the click that opens its window.
    void pickListsFillTheirFields()
    {
        inZoneCommand([&](QWidget* d) {
            click(child<QRadioButton>(d, "Option6"));
            // Filled by the handlers while a pick list is open, and compared after the click on
            // the caption has returned.
            QString title;
            whenModal("Exits", [&](QWidget* w) {
                title = w->windowTitle();
                tessary::test::clickButton(w, "East");
            });
            click(label(d, 2));
            QCOMPARE(title, QString("Exits"));
            whenModal("DoorState", [&](QWidget* w) {
                title = w->windowTitle();
                tessary::test::clickButton(w, "Closed");
            });
            click(label(d, 3));
            QCOMPARE(title, QString("Door State"));
            // East and Closed both put in a 1, so the two fields together read "1 1".
            QCOMPARE(text(d, 2)->text() + " " + text(d, 3)->text(), QString("1 1"));

            click(child<QRadioButton>(d, "Option4"));
            whenModal("Location", [&](QWidget* w) {
                title = w->windowTitle();
                // Two columns of nine: Light to Feet, then Hands to Held.
                auto at = [&](int n) { return child<QPushButton>(w, QString("Command%1").arg(n)); };
                // Command1 to Command9 run down the left column and Command10 to Command18 down
                // the right one. The position checks below need 9 under 1, 10 level with 1, 18
                // under 10, and 18 level with 9.
                QCOMPARE(at(1)->text() + "|" + at(9)->text() + "|" + at(10)->text() + "|" +
                             at(18)->text(),
                         QString("Light|Feet|Hands|Held"));
                QCOMPARE(at(9)->x(), at(1)->x());
                QVERIFY(at(9)->y() > at(1)->y());
                QCOMPARE(at(10)->y(), at(1)->y());
                QVERIFY(at(10)->x() > at(1)->x());
                QCOMPARE(at(18)->x(), at(10)->x());
                QCOMPARE(at(18)->y(), at(9)->y());
                // Proves that the list ends at Command18. findChild returns null when there is no
                // such button, which is the wanted result here.
                QVERIFY(!w->findChild<QPushButton*>("Command19"));
                QTest::keyClick(w, Qt::Key_Escape); // no Cancel: only a button leaves
                QVERIFY(w->isVisible());
                tessary::test::clickButton(w, "Held");
            });
            click(label(d, 3));
            QCOMPARE(title, QString("Equip Position"));
            // Held is the button Command18 and gives 17, one less than the number in its name.
            QCOMPARE(text(d, 3)->text(), QString("17"));

            // Room VNum of Load a Mobile opens nothing.
            click(child<QRadioButton>(d, "Option1"));
            tessary::test::ModalCatcher catcher("AddZoneCmd");
            click(label(d, 3));
            QCOMPARE(catcher.seen, QString());
            QCOMPARE(text(d, 3)->text(), QString("17"));
            click(child<QPushButton>(d, "Ok"));
        });
        // The if-flag and the mobile number were never filled, so two empty arguments come before
        // the 1 from East and the 17 from Held. Both values were picked under other kinds and are
        // written all the same.
        QCOMPARE(commands(), QByteArray("M   1 17\r\n"));
    }

    void ifFlagPrompt()
    {
        inZoneCommand([&](QWidget* d) {
            typeInto(text(d, 0), "1");
            // A null string as the answer stands for a prompt that was cancelled. The field holds
            // 1 beforehand, so that its emptying can be seen.
            dialogs->inputs = {QString()};
            click(label(d, 0));
            QCOMPARE(text(d, 0)->text(), QString()); // Cancel empties the field
            QCOMPARE(dialogs->prompts.size(), 1);
            QCOMPARE(dialogs->prompts[0].title, QString("If Flag"));
            QCOMPARE(dialogs->prompts[0].prompt,
                     QString("0 - Always do command\n1 - Only do if last command was done."));
            // The answer stands as given until the field is left.
            dialogs->inputs = {"7"};
            click(label(d, 0));
            QCOMPARE(text(d, 0)->text(), QString("7"));
            // Tab takes the focus out of the field, and this is when the if-flag rule turns the 7
            // into 1.
            QTest::keyClick(text(d, 0), Qt::Key_Tab);
            QCOMPARE(text(d, 0)->text(), QString("1"));
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    void keyboardOrder()
    {
        inZoneCommand([&](QWidget* d) {
            QCOMPARE(child<QPushButton>(d, "Ok")->text(), QString("&Add"));
            QCOMPARE(child<QPushButton>(d, "Cancel")->text(), QString("&Cancel"));
            // The click also gives Option3 the focus, which makes it the first name in the list.
            click(child<QRadioButton>(d, "Option3"));
            // The kinds are one stop, at the selected one; Give has no fourth row.
            QStringList order;
            // Six stops and seven turns: the last name shows that Tab comes round to Option3
            // again. Each name is taken before Tab is sent, so the starting point is included.
            for (int i = 0; i < 7; ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(order.join(' '), QString("Option3 Text0 Text1 Text2 Ok Cancel Option3"));
            click(child<QRadioButton>(d, "Option1"));
            order.clear();
            // The fourth row makes it seven stops, so the same number of turns now lists each of
            // them once, with Text3 between Text2 and Ok.
            for (int i = 0; i < 7; ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(order.join(' '), QString("Option1 Text0 Text1 Text2 Text3 Ok Cancel"));
            // The arrow keys choose a kind, and its captions with it.
            QTest::keyClick(child<QRadioButton>(d, "Option1"), Qt::Key_Down);
            QVERIFY(child<QRadioButton>(d, "Option2")->isChecked());
            QCOMPARE(label(d, 1)->text(), QString("Object VNum:"));
            child<QPushButton>(d, "Cancel")->click();
        });
        // Tab passed over the Ok button several times without pressing it, and Cancel ended the
        // dialog, so nothing was written.
        QCOMPARE(commands(), QByteArray());
    }
};

// Supplies a main with a QApplication and runs the private slots as tests. The .moc include after
// it is needed because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(AddZoneCmdTest)
#include "AddZoneCmdTest.moc"
