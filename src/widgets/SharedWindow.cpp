/*
 * Routes a choice made in a shared window to the field its opener named. openFor() files the field
 * under `Which`, and target() looks it up again when the choice is written. Fields named earlier
 * stay remembered under their own values.
 */
#include "widgets/SharedWindow.h"

#include "widgets/TextBytes.h"

#include <QLabel>

namespace tessary {

SharedWindow::SharedWindow(std::string_view name, std::string_view caption, const Routing& routing,
                           QWidget* parent)
    : ModalWindow(parent), m_routing(routing), m_which(new QLabel(this))
{
    setObjectName(QString::fromUtf8(name));
    setWindowTitle(QString::fromUtf8(caption));
    m_which->setObjectName("Which");
    m_which->hide();
}

QString SharedWindow::which() const
{
    return m_which->text();
}

void SharedWindow::setWhich(std::string_view which)
{
    m_which->setText(fromBytes(which));
}

void SharedWindow::openFor(std::string_view which, QLineEdit* target)
{
    setWhich(which);
    // When the routing allows neither case, the field is not stored and target() gives null.
    if (m_routing.hasOwnField(which))
        m_targets[std::string(which)] = target;
    else if (m_routing.otherValues)
        m_otherTarget = target;
    showModal();
}

QLineEdit* SharedWindow::target() const
{
    const std::string which = toBytes(m_which->text());
    if (m_routing.hasOwnField(which)) {
        const auto named = m_targets.find(which);
        // The QPointer turns null when its field is destroyed, so a stale entry yields no field.
        return named != m_targets.end() ? named->second.data() : nullptr;
    }
    return m_routing.otherValues ? m_otherTarget.data() : nullptr;
}

void SharedWindow::setBorder(Border border)
{
    if (border == Border::Fixed)
        fixSize();
    else
        setSizeGripEnabled(true);
}

} // namespace tessary
