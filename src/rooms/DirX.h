#pragma once

#include "rooms/RoomRecord.h"
#include "widgets/ModalWindow.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessary {

// The details of one exit of a room: its description, the door's keywords,
// key and door flag. The room dialog names the direction (`Which`) and the
// title before each showing. Ok only sets the completion marker `Done` to
// "Yes"; the room dialog then takes the details, hides the window, empties
// it and sets the marker to "No". There is no Cancel: Esc presses Ok, so
// leaving keeps what was typed.
class DirX : public ModalWindow {
    Q_OBJECT
public:
    explicit DirX(QWidget* parent = nullptr);

    // Empties the four fields.
    void ClearFields();

    void setWhich(const QString& direction);
    QString which() const;
    void setDoneMarker(const QString& marker);
    QString doneMarker() const;

    // The four fields as the room record takes them.
    ExitDetails details() const;

signals:
    // Ok has set the completion marker to "Yes"; the window is still up.
    void detailsDone();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ok();

    QPlainTextEdit* m_desc;
    QLineEdit* m_keyWd;
    QLineEdit* m_key;
    QLineEdit* m_flag;
    QLabel* m_which;
    QLabel* m_done;
    QPushButton* m_ok;
};

} // namespace tessary
