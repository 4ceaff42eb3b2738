#pragma once

#include "recorddialog/DocumentHost.h"
#include "recorddialog/RecordAddCheck.h"
#include "recorddialog/RecordTarget.h"
#include "rooms/RoomRecord.h"
#include "widgets/ModalWindow.h"

#include <QStringList>

#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessary {

class DirX;
class OptionGroup;
class DocumentHost;

// Add > Room...: collects one room of a world file, with its flags, sector
// and six exits, and inserts the room record into the document. The "X"
// beside an exit (or Enter in its field) opens the exit detail window for
// that direction; the details it hands over stay with the direction until
// the dialog is reset.
class FormAddRoom : public ModalWindow {
    Q_OBJECT
public:
    explicit FormAddRoom(DocumentHost& document, QWidget* parent = nullptr);

    // The start values: empty texts, no flag, "Inside", no exits, every
    // exit's details at their start values (setFields of RoomFields{}).
    void ClearFields();

    // Everything the record is built from, as the controls hold it now.
    RoomFields fields() const;
    // The mirror of fields(): the controls show `fields`; what they do not
    // show is kept for fields() to hand back.
    void setFields(const RoomFields& fields);

    // Where Add puts the record (see RecordTarget); until the next call.
    void setTarget(RecordTarget target);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The one-line texts: each control and the field it holds.
    struct TextControl {
        QLineEdit* control;
        std::string RoomFields::*field;
    };
    std::array<TextControl, 3> textControls() const;

    void openExitDetails(std::size_t direction);
    void takeExitDetails();
    // Whether exit `direction`'s way back can be added: its target room is
    // in the document; the box is off and disabled otherwise, saying why.
    void updateWayBack(std::size_t direction);
    // The way-back exits of the ticked boxes; each target room that has an
    // exit back to another room already is left as it is and `refused` says so.
    std::vector<AddedExit> wayBackExits(QStringList& refused) const;
    void addClicked();
    void cancelClicked();

    DocumentHost& m_document;
    QLineEdit* m_virtualNumber;
    QLineEdit* m_zoneNumber;
    QLineEdit* m_shortDesc;
    QPlainTextEdit* m_longDesc;
    std::vector<QCheckBox*> m_flags;
    OptionGroup* m_sector;
    std::array<QLineEdit*, kExitCount> m_exitRooms{};
    std::array<QPushButton*, kExitCount> m_exitButtons{};
    std::array<QCheckBox*, kExitCount> m_wayBack{};
    QCheckBox* m_wayBackTexts = nullptr; // the way backs copy description and keywords
    std::array<ExitDetails, kExitCount> m_exitDetails;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    DirX* m_dirX = nullptr;
    std::size_t m_openedFor = 0; // the direction the exit detail window is open for
    RoomFields m_hidden;         // what the controls do not show of the room set
    RecordTarget m_target;
    RecordAddCheck m_addCheck;
};

} // namespace tessary
