/*
 * Drives the dialog behind mnuNewZone through its own fields and buttons, then checks the
 * document, window title and file kind it leaves behind. The dialog is modal, so a test first
 * queues the answers and input texts it needs in dialogs, then hands whenModal a callback, and
 * only then triggers the menu action. The callback works the open dialog and has to close it,
 * since the trigger does not return before that. Checks on the document therefore stand after the
 * trigger.
 */
#include "rooms/NewZone.h"
#include "shell/Form1.h"
#include "support/MainWindowFixture.h"
#include "support/TestData.h"
#include "support/WidgetFinder.h"
#include "view/TextArea.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <functional>
#include <memory>
#include <utility>

using namespace tessary;
using tessary::test::child;
using tessary::test::typeInto;
using tessary::test::whenModal;

// QObject has to be the first base for moc; the fixture is a private base that supplies the
// window, the queued dialogs and helpers such as doc() and trigger().
class NewZoneTest : public QObject, tessary::test::MainWindowFixture {
    Q_OBJECT
    void press(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }

private slots:
    // Qt Test runs init before and cleanup after every test slot, so no slot sees the document or
    // the field contents of another.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void enterChainWritesTheHeader()
    {
        form->replaceDocument("old text\r\n");
        dialogs->answers = {PlatformDialogs::Answer::No};
        dialogs->inputs = {"2"};
        // A failing QCOMPARE or QVERIFY inside the callback returns from the callback alone. The
        // flag is set on its last line, so the test stops at QVERIFY(ran) if the callback never
        // ran or broke off early.
        bool ran = false;
        whenModal("NewZone", [&](QWidget* zone) {
            auto* vnum = child<QLineEdit>(zone, "VirtualNumber");
            QCOMPARE(zone->windowTitle(), QString("New Zone File"));
            typeInto(vnum, "1");
            press(vnum, Qt::Key_Return);
            // Enter in the number field fills two others: number 1 gives the name "Zone 1" and the
            // top room 199, which is 1 * 100 + 99.
            QCOMPARE(child<QLineEdit>(zone, "ZoneName")->text(), QString("Zone 1"));
            QCOMPARE(child<QLineEdit>(zone, "TopRoomNumber")->text(), QString("199"));
            QVERIFY(child<QLineEdit>(zone, "ZoneName")->hasFocus());
            press(child<QLineEdit>(zone, "ZoneName"), Qt::Key_Return);
            QVERIFY(child<QLineEdit>(zone, "TopRoomNumber")->hasFocus());
            press(child<QLineEdit>(zone, "TopRoomNumber"), Qt::Key_Return);
            auto* life = child<QLineEdit>(zone, "LifeSpan");
            QVERIFY(life->hasFocus());
            QTest::keyClicks(life, "10");
            press(life, Qt::Key_Return); // opens the reset-mode prompt
            auto* mode = child<QLineEdit>(zone, "ResetMode");
            QVERIFY(mode->hasFocus());
            QCOMPARE(mode->text(), QString("2"));
            press(mode, Qt::Key_Return);
            QVERIFY(child<QPushButton>(zone, "Ok")->hasFocus());
            press(child<QPushButton>(zone, "Ok"), Qt::Key_Return);
            ran = true;
        });
        child<QAction>(form.get(), "mnuNewZone")->trigger();
        QVERIFY(ran);
        QCOMPARE(dialogs->prompts.size(), 1);
        QCOMPARE(dialogs->prompts[0].title, QString("Reset Mode"));
        QCOMPARE(dialogs->prompts[0].prompt, QString("0 - Never Reset\n1 - Deserted\n2 - Always"));
        // The header is the number, the name closed by a tilde, then top room, life span and reset
        // mode parted by single blanks.
        QCOMPARE(doc(), QByteArray("#1\r\nZone 1~\r\n199 10 2\r\n"));
        QCOMPARE(form->windowTitle(), QString("Tessary: (1.ZON)"));
        // characterCount() includes the closing paragraph separator, so one less is the last
        // position the caret can take: the end of the new text.
        QCOMPARE(form->textArea()->textCursor().position(),
                 form->textArea()->document()->characterCount() - 1);
        QVERIFY(form->document().fileName().isEmpty());
        QCOMPARE(form->document().kind(), FileKind::Zone);
        QVERIFY(form->document().changed());

        // The fields are empty at the next opening.
        whenModal("NewZone", [&](QWidget* zone) {
            for (const char* name :
                 {"VirtualNumber", "ZoneName", "TopRoomNumber", "LifeSpan", "ResetMode"})
                QVERIFY(child<QLineEdit>(zone, name)->text().isEmpty());
            child<QPushButton>(zone, "Ok")->click();
        });
        dialogs->answers = {PlatformDialogs::Answer::No};
        child<QAction>(form.get(), "mnuNewZone")->trigger();
        // With nothing typed the fixed characters remain: the "#", the tilde and the two blanks
        // that part three empty fields.
        QCOMPARE(doc(), QByteArray("#\r\n~\r\n  \r\n"));
        QCOMPARE(form->windowTitle(), QString("Tessary: (.ZON)"));
    }

    void cancelEscAndTheTitleBarCloseStartNoNewDocument()
    {
        const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
            {"Cancel", [](QWidget* zone) { child<QPushButton>(zone, "Cancel")->click(); }},
            {"Esc",
             [](QWidget* zone) {
                 // The key goes to a field, not to the dialog, so Esc has to work from where the
                 // user is typing.
                 QTest::keyClick(child<QLineEdit>(zone, "ZoneName"), Qt::Key_Escape);
             }},
            {"close", [](QWidget* zone) { zone->close(); }},
        };
        // A changed mobile document with its own title is set up first, so a lost text, kind or
        // title would each show up below.
        trigger("mnuNewMob");
        form->replaceDocument("#3000\r\n");
        form->setDocumentTitle("Tessary: (3000.MOB)");
        for (const auto& [way, leave] : ways) {
            dialogs->answers = {PlatformDialogs::Answer::No};
            bool ran = false;
            whenModal("NewZone", [&](QWidget* zone) {
                QCOMPARE(child<QPushButton>(zone, "Cancel")->text(), QString("Ca&ncel"));
                // close() works even on a window without a close button, so the button is checked
                // for separately.
                QVERIFY(zone->windowFlags().testFlag(Qt::WindowCloseButtonHint));
                typeInto(child<QLineEdit>(zone, "VirtualNumber"), "45");
                typeInto(child<QLineEdit>(zone, "ZoneName"), "The Gate");
                leave(zone);
                QVERIFY2(!zone->isVisible(), way);
                ran = true;
            });
            trigger("mnuNewZone");
            QVERIFY2(ran, way);
            QCOMPARE(doc(), QByteArray("#3000\r\n"));
            QCOMPARE(form->document().kind(), FileKind::Mobile);
            QCOMPARE(form->windowTitle(), QString("Tessary: (3000.MOB)"));
        }
        // What was typed before a Cancel is gone at the next opening.
        dialogs->answers = {PlatformDialogs::Answer::No};
        whenModal("NewZone", [&](QWidget* zone) {
            QCOMPARE(child<QLineEdit>(zone, "VirtualNumber")->text(), QString());
            QCOMPARE(child<QLineEdit>(zone, "ZoneName")->text(), QString());
            // Ok ends the modal dialog, and the zone document that follows shows that the same
            // window still works after three abandoned openings.
            child<QPushButton>(zone, "Ok")->click();
        });
        trigger("mnuNewZone");
        QCOMPARE(doc(), QByteArray("#\r\n~\r\n  \r\n"));
        QCOMPARE(form->document().kind(), FileKind::Zone);
    }

    void tabFillsNothing()
    {
        whenModal("NewZone", [&](QWidget* zone) {
            auto* vnum = child<QLineEdit>(zone, "VirtualNumber");
            auto* name = child<QLineEdit>(zone, "ZoneName");
            // The name is typed before the number so that Tab has something it could wrongly
            // overwrite.
            typeInto(name, "Old Name");
            typeInto(vnum, "12abc");
            press(vnum, Qt::Key_Tab);
            QVERIFY(name->hasFocus());
            QCOMPARE(name->text(), QString("Old Name"));
            QCOMPARE(child<QLineEdit>(zone, "TopRoomNumber")->text(), QString());

            vnum->setFocus();
            press(vnum, Qt::Key_Return);
            // Enter does what Tab did not: the leading digits of "12abc" count as 12, giving 12 *
            // 100 + 99 = 1299, while the name takes the text as typed and replaces "Old Name".
            QCOMPARE(child<QLineEdit>(zone, "TopRoomNumber")->text(), QString("1299"));
            QCOMPARE(name->text(), QString("Zone 12abc"));

            // A click on the caption opens the prompt; its Cancel empties the field.
            dialogs->inputs = {QString()};
            auto* mode = child<QLineEdit>(zone, "ResetMode");
            // A value is put in first, or the emptying could not be told from a field that was
            // never filled.
            mode->setText("1");
            auto* label = child<QWidget>(zone, "Label4");
            QTest::mouseClick(label, Qt::LeftButton);
            QCOMPARE(mode->text(), QString());
            child<QPushButton>(zone, "Ok")->click();
        });
        child<QAction>(form.get(), "mnuNewZone")->trigger();
        QCOMPARE(doc(), QByteArray("#12abc\r\nZone 12abc~\r\n1299  \r\n"));
    }
};

QTEST_MAIN(NewZoneTest)
#include "NewZoneTest.moc"
