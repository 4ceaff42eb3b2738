#pragma once

#include "recorddialog/RecordTarget.h"
#include "rooms/ZoneCommandRecord.h"
#include "widgets/ModalWindow.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessary {

class ClickableLabel;
class DocumentHost;
class OptionGroup;
class PlatformDialogs;
class SharedWindows;

// Add > Zone Command...: one reset command of a zone file. The kind chosen
// names the four fields and decides which captions open a picker: the
// if-flag's caption its prompt, and for a door or an equip command the exit,
// door state and equip position lists. Add inserts the command line into the
// document; Add and Cancel both leave the window reset.
class AddZoneCmd : public ModalWindow {
    Q_OBJECT
public:
    AddZoneCmd(DocumentHost& document, SharedWindows& windows, PlatformDialogs& dialogs,
               QWidget* parent = nullptr);

    // Selects "Load a Mobile" and empties the four fields.
    void ClearFields();

    // The selected kind and the four fields, as the controls hold them now.
    ZoneCommandFields fields() const;
    // The mirror of fields(): the kind and the fields show `fields`; what
    // they do not show is kept for fields() to hand back.
    void setFields(const ZoneCommandFields& fields);

    // Where Add puts the record (see RecordTarget); until the next call.
    void setTarget(RecordTarget target);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const ZoneCommandKind& selectedKind() const;
    // The captions and the fourth row of kind `index`.
    void showKind(int index);
    // Which captions look like they open a picker, as `kind` says.
    void markPickers(const ZoneCommandKind& kind);
    void openPicker(std::size_t label);
    void addClicked();
    void cancelClicked();

    DocumentHost& m_document;
    SharedWindows& m_windows;
    PlatformDialogs& m_dialogs;
    OptionGroup* m_kinds;
    std::array<QLabel*, 4> m_labels{};
    std::array<QLineEdit*, 4> m_texts{};
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ZoneCommandFields m_hidden; // what the controls do not show of the command set
    RecordTarget m_target;
};

} // namespace tessary
