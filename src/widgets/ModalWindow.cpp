/*
 * Runs a dialog in which Enter, Esc and close requests are turned into button clicks, so that the
 * buttons' handlers decide what happens. Esc reaches reject(); a title bar close reaches
 * closeEvent(), which may go on to reject(). Set the window up before showModal(), which blocks
 * until it is hidden.
 */
#include "widgets/ModalWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

namespace tessary {

ModalWindow::ModalWindow(QWidget* parent) : QDialog(parent)
{
    // CustomizeWindowHint drops the default title bar buttons, leaving only the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
}

QPushButton* ModalWindow::addCancelButton(const QString& caption)
{
    auto* cancel = new QPushButton(caption, this);
    cancel->setObjectName("Cancel");
    setCancelButton(cancel);
    return cancel;
}

QHBoxLayout* ModalWindow::buttonsAtRight(QWidget* first, QWidget* second)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

void ModalWindow::setKeyboardOrder(const std::vector<QWidget*>& order)
{
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ModalWindow::fixSize()
{
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void ModalWindow::discardOnTitleBarClose()
{
    // Changing a window flag hides a window that is already showing, so this belongs before
    // showModal().
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    m_discardOnClose = true;
}

void ModalWindow::cancelOnTitleBarClose()
{
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    m_cancelOnClose = true;
}

void ModalWindow::showModal()
{
    // Only a button made the default on purpose answers Enter from a field.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (!button->isDefault())
            button->setAutoDefault(false);
    // A window shown again keeps its old place among the windows; it must
    // stand over the window that opened it (which is not always its parent).
    show();
    raise();
    exec();
}

void ModalWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        // QDialog would press the default button even with another one focused, since showModal()
        // has turned autoDefault off for the others.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void ModalWindow::reject()
{
    // QDialog's own reject() is not called: the window stays open unless the button's handler
    // hides it.
    if (m_cancel)
        m_cancel->click();
}

void ModalWindow::closeEvent(QCloseEvent* event)
{
    if (!m_discardOnClose) {
        event->ignore();
        if (m_cancelOnClose)
            reject();
        return;
    }
    event->accept();
    // Deletion is deferred because exec() on this object is still on the stack.
    deleteLater();
}

} // namespace tessary
