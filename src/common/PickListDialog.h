#pragma once

#include "common/ModalWindow.h"
#include "common/PickTables.h"

#include <QLineEdit>
#include <QPointer>

#include <map>

namespace tessary {

// A window of named values, one button each. A click writes the button's
// number as plain decimal into the target field chosen by `Which` and hides
// the window; when no target matches `Which`, nothing is written. There is
// no Cancel: a button is the only way out.
class PickListDialog : public ModalWindow {
    Q_OBJECT
public:
    PickListDialog(const PickListTable& table, QWidget* parent = nullptr);

    // The routing value, set by the opener before each opening; kept while
    // the window is hidden.
    void setWhich(int which) { m_which = which; }
    int which() const { return m_which; }

    // The field written when `Which` equals `which`.
    void setTarget(int which, QLineEdit* field);
    // The field written for any other `Which` (the only target of a window
    // that is not routed).
    void setOtherTarget(QLineEdit* field) { m_otherTarget = field; }

    // Sets `Which` and shows the window modally; returns once it is hidden.
    void open(int which);

private:
    void choose(int value);

    int m_which = 0;
    std::map<int, QPointer<QLineEdit>> m_targets;
    QPointer<QLineEdit> m_otherTarget;
};

} // namespace tessary
