#pragma once

#include "common/ModalWindow.h"
#include "common/PickTables.h"

#include <QLineEdit>
#include <QPointer>

#include <vector>

class QCheckBox;

namespace tessary {

// A window of check boxes, one per flag. "&Ok" (the default button, and the
// only way out) writes the checked flags into the target field in the table's
// form and hides the window; some windows then uncheck their boxes.
class FlagDialog : public ModalWindow {
    Q_OBJECT
public:
    FlagDialog(const FlagTable& table, QWidget* parent = nullptr);

    void setTarget(QLineEdit* field) { m_target = field; }

    // The text Ok would write now.
    std::string currentText() const;

private:
    void ok();

    const FlagTable& m_table;
    std::vector<QCheckBox*> m_boxes;
    QPointer<QLineEdit> m_target;
};

} // namespace tessary
