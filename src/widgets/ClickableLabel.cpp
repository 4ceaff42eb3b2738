#include "widgets/ClickableLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tessary {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setLooksClickable(true);
}

QString ClickableLabel::pickerHint()
{
    return tr("Click here, or press F4 or Alt+Down in the field, to choose the value");
}

void ClickableLabel::setLooksClickable(bool clickable)
{
    m_looksClickable = clickable;
    // Underlined like a link, so the builder sees that the caption opens a list.
    QFont f = font();
    f.setUnderline(clickable);
    setFont(f);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    watchBuddy();
    showHint();
}

void ClickableLabel::showHint()
{
    // The keys act only in a buddy field.
    const bool hint = m_looksClickable && buddy();
    if (hint && toolTip().isEmpty())
        setToolTip(pickerHint());
    else if (!hint && toolTip() == pickerHint())
        setToolTip(QString());
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

bool ClickableLabel::event(QEvent* event)
{
    // The dialogs give the caption its buddy after making it: by the time
    // it is shown, the buddy is known.
    if (event->type() == QEvent::Show || event->type() == QEvent::Polish) {
        watchBuddy();
        showHint();
    }
    return QLabel::event(event);
}

void ClickableLabel::watchBuddy()
{
    if (m_watched == buddy())
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = buddy();
    if (m_watched)
        m_watched->installEventFilter(this);
}

bool ClickableLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && watched == buddy() && event->type() == QEvent::KeyPress &&
        m_looksClickable && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
            (key->key() == Qt::Key_Down && modifiers == Qt::AltModifier)) {
            emit clicked();
            return true;
        }
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace tessary
