#pragma once

#include "recorddialog/RecordTarget.h"
#include "rooms/ExtraDescRecord.h"
#include "widgets/ModalWindow.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessary {

class DocumentHost;

// Add > Extra Desc...: one "E" block, inserted at the caret inside the room
// or object record that is to carry it. Add keeps the fields, so the same
// block can be added again; Cancel empties them.
class AddExtraDesc : public ModalWindow {
    Q_OBJECT
public:
    explicit AddExtraDesc(DocumentHost& document, QWidget* parent = nullptr);

    // Empties both fields.
    void ClearFields();

    ExtraDescFields fields() const;
    // The mirror of fields(): the controls show `fields`.
    void setFields(const ExtraDescFields& fields);

    // Where Add puts the block (see RecordTarget); until the next call.
    void setTarget(RecordTarget target);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addClicked();
    void cancelClicked();

    DocumentHost& m_document;
    QLineEdit* m_keyWords;
    QPlainTextEdit* m_extraDesc;
    QPushButton* m_ok;
    RecordTarget m_target;
    QPushButton* m_cancel;
};

} // namespace tessary
