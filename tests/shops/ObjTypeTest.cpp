/*
 * Runs the object type window on its own, without the shop dialog, and checks its layout, the type
 * name it signals and what it remembers between openings. Each test gets a new window whose parent
 * is a plain widget. The run helper shows it modally, lets a script act in it and returns the
 * names it signalled, so one test can open the same window several times and follow its choice. An
 * empty result means that nothing was chosen.
 */
#include "shops/ObjType.h"
#include "support/WidgetFinder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace tessary;
using tessary::test::child;
using tessary::test::inModal;

// The opener owns the window as its parent, so no test deletes the window itself.
class ObjTypeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> opener;
    // A guarded pointer, because the window can go away before its opener does: closing it from
    // the title bar destroys it, and the pointer then reads as null.
    QPointer<ObjType> window;

    // Shows the window modally and runs `action` in it; returns the names it
    // handed over.
    QStringList run(const std::function<void(QWidget*)>& action)
    {
        // The spy is set up before the window is shown and lives until the names are read. It
        // needs a live window, so run cannot be used once the window has been discarded.
        QSignalSpy spy(window.data(), &ObjType::chosen);
        inModal(
            "ObjType", [&] { window->showModal(); }, action);
        QStringList names;
        // One name per emission, so comparing with a single-entry list also shows that Ok
        // signalled once and not twice.
        for (const QList<QVariant>& signal : spy)
            names << signal.at(0).toString();
        return names;
    }

    // Options are numbered from 1 to 19, in the order in which the grid shows them.
    static void pick(QWidget* w, int option)
    {
        QTest::mouseClick(child<QRadioButton>(w, QString("Option%1").arg(option)), Qt::LeftButton);
    }

private slots:
    void init()
    {
        opener = std::make_unique<QWidget>();
        opener->show();
        // A new window for each test means that the choice starts at Option1 again and nothing
        // remembered carries over.
        window = new ObjType(opener.get());
    }
    void cleanup()
    {
        // Scripts still pending are ended before the widgets go. Destroying the opener then
        // deletes the window too, unless it is already gone, in which case it has left its
        // parent's child list.
        tessary::test::endModalScripts();
        opener.reset();
    }

    void nineteenTypesInFourRowsLightFirst()
    {
        QCOMPARE(window->windowTitle(), QString("Object Type"));
        QCOMPARE(child<QGroupBox>(window, "Frame1")->title(), QString("Object Type"));
        QCOMPARE(child<QPushButton>(window, "Ok")->text(), QString("&Add to Buying List"));
        QCOMPARE(child<QPushButton>(window, "Cancel")->text(), QString("&Cancel"));
        // The tests that press Enter in the window rely on Ok being the default button.
        QVERIFY(child<QPushButton>(window, "Ok")->isDefault());
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(window->isSizeGripEnabled());

        // Reads the buttons by grid cell instead of by name, so a button in the wrong place fails
        // as well as one with the wrong caption. Empty cells are skipped: the last row has four
        // buttons, which makes 5 + 5 + 5 + 4 = 19.
        auto* grid = qobject_cast<QGridLayout*>(child<QGroupBox>(window, "Frame1")->layout());
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->columnCount(); ++c)
                if (QLayoutItem* item = grid->itemAtPosition(r, c))
                    row << item->widget()->objectName() + "=" +
                               qobject_cast<QRadioButton*>(item->widget())->text();
            rows << row.join(' ');
        }
        QCOMPARE(rows, QStringList({
                           "Option1=Light Option2=Scroll Option3=Wand Option4=Staff Option5=Weapon",
                           "Option6=Treasure Option7=Armor Option8=Potion Option9=Other "
                           "Option10=Trash",
                           "Option11=Container Option12=Note Option13=Drink Con. Option14=Key "
                           "Option15=Food",
                           "Option16=Money Option17=Pen Option18=Boat Option19=Fountain",
                       }));
        QVERIFY(child<QRadioButton>(window, "Option1")->isChecked());
    }

    void okHandsOverTheServersNameAndTheChoiceStays()
    {
        // The caption reads "Drink Con.", but the signal carries "LIQ CONTAINER", so captions
        // cannot stand in for the names handed over.
        QCOMPARE(run([](QWidget* w) {
                     pick(w, 13);
                     child<QPushButton>(w, "Ok")->click();
                     QVERIFY(!w->isVisible());
                 }),
                 QStringList({"LIQ CONTAINER"}));
        // Reopened, it offers the same type; Enter presses Ok.
        QCOMPARE(run([](QWidget* w) {
                     QVERIFY(child<QRadioButton>(w, "Option13")->isChecked());
                     QTest::keyClick(w, Qt::Key_Return);
                 }),
                 QStringList({"LIQ CONTAINER"}));
        // Another choice replaces the remembered one, so Option13 from before does not stick.
        QCOMPARE(run([](QWidget* w) {
                     pick(w, 19);
                     QTest::keyClick(w, Qt::Key_Return);
                 }),
                 QStringList({"FOUNTAIN"}));
    }

    void cancelAndEscWriteNothingAndKeepTheWindow()
    {
        QCOMPARE(run([](QWidget* w) {
                     pick(w, 5);
                     child<QPushButton>(w, "Cancel")->click();
                 }),
                 QStringList());
        // A choice cancelled is not offered again: the opening's choice is back.
        QCOMPARE(run([](QWidget* w) {
                     QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
                     pick(w, 7);
                     QTest::keyClick(w, Qt::Key_Escape);
                     QVERIFY(!w->isVisible());
                 }),
                 QStringList());
        // Cancel and Esc hide the window without destroying it, which is what lets the same object
        // be run again below.
        QVERIFY(window);
        // The type last added is the one offered, past a cancelled choice.
        QCOMPARE(run([](QWidget* w) {
                     QVERIFY(child<QRadioButton>(w, "Option1")->isChecked());
                     pick(w, 14);
                     QTest::keyClick(w, Qt::Key_Return);
                 }),
                 QStringList({"KEY"}));
        // KEY was added just before, so cancelling Option5 must bring back Option14. Falling back
        // to Option1 would mean that only the initial choice was remembered.
        QCOMPARE(run([](QWidget* w) {
                     pick(w, 5);
                     child<QPushButton>(w, "Cancel")->click();
                 }),
                 QStringList());
        QCOMPARE(run([](QWidget* w) {
                     QVERIFY(child<QRadioButton>(w, "Option14")->isChecked());
                     child<QPushButton>(w, "Cancel")->click();
                 }),
                 QStringList());
    }

    void titleBarCloseWritesNothingAndDiscardsTheWindow()
    {
        QCOMPARE(run([](QWidget* w) {
                     pick(w, 5);
                     // close returns true when the window accepts the request. The window is
                     // hidden at once but still exists here, so the script may go on using it.
                     QVERIFY(w->close());
                     QVERIFY(!w->isVisible());
                 }),
                 QStringList());
        // Destruction follows later through the event loop, hence the repeated check.
        QTRY_VERIFY(window.isNull());
    }
};

QTEST_MAIN(ObjTypeTest)
#include "ObjTypeTest.moc"
