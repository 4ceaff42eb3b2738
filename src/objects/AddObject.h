#pragma once

#include "common/ModalWindow.h"
#include "common/RecordAddCheck.h"
#include "objects/ObjectRecord.h"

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

    void ClearFields();

    // Every control (and the affects) as the record's fields.
    ObjectFields fields() const;

private:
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
    RecordAddCheck m_addCheck;
};

} // namespace tessary
