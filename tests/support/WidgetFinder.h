#pragma once

#include <QObject>
#include <QString>
#include <QTest>

#include <functional>

class QAction;
class QTimer;
class QWidget;

namespace tessary::test {

// Finds the child of `parent` with the given objectName and type; fails the
// test (and returns nullptr) when there is none.
template <class T>
T* child(QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no %1 named %2 in %3")
                                    .arg(QLatin1String(T::staticMetaObject.className()), name,
                                         parent->objectName())),
                     __FILE__, __LINE__);
    return found;
}

// Replaces the text of a field by typing it, as the builder would: the field
// gets the focus, its old text is selected and the new text is typed.
void typeInto(QWidget* field, const QString& text);

// Types `text` at the caret, one key a character ("\n" presses Enter).
void typeText(QWidget* field, const QString& text);

// Moves the keyboard focus away from the field to `next`, as Tab would.
void leave(QWidget* field, QWidget* next);

// Runs `action` once the modal window named `name` is up and takes input (a
// timer polls at each turn of the event loop): the way to answer a modal
// window that the code under test opens with exec(). The timer goes once
// the action has run; endModalScripts ends one whose window never came.
QTimer* whenModal(const QString& name, std::function<void(QWidget* modal)> action);

// Fails the test for every scripted modal window that never came up, and
// stops its timer so that it cannot answer a window of a later test. Every
// test fixture calls it in its cleanup.
void endModalScripts();

// Clicks the button of `window` captioned `caption`; fails when there is none.
void clickButton(QWidget* window, const QString& caption);

// While it lives (or between start and stop), answers any modal window that
// opens over the window named `owner`: notes the window's name in `seen`
// (with what `describe` adds for it) and presses its first button
// ("Command1") or its "Ok", so that a caption that should open nothing
// cannot hang a test by opening something.
class ModalCatcher {
public:
    explicit ModalCatcher(QString owner, std::function<QString(QWidget*)> describe = {});
    ~ModalCatcher();
    void start();
    void stop();

    QString seen;

private:
    QString m_owner;
    std::function<QString(QWidget*)> m_describe;
    QTimer* m_timer;
};

// Opens a modal window with `open` and runs `fill` in it once the window
// named `name` is up; fails the test when it never came up.
void inModal(const QString& name, const std::function<void()>& open,
             const std::function<void(QWidget* modal)>& fill);

} // namespace tessary::test
