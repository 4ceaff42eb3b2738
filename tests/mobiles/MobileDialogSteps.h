#pragma once

#include "support/ScriptedDialogs.h"
#include "support/WidgetFinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

// What the builder does in both mobile dialogs, for their tests.
namespace tessary::test {

// Gives the keyboard back to `dialog` once a window opened over it has
// closed, as the window system does (the offscreen platform leaves the closed
// window active, so a field of `dialog` would never lose the focus).
inline void backTo(QWidget* dialog)
{
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog))
        QTest::qFail("the dialog did not become active again", __FILE__, __LINE__);
}

// Ticks or clears a check box with a click on its box (a click beside a
// short caption would miss it).
inline void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// A click on the caption of `field`.
inline void clickCaption(QWidget* dialog, const QString& field)
{
    QTest::mouseClick(child<QLabel>(dialog, field + "Label"), Qt::LeftButton);
}

// A click on the caption of `field`, which opens the flag window `window`;
// there the boxes `check` are ticked (the others left as they are) and Ok
// pressed. Returns the routing value the window was opened with.
inline QString pickFlags(QWidget* dialog, const QString& field, const QString& window,
                         const QStringList& check)
{
    QString which;
    whenModal(window, [&](QWidget* flags) {
        which = child<QLabel>(flags, "Which")->text();
        for (const QString& box : check)
            clickBox(child<QCheckBox>(flags, box));
        QTest::mouseClick(child<QPushButton>(flags, "Ok"), Qt::LeftButton);
    });
    clickCaption(dialog, field);
    backTo(dialog);
    return which;
}

// The example rat, typed and picked as a builder would: the action flag
// "Sentinel" from its flag window, the positions and the sex from the prompts.
inline void fillRat(QWidget* d, ScriptedDialogs& dialogs)
{
    auto line = [d](const char* name) { return child<QLineEdit>(d, name); };
    typeInto(line("VirtualNumber"), "120");
    typeInto(line("AliasList"), "rat big");
    typeInto(line("ShortDesc"), "a big rat");
    typeInto(line("LongDesc"), "A big rat is here.");
    typeInto(child<QPlainTextEdit>(d, "DetailedDesc"), "It looks hungry.");
    pickFlags(d, "ActionBV", "MobAction", {"b"});
    typeInto(line("Alignment"), "-100");
    typeInto(line("Level"), "2");
    typeInto(line("THAC0"), "19");
    typeInto(line("ArmorClass"), "8");
    typeInto(line("MaxHitPoints"), "1d8+10");
    typeInto(line("BareHandDamage"), "1d4"); // becomes 1d4+0 on leaving
    typeInto(line("Gold"), "10");
    typeInto(line("Experience"), "50");
    dialogs.inputs = {"8", "8", "0"};
    for (const char* field : {"LoadPosition", "DefaultPosition", "Sex"})
        clickCaption(d, field);
}

} // namespace tessary::test
