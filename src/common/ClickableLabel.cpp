#include "common/ClickableLabel.h"

#include <QMouseEvent>

namespace tessary {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Underlined like a link, so the builder sees that the caption opens a list.
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace tessary
