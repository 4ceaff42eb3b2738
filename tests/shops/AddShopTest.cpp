/*
 * Drives the shop dialog from the main window's menu with real keys and clicks, then compares the
 * document's bytes with the record expected. The tests do their work in a callback that runs while
 * the dialog is open, so field checks stand inside it and document checks after it. Answers to
 * prompts and file choices are queued in dialogs before the step that asks for them. The flag and
 * object type windows open modally over the dialog, so their scripts are handed over before the
 * opening click can block. Ok adds a record, while Cancel and Esc leave the document alone.
 */
#include "document/FileKinds.h"
#include "shell/Form1.h"
#include "shops/ShopRecord.h"
#include "support/FieldRules.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/WidgetFinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace tessary;
using tessary::test::checkNormalisedOnLeave;
using tessary::test::child;
using tessary::test::leave;
using tessary::test::typeInto;
using tessary::test::whenModal;

namespace {

// Copies the view by its length, not up to a NUL, so the result does not depend on the view's
// storage or on a terminator.
QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Taken from the file kind's own table, so the expected documents below follow the program's
// header text instead of repeating it.
QByteArray shopHeader()
{
    return bytes(fileKindInfo(FileKind::Shop).newDocument);
}

// Looks the field up anew on each call, so the helpers below need only the dialog and an object
// name.
QLineEdit* line(QWidget* d, const QString& name)
{
    return child<QLineEdit>(d, name);
}

// Types `text` into an entry field and presses Enter there.
void enter(QWidget* d, const QString& field, const QString& text)
{
    typeInto(line(d, field), text);
    QTest::keyClick(line(d, field), Qt::Key_Return);
}

// Leaving is what makes a number field apply its rule, so tests use this where the normalised
// value matters. Ok only serves as the place to go to; it is not pressed, and the dialog stays
// open.
void typeAndLeave(QWidget* d, const QString& field, const QString& text)
{
    typeInto(line(d, field), text);
    leave(line(d, field), child<QPushButton>(d, "Ok"));
}

// Gives the texts in row order, so comparing the result checks the sorting as well as the
// contents.
QStringList entries(QWidget* d, const QString& list)
{
    QStringList out;
    auto* box = child<QListWidget>(d, list);
    for (int i = 0; i < box->count(); ++i)
        out << box->item(i)->text();
    return out;
}

void doubleClick(QWidget* d, const QString& list, const QString& entry)
{
    auto* box = child<QListWidget>(d, list);
    const QList<QListWidgetItem*> found = box->findItems(entry, Qt::MatchExactly);
    // Exactly one match is required, so a duplicate fails here too. A failed QCOMPARE returns from
    // this helper alone: the calling test is marked as failed but runs on. The same holds for
    // checks inside the callbacks.
    QCOMPARE(found.size(), 1);
    // The rectangle is in viewport coordinates, which is why the clicks go to the viewport and not
    // to the list widget itself.
    const QPoint at = box->visualItemRect(found[0]).center();
    // An item view accepts a double click only on the item that was pressed just before, so a
    // plain click at the same point goes first.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
}

void clickLabel(QWidget* d, const QString& name)
{
    QTest::mouseClick(child<QLabel>(d, name), Qt::LeftButton);
}

// Clicks the caption `label` and, in the flag window `window` it opens,
// sets the boxes named in `check` to checked and all others to unchecked,
// then presses Ok. Returns the boxes that were checked on opening.
QStringList setFlags(QWidget* d, const QString& label, const QString& window,
                     const QStringList& check)
{
    // Filled in the order findChildren returns the boxes, and the callers compare it as an ordered
    // list.
    QStringList before;
    bool ran = false;
    // The script is registered before the caption is clicked because the click does not return
    // until the modal window has closed. That also keeps the locals captured by reference alive
    // while it runs.
    whenModal(window, [&](QWidget* w) {
        for (QCheckBox* box : w->findChildren<QCheckBox*>()) {
            if (box->isChecked())
                before << box->objectName();
            // A click toggles, so only a box whose state differs from the wanted one is clicked.
            // With Check1 set and only Check2 wanted, both are clicked; with Check1 wanted, it is
            // left alone.
            if (box->isChecked() != check.contains(box->objectName()))
                QTest::mouseClick(box, Qt::LeftButton);
        }
        child<QPushButton>(w, "Ok")->click();
        ran = true;
    });
    clickLabel(d, label);
    // qFail records the failure without leaving the function, so the caller still gets a list,
    // here an empty one.
    if (!ran)
        QTest::qFail(qPrintable(window + " did not come up"), __FILE__, __LINE__);
    return before;
}

// Clicks "Item Type:" and runs `action` in the object type window.
void inObjType(QWidget* d, const std::function<void(QWidget*)>& action)
{
    tessary::test::inModal(
        "ObjType", [&] { clickLabel(d, "Label22"); }, action);
}

} // namespace

// QObject has to be the first base for moc. The fixture supplies the main window, the document
// text and the scripted dialogs that the tests share.
class AddShopTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT

    void inShop(const std::function<void(QWidget*)>& action)
    {
        inDialog("mnuAddShop", "AddShop", action);
    }

private slots:
    // Qt Test calls init before and cleanup after every test function, so each one begins with a
    // new shop document and no test sees the records of another.
    void init() { openWindow(FileKind::Shop); }
    void cleanup() { closeWindow(); }

    void shop3001ByteForByteAndSaved()
    {
        // Queued now, used later: it answers the temper prompt that the click on Label14 brings
        // up.
        dialogs->inputs = {"0"};
        inShop([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QString("Add Shop"));
            QVERIFY(line(d, "NewItem")->hasFocus());
            // The higher number goes in first and the type in lower case, so the record matches
            // only if the list is sorted and the type is turned into the server's name.
            enter(d, "NewItem", "3011");
            enter(d, "NewItem", "3010");
            enter(d, "NewBuying", "weapon");
            enter(d, "NewRoom", "3033");
            typeAndLeave(d, "ShopNo", "3001");
            typeAndLeave(d, "SellProfit", "1.1");
            typeAndLeave(d, "BuyingProfit", "0.9");
            clickLabel(d, "Label14");
            // Pressing Ok with no box checked still writes 0 into the flag field. Without this
            // step the record would have a blank line there.
            setFlags(d, "Label15", "ShopBitV", {});
            typeAndLeave(d, "Keeper", "3000");
            setFlags(d, "Label20", "WWhoBitV", {});
            // Text1 gets "a" and Text7 gets "g", seven different letters, so two messages written
            // in the wrong order would show in the record.
            for (int i = 1; i <= 7; ++i)
                typeInto(line(d, QString("Text%1").arg(i)), QString(QChar(u'a' + i - 1)));
            typeAndLeave(d, "Start1", "0");
            // 28 is the one hour above 24 that the hour rule lets through; 27 or 29 would become
            // 24 on leaving.
            typeAndLeave(d, "End1", "28");
            typeAndLeave(d, "Start2", "0");
            typeAndLeave(d, "End2", "0");
            QTest::mouseClick(child<QPushButton>(d, "Ok"), Qt::LeftButton);
            QVERIFY(!d->isVisible());
        });
        const QByteArray record = bytes(tessary::test::testData("records/shop-3001.txt"));
        QCOMPARE(doc(), shopHeader() + record);
        // One prompt in total shows that only the temper caption asked for input; the flag
        // captions opened their own windows.
        QCOMPARE(dialogs->prompts.size(), 1);
        QCOMPARE(dialogs->prompts[0].title, QString("Shopkeeper's Temper"));
        QCOMPARE(dialogs->prompts[0].prompt,
                 QString("-1 - Just Message\n 0 - Pukes On Player\n 1 - Smokes Joint"));

        // Saved, the file ends with the shop file's terminator line.
        QTemporaryDir folder;
        // Declared before the file object, so on return the file is closed first and the folder
        // removed after it.
        const QString path = folder.filePath("3001.SHP");
        dialogs->fileNames = {path};
        trigger("mnuSaveAs");
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The terminator belongs to saving alone: the document compared above ends with the
        // record.
        QCOMPARE(saved.readAll(), shopHeader() + record + "$~\r\n");
    }

    void numberFieldsFollowTheirRulesOnLeaving()
    {
        inShop([&](QWidget* d) {
            // Eleven fields share five sets of bounds. The shop and keeper numbers follow one
            // rule, both profits another, both flag fields a third and all four hours a fourth,
            // with the temper on its own.
            checkNormalisedOnLeave(d, {{"ShopNo", numberRule(shopVnumBounds())},
                                       {"SellProfit", numberRule(profitBounds())},
                                       {"BuyingProfit", numberRule(profitBounds())},
                                       {"Temper", numberRule(temperBounds())},
                                       {"ShopBV", numberRule(shopFlagsBounds())},
                                       {"Keeper", numberRule(shopVnumBounds())},
                                       {"WithWhoBV", numberRule(shopFlagsBounds())},
                                       {"Start1", numberRule(shopHourBounds())},
                                       {"End1", numberRule(shopHourBounds())},
                                       {"Start2", numberRule(shopHourBounds())},
                                       {"End2", numberRule(shopHourBounds())}});
            // The entry fields and the messages keep what was typed.
            for (const char* name : {"NewItem", "NewBuying", "NewRoom", "Text1", "Text7"}) {
                // The space, the sign and the letter are all things a number rule would alter, so
                // an unchanged text shows that leaving applies none. NewItem and NewRoom are
                // normalised on Enter instead.
                typeAndLeave(d, name, " -5x");
                QCOMPARE(line(d, name)->text(), QString(" -5x"));
            }
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    void listsSortedWithoutDuplicatesAndDoubleClickRemoves()
    {
        inShop([&](QWidget* d) {
            enter(d, "NewItem", ""); // the empty text is 0
            enter(d, "NewItem", "");
            QCOMPARE(entries(d, "Items"), QStringList({"0"}));
            enter(d, "NewItem", "42");
            // "042" becomes "42" before the list is searched, so it counts as a duplicate. The
            // field shows the normalised number even though nothing was added; likewise "-5"
            // becomes "0", which is already listed.
            enter(d, "NewItem", "042");
            QCOMPARE(line(d, "NewItem")->text(), QString("42"));
            enter(d, "NewItem", "-5");
            QCOMPARE(line(d, "NewItem")->text(), QString("0"));
            QCOMPARE(entries(d, "Items"), QStringList({"0", "42"}));

            // Room numbers are ordered as text, not by value: "100" comes before "20", and "3001"
            // before "301" because "0" sorts before "1" at the third character.
            for (const char* room : {"3001", "301", "42", "100", "20"})
                enter(d, "NewRoom", room);
            QCOMPARE(line(d, "NewRoom")->text(), QString("20"));
            QCOMPARE(entries(d, "Rooms"), QStringList({"100", "20", "3001", "301", "42"}));

            // Buy types: the server's names in any case; DRINKCON is LIQ CONTAINER.
            for (const char* typed :
                 {"POTION", "potion", "Drink Con.", "DRINKCON", "liq container", "armor", "x"}) {
                // Seven entries give three types. "potion" repeats POTION, "DRINKCON" and "liq
                // container" are the same type, and "Drink Con." and "x" are no type names. The
                // field is emptied each time, even when the text is refused.
                enter(d, "NewBuying", typed);
                QCOMPARE(line(d, "NewBuying")->text(), QString());
            }
            QCOMPARE(entries(d, "ItemsBuying"), QStringList({"ARMOR", "LIQ CONTAINER", "POTION"}));
            // Enter in the fields does the adding, so these buttons are never shown. The dialog
            // still being visible afterwards shows that Enter did not press Ok.
            for (const char* name : {"AddNewItem", "Command1", "Command2"})
                QVERIFY(child<QPushButton>(d, name)->isHidden());
            QVERIFY(d->isVisible());

            // One entry is removed from each list, from the front or the middle. The record below
            // must then hold what is left, in the same order.
            doubleClick(d, "Rooms", "20");
            doubleClick(d, "ItemsBuying", "LIQ CONTAINER");
            doubleClick(d, "Items", "0");
            QCOMPARE(entries(d, "Rooms"), QStringList({"100", "3001", "301", "42"}));
            child<QPushButton>(d, "Ok")->click();
        });
        // Number fields never visited stay blank instead of becoming 0. After the items come two
        // blank profits, the types, seven empty messages, four blank lines for temper, shop flags,
        // keeper and with-who flags, then the rooms and four blank hours. Each list ends with -1,
        // and a blank shop number gives "#~".
        QCOMPARE(doc(), shopHeader() + "#~\r\n42\r\n-1\r\n\r\n\r\nARMOR\r\nPOTION\r\n-1\r\n" +
                            QByteArray("~\r\n").repeated(7) + "\r\n\r\n\r\n\r\n" +
                            "100\r\n3001\r\n301\r\n42\r\n-1\r\n" + "\r\n\r\n\r\n\r\n");
    }

    void enterLeavesTheNumberSelectedAndDeleteRemovesTheSelectedEntry()
    {
        inShop([&](QWidget* d) {
            for (const char* field : {"NewItem", "NewRoom"}) {
                enter(d, field, "4501");
                // Typing replaces a selection. Were the number not selected, the keys sent next
                // would extend it to something like "45014503".
                QCOMPARE(line(d, field)->selectedText(), QString("4501"));
                // The next number typed replaces it.
                QTest::keyClicks(line(d, field), "4503");
                QTest::keyClick(line(d, field), Qt::Key_Return);
                QCOMPARE(line(d, field)->text(), QString("4503"));
            }
            QCOMPARE(entries(d, "Items"), QStringList({"4501", "4503"}));
            QCOMPARE(entries(d, "Rooms"), QStringList({"4501", "4503"}));
            enter(d, "NewBuying", "WEAPON");
            enter(d, "NewBuying", "ARMOR");

            auto* items = child<QListWidget>(d, "Items");
            // The rows follow the sorted order, not the order of entry: row 0 of Items is 4501,
            // and row 1 of ItemsBuying is WEAPON although it was typed before ARMOR.
            items->setCurrentRow(0);
            QTest::keyClick(items, Qt::Key_Delete);
            auto* buying = child<QListWidget>(d, "ItemsBuying");
            buying->setCurrentRow(1);
            QTest::keyClick(buying, Qt::Key_Delete);
            // With no entry selected, Delete removes nothing.
            auto* rooms = child<QListWidget>(d, "Rooms");
            rooms->setCurrentRow(-1);
            QTest::keyClick(rooms, Qt::Key_Delete);
            QCOMPARE(entries(d, "Items"), QStringList({"4503"}));
            QCOMPARE(entries(d, "ItemsBuying"), QStringList({"ARMOR"}));
            QCOMPARE(entries(d, "Rooms"), QStringList({"4501", "4503"}));
            QVERIFY(d->isVisible());
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    void flagWindowsWriteTheirSumsAndKeepTheirBoxes()
    {
        inShop([&](QWidget* d) {
            // Box n is worth 2 to the power n-1, so Check1 and Check2 give 1 + 2 = 3. Below,
            // Check2 and Check6 give 2 + 32 = 34, and all seven give 127.
            QCOMPARE(setFlags(d, "Label15", "ShopBitV", {"Check1", "Check2"}), QStringList());
            QCOMPARE(line(d, "ShopBV")->text(), QString("3"));
            // The boxes are not read back from the field. After 99 is typed the window still opens
            // with the boxes of its last Ok, and the next Ok overwrites the 99 with 3.
            typeInto(line(d, "ShopBV"), "99");
            QCOMPARE(setFlags(d, "Label15", "ShopBitV", {"Check1", "Check2"}),
                     QStringList({"Check1", "Check2"}));
            QCOMPARE(line(d, "ShopBV")->text(), QString("3"));

            QCOMPARE(setFlags(d, "Label20", "WWhoBitV", {"Check2", "Check6"}), QStringList());
            QCOMPARE(line(d, "WithWhoBV")->text(), QString("34"));
            QCOMPARE(
                setFlags(d, "Label20", "WWhoBitV",
                         {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7"}),
                QStringList({"Check2", "Check6"}));
            QCOMPARE(line(d, "WithWhoBV")->text(), QString("127"));
            child<QPushButton>(d, "Cancel")->click();
        });
        // The next shop starts with the boxes the last Ok left.
        inShop([&](QWidget* d) {
            // Cancelling the shop empties the field but not the boxes, so the two disagree until
            // Ok is pressed in the flag window again.
            QCOMPARE(line(d, "ShopBV")->text(), QString());
            QCOMPARE(setFlags(d, "Label15", "ShopBitV", {}), QStringList({"Check1", "Check2"}));
            QCOMPARE(line(d, "ShopBV")->text(), QString("0"));
            // All seven boxes are still checked from the earlier Ok; leaving only Check7 checked
            // gives 64.
            QCOMPARE(setFlags(d, "Label20", "WWhoBitV", {"Check7"}).size(), 7);
            QCOMPARE(line(d, "WithWhoBV")->text(), QString("64"));
            child<QPushButton>(d, "Cancel")->click();
        });
        QCOMPARE(doc(), shopHeader());
    }

    void objectTypeWindowAddsToTheBuyingList()
    {
        inShop([&](QWidget* d) {
            // Becomes null by itself when the window is destroyed. That lets the test tell a
            // window that was hidden and reopened from one that was discarded.
            QPointer<QWidget> first;
            // Typed without Enter, so it is not in the list yet. The type window's Ok adds its own
            // choice and empties the field, and SCROLL must not turn up.
            typeInto(line(d, "NewBuying"), "scroll");
            inObjType(d, [&](QWidget* w) {
                first = w;
                QCOMPARE(w->windowTitle(), QString("Object Type"));
                QTest::mouseClick(child<QRadioButton>(w, "Option13"), Qt::LeftButton);
                child<QPushButton>(w, "Ok")->click();
            });
            QCOMPARE(entries(d, "ItemsBuying"), QStringList({"LIQ CONTAINER"}));
            QCOMPARE(line(d, "NewBuying")->text(), QString());
            // The window remembers its last added type, so Enter offers the same one again, and
            // the list drops it as a duplicate.
            inObjType(d, [&](QWidget* w) {
                QVERIFY(child<QRadioButton>(w, "Option13")->isChecked());
                QTest::keyClick(w, Qt::Key_Return);
            });
            QCOMPARE(entries(d, "ItemsBuying"), QStringList({"LIQ CONTAINER"}));

            // Cancel and the title bar's close write nothing; Cancel puts
            // back the type last added, the close discards the window, and
            // the next one starts at Light.
            inObjType(d, [&](QWidget* w) {
                QTest::mouseClick(child<QRadioButton>(w, "Option5"), Qt::LeftButton);
                QTest::keyClick(w, Qt::Key_Escape);
            });
            inObjType(d, [&](QWidget* w) {
                // The same object comes up again, so Esc only hid it. Option5, picked before Esc,
                // has given way to Option13.
                QCOMPARE(w, first.data());
                QVERIFY(child<QRadioButton>(w, "Option13")->isChecked());
                QVERIFY(w->close());
            });
            QCOMPARE(entries(d, "ItemsBuying"), QStringList({"LIQ CONTAINER"}));
            // The deletion comes through the event loop after closing, so the check is repeated
            // for a while instead of made once.
            QTRY_VERIFY(first.isNull());
            inObjType(d, [&](QWidget* w) {
                QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
                child<QPushButton>(w, "Ok")->click();
            });
            // LIGHT goes in front although it was added last, since "G" sorts before "Q".
            QCOMPARE(entries(d, "ItemsBuying"), QStringList({"LIGHT", "LIQ CONTAINER"}));
            child<QPushButton>(d, "Ok")->click();
        });
        // The leading -1 closes the empty item list and the two blank lines are the profits, so
        // the match pins the types to their place in the record.
        QVERIFY(doc().contains("\r\n-1\r\n\r\n\r\nLIGHT\r\nLIQ CONTAINER\r\n-1\r\n"));
    }

    void cancelEmptiesEverything()
    {
        dialogs->inputs = {"1"};
        inShop([&](QWidget* d) {
            enter(d, "NewItem", "3010");
            enter(d, "NewBuying", "KEY");
            enter(d, "NewRoom", "3033");
            clickLabel(d, "Label14");
            QCOMPARE(line(d, "Temper")->text(), QString("1"));
            // Fills whatever is still blank, NewBuying among them since Enter emptied it. Without
            // this, the later check for empty fields would prove nothing about those that were
            // never filled.
            for (QLineEdit* field : d->findChildren<QLineEdit*>())
                if (field->text().isEmpty())
                    typeInto(field, "7");
            QTest::keyClick(line(d, "Text3"), Qt::Key_Return); // no default button
            QVERIFY(d->isVisible());
            QTest::keyClick(line(d, "Text3"), Qt::Key_Escape);
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(doc(), shopHeader());
        // Opened a second time because only a new opening shows whether Cancel cleared the fields
        // and lists or merely closed the dialog.
        inShop([&](QWidget* d) {
            QVERIFY(line(d, "NewItem")->hasFocus());
            for (QLineEdit* field : d->findChildren<QLineEdit*>())
                QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
            for (const char* list : {"Items", "ItemsBuying", "Rooms"})
                QCOMPARE(child<QListWidget>(d, list)->count(), 0);
            child<QPushButton>(d, "Cancel")->click();
        });
    }

    void captionsAndKeyboardOrder()
    {
        inShop([&](QWidget* d) {
            QStringList captions;
            for (int i = 1; i <= 26; ++i)
                if (auto* label = d->findChild<QLabel*>(QString("Label%1").arg(i)))
                    captions << QString("%1=%2").arg(i).arg(label->text());
            QCOMPARE(captions, QStringList({"1=Item VNum:",
                                            "2=Selling List:",
                                            "3=Selling Profit:",
                                            "4=Buying Profit:",
                                            "5=(Dbl-Click to remove)",
                                            "6=Messages",
                                            "7=Doesn't Exist - Buying:",
                                            "8=Doesn't Exist - Selling:",
                                            "9=Shop Doesn't Buy Item:",
                                            "10=Can't Afford - Shop:",
                                            "11=Can't Afford - Player:",
                                            "12=Successful - Buying:",
                                            "13=Successful - Selling:",
                                            "14=Temper:",
                                            "15=Shop BV:",
                                            "16=Start Time 1:",
                                            "17=End Time 1:",
                                            "18=Start Time 2:",
                                            "19=End Time 2:",
                                            "20=With Who BV:",
                                            "21=Buying List:",
                                            "22=Item Type:",
                                            "23=Room VNum:",
                                            "24=Room List:",
                                            "25=Shop Number:",
                                            "26=Keeper VNum:"}));
            QCOMPARE(child<QPushButton>(d, "Ok")->text(), QString("&Add"));
            QCOMPARE(child<QPushButton>(d, "Cancel")->text(), QString("&Cancel"));

            // NewItem stands at both ends: after 26 stops, Tab must wrap round to the first field.
            // The hidden buttons are not among the stops.
            const QStringList expected = {
                "NewItem",   "Items",      "NewBuying",    "ItemsBuying", "NewRoom", "Rooms",
                "ShopNo",    "SellProfit", "BuyingProfit", "Temper",      "ShopBV",  "Keeper",
                "WithWhoBV", "Start1",     "End1",         "Start2",      "End2",    "Text1",
                "Text2",     "Text3",      "Text4",        "Text5",       "Text6",   "Text7",
                "Ok",        "Cancel",     "NewItem"};
            QStringList order;
            for (qsizetype i = 0; i < expected.size(); ++i) {
                // The name is noted before Tab is pressed, so the first entry is the field that
                // has the focus on opening.
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(order, expected);
            child<QPushButton>(d, "Cancel")->click();
        });
    }
};

// Supplies main with a QApplication. The moc output is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(AddShopTest)
#include "AddShopTest.moc"
