#include "common/ClickableLabel.h"

#include <QMouseEvent>

namespace tessary {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setLooksClickable(true);
}

void ClickableLabel::setLooksClickable(bool clickable)
{
    // Underlined like a link, so the builder sees that the caption opens a list.
    QFont f = font();
    f.setUnderline(clickable);
    setFont(f);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace tessary
