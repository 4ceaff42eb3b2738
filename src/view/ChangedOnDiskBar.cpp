/*
 * Puts a message and two buttons in a strip that starts hidden, and turns a click on either button
 * into a signal. Each show call sets the text and decides whether Reload is offered before
 * revealing the strip, and a click takes it away again.
 */
#include "view/ChangedOnDiskBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tessary {

ChangedOnDiskBar::ChangedOnDiskBar(QWidget* parent)
    : QFrame(parent), m_message(new QLabel(this)), m_reload(new QPushButton(tr("Reloa&d"), this)),
      m_keep(new QPushButton(tr("&Keep my version"), this))
{
    setObjectName("ChangedOnDiskBar");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, look.color(QPalette::ToolTipBase));
    look.setColor(QPalette::WindowText, look.color(QPalette::ToolTipText));
    setPalette(look);
    m_message->setObjectName("ChangedOnDiskMessage");
    m_reload->setObjectName("ChangedOnDiskReload");
    m_keep->setObjectName("ChangedOnDiskKeep");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_message, 1);
    layout->addWidget(m_reload);
    layout->addWidget(m_keep);
    connect(m_reload, &QPushButton::clicked, this, [this] {
        // Hidden before the signal, so that a slot which shows the bar again is not undone by a
        // later hide.
        hide();
        emit reloadChosen();
    });
    connect(m_keep, &QPushButton::clicked, this, [this] {
        hide();
        emit keepChosen();
    });
    hide();
}

void ChangedOnDiskBar::showChanged(const QString& fileName)
{
    m_message->setText(tr("%1 changed on disk.").arg(fileName));
    // An earlier showDeleted() may have hidden this button.
    m_reload->show();
    show();
}

void ChangedOnDiskBar::showDeleted(const QString& fileName)
{
    m_message->setText(tr("%1 was deleted on disk. Save writes it again.").arg(fileName));
    m_reload->hide();
    show();
}

} // namespace tessary
