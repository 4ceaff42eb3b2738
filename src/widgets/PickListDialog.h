#pragma once

#include "widgets/SharedWindow.h"

namespace tessary {

// A window of named values, one button each. A click writes the button's
// number as plain decimal into the field `Which` routes to and hides the
// window; when `Which` routes to no field, nothing is written. There is no
// Cancel: a button is the only way out.
class PickListDialog : public SharedWindow {
    Q_OBJECT
public:
    explicit PickListDialog(const PickListTable& table, QWidget* parent = nullptr);

private:
    void choose(int value);
};

} // namespace tessary
