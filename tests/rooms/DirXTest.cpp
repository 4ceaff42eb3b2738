/*
 * Tests the exit details window on its own, without the room dialog around it. Each test gets a
 * newly built, active DirX from init, and cleanup destroys it. Ok and Esc set the hidden Done
 * label to Yes and emit detailsDone, but Ok leaves the window open, so taking the details and
 * hiding the window is left to whoever opened it.
 */
#include "rooms/DirX.h"
#include "support/WidgetFinder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tessary;
using tessary::test::child;
using tessary::test::typeInto;

class DirXTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DirX> dirX;

private slots:
    void init()
    {
        dirX = std::make_unique<DirX>();
        dirX->show();
        QApplication::setActiveWindow(dirX.get());
        // The tests type into fields and ask for the focus widget, which needs the window to be
        // active first.
        QVERIFY(QTest::qWaitForWindowActive(dirX.get()));
    }
    void cleanup() { dirX.reset(); }

    void legendLinesPutTheirDoorFlagIn()
    {
        auto* flag = child<QLineEdit>(dirX.get(), "Flag");
        // The order makes the flag go from 2 to 0 to 1, so a click that does nothing cannot pass
        // on the value of the line before.
        const std::pair<const char*, const char*> legend[] = {
            {"Label7", "2 - Pickproof"}, {"Label5", "0 - Unrestricted"}, {"Label6", "1 - Normal"}};
        for (const auto& [name, caption] : legend) {
            auto* line = child<QLabel>(dirX.get(), name);
            QCOMPARE(line->text(), QString(caption));
            QTest::mouseClick(line, Qt::LeftButton);
            // The expected flag is the first character of the caption: "2 - Pickproof" has to give
            // 2.
            QCOMPARE(flag->text(), QString(caption).left(1));
        }
        QCOMPARE(child<QLabel>(dirX.get(), "Label3")->text(),
                 QString("VNum of Key: Or -1 for none."));
    }

    void okOnlyMarksTheDetailsDone()
    {
        auto* done = child<QLabel>(dirX.get(), "Done");
        auto* which = child<QLabel>(dirX.get(), "Which");
        // isHidden asks whether the label itself is hidden. The label holds the window's state as
        // text and is not meant for the user.
        QVERIFY(done->isHidden());
        QVERIFY(which->isHidden());
        QCOMPARE(done->text(), QString());

        typeInto(child<QLineEdit>(dirX.get(), "KeyWd"), "door");
        // The window manager's close does not leave the window.
        dirX->close();
        QVERIFY(dirX->isVisible());
        QCOMPARE(done->text(), QString());

        QSignalSpy marked(dirX.get(), &DirX::detailsDone);
        QTest::mouseClick(child<QPushButton>(dirX.get(), "Ok"), Qt::LeftButton);
        QCOMPARE(done->text(), QString("Yes"));
        QCOMPARE(marked.count(), 1);
        QVERIFY(dirX->isVisible());
        QCOMPARE(child<QLineEdit>(dirX.get(), "KeyWd")->text(), QString("door"));
    }

    void escMarksTheDetailsDoneLikeOk()
    {
        auto* keyWords = child<QLineEdit>(dirX.get(), "KeyWd");
        typeInto(keyWords, "gate");
        QSignalSpy marked(dirX.get(), &DirX::detailsDone);
        QTest::keyClick(keyWords, Qt::Key_Escape);
        QCOMPARE(child<QLabel>(dirX.get(), "Done")->text(), QString("Yes"));
        QCOMPARE(marked.count(), 1);
        QCOMPARE(dirX->details().keywords, std::string("gate"));
    }

    void tabGoesThroughTheFieldsAndEnterStartsALine()
    {
        auto* desc = child<QPlainTextEdit>(dirX.get(), "Desc");
        QVERIFY(desc->hasFocus()); // where each opening starts
        QTest::keyClicks(desc, "A pit.");
        QTest::keyClick(desc, Qt::Key_Return);
        QTest::keyClicks(desc, "Deep.");
        QStringList order;
        // Five stops and six turns, so the last name shows the way back to Desc. Tab has to leave
        // Desc without adding a character, which the text check below confirms.
        for (int i = 0; i < 6; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"Desc", "KeyWd", "Key", "Flag", "Ok", "Desc"}));
        QCOMPARE(desc->toPlainText(), QString("A pit.\nDeep."));
        // Leaving the empty key and door flag gave them their numbers.
        QCOMPARE(child<QLineEdit>(dirX.get(), "Key")->text(), QString("-1"));
        QCOMPARE(child<QLineEdit>(dirX.get(), "Flag")->text(), QString("0"));
    }
};

QTEST_MAIN(DirXTest)
#include "DirXTest.moc"
