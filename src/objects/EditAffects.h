#pragma once

#include "objects/ObjectRecord.h"
#include "widgets/ModalWindow.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace tessary {

class ClickableLabel;
class SharedWindows;

// The six affects of the object being edited, each a where number and a
// value. The window keeps its fields while hidden; only the object dialog's
// reset clears them. "&Done" is the way back.
class EditAffects : public ModalWindow {
    Q_OBJECT
public:
    explicit EditAffects(SharedWindows& windows, QWidget* parent = nullptr);

    // Sets all twelve fields to 0 (setAffects of no affects).
    void ClearFields();

    // The six pairs in row order, as the fields hold them.
    std::array<ObjectAffect, kObjectAffects> affects() const;
    // The mirror of affects(): the fields show `affects`.
    void setAffects(const std::array<ObjectAffect, kObjectAffects>& affects);

private:
    struct Row {
        ClickableLabel* label;
        QLineEdit* where;
        QLineEdit* value;
    };

    SharedWindows& m_windows;
    std::array<Row, kObjectAffects> m_rows{};
    QPushButton* m_ok;
};

} // namespace tessary
