#pragma once

#include <QDialog>

#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QPushButton;

namespace tessary {

// A dialog shown modally over its opener and left only through its own
// buttons: it has no close, minimise or maximise box; the window manager's
// close does nothing (except in a window given a close box below); Esc
// presses the cancel button when the dialog has one and does nothing
// otherwise; Enter presses the focused button, or else the default button
// when one is set with setDefault. Hiding it ends its modal run, so the
// window is reused.
class ModalWindow : public QDialog {
    Q_OBJECT
public:
    explicit ModalWindow(QWidget* parent = nullptr);

    // The button that Esc presses.
    void setCancelButton(QAbstractButton* button) { m_cancel = button; }
    // Makes the window's Cancel button (its name "Cancel"), the one Esc presses.
    QPushButton* addCancelButton(const QString& caption = tr("&Cancel"));
    // A row with `first` and `second` at its right end.
    static QHBoxLayout* buttonsAtRight(QWidget* first, QWidget* second);

    // Tab goes through `order` from first to last.
    void setKeyboardOrder(const std::vector<QWidget*>& order);

    // Fixes the window to its layout's size (a single fixed border).
    void fixSize();

    // Gives the window a close box in its title bar. Closing it there writes
    // nothing, ends its modal run and discards the window: it is deleted
    // once control is back in its opener's event loop, so the opener (which
    // holds it in a QPointer) makes a new one at the next opening.
    void discardOnTitleBarClose();
    // Gives the window a close box in its title bar that presses the cancel
    // button, as the window manager's close (Alt+F4) does.
    void cancelOnTitleBarClose();

    // Shows the window modally and returns when it is hidden again.
    void showModal();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the focused button, else the default button if there is one.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAbstractButton* m_cancel = nullptr;
    bool m_discardOnClose = false;
    bool m_cancelOnClose = false;
};

} // namespace tessary
