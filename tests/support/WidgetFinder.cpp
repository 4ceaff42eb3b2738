/*
 * Simulates a user at the widgets: typing, moving the focus, clicking buttons and answering modal
 * windows. Modal windows are handled by zero-interval timers, which keep firing inside the nested
 * event loop of a window's exec() while the test's own code is blocked. whenModal arms such a
 * timer for one named window, inModal wraps it around the opening call, endModalScripts clears up
 * the unused ones, and ModalCatcher answers windows nobody scripted.
 */
#include "support/WidgetFinder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace tessary::test {

void typeInto(QWidget* field, const QString& text)
{
    field->setFocus(Qt::MouseFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->selectAll();
    // An empty text would send no key at all and leave the old text selected, so Delete removes
    // it.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
        return;
    }
    typeText(field, text);
}

void typeText(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(field, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClicks(field, QString(c));
        else // a character no key of the test's keyboard map names
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void leave(QWidget* /*field*/, QWidget* next)
{
    next->setFocus(Qt::TabFocusReason);
}

namespace {

// The timers of the scripted modal windows that have not come up yet.
QList<QPointer<QTimer>>& waitingScripts()
{
    // The pointers turn null when a timer is deleted, so entries of finished scripts can stay in
    // the list.
    static QList<QPointer<QTimer>> timers;
    return timers;
}

} // namespace

QTimer* whenModal(const QString& name, std::function<void(QWidget* modal)> action)
{
    auto* timer = new QTimer;
    timer->setObjectName(name);
    timer->setInterval(0);
    waitingScripts().append(timer);
    QObject::connect(timer, &QTimer::timeout, [timer, name, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        // Returning leaves the timer running, so the next turn of the event loop looks again.
        if (!modal || !modal->isVisible() || modal->objectName() != name)
            return;
        // Stopped before the action, which may itself run the event loop and would otherwise be
        // started a second time. Deletion is deferred because this lambda belongs to the timer's
        // connection.
        timer->stop();
        timer->deleteLater();
        modal->activateWindow();
        QApplication::setActiveWindow(modal);
        if (!QTest::qWaitForWindowActive(modal))
            QTest::qFail("the modal window did not become active", __FILE__, __LINE__);
        action(modal);
        // An action that failed half-way leaves the window up: close it, so
        // the test goes on to report the failure instead of waiting forever.
        if (modal->isVisible() && QApplication::activeModalWidget() == modal)
            modal->hide();
    });
    timer->start();
    return timer;
}

void endModalScripts()
{
    // The exchange empties the list, so the next test starts with none. A script that has run has
    // stopped its timer and is passed over.
    for (const QPointer<QTimer>& timer : std::exchange(waitingScripts(), {}))
        if (timer && timer->isActive()) {
            QTest::qFail(qPrintable(timer->objectName() + " never came up"), __FILE__, __LINE__);
            delete timer.data();
        }
}

void clickButton(QWidget* window, const QString& caption)
{
    // The caption must match the button's text exactly, including any "&" that marks a shortcut.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == caption) {
            b->click();
            return;
        }
    QTest::qFail(qPrintable("no button " + caption + " in " + window->objectName()), __FILE__,
                 __LINE__);
}

ModalCatcher::ModalCatcher(QString owner, std::function<QString(QWidget*)> describe)
    : m_owner(std::move(owner)), m_describe(std::move(describe)), m_timer(new QTimer)
{
    m_timer->setInterval(0);
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // The owner may be modal itself and must stay open, so it is skipped.
        if (!modal || !modal->isVisible() || modal->objectName() == m_owner)
            return;
        seen = modal->objectName();
        // Described before the click below, which may close the window.
        if (m_describe)
            seen += m_describe(modal);
        if (auto* first = modal->findChild<QPushButton*>("Command1"))
            first->click();
        else if (auto* ok = modal->findChild<QPushButton*>("Ok"))
            ok->click();
        if (modal->isVisible())
            modal->hide();
    });
    m_timer->start();
}

ModalCatcher::~ModalCatcher()
{
    // The timer's lambda uses this object, so the timer must not outlive it.
    delete m_timer;
}

void ModalCatcher::start()
{
    seen.clear();
    m_timer->start();
}

void ModalCatcher::stop()
{
    m_timer->stop();
}

void inModal(const QString& name, const std::function<void()>& open,
             const std::function<void(QWidget* modal)>& fill)
{
    bool ran = false;
    // Armed before open(), which may not return until the window closes. The QPointer is needed
    // because the timer deletes itself after running.
    QPointer<QTimer> timer = whenModal(name, [&](QWidget* modal) {
        fill(modal);
        ran = true;
    });
    open();
    if (!ran)
        delete timer.data(); // it must not answer a window of a later test
    QVERIFY2(ran, qPrintable(name + " did not come up"));
}

} // namespace tessary::test
