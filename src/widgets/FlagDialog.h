#pragma once

#include "widgets/SharedWindow.h"

#include <vector>

class QCheckBox;

namespace tessary {

// A window of check boxes, one per flag. "&Ok" (the default button, and the
// only way out) writes the checked flags in the table's form into the field
// `Which` routes to and hides the window; some windows then uncheck their
// boxes, the others keep them for the next opening.
class FlagDialog : public SharedWindow {
    Q_OBJECT
public:
    explicit FlagDialog(const FlagTable& table, QWidget* parent = nullptr);

    // The text Ok would write now.
    std::string currentText() const;

private:
    void ok();

    const FlagTable& m_table;
    std::vector<QCheckBox*> m_boxes;
};

} // namespace tessary
