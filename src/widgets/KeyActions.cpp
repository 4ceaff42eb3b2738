/*
 * Gives a single widget its own action for a plain Enter, by way of an event filter that swallows
 * the key press.
 */
#include "widgets/KeyActions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace tessary {

namespace {

class EnterFilter final : public QObject {
public:
    EnterFilter(QWidget* widget, std::function<void()> action)
        : QObject(widget), m_widget(widget), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, so that bit is masked out; Shift+Enter or
        // Ctrl+Enter still passes through to the widget.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        m_action();
        return true;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_action;
};

} // namespace

void onEnter(QWidget* widget, std::function<void()> action)
{
    // The widget owns the filter, so the filter is deleted along with it.
    widget->installEventFilter(new EnterFilter(widget, std::move(action)));
}

} // namespace tessary
