#pragma once

#include "objects/ObjectRecord.h"
#include "recorddialog/RecordAddCheck.h"
#include "recorddialog/RecordTarget.h"
#include "widgets/ModalWindow.h"

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessary {

class ClickableLabel;
class DocumentHost;
class EditAffects;
class OptionGroup;
class SharedWindows;

// "Add Object": the fields of one object record. The type decides the
// captions of the four values and which of them open a pick window; the
// affects live in the window's own EditAffects. Add inserts the record into
// the document; Add and Cancel both leave the window reset.
class AddObject : public ModalWindow {
    Q_OBJECT
public:
    AddObject(DocumentHost& document, SharedWindows& windows, QWidget* parent = nullptr);

    // The start values: setFields of ObjectFields{}, the caret in the
    // virtual number.
    void ClearFields();

    // Every control (and the affects) as the record's fields.
    ObjectFields fields() const;
    // The mirror of fields(): the controls (and the affects) show `fields`;
    // what they do not show is kept for fields() to hand back.
    void setFields(const ObjectFields& fields);

    // Where Add puts the record (see RecordTarget); until the next call.
    void setTarget(RecordTarget target);

private:
    // The one-line texts: each control and the field it holds.
    struct TextControl {
        QLineEdit* control;
        std::string ObjectFields::*field;
    };
    std::vector<TextControl> textControls() const;

    const ObjectType& selectedType() const;
    // The value captions of type `index`, and which of them look clickable.
    void showTypeCaptions(std::size_t index);
    void openValueWindow(std::size_t value);
    void addClicked();
    void cancelClicked();

    DocumentHost& m_document;
    SharedWindows& m_windows;
    EditAffects* m_affects;

    QLineEdit* m_virtualNumber;
    QLineEdit* m_shortDesc;
    QPlainTextEdit* m_longDesc;
    QLineEdit* m_aliasList;
    QLineEdit* m_actionDesc;
    OptionGroup* m_types;
    QLineEdit* m_weight;
    QLineEdit* m_cost;
    QLineEdit* m_rentDay;
    std::array<QLabel*, 4> m_valueLabels{};
    std::array<QLineEdit*, 4> m_values{};
    std::vector<QCheckBox*> m_extraFlags;
    std::vector<QCheckBox*> m_wearFlags;
    QPushButton* m_affectButton;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ObjectFields m_hidden; // what the controls do not show of the object set
    RecordTarget m_target;
    RecordAddCheck m_addCheck;
};

} // namespace tessary
